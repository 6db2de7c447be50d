#pragma once
#include "engine/Math.h"

#include <string>
#include <vector>

class MyUtils {
public:
    // The pool of club names for this run; a filling removes the names it draws.
    static std::vector<std::string> teamNames;
    // All 102 names, in pool order.
    static const std::vector<std::string>& allTeamNames();

    // The constant velocity with which an interceptor at aInterceptorPos, running at
    // aInterceptorSpeed, meets a target at aTargetPos moving with aTargetSpeed; the zero vector
    // when no meeting is possible (or only one more than 10000 seconds away).
    static Vec3 CalculateInterceptCourse(Vec3 aTargetPos, Vec3 aTargetSpeed, Vec3 aInterceptorPos,
                                         float aInterceptorSpeed);
};
