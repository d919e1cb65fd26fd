#pragma once
// TrainWorld: what the train game's pieces share — the physics layers they sit on and the
// pointer (left mouse button or the first finger) in world units of the main camera.
// Layers: rails (fixed track and loose pieces) answer the ground rays and the pick-up ray;
// passengers answer their own pick-up ray; zones are the triggers along the track (stop signs,
// gaps, the tunnel, the buildings).
// Thread: main thread only.
#include <cstdint>

#include "engine/math/Vector.h"

namespace app::train {

inline constexpr int kRailLayer = 8;
inline constexpr int kTrainLayer = 9;
inline constexpr int kPassengerLayer = 10;
inline constexpr int kZoneLayer = 11;
inline constexpr uint32_t MaskOf(int layer) { return 1u << layer; }

// Pointer state this frame. A press that lands on the interface (a shelf button, the lever,
// the back button) is the interface's, so PressedInWorld is false for it.
bool PointerPressedInWorld();
bool PointerHeld();
bool PointerReleased();
// The pointer's position on the world's plane (z = 0) as the main camera sees it; (0, 0)
// without a camera.
engine::Vector2 PointerWorldPosition();

}  // namespace app::train
