#pragma once
// LayoutUtility: the sizes an object offers to the layout group above it, per axis (0 horizontal,
// 1 vertical), gathered from its components:
//   LayoutElement  values it sets (≥ 0) win;
//   LayoutGroup    the sizes its children need (computed by the last layout pass);
//   Graphic        its natural size as the preferred size (a sprite's, a text's).
// Among sources of the same rank the largest value counts; with none, 0. The preferred size is
// never below the minimum.
// Thread: main thread only.
#include "engine/core/GameObject.h"

namespace engine::ui {

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Whether a group above should leave it out (an enabled LayoutElement says ignoreLayout).
    static bool IgnoresLayout(const GameObject& go);
};

}  // namespace engine::ui
