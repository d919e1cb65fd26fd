#pragma once
// MonsterShape: marks a monster's outline, the dashed silhouette the child drops the pieces on.
// The handler finds the active group's outline by it and hides it once the monster is whole.
// Thread: main thread only.
#include "engine/core/Behaviour.h"

namespace app {

class MonsterShape : public engine::Behaviour {};

}  // namespace app
