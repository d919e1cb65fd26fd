#pragma once
// RecyclingList: a scroll list for long rows of data items in which only the cells in view (and
// `lookAheadBefore` / `lookAheadAfter` canvas units beyond each edge) exist; cells that scroll
// out are recycled for the items that scroll in. A delegate (IRecyclingListDelegate.h) gives the
// number of items, each item's length and its cell; cells come from per-template pools
// through GetCellView(prefab).
//
// Structure (built when it wakes; a ScrollRect is added if the object has none): the cells live
// under a child named "Container" of the scroll view's viewport, which is the ScrollRect's
// content and carries a Horizontal- or VerticalLayoutGroup with the list's padding and spacing;
// between "First Padder" and "Last Padder" (LayoutElements standing for the cells not in view)
// the cells in view follow in data order, each sized by a LayoutElement minimum of its length.
// Pooled cells wait under "Recycled Cells", a hidden child that takes no touches; they stay
// active, so work a cell started (a description load) runs on while it waits.
//
// Geometry along the scroll axis (horizontal lists run left to right, vertical ones top to
// bottom): item i's leading edge lies at padding start + Σ(length + spacing) of the items
// before it; ScrollPosition is the distance from the content's start to the view's leading edge,
// 0 … ScrollSize (content length − view length). An Elastic drag may take it briefly beyond.
//
// Notices (engine::Event), each with the cell:
//   cellViewWillRecycle        before a cell leaves the view for the pool (stop its loads);
//   cellViewVisibilityChanged  after a cell came into view (active, with its dataIndex) and
//                              after one left it (inactive; dataIndex still set during the
//                              notice, -1 afterwards).
// A cell is always recycled (will-recycle, then visibility) before it is handed out again.
//
// ReloadData(f) recycles every cell, asks the delegate again for count and lengths, scrolls to
// f × ScrollSize and takes fresh cells for the view, so no cell keeps an old item; pooled cells
// it did not reuse are destroyed (a shorter list leaves a smaller pool). While scrolling, up to
// poolReservePerIdentifier spare cells per template are kept. JumpToDataIndex places an item
// so that the point cellOffset along it (0 its leading edge, 1 its trailing edge; with
// useSpacing its extent includes the spacing before it) sits scrollerOffset along the view
// (0 the view's leading edge, 0.5 its middle), clamped to the scroll range, at once or by a
// tween over tweenTime seconds of unscaled time; a drag stops a running tween (no completion).
// Thread: main thread only. Ownership: the object tree owns the cells; the list holds Refs and
// does not own its delegate (a delegate that is a destroyed component reads as none).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IRecyclingListDelegate.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecyclingCellView.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class LayoutElement;
class RectTransform;
class ScrollRect;

class RecyclingList : public UIBehaviour {
public:
    enum class ScrollDirection { Horizontal, Vertical };
    enum class CellViewPosition { Before, After };
    enum class TweenType {
        Immediate, Linear, EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseInCubic, EaseOutCubic, EaseInOutCubic, EaseOutBack
    };

    ScrollDirection scrollDirection = ScrollDirection::Horizontal;
    float spacing = 0;
    RectOffset padding;
    float lookAheadBefore = 100;
    float lookAheadAfter = 100;
    int poolReservePerIdentifier = 2;

    Event<RecyclingCellView*> cellViewVisibilityChanged;
    Event<RecyclingCellView*> cellViewWillRecycle;
    // The scroll position, whenever it changed.
    Event<float> scrollerScrolled;

    void SetDelegate(IRecyclingListDelegate* d);
    IRecyclingListDelegate* GetDelegate() const;

    // A pooled cell of the template's identifier, else a new one built under the container.
    RecyclingCellView* GetCellView(const CellViewPrefab& prefab);
    template <typename T>
    T* GetCellView(const CellViewPrefab& prefab) {
        return dynamic_cast<T*>(GetCellView(prefab));
    }

    void ReloadData(float scrollPositionFactor = 0);
    void RefreshActiveCellViews();
    // Destroys every cell (in view and pooled), without notices; the list stays empty until
    // the next ReloadData.
    void ClearAll();
    void ClearRecycled();

    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0, bool useSpacing = true,
                         TweenType tweenType = TweenType::Immediate, float tweenTime = 0,
                         std::function<void()> jumpComplete = {});
    bool IsTweening() const { return tween_.running; }

    float ScrollPosition() const;
    void SetScrollPosition(float position);
    float ScrollSize() const;
    float ScrollRectSize() const;
    float NormalizedScrollPosition() const;
    int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
    float ContentSize() const { return contentSize_; }

    // Where an item's leading (Before) or trailing (After) edge lies, from the content's start.
    float GetScrollPositionForDataIndex(int dataIndex, CellViewPosition position) const;
    // The item at a distance from the content's start (a gap counts to the item after it).
    int GetCellViewIndexAtPosition(float position) const;
    RecyclingCellView* GetCellViewAtDataIndex(int dataIndex) const;
    std::vector<RecyclingCellView*> ActiveCellViews() const;
    int ActiveCellCount() const;
    int RecycledCellCount() const;
    // Cells built from templates since start-up (not taken from the pool).
    int CreatedCellCount() const { return created_; }
    int StartDataIndex() const { return start_; }
    int EndDataIndex() const { return end_; }

    RectTransform* container() const { return container_.get(); }
    ScrollRect* scrollRect() const { return scrollRect_.get(); }

    void Awake() override;
    void Update() override;

private:
    struct TweenState {
        bool running = false;
        TweenType type = TweenType::Linear;
        float from = 0, to = 0, duration = 0;
        double start = 0;
        std::function<void()> done;
    };

    void EnsureStructure();
    void BuildContainer(RectTransform* viewport);
    void ApplyOrientation();
    void ApplyLayoutSettings();
    void Resize();
    void PlaceContainer(float scrollPosition);
    void RefreshActive(bool force);
    void AddCell(int dataIndex);
    void Recycle(RecyclingCellView* cell);
    void RecycleAll();
    void OrderAndPad();
    void TrimPool(int reservePerIdentifier);
    void StepTween();
    bool horizontal() const { return scrollDirection == ScrollDirection::Horizontal; }
    float padStart() const { return horizontal() ? padding.left : padding.top; }
    float padEnd() const { return horizontal() ? padding.right : padding.bottom; }
    static float EaseValue(TweenType type, float t);

    IRecyclingListDelegate* delegate_ = nullptr;
    std::shared_ptr<LifeToken> delegateLife_;
    bool delegateTracked_ = false;

    Ref<ScrollRect> scrollRect_;
    Ref<RectTransform> container_;
    Ref<RectTransform> recycledRoot_;
    Ref<LayoutElement> firstPadder_;
    Ref<LayoutElement> lastPadder_;
    Ref<LayoutGroup> group_;
    bool builtHorizontal_ = true;
    bool structured_ = false;

    std::vector<float> sizes_;
    std::vector<float> starts_;
    float contentSize_ = 0;
    std::vector<Ref<RecyclingCellView>> active_;  // in data order after each refresh
    std::vector<Ref<RecyclingCellView>> pool_;
    int start_ = -1;
    int end_ = -1;
    int created_ = 0;
    bool refreshing_ = false;
    bool refreshAgain_ = false;
    TweenState tween_;
};

// A ready list: the object (sized by the caller) with a transparent touch area, a ScrollRect, a
// "Viewport" child that stretches over it with a RectMask2D, and the RecyclingList.
GameObject* CreateRecyclingList(std::string name, Transform* parent,
                                RecyclingList::ScrollDirection direction = RecyclingList::ScrollDirection::Horizontal);

}  // namespace engine::ui
