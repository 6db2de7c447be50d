#pragma once
#include "engine/Math.h"

// The constant velocity with which an interceptor at aInterceptorPos, running at
// aInterceptorSpeed, meets a target at aTargetPos moving with aTargetSpeed; the zero vector
// when no meeting is possible (or only one more than 10000 seconds away). The field players
// run it to the ball.
Vec3 CalculateInterceptCourse(Vec3 aTargetPos, Vec3 aTargetSpeed, Vec3 aInterceptorPos,
                              float aInterceptorSpeed);
