#include "app/catalog/NetworkChecker.h"

#include <functional>
#include <utility>

#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/localization/LocalizedText.h"
#include "app/shell/TransitionManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/Ping.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Config.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {
namespace {

Ref<NetworkChecker>& Current() {
    static Ref<NetworkChecker> current;
    return current;
}

// The scenes that only make sense with a network, reloaded when it is back.
bool ReloadsOnReconnect(const std::string& scene) {
    return scene == "Home" || scene == "VideoBrowser_Layered" || scene == "BrandBrowser_Layered";
}

void SetActive(const Ref<ui::Image>& image, bool active) {
    if (image) image->gameObject()->SetActive(active);
}

// --- The dialog's parts (1920x1080 reference units, the house style) ---

const Color kInk{0x2D / 255.0f, 0x30 / 255.0f, 0x47 / 255.0f};
// Channels run from 0 to 1: the byte 0x8B is 139, and 139 / 255 is about 0.545.
const Color kGrass{0x8B / 255.0f, 0xD4 / 255.0f, 0x6E / 255.0f};
const Color kMint{0x5E / 255.0f, 0xD3 / 255.0f, 0xB0 / 255.0f};
const Color kCoral{0xFF / 255.0f, 0x6B / 255.0f, 0x6B / 255.0f};

// Both anchors sit at the parent's centre, so positions are offsets from there. The cast needs an
// object from CreateUIObject; a plain Transform would make it undefined behaviour.
ui::RectTransform* Place(GameObject* go, Vector2 position, Vector2 size) {
    auto* rt = static_cast<ui::RectTransform*>(go->transform());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

void AddLabel(Transform* parent, const std::string& name, const std::string& textId, int fontSize, Vector2 position,
              Vector2 size) {
    auto* go = ui::CreateUIObject(name, parent);
    Place(go, position, size);
    auto* text = go->AddComponent<ui::Text>();
    text->fontSize = fontSize;
    text->color = kInk;
    text->alignment = TextAnchor::MiddleCenter;
    // A label lies over its button and must not catch the taps meant for it.
    text->raycastTarget = false;
    go->AddComponent<LocalizedText>()->textID = textId;
}

void AddButton(Transform* parent, const std::string& name, const std::string& textId, Color tint, Vector2 position,
               std::function<void()> onClick) {
    auto* go = ui::CreateUIObject(name, parent);
    Place(go, position, {310, 120});
    auto* image = go->AddComponent<ui::Image>();
    image->sprite = Resources::LoadSprite("UI/Card.svg", 120);
    image->color = tint;
    go->AddComponent<ui::Button>()->onClick.Add(std::move(onClick));
    // The label is 280x110 inside a 310x120 button, which leaves 15 units at each side and 5 above
    // and below.
    AddLabel(go->transform(), name + "Label", textId, 32, {0, 0}, {280, 110});
}

}  // namespace

NetworkChecker* NetworkChecker::instance() { return Current().get(); }

void NetworkChecker::ReportConnectionLost() {
    // Without a checker the report is dropped, so callers need no test of their own.
    if (auto* checker = instance()) checker->OnConnectionLost();
}

void NetworkChecker::Awake() {
    if (instance() && instance() != this) {
        replaced_ = true;
        Object::Destroy(gameObject());
        return;
    }
    // The checker takes its place at wake, so a failure reported in the very first frame is
    // not lost.
    Current() = this;
    // The network counts as present until a loss is reported; no check is made at wake.
    connectionAvaible = true;
    timeRemaining = checkInterval;
    // An address set before waking wins over the setting.
    if (pingAddress.empty()) pingAddress = Config::Global().GetString("network.ping_address");
    SceneManager::DontDestroyOnLoad(gameObject());
}

void NetworkChecker::OnConnectionLost() {
    if (replaced_) return;
    // Repeated reports do not show an open dialog again, but the lines after this block run for
    // each one, so every report restarts the full countdown.
    if (errorDialog && !errorDialog->isShowing) {
        SetActive(blocker, true);
        errorDialog->Show();
    }
    connectionAvaible = false;
    timerIsRunning = true;
    timeRemaining = checkInterval;
}

void NetworkChecker::FixedUpdate() {
    if (replaced_ || !timerIsRunning) return;
    // The check starts on the step after the time runs out: with 0.03 left and steps of 0.02, the
    // first leaves 0.01, the second -0.01, and the third starts it.
    if (timeRemaining > 0) {
        timeRemaining -= Time::fixedDeltaTime;
        return;
    }
    Debug::Log("Online checker, time has run out. Will check again.");
    onlineChecker = StartCoroutine(CheckOnline());
    // Refilled at once, not when the ping ends, so a failed check is followed by another without
    // CheckOnline touching the countdown.
    timeRemaining = checkInterval;
}

Routine NetworkChecker::CheckOnline() {
    // With no interface there is nothing to ping; returning here leaves the timer running for the
    // next try.
    if (!Reachability::IsInternetReachable()) {
        Debug::Log("Online checker: no network interface");
        co_return;
    }
    auto ping = Ping::Start(pingAddress, pingTimeoutSeconds);
    while (!ping->isDone()) co_await NextFrame();
    // A negative time marks a failed ping; 0 is a valid answer.
    if (ping->time() < 0) {
        // Still offline: the timer runs on and the next expiry checks again.
        Debug::Log("Online checker: no answer from " + pingAddress + " (" + ping->error() + ")");
        co_return;
    }
    Debug::Log("Ping time: " + std::to_string(ping->time()));
    timerIsRunning = false;
    connectionAvaible = true;
}

// Leaves the timer alone, so checks go on after the dialog is closed.
void NetworkChecker::CloseErrorDialog() {
    SetActive(blocker, false);
    if (errorDialog) errorDialog->Hide();
}

// Runs no ping itself and does not stop the timer; that is left to CheckOnline. With the dialog
// closed, no scene is reloaded.
void NetworkChecker::OnConnection() {
    if (errorDialog && errorDialog->isShowing) {
        CloseErrorDialog();
        const std::string scene = SceneManager::GetActiveScene().name();
        if (ReloadsOnReconnect(scene)) {
            if (auto* transitions = TransitionManager::instance()) transitions->LoadScene(scene);
            else EventHandler::OnLoadScene(scene);
        }
    }
    connectionAvaible = true;
}

void NetworkChecker::LoadDownloadedBrowser() {
    // Set before the event is raised, so it already holds when the listeners run.
    DataManager::downloadBrowserLocked = true;
    EventHandler::OnLoadScene("DownloadedBrowser");
    // The checker and its dialog survive scene loads, so the dialog must be closed explicitly or
    // it would cover the new scene.
    CloseErrorDialog();
}

GameObject* NetworkChecker::Template(Transform* parent) {
    ui::EventSystem::Ensure();
    auto* root = ui::CreateUIObject("NetworkChecker", parent);
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->sortingOrder = 900;  // above every scene's own canvases
    auto* scaler = root->AddComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1.0f;
    root->AddComponent<ui::GraphicRaycaster>();
    auto* checker = root->AddComponent<NetworkChecker>();

    auto* blockerObject = ui::CreateUIObject("Blocker", root->transform());
    static_cast<ui::RectTransform*>(blockerObject->transform())->StretchToParent();
    auto* blockerImage = blockerObject->AddComponent<ui::Image>();
    blockerImage->color = kInk.WithAlpha(0.5f);
    blockerImage->raycastTarget = true;
    blockerObject->SetActive(false);
    checker->blocker = blockerImage;

    // The dialog waits below the screen and slides up to the middle.
    auto* dialogObject = ui::CreateUIObject("ErrorDialog", root->transform());
    Place(dialogObject, {0, -1100}, {1160, 560});
    auto* card = dialogObject->AddComponent<ui::Image>();
    // Nine-sliced at the card's own scale (the notice box shares the picture): a dialog that
    // waits hidden all run should not hold a picture of its full size.
    card->sprite = Resources::LoadSprite("UI/Card.svg", 360);
    card->type = ui::Image::Type::Sliced;
    card->border = {48, 48, 48, 48};
    auto* dialog = dialogObject->AddComponent<UIControl>();
    dialog->anchoredShowPosition = {0, 0, 0};
    dialog->smoothShow = true;
    checker->errorDialog = dialog;

    Transform* panel = dialogObject->transform();
    AddLabel(panel, "Title", "NETWORK_TITLE", 48, {0, 190}, {1000, 80});
    AddLabel(panel, "Message", "NETWORK_TEXT", 30, {0, 60}, {1000, 160});
    Ref<NetworkChecker> self(checker);
    AddButton(panel, "ReconnectButton", "NETWORK_RETRY", kGrass, {-360, -160}, [self] {
        if (self) self->OnConnection();
    });
    AddButton(panel, "DownloadedBrowser", "NETWORK_OPEN_DOWNLOADS", kMint, {0, -160}, [self] {
        if (self) self->LoadDownloadedBrowser();
    });
    AddButton(panel, "CloseButton", "COMMON_CLOSE", kCoral, {360, -160}, [self] {
        if (self) self->CloseErrorDialog();
    });
    return root;
}

}  // namespace app
