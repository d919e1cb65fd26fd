#include "app/books/BookControls.h"

#include <algorithm>
#include <cmath>

#include "app/books/BookViewer.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace app {

ui::RectTransform* BookControls::rect() const { return dynamic_cast<ui::RectTransform*>(transform()); }

void BookControls::Start() {
    if (!viewer) viewer = FindObjectOfType<BookViewer>();
    if (auto* rt = rect()) hidePosition = rt->anchoredPosition().y;
    if (!viewer || !viewer->autoPlayBook) {
        Show();
        Invoke(kHideInvoke, kHideDelay, [this] { Hide(); });
    }
}

void BookControls::Update() {
    if (Input::GetMouseButtonDown(0)) {
        std::vector<ui::RaycastResult> hits;
        if (ui::EventSystem* events = ui::EventSystem::current()) events->RaycastAll(Input::mousePosition(), hits);
        for (const auto& hit : hits)
            if (hit.gameObject) Debug::Log("HIT: " + hit.gameObject->name());
        if (hits.empty()) ToggleShow();
    }
    auto* rt = rect();
    if (!rt) return;
    Vector2 at = rt->anchoredPosition();
    const float target = isShowing ? anchoredShowPosition : hidePosition;
    at.y += (target - at.y) * std::clamp(showSpeed * Time::deltaTime, 0.0f, 1.0f);
    rt->SetAnchoredPosition(at);
}

void BookControls::Show() {
    CancelInvoke(kHideInvoke);
    isShowing = true;
}

void BookControls::Hide() { isShowing = false; }

void BookControls::ToggleShow() {
    if (isShowing) Hide();
    else Show();
}

void BookControls::StartHiding() {
    CancelInvoke(kHideInvoke);
    Invoke(kHideInvoke, kHideDelay, [this] { Hide(); });
}

void BookControls::StartedScrubbing() {
    isScrubbing = true;
    CancelInvoke(kHideInvoke);
}

int BookControls::PageAt(float value, int pages) {
    if (pages <= 0) return 0;
    // nearbyint rounds halves to the even neighbour (the default rounding mode).
    const int page = static_cast<int>(std::nearbyint(value * static_cast<float>(pages)));
    return std::clamp(page, 0, pages - 1);
}

void BookControls::EndedScrubbing() {
    isScrubbing = false;
    const float value = pageScrubber ? pageScrubber->value() : 0.0f;
    const int page = PageAt(value, static_cast<int>(pagesIcons.size()));
    Debug::Log("DroppedAtPage: " + std::to_string(page));
    if (viewer) viewer->GoToPage(page);
    StartHiding();
}

void BookControls::UpdateScrubber(float percent) {
    if (!isScrubbing && pageScrubber) pageScrubber->SetValueWithoutNotify(percent);
}

void BookControls::SetBookPages(int nrOfPages) {
    for (auto& icon : pagesIcons)
        if (icon) Object::Destroy(icon.get());
    pagesIcons.clear();
    if (!pageLayoutGroup || !pageIconTemplate) {
        for (int i = 0; i < nrOfPages; ++i) pagesIcons.emplace_back();
        return;
    }
    for (int i = 0; i < nrOfPages; ++i) pagesIcons.emplace_back(Instantiate(pageIconTemplate, pageLayoutGroup->transform()));
    // The slider stands at page ÷ pages: each page's icon goes under that point.
    if (auto* row = dynamic_cast<ui::RectTransform*>(pageLayoutGroup->transform()); row && nrOfPages > 0) {
        Vector2 at = row->anchoredPosition();
        at.x = -row->sizeDelta().x / (2.0f * static_cast<float>(nrOfPages));
        row->SetAnchoredPosition(at);
    }
}

void BookControls::ShowHelp() {
    if (helpInfo) helpInfo->SetActive(true);
}

void BookControls::HideHelp() {
    if (helpInfo) helpInfo->SetActive(false);
}

}  // namespace app
