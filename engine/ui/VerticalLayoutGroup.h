#pragma once
// VerticalLayoutGroup: its children stacked top to bottom (HorizontalOrVerticalLayoutGroup.h).
// Thread: main thread only.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine::ui
