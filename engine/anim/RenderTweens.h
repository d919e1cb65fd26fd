#pragma once
// Tween shortcuts for world rendering: fades and colours of sprite renderers and a camera's
// orthographic size (zooms).
//   DOOrthoSize(camera, 8.0f, 2.0f);                 // zoom in over 2 s
//   DOFade(spriteRenderer, 0.0f, 1.0f);
// Each tween targets the component it changes (DOKill(camera) stops its zoom) and stops
// silently when that component's object is destroyed. A null target gives a tween that does
// nothing. Fades change only the alpha.
// Thread: main thread only.
#include "engine/anim/TransformTweens.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

FloatTween DOFade(SpriteRenderer* renderer, float endAlpha, float duration);
std::shared_ptr<Tweener<Color>> DOColor(SpriteRenderer* renderer, Color end, float duration);
FloatTween DOOrthoSize(Camera* camera, float end, float duration);
std::shared_ptr<Tweener<Color>> DOColor(Camera* camera, Color endBackground, float duration);

}  // namespace engine
