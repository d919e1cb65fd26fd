/*
 * Declares two functions that each fill one placeholder scene.
 */
#pragma once
#include "engine/core/Scene.h"

namespace app {
void BuildPlaceholderStart(engine::Scene& scene);
void BuildPlaceholderSecond(engine::Scene& scene);
}  // namespace app
