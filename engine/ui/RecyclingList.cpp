/*
 * Shows a long list with cells only for the items in or near the view, and reuses cells through a
 * pool. ReloadData has Resize read the delegate's sizes into starts_ and sizes_; RefreshActive
 * then finds the index range in view, recycles the cells outside it and adds the missing ones. Two
 * padders take the room of the hidden items, so an ordinary layout group can place the cells.
 * Scrolling by hand, SetScrollPosition and the tween stepped in Update end in RefreshActive. New
 * data or sizes take effect with the next ReloadData.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {
namespace {

RectTransform* RectOf(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

// Searches direct children only and skips those being destroyed, so that the structure code adopts
// a part that is already there and does not build a second one.
RectTransform* ChildNamed(RectTransform* parent, const char* name) {
    for (Transform* t : parent->children())
        if (t->gameObject()->name() == name && !t->gameObject()->IsDestroyPending())
            if (auto* rt = dynamic_cast<RectTransform*>(t)) return rt;
    return nullptr;
}

LayoutElement* EnsureLayoutElement(GameObject* go) {
    if (auto* le = go->GetComponent<LayoutElement>()) return le;
    return go->AddComponent<LayoutElement>();
}

}  // namespace

// ---- delegate ---------------------------------------------------------------------------------

void RecyclingList::SetDelegate(IRecyclingListDelegate* d) {
    delegate_ = d;
    // A delegate that is also an Object is watched through its life token. Any other delegate
    // cannot be watched and must outlive its use here or be replaced through SetDelegate.
    auto* obj = dynamic_cast<Object*>(d);
    delegateTracked_ = obj != nullptr;
    delegateLife_ = obj ? obj->lifeToken() : nullptr;
}

IRecyclingListDelegate* RecyclingList::GetDelegate() const {
    // Decided from the token alone, without touching the delegate, which may be gone.
    if (delegateTracked_ && !(delegateLife_ && delegateLife_->alive)) return nullptr;
    return delegate_;
}

// ---- structure --------------------------------------------------------------------------------

void RecyclingList::Awake() { EnsureStructure(); }

// Cheap to call before any work: it returns at once while all parts exist and the direction is the
// one built. Otherwise it finds or builds what is absent.
void RecyclingList::EnsureStructure() {
    if (structured_ && container_ && scrollRect_ && recycledRoot_ && group_ && firstPadder_ && lastPadder_ &&
        builtHorizontal_ == horizontal())
        return;
    ScrollRect* sr = GetComponent<ScrollRect>();
    if (!sr) sr = gameObject()->AddComponent<ScrollRect>();
    // Subscribes only when the ScrollRect is a different one; a second subscription on the same
    // one would refresh twice per scroll.
    if (scrollRect_.get() != sr) sr->onValueChanged.Add(this, [this](Vector2) {
        RefreshActive(false);
    });
    scrollRect_ = sr;
    RectTransform* viewport = sr->viewRect();
    if (!container_) BuildContainer(viewport);
    if (!recycledRoot_) {
        RectTransform* self = RectOf(gameObject());
        RectTransform* rt = ChildNamed(self, "Recycled Cells");
        if (!rt) {
            rt = RectOf(CreateUIObject("Recycled Cells", self));
            rt->StretchToParent();
            // Waiting cells stay active (their loads go on) but are neither drawn nor touched.
            // They stay interactable, so a button does not come back in its disabled tint.
            auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
            group->alpha = 0;
            group->blocksRaycasts = false;
        }
        recycledRoot_ = rt;
    }
    // Comes after the container and the ScrollRect are set, because it uses both.
    ApplyOrientation();
    structured_ = true;
}

void RecyclingList::BuildContainer(RectTransform* viewport) {
    RectTransform* c = ChildNamed(viewport, "Container");
    if (!c) c = RectOf(CreateUIObject("Container", viewport));
    container_ = c;
    auto padder = [c](const char* name) {
        RectTransform* p = ChildNamed(c, name);
        if (!p) p = RectOf(CreateUIObject(name, c));
        return EnsureLayoutElement(p->gameObject());
    };
    firstPadder_ = padder("First Padder");
    lastPadder_ = padder("Last Padder");
    // Cells go between the padders, so the padders must hold the first and last place among the
    // siblings.
    firstPadder_->transform()->SetAsFirstSibling();
    lastPadder_->transform()->SetAsLastSibling();
}

void RecyclingList::ApplyOrientation() {
    RectTransform* c = container_.get();
    GameObject* go = c->gameObject();
    const bool h = horizontal();
    LayoutGroup* group = h ? static_cast<LayoutGroup*>(go->GetComponent<HorizontalLayoutGroup>())
                           : static_cast<LayoutGroup*>(go->GetComponent<VerticalLayoutGroup>());
    if (!group) {
        // The group for the other direction goes at once, so that two groups never arrange the
        // same children.
        for (auto* other : go->GetComponents<LayoutGroup>()) Object::DestroyImmediate(other);
        group = h ? static_cast<LayoutGroup*>(go->AddComponent<HorizontalLayoutGroup>())
                  : static_cast<LayoutGroup*>(go->AddComponent<VerticalLayoutGroup>());
    }
    group_ = group;
    if (h) {
        // Pinned to the left edge and stretched in height; with the pivot on the left, an x of 0
        // is the start of the list.
        c->SetAnchors({0, 0}, {0, 1});
        c->SetPivot({0, 0.5f});
        c->SetSizeDelta({contentSize_, 0});
    } else {
        // Pinned to the top edge and stretched in width; with the pivot at the top, a y of 0 is
        // the start of the list.
        c->SetAnchors({0, 1}, {1, 1});
        c->SetPivot({0.5f, 1});
        c->SetSizeDelta({0, contentSize_});
    }
    c->SetAnchoredPosition({0, 0});
    scrollRect_->content = c;
    scrollRect_->horizontal = h;
    scrollRect_->vertical = !h;
    builtHorizontal_ = h;
    ApplyLayoutSettings();
}

// Runs again with every OrderAndPad, so a change to padding or spacing reaches the group. The item
// starts, however, are computed only in Resize.
void RecyclingList::ApplyLayoutSettings() {
    auto* g = dynamic_cast<HorizontalOrVerticalLayoutGroup*>(group_.get());
    if (!g) return;
    const bool h = horizontal();
    g->padding = padding;
    g->spacing = spacing;
    g->childAlignment = TextAnchor::UpperLeft;
    g->childControlWidth = true;
    g->childControlHeight = true;
    // Cells are stretched across the list only. Stretching along it would move them away from the
    // places in starts_.
    g->childForceExpandWidth = !h;
    g->childForceExpandHeight = h;
}

// ---- geometry ---------------------------------------------------------------------------------

void RecyclingList::Resize() {
    // Lays the items out as numbers, without any cell. With start and end padding 10, spacing 5
    // and sizes 50, 30 and 40, the starts are 10, 65 and 100 and the content is 140 + 10 = 150
    // long.
    IRecyclingListDelegate* d = GetDelegate();
    const int n = d ? std::max(0, d->GetNumberOfCells(*this)) : 0;
    sizes_.assign(static_cast<size_t>(n), 0.0f);
    starts_.assign(static_cast<size_t>(n), 0.0f);
    float pos = padStart();
    for (int i = 0; i < n; ++i) {
        // A negative size counts as 0, so with a spacing of 0 or more the starts never decrease,
        // which the binary searches rely on.
        sizes_[i] = std::max(0.0f, d->GetCellViewSize(*this, i));
        starts_[i] = pos;
        pos += sizes_[i] + spacing;
    }
    // The loop adds a spacing after the last item too, which is taken off here; an empty list has
    // only its padding.
    contentSize_ = (n > 0 ? pos - spacing : padStart()) + padEnd();
    RectTransform* c = container_.get();
    if (horizontal())
        c->SetSizeDelta({contentSize_, 0});
    else
        c->SetSizeDelta({0, contentSize_});
}

float RecyclingList::ScrollPosition() const {
    if (!container_) return 0;
    const Vector2 p = container_->anchoredPosition();
    // The position grows towards the end of the list: the container then moves left (x falls) or
    // up (y rises).
    return horizontal() ? -p.x : p.y;
}

float RecyclingList::ScrollRectSize() const {
    if (!scrollRect_) return 0;
    const Rect& r = scrollRect_->viewRect()->rect();
    return horizontal() ? r.width : r.height;
}

// Content of 150 in a view of 80 can scroll by 70; content shorter than the view gives 0.
float RecyclingList::ScrollSize() const { return std::max(0.0f, contentSize_ - ScrollRectSize()); }

float RecyclingList::NormalizedScrollPosition() const {
    const float size = ScrollSize();
    // Not clamped, so a container pulled past its ends gives a value below 0 or above 1.
    return size > 0 ? ScrollPosition() / size : 0.0f;
}

void RecyclingList::PlaceContainer(float position) {
    Vector2 p = container_->anchoredPosition();
    if (horizontal())
        p.x = -position;
    else
        p.y = position;
    container_->SetAnchoredPosition(p);
}

void RecyclingList::SetScrollPosition(float position) {
    EnsureStructure();
    position = Mathf::Clamp(position, 0.0f, ScrollSize());
    PlaceContainer(position);
    // Refreshes directly, so the cells are right on return without waiting for the ScrollRect's
    // event.
    RefreshActive(false);
}

float RecyclingList::GetScrollPositionForDataIndex(int dataIndex, CellViewPosition position) const {
    if (sizes_.empty()) return 0;
    // An index outside the list is taken as the first or last item.
    const size_t i = static_cast<size_t>(std::clamp(dataIndex, 0, NumberOfCells() - 1));
    return position == CellViewPosition::Before ? starts_[i] : starts_[i] + sizes_[i];
}

// Binary search over the trailing edges. With starts 10 and 65 and sizes 50 and 30, position 60
// gives item 1: the gap after an item belongs to the next one. A position past the end gives the
// last item, and an empty list -1.
int RecyclingList::GetCellViewIndexAtPosition(float position) const {
    const int n = NumberOfCells();
    if (n == 0) return -1;
    // The first item whose trailing edge lies beyond the position.
    int lo = 0, hi = n;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (starts_[mid] + sizes_[mid] <= position)
            lo = mid + 1;
        else
            hi = mid;
    }
    return std::min(lo, n - 1);
}

// ---- cells ------------------------------------------------------------------------------------

RecyclingCellView* RecyclingList::GetCellView(const CellViewPrefab& prefab) {
    EnsureStructure();
    // Takes the first waiting cell of the same template out of the pool. The caller then holds it,
    // and AddCell puts it in the list once the delegate returns it.
    for (auto it = pool_.begin(); it != pool_.end(); ++it) {
        RecyclingCellView* cell = it->get();
        if (cell && cell->cellIdentifier == prefab.cellIdentifier) {
            pool_.erase(it);
            return cell;
        }
    }
    // No cell of this kind is waiting, so one is built; a template without a RecyclingCellView is
    // logged, destroyed and answered with null.
    GameObject* go = Instantiate(prefab.build, container_.get());
    RecyclingCellView* cell = go ? go->GetComponent<RecyclingCellView>() : nullptr;
    if (!cell) {
        Debug::LogError("RecyclingList " + gameObject()->name() + ": the cell template \"" + prefab.cellIdentifier +
                        "\" made no RecyclingCellView");
        if (go) Object::Destroy(go);
        return nullptr;
    }
    if (!prefab.cellIdentifier.empty()) cell->cellIdentifier = prefab.cellIdentifier;
    ++created_;
    return cell;
}

// Asks the delegate for a cell and puts it in the list; if it has none to give, the item stays
// without a cell.
void RecyclingList::AddCell(int dataIndex) {
    IRecyclingListDelegate* d = GetDelegate();
    RecyclingCellView* cell = d ? d->GetCellView(*this, dataIndex, dataIndex) : nullptr;
    if (!cell) return;
    // The delegate may return a cell that still waits in the pool. It must not stand in both
    // lists, or it could be handed out again while in view.
    std::erase_if(pool_, [cell](const Ref<RecyclingCellView>& p) { return !p || p.get() == cell; });
    for (auto& a : active_)
        if (a.get() == cell) return;  // a delegate handing out a cell in view twice gets it once
    cell->transform()->SetParent(container_.get(), false);
    cell->transform()->SetLocalScale(Vector3::one());
    // The minimum size along the list carries the item's size to the layout group.
    LayoutElement* le = EnsureLayoutElement(cell->gameObject());
    (horizontal() ? le->minWidth : le->minHeight) = sizes_[static_cast<size_t>(dataIndex)];
    cell->dataIndex = dataIndex;
    cell->cellIndex = dataIndex;
    cell->active = true;
    // Appended in any order; OrderAndPad sorts afterwards.
    active_.emplace_back(cell);
    cellViewVisibilityChanged.Invoke(cell);
}

// The order matters to listeners: the first event comes while the cell is still in place, the
// second when it is inactive and in the pool. Both still see its dataIndex, which is reset only at
// the end.
void RecyclingList::Recycle(RecyclingCellView* cell) {
    cellViewWillRecycle.Invoke(cell);
    std::erase_if(active_, [cell](const Ref<RecyclingCellView>& a) { return !a || a.get() == cell; });
    cell->active = false;
    if (recycledRoot_) cell->transform()->SetParent(recycledRoot_.get(), false);
    pool_.emplace_back(cell);
    cellViewVisibilityChanged.Invoke(cell);
    cell->dataIndex = -1;
    cell->cellIndex = -1;
}

void RecyclingList::RecycleAll() {
    // Works on a copy, because Recycle removes entries from active_.
    auto cells = ActiveCellViews();
    for (RecyclingCellView* c : cells) Recycle(c);
    active_.clear();
}

void RecyclingList::RefreshActive(bool force) {
    if (!structured_ || !container_) return;
    // Delegate calls, events and layout inside a refresh can ask for another one. The inner call
    // only leaves a note, so the lists are not changed under the outer loops, and the outer call
    // repeats at the end.
    if (refreshing_) {
        refreshAgain_ = true;
        return;
    }
    refreshing_ = true;
    const int n = NumberOfCells();
    int s = -1, e = -1;
    if (n > 0) {
        const float pos = ScrollPosition();
        s = GetCellViewIndexAtPosition(pos - lookAheadBefore);
        // The last item whose leading edge lies before the far end.
        const float far = pos + ScrollRectSize() + lookAheadAfter;
        // lower_bound gives the first start at or past the far end, so the one before it is the
        // last to show. With starts 10, 65 and 100 and a far end of 100 that is item 1.
        e = static_cast<int>(std::lower_bound(starts_.begin(), starts_.end(), far) - starts_.begin()) - 1;
        // Keeps at least the item s, also when the far end lies before the first start.
        e = std::clamp(e, s, n - 1);
    }
    // Most scroll steps stay in the same range and skip the costly part; force is for changed data
    // behind equal indices.
    const bool changed = force || s != start_ || e != end_;
    if (changed) {
        // Leaving cells are recycled before new ones are added, so they can be reused in the same
        // pass. In an empty list both bounds are -1 and all cells leave.
        auto cells = ActiveCellViews();
        for (RecyclingCellView* c : cells)
            if (c->dataIndex < s || c->dataIndex > e) Recycle(c);
        start_ = s;
        end_ = e;
        if (n > 0) {
            // One flag per item in range: with range 3 to 6 and a cell for 4, flag 1 is set and
            // items 3, 5 and 6 are added.
            std::vector<bool> present(static_cast<size_t>(e - s + 1), false);
            for (auto& a : active_)
                if (a && a->dataIndex >= s && a->dataIndex <= e) present[static_cast<size_t>(a->dataIndex - s)] = true;
            for (int i = s; i <= e; ++i)
                if (!present[static_cast<size_t>(i - s)]) AddCell(i);
        }
        OrderAndPad();
        // After the adding, so that only cells nobody needed count against the reserve.
        TrimPool(poolReservePerIdentifier);
    }
    // Sent even when the range stays the same. refreshing_ is still set, so a listener that
    // scrolls causes a repeat below and not a nested refresh.
    scrollerScrolled.Invoke(ScrollPosition());
    refreshing_ = false;
    if (refreshAgain_) {
        // Cleared before the repeat, so that a request made during it is noticed again.
        refreshAgain_ = false;
        RefreshActive(true);
    }
}

void RecyclingList::OrderAndPad() {
    // Lost references go first, because the sort and the loop below use each entry unchecked.
    std::erase_if(active_, [](const Ref<RecyclingCellView>& a) { return !a; });
    std::sort(active_.begin(), active_.end(),
              [](const Ref<RecyclingCellView>& a, const Ref<RecyclingCellView>& b) { return a->dataIndex < b->dataIndex; });
    firstPadder_->transform()->SetAsFirstSibling();
    for (size_t i = 0; i < active_.size(); ++i) {
        Transform* t = active_[i]->transform();
        // The first padder holds place 0, so cell i belongs at i + 1; a cell already there is not
        // touched.
        if (t->GetSiblingIndex() != static_cast<int>(i) + 1) t->SetSiblingIndex(static_cast<int>(i) + 1);
    }
    lastPadder_->transform()->SetAsLastSibling();

    // The padders stand for the items before and after the view; with the spacing the layout
    // group adds around them, the cells land exactly at their items' places.
    const bool any = !active_.empty();
    // With starts 10, 65 and 100, start padding 10 and spacing 5, a view beginning at item 1 needs
    // 65 - 10 - 5 = 50. The group then puts the cell at 10 + 50 + 5 = 65.
    const float before = any ? starts_[static_cast<size_t>(start_)] - padStart() - spacing : 0;
    const float after =
        any ? contentSize_ - padEnd() - (starts_[static_cast<size_t>(end_)] + sizes_[static_cast<size_t>(end_)]) - spacing
            : 0;
    // Sets the size along the list, unsets the one across it with -1, and switches the padder on
    // or off.
    auto setPadder = [this](LayoutElement* le, bool on, float size) {
        (horizontal() ? le->minWidth : le->minHeight) = std::max(0.0f, size);
        (horizontal() ? le->minHeight : le->minWidth) = -1;
        if (le->gameObject()->activeSelf() != on) le->gameObject()->SetActive(on);
    };
    // Off when the first item is in view: even an empty padder would bring a spacing with it and
    // push the cells along.
    setPadder(firstPadder_.get(), any && start_ > 0, before);
    setPadder(lastPadder_.get(), any && end_ < NumberOfCells() - 1, after);
    ApplyLayoutSettings();
    // Cells are placed now, so whoever looks at them this frame sees them where they belong.
    LayoutRebuilder::ForceRebuildLayoutImmediate(container_.get());
}

// Keeps the earliest waiting cells of each identifier and destroys the others. With a reserve of
// 2, five cells of one template and one of another leave 2 + 1.
void RecyclingList::TrimPool(int reservePerIdentifier) {
    std::erase_if(pool_, [](const Ref<RecyclingCellView>& p) { return !p; });
    std::vector<Ref<RecyclingCellView>> kept;
    for (auto& p : pool_) {
        int same = 0;
        for (auto& k : kept)
            if (k->cellIdentifier == p->cellIdentifier) ++same;
        if (same < reservePerIdentifier)
            kept.push_back(p);
        else
            Object::Destroy(p->gameObject());
    }
    pool_ = std::move(kept);
}

void RecyclingList::ClearRecycled() { TrimPool(0); }

// Destroys the cells without sending recycle events and drops the sizes, leaving an empty list
// scrolled to its start.
void RecyclingList::ClearAll() {
    EnsureStructure();
    tween_.running = false;
    for (auto& a : active_)
        if (a) Object::Destroy(a->gameObject());
    active_.clear();
    TrimPool(0);
    sizes_.clear();
    starts_.clear();
    contentSize_ = padStart() + padEnd();
    RectTransform* c = container_.get();
    c->SetSizeDelta(horizontal() ? Vector2{contentSize_, 0} : Vector2{0, contentSize_});
    PlaceContainer(0);
    // No range is shown any more, so the next refresh with items counts as a change.
    start_ = end_ = -1;
    // Without active cells this switches both padders off and lays out the empty container.
    OrderAndPad();
}

// A snapshot without lost references, which callers can walk while active_ changes.
std::vector<RecyclingCellView*> RecyclingList::ActiveCellViews() const {
    std::vector<RecyclingCellView*> out;
    out.reserve(active_.size());
    for (auto& a : active_)
        if (a) out.push_back(a.get());
    return out;
}

int RecyclingList::ActiveCellCount() const { return static_cast<int>(ActiveCellViews().size()); }

int RecyclingList::RecycledCellCount() const {
    int n = 0;
    for (auto& p : pool_)
        if (p) ++n;
    return n;
}

RecyclingCellView* RecyclingList::GetCellViewAtDataIndex(int dataIndex) const {
    for (auto& a : active_)
        if (a && a->dataIndex == dataIndex) return a.get();
    return nullptr;
}

void RecyclingList::RefreshActiveCellViews() {
    for (RecyclingCellView* c : ActiveCellViews()) c->RefreshCellView();
}

// ---- reload and jumps -------------------------------------------------------------------------

void RecyclingList::ReloadData(float scrollPositionFactor) {
    EnsureStructure();
    tween_.running = false;
    scrollRect_->StopMovement();
    // The order counts: old cells go to the pool for reuse, Resize sets the new length, and only
    // then can the factor be turned into a position.
    RecycleAll();
    Resize();
    PlaceContainer(Mathf::Clamp01(scrollPositionFactor) * ScrollSize());
    // Forced, because the same indices may now stand for other data.
    RefreshActive(true);
    // Cells the new view did not take up are destroyed, whatever the reserve used while scrolling.
    TrimPool(0);
}

void RecyclingList::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                                    TweenType tweenType, float tweenTime, std::function<void()> jumpComplete) {
    EnsureStructure();
    const int n = NumberOfCells();
    if (n == 0) {
        // There is nowhere to go, but the caller still hears that the jump is over.
        if (jumpComplete) jumpComplete();
        return;
    }
    const size_t i = static_cast<size_t>(std::clamp(dataIndex, 0, n - 1));
    float lead = starts_[i];
    float size = sizes_[i];
    // Counts the gap before the item as part of it; the first item has none.
    if (useSpacing && i > 0) {
        lead -= spacing;
        size += spacing;
    }
    // cellOffset picks a point in the item and scrollerOffset the point of the view it should
    // meet. An item at 65, 30 long, in a view of 80 with both at 0.5 gives 65 + 15 - 40 = 40,
    // which centres it.
    const float target = Mathf::Clamp(lead + cellOffset * size - scrollerOffset * ScrollRectSize(), 0.0f, ScrollSize());
    scrollRect_->StopMovement();
    // A jump still running is dropped, and its jumpComplete is not called.
    tween_.running = false;
    // Without a duration or a distance there is nothing to animate. This also keeps a zero
    // duration out of the division in StepTween.
    if (tweenType == TweenType::Immediate || tweenTime <= 0 || target == ScrollPosition()) {
        SetScrollPosition(target);
        if (jumpComplete) jumpComplete();
        return;
    }
    // Starts from the present position and runs on unscaled time, so the game's time scale does
    // not slow it.
    tween_ = {true, tweenType, ScrollPosition(), target, tweenTime, Time::unscaledTimeD, std::move(jumpComplete)};
}

// Maps progress 0..1 to the share of the way. Except for Immediate, each curve starts at 0 and
// ends at 1.
float RecyclingList::EaseValue(TweenType type, float t) {
    switch (type) {
        case TweenType::Immediate:
            return 1;
        case TweenType::Linear:
            return t;
        case TweenType::EaseInQuad:
            return t * t;
        case TweenType::EaseOutQuad:
            return t * (2 - t);
        case TweenType::EaseInOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case TweenType::EaseInCubic:
            return t * t * t;
        case TweenType::EaseOutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case TweenType::EaseInOutCubic:
            return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case TweenType::EaseOutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
            // Runs past the target and returns: at t = 0.5 it already gives about 1.09.
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

void RecyclingList::StepTween() {
    if (!tween_.running) return;
    if (scrollRect_ && scrollRect_->isDragging()) {
        // The jump is given up where it stands, and jumpComplete is not called.
        tween_.running = false;  // the child took over
        return;
    }
    const float t = static_cast<float>((Time::unscaledTimeD - tween_.start) / tween_.duration);
    // The small tolerance ends the tween when rounding leaves t just short of 1, sparing a further
    // frame.
    if (t + kTimeEpsilon >= 1.0f) {
        tween_.running = false;
        // Taken out before the scroll, whose listeners may start a new jump and overwrite tween_.
        // It is called last, so it may start a jump itself.
        auto done = std::move(tween_.done);
        SetScrollPosition(tween_.to);
        scrollRect_->StopMovement();
        if (done) done();
        return;
    }
    // Unclamped, so that EaseOutBack can overshoot; SetScrollPosition still holds the result
    // within the list.
    SetScrollPosition(Mathf::LerpUnclamped(tween_.from, tween_.to, EaseValue(tween_.type, std::max(0.0f, t))));
    // Stops the ScrollRect's own movement after each step, so that it does not pull against the
    // tween.
    scrollRect_->StopMovement();
}

void RecyclingList::Update() { StepTween(); }

GameObject* CreateRecyclingList(std::string name, Transform* parent, RecyclingList::ScrollDirection direction) {
    return Instantiate(
        [&](Transform* p) {
            GameObject* go = CreateUIObject(name, p);
            go->AddComponent<Image>()->color = Color::clear();  // the touch area between and around cells
            GameObject* vp = CreateUIObject("Viewport", go->transform());
            RectOf(vp)->StretchToParent();
            vp->AddComponent<RectMask2D>();
            auto* sr = go->AddComponent<ScrollRect>();
            // Set before the list is added, because the list builds its container under the
            // ScrollRect's viewRect.
            sr->viewport = RectOf(vp);
            auto* list = go->AddComponent<RecyclingList>();
            list->scrollDirection = direction;
            return go;
        },
        parent);
}

}  // namespace engine::ui
