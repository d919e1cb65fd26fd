#pragma once
// SnowPointer: the snowman game's one pointer this frame — the first touch when there is one,
// else the left mouse button — as pressed / held / released and its point in the world plane.
// Thread: main thread.
#include "engine/math/Vector.h"

namespace app {

struct SnowPointer {
    bool pressed = false;   // began this frame
    bool held = false;      // down (began, moved or resting)
    bool released = false;  // ended or cancelled this frame
    int fingerId = -1;      // -1: the mouse
    engine::Vector2 screen;
    engine::Vector2 world;  // through the main camera (the screen point without a camera)

    static SnowPointer Read();
    // The world point of a screen point through the main camera.
    static engine::Vector2 ToWorld(engine::Vector2 screen);
};

// The point at time t on an arc from `start` to `end`: the straight line at clamp(t, 0, 1),
// lifted by 4·height·t − 4·height·t² (t unclamped). Balls and decorations fly on it.
// A sound's random pitch, from 1 up to but not including `top`.
float EffectPitch(float top = 1.2f);

engine::Vector3 ParabolaPoint(engine::Vector3 start, engine::Vector3 end, float height, float t);

}  // namespace app
