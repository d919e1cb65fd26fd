#pragma once
// IRecyclingListDelegate: what a RecyclingList asks of the component that owns its data.
//   GetNumberOfCells   how many data items the list shows
//   GetCellViewSize    the length of one item's cell along the scroll axis (canvas units)
//   GetCellView        the cell for an item: normally scroller.GetCellView(prefab) (a pooled
//                      cell of that template, or a new one), named and filled by the delegate
// The list asks for sizes on ReloadData and for cells as they come into view.
// Thread: main thread only.

namespace engine::ui {

class RecyclingList;
class RecyclingCellView;

class IRecyclingListDelegate {
public:
    virtual ~IRecyclingListDelegate() = default;
    virtual int GetNumberOfCells(RecyclingList& scroller) = 0;
    virtual float GetCellViewSize(RecyclingList& scroller, int dataIndex) = 0;
    virtual RecyclingCellView* GetCellView(RecyclingList& scroller, int dataIndex, int cellIndex) = 0;
};

}  // namespace engine::ui
