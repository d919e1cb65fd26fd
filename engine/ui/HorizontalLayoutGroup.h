#pragma once
// HorizontalLayoutGroup: its children side by side, left to right (HorizontalOrVerticalLayoutGroup.h).
// Thread: main thread only.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace engine::ui
