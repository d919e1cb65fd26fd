/*
 * Remembers which cell a brand row was showing when its scene is left. OnChangingScene collects
 * the row's cells, picks the middle one and hands the number from its name to BrowserManager.
 * Start has to run first, because it makes the subscription that triggers this.
 */
#include "app/browsers/BrandBrowserUILink.h"

#include <charconv>
#include <string>
#include <vector>

#include "app/browsers/BrandItemCellView.h"
#include "app/catalog/BrowserManager.h"
#include "app/catalog/CatalogText.h"
#include "app/shell/TransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {
namespace {

// Depth-first search: a match inside an earlier child wins over a later direct child, and the
// root's own name is not tested.
Transform* FindContainer(Transform* root) {
    for (Transform* child : root->children()) {
        if (child->gameObject()->name() == "Container") return child;
        if (Transform* deeper = FindContainer(child)) return deeper;
    }
    return nullptr;
}

}  // namespace

void BrandBrowserUILink::Start() {
    transitions_ = TransitionManager::instance();
    if (transitions_) transitions_->onChangingScene.Subscribe(this, &BrandBrowserUILink::OnChangingScene);
}

void BrandBrowserUILink::OnDestroy() {
    if (transitions_) transitions_->onChangingScene.Unsubscribe(this, &BrandBrowserUILink::OnChangingScene);
}

void BrandBrowserUILink::OnChangingScene() {
    auto* list = GetComponent<ui::RecyclingList>();
    Transform* container = list && list->container() ? list->container() : FindContainer(transform());
    if (!container) return;
    // Children without a cell view are left out, so they do not shift the middle.
    std::vector<GameObject*> cells;
    for (Transform* child : container->children())
        if (child->gameObject()->GetComponent<BrandItemCellView>()) cells.push_back(child->gameObject());
    if (cells.empty()) return;

    // Five cells give index 2 and four cells give index 2 as well; "Cell 12" then leaves "12".
    std::string name = cells[cells.size() / 2]->name();
    if (name.starts_with("Cell ")) name.erase(0, 5);
    const std::string_view digits = CatalogText::Trim(name);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) return;  // not a cell of ours
    Debug::Log("CellNumber: " + std::to_string(number));
    if (auto* manager = BrowserManager::instance()) manager->SetBrowserIndex(gameObject()->name(), number);
}

}  // namespace app
