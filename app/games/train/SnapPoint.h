#pragma once
// SnapPoint: marks a child of a rail piece as one of its joints. The object's name says which
// joint it is ("Left", "Right"): a left end joins a right end, never another left end.
// Thread: main thread only. Ownership: a component of its GameObject.
#include "engine/core/Component.h"

namespace app {

class SnapPoint : public engine::Component {};

}  // namespace app
