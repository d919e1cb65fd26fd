#pragma once
// MessageHandler: the remote notice. The maker publishes a short text per language on the
// content host ("Messages/<language>/message.txt" under the content base address); the handler
// fetches it 1 s after it starts and again once more than 24 hours have passed, shows it in a
// notice box, and answers two questions from it: is a file new (the browser cells' new mark),
// and is a piece of built-in content switched on (the home screen's scene buttons).
//
// Notice format: entries separated by ";". An entry containing "videos:", "books:" or "music:"
// names new files of that kind; one containing "unlocked:" names content switched on. Names
// are found by plain substring tests, so any separator between them works:
//   videos: summer.mp4 winter.mp4;books: bedtime.book;unlocked: SnowmanGame
//
// - One handler for the run: the newest keeps its object across scene loads, takes over what
//   the older one knew, and destroys the older one's object when it starts.
// - The language folder is that of the UI language when the handler starts (its English name
//   in lower case); a later language change does not move the address.
// - A failed fetch keeps the entries it had and clears `newMessage`, so no new-content star is
//   shown after it. A fetch that got no answer is reported to NetworkChecker; an HTTP error
//   (a missing notice) only logged, because the network evidently works.
// - At most one fetch runs (`checkingAfterNewInfo`); a check while one runs starts nothing.
// - After every scene load the handler hands itself to the scene's new-content star
//   (INewContentStar) and shows it when the last fetch brought a notice.
// - The day is measured on UsageClock's wall time (in headless runs, the fixed-step clock).
// Thread: main thread only. Limits: notices up to kMaxBytes, 6 s time-out.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/IAndroidBackButtonHandler.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace app {

class AWSHandler;
class Localizer;
class UIControl;

class MessageHandler : public engine::Behaviour, public IAndroidBackButtonHandler {
public:
    static constexpr float kTimeoutSeconds = 6.0f;
    static constexpr float kFirstCheckDelaySeconds = 1.0f;
    static constexpr std::chrono::hours kRecheckInterval{24};
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr const char* kFetchRoutine = "GetMessage";

    // --- Scene content ---
    engine::Ref<UIControl> messageBox;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> messageText;

    // --- State ---
    std::string messageUrl;  // set when the handler starts
    bool newMessage = false;
    std::vector<std::string> messageInfo;
    std::chrono::system_clock::time_point lastCheck{};
    bool checkingAfterNewInfo = false;
    engine::Ref<engine::Component> newContentStar;  // a component implementing INewContentStar
    engine::Ref<Localizer> localizer;
    engine::Ref<AWSHandler> awsHandler;

    // The handler in use (the newest), or null.
    static MessageHandler* instance();

    // `itemType` is an AWS_ITEM_TYPE value; kinds other than video, book and song are never new.
    bool CheckIfIsNew(std::string_view fileName, int itemType) const;
    bool CheckIfContentEnabled(std::string_view contentID) const;

    void ShowInfoBox();
    void CloseInfoBox();
    // Starts a fetch of messageUrl unless one is under way.
    void CheckIfNewInfo();

    // The handler with its notice box: a canvas above the scenes with a card that slides up
    // ("MessageBox": "TitleText", "MessageText", "CloseButton").
    static engine::GameObject* Template(engine::Transform* parent = nullptr);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void HandleAndroidBackButton() override;

private:
    engine::Routine GetMessage(std::string address);
    std::string FormMessageUrl();
    void TakeOver(const MessageHandler& older);
    void OnSceneLoaded(engine::Scene& scene);
    int sceneLoadedSubscription_ = 0;
    engine::Ref<MessageHandler> older_;  // the handler this one replaces, until it starts
};

}  // namespace app
