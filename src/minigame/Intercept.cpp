#include "minigame/Intercept.h"

#include <cmath>

Vec3 CalculateInterceptCourse(Vec3 aTargetPos, Vec3 aTargetSpeed, Vec3 aInterceptorPos,
                              float aInterceptorSpeed) {
    auto dot = [](Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const Vec3 D = aTargetPos - aInterceptorPos;
    const float dd = dot(D, D);
    const float dv = dot(D, aTargetSpeed);
    const float a = dot(aTargetSpeed, aTargetSpeed) - aInterceptorSpeed * aInterceptorSpeed;
    // The roots u of dd*u^2 + 2*dv*u + a = 0 are 1 / (time to the meeting). A tiny
    // discriminant counts as none: the meeting would be a grazing one, or far off.
    const float disc = dv * dv - dd * a;
    if (disc < 0.1f) return {};
    const float r = std::sqrt(disc);
    const float S1 = (-dv - r) / dd;
    const float S2 = (r - dv) / dd;
    constexpr float kMin = 0.0001f; // meetings in the past or more than 10000 s away
    float S;
    if (S1 < kMin) {
        if (S2 < kMin) return {};
        S = S2;
    } else {
        S = S2 < kMin ? S1 : (S1 < S2 ? S2 : S1); // the earlier meeting
    }
    return D * S + aTargetSpeed;
}
