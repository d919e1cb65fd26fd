#include "app/browsers/BrowserTag.h"

#include <cstdio>

#include "app/catalog/BrowserManager.h"
#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/shell/TransitionManager.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace app {
namespace {

// The %g format drops trailing zeros: 120.5 prints as 120.5, not 120.500000.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

void BrowserTag::Awake() { EventHandler::onReloadScroller.Subscribe(this, &BrowserTag::OnReloadScroller); }

void BrowserTag::Start() {
    // The id has to be complete before it is registered, or saving and restoring would use another
    // key.
    if (appendBrand) browserID += DataManager::brandName;
    if (auto* manager = BrowserManager::instance()) manager->AddBrowserInfo(browserID);
    scrollRect = GetComponent<ui::ScrollRect>();
    transitions_ = TransitionManager::instance();
    if (transitions_) transitions_->onChangingScene.Subscribe(this, &BrowserTag::OnChangingScene);
}

void BrowserTag::OnDestroy() {
    EventHandler::onReloadScroller.Unsubscribe(this, &BrowserTag::OnReloadScroller);
    if (transitions_) transitions_->onChangingScene.Unsubscribe(this, &BrowserTag::OnChangingScene);
}

void BrowserTag::OnReloadScroller() {
    // Stopping the pending restore by name means that quick reloads leave just one, with its delay
    // started anew.
    StopCoroutine(kRestoreRoutine);
    StartCoroutine(kRestoreRoutine, RestorePosition());
}

Routine BrowserTag::RestorePosition() {
    co_await WaitForSeconds(kRestoreDelaySeconds);
    if (!scrollRect || !scrollRect->content) co_return;
    BrowserManager* manager = BrowserManager::instance();
    // Without a manager the content goes to vertical position 0.
    const float y = manager ? manager->GetBrowserPosition(browserID).y : 0.0f;
    ui::RectTransform* content = scrollRect->content.get();
    content->SetAnchoredPosition({content->anchoredPosition().x, y});
    Debug::Log("SCROLL POSITION SET: " + browserID + " " + Number(y));
}

void BrowserTag::OnChangingScene() { RecordPosition(); }

void BrowserTag::RecordPosition() {
    if (!scrollRect || !scrollRect->content) return;
    const Vector2 at = scrollRect->content->anchoredPosition();
    if (auto* manager = BrowserManager::instance()) manager->SaveBrowserPosition(browserID, at.x, at.y);
    Debug::Log("SAVING SCROLL POSITION: " + browserID + " " + Number(at.y));
}

}  // namespace app
