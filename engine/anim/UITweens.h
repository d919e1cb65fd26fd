#pragma once
// Tween shortcuts for UI objects: fades and colours of graphics (Image, RawImage, Text) and
// canvas groups, and moves and resizes of a RectTransform's anchored rect.
//   DOFade(canvasGroup, 0.0f, 0.3f)->OnComplete([this] { gameObject()->SetActive(false); });
//   DOAnchorPos(panel->rectTransform(), {0, 120}, 0.4f)->SetEase(Ease::InOutQuad);
// Each tween targets the component it changes (DOKill(image) stops its fade) and stops
// silently when that component's object is destroyed. A null target gives a tween that does
// nothing. Fades change only the alpha, so a colour tween on the same graphic keeps its hue.
// Thread: main thread only.
#include "engine/anim/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

using Vector2Tween = std::shared_ptr<Tweener<Vector2>>;
using ColorTween = std::shared_ptr<Tweener<Color>>;

FloatTween DOFade(ui::Graphic* graphic, float endAlpha, float duration);
FloatTween DOFade(ui::CanvasGroup* group, float endAlpha, float duration);
ColorTween DOColor(ui::Graphic* graphic, Color end, float duration);

Vector2Tween DOAnchorPos(ui::RectTransform* rect, Vector2 end, float duration, bool snapping = false);
FloatTween DOAnchorPosX(ui::RectTransform* rect, float end, float duration, bool snapping = false);
FloatTween DOAnchorPosY(ui::RectTransform* rect, float end, float duration, bool snapping = false);
Vector2Tween DOSizeDelta(ui::RectTransform* rect, Vector2 end, float duration, bool snapping = false);

}  // namespace engine
