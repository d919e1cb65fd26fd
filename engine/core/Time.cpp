/*
 * Defines the shared clock values and their starting state; Reset restores all of them except
 * maxDeltaTime.
 */
#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::smoothDeltaTime = 0;
float Time::time = 0;
float Time::unscaledTime = 0;
float Time::realtimeSinceStartup = 0;
float Time::fixedDeltaTime = 0.02f;
float Time::fixedTime = 0;
float Time::timeScale = 1;
float Time::maxDeltaTime = 0.3333333f;
int Time::frameCount = 0;
// Routine waits are measured on the double clocks, which keep small steps that a float loses as
// time grows.
double Time::timeD = 0;
double Time::unscaledTimeD = 0;
double Time::realtimeD = 0;

void Time::Reset() {
    deltaTime = unscaledDeltaTime = smoothDeltaTime = 0;
    time = unscaledTime = realtimeSinceStartup = fixedTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    frameCount = 0;
    timeD = unscaledTimeD = realtimeD = 0;
}

}  // namespace engine
