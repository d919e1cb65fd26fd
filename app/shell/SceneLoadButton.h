#pragma once
// SceneLoadButton: a button of the home menu that opens a scene — a brand page (it then sets
// the shared brand), a browser or a game. The object is named after what it opens (the brand
// key, or the scene name) so that scripts find it.
//
// - Shown only when the UI language is one of `avaibleInLanguages`, decided when it wakes.
// - With `checkForUnlocked`, and a remote notice handler present, also only while the handler
//   reports `contentID` as switched on; checked again on every OnMessageHandlerUpdated. The
//   language rule still holds then: a notice never brings back a button that the language hid.
// - LoadLevel (its click): dataIndex 0, the brand when it is a brand button, the last scene,
//   OnLoadScene(sceneToLoad), mainMenuOpen, the menu's scroll position when `content` is set
//   (logged "Scroll position kept: (x, y)"), then the menu click sound.
// Thread: main thread only.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/Locale.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace app {

class MessageHandler;

class SceneLoadButton : public engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Click_on_icon_main_menu";

    std::string sceneToLoad;
    bool isBrandButton = false;
    std::string brandName;
    engine::Ref<engine::ui::RectTransform> content;  // the home menu's scrolling content
    bool checkForUnlocked = false;
    std::string contentID;
    std::vector<engine::SystemLanguage> avaibleInLanguages;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<MessageHandler> messageHandler;

    void LoadLevel();
    // Whether the button is offered in the UI language (true without a language keeper).
    bool OfferedInLanguage() const;
    // Whether the remote switch lets it show (true without checkForUnlocked or a handler).
    bool RemotelyEnabled();
    void OnMessageHandlerUpdated();

    void Awake() override;
    void OnDestroy() override;

private:
    void Check();
    bool offeredInLanguage_ = true;
};

}  // namespace app
