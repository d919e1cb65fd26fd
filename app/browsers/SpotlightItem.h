#pragma once
// SpotlightItem: one promoted slot of the home screen. When it starts it fetches its picture
// awsBase + "Spotlight/" + content language + "/Spotlight_" + index + ".jpg" (faded in over
// 0.5 s) and then its description ".../Desc_" + index + ".txt", whose ";"-separated entries
// name the target:
//   "type:Category" with "path:" + brand key   the brand's page
//   "type:Books"                               the books
//   "type:Game"                                the games page
//   "type:Video" or anything else               nothing
// A tap opens the target through the home screen's own button for it (the first active
// SceneLoadButton for "BookBrowser", with that brand key, or for "GameBrowser"), exactly as if
// the child had pressed that button — so a brand that is switched off or not offered in the
// language opens nothing here either. Home lists its games itself and has no "GameBrowser"
// button; the game slot then opens "GameBrowser" directly, keeping the menu's place as the
// home menu's buttons do.
// A slot whose picture or description did not come ("WWW ERROR: " is logged) shows no picture
// and opens nothing.
// Thread: main thread only.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class RawImage;
}  // namespace ui
}  // namespace engine

namespace app {

class SpotlightItem : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kTimeoutSeconds = 10.0f;
    static constexpr const char* kGameBrowserScene = "GameBrowser";

    int spotlightIndex = 0;
    engine::Ref<engine::ui::RawImage> image;
    engine::Ref<engine::ui::Button> button;
    std::string awsBase;
    std::string imagePath;
    std::string descPath;
    int itemType = 0;  // 0 none, 1 books, 2 category, 3 game
    std::string itemPath;
    engine::Coroutine loading;

    void OpenItem();
    void SetupConnections(const std::string& data);

    // A slot's object tree ("Spotlight" + index): a card with the picture, the card a button.
    static engine::GameObject* Template(engine::Transform* parent, int index);

    void Awake() override;
    void Start() override;

private:
    engine::Routine Load();
};

}  // namespace app
