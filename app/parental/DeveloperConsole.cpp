#include "app/parental/DeveloperConsole.h"

#include "app/core/EventHandler.h"
#include "app/parental/ParentalKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

namespace {
Ref<DeveloperConsole>& Current() {
    static Ref<DeveloperConsole> current;
    return current;
}
}  // namespace

DeveloperConsole* DeveloperConsole::instance() { return Current().get(); }

void DeveloperConsole::Install() {
    if (!instance()) Make();
}

void DeveloperConsole::Toggle() {
    DeveloperConsole* console = instance();
    if (!console) console = Make();
    if (console->isShowing())
        console->Hide();
    else
        console->Show();
}

DeveloperConsole* DeveloperConsole::Make() {
    using namespace parentalkit;
    GameObject* root = OverlayCanvas(kObjectName, kDeveloperConsoleSortingOrder);
    GameObject* panelObject = ui::CreateUIObject("ConsolePanel", root->transform());
    auto* rt = static_cast<ui::RectTransform*>(panelObject->transform());
    rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt->SetPivot({0.5f, 1.0f});
    rt->SetSizeDelta({1800, 640});  // the log's 14 lines, then a row of scene buttons
    rt->SetAnchoredPosition({0, -20});
    auto* shade = panelObject->AddComponent<ui::Image>();
    shade->color = kNight.WithAlpha(0.85f);
    shade->raycastTarget = false;  // a look at the log never takes a touch from the app

    ui::Text* text = Label(panelObject->transform(), "ConsoleLines", "", "", 24, {0, 0}, {1760, 490}, Color::white());
    text->alignment = TextAnchor::UpperLeft;
    text->supportRichText = false;  // log lines are shown as written
    text->rectTransform()->SetAnchoredPosition({0, 60});

    float x = -760;
    for (const char* scene : kScenes) {
        std::string name = scene;
        ui::Button* open = Button(panelObject->transform(), name, "parental/Wide", {x + 130, -255}, {260, 96},
                                  [name] { EventHandler::OnLoadScene(name); });
        Label(open->transform(), "Label", "", name, 28, {0, 0}, {250, 90});
        x += 290;
    }

    auto* console = root->AddComponent<DeveloperConsole>();
    console->panel = panelObject;
    console->linesText = text;
    panelObject->SetActive(false);
    SceneManager::DontDestroyOnLoad(root);
    return console;
}

void DeveloperConsole::Awake() {
    if (instance() && instance() != this) {
        // A duplicate leaves before it registers a listener, so its listener_ stays 0 and
        // OnDestroy has nothing to remove.
        Object::Destroy(gameObject());
        return;
    }
    Current() = this;
    // The listener holds the buffer weakly and never touches this, so a line logged on another
    // thread during destruction finds either a live buffer or none.
    std::weak_ptr<Lines> weak = lines_;
    listener_ = Debug::AddListener([weak](LogLevel, const std::string& line) {
        auto lines = weak.lock();
        if (!lines) return;
        std::lock_guard lock(lines->mutex);
        lines->lines.push_back(line.size() > kMaxLineChars ? line.substr(0, kMaxLineChars) : line);
        while (lines->lines.size() > kLines) lines->lines.pop_front();
        lines->changed = true;
    });
}

void DeveloperConsole::OnDestroy() {
    if (listener_) Debug::RemoveListener(listener_);
    listener_ = 0;
}

bool DeveloperConsole::isShowing() const { return panel && panel->activeSelf(); }

void DeveloperConsole::Show() {
    if (!panel) return;
    panel->SetActive(true);
    {
        // The block releases the mutex before the Log call below, since the listener locks the
        // same non-recursive mutex. Setting the flag forces a repaint even without new lines.
        std::lock_guard lock(lines_->mutex);
        lines_->changed = true;
    }
    Debug::Log("Developer console shown");
}

void DeveloperConsole::Hide() {
    if (!panel) return;
    panel->SetActive(false);
    Debug::Log("Developer console hidden");
}

std::string DeveloperConsole::ShownLines() const {
    std::lock_guard lock(lines_->mutex);
    std::string out;
    for (const std::string& line : lines_->lines) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

void DeveloperConsole::Update() {
    if (Input::GetKeyDown(KeyCode::F12)) {
        isShowing() ? Hide() : Show();
        return;
    }
    if (!isShowing() || !linesText) return;
    {
        std::lock_guard lock(lines_->mutex);
        if (!lines_->changed) return;
        lines_->changed = false;
    }
    linesText->SetText(ShownLines());
}

}  // namespace app
