#pragma once
// RecyclingCellView: the base of a cell of a RecyclingList. A cell template (CellViewPrefab)
// builds an object whose root carries a component derived from it. The list keeps the fields:
//   cellIdentifier  which pool the cell returns to (cells of one template share one)
//   dataIndex       the data item it shows (-1 while pooled)
//   cellIndex       its position in the list (the same as dataIndex)
//   active          shown in the list (true) or waiting in the pool (false)
// Thread: main thread only. Ownership: the list's object tree owns its cells.
#include <string>

#include "engine/core/Prefab.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class RectTransform;

class RecyclingCellView : public UIBehaviour {
public:
    std::string cellIdentifier;
    int dataIndex = -1;
    int cellIndex = -1;
    bool active = false;

    RectTransform* rectTransform() const;
    // RecyclingList::RefreshActiveCellViews calls this on every cell in view.
    virtual void RefreshCellView() {}
};

// A cell template: the identifier of its pool and the builder of one cell. The builder returns
// the cell's root object, which must carry a RecyclingCellView.
struct CellViewPrefab {
    std::string cellIdentifier;
    Prefab build;
};

}  // namespace engine::ui
