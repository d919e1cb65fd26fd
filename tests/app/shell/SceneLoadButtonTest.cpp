// The home menu's scene buttons: offered per UI language, switched on by the remote notice,
// and what they record before the scene changes.
#include "app/shell/SceneLoadButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/parental/MessageHandler.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/shell/HomeFixture.h"

using app::DataManager;
using app::EventHandler;
using app::MessageHandler;
using app::SceneLoadButton;
using engine::SystemLanguage;

namespace {

// Makes scene buttons for a chosen language and checks two separate things: whether a button stays
// active once it wakes, which depends on the language and the remote notice, and what LoadLevel
// records and raises when pressed. Language and any notice handler have to be in place before
// MakeButton, since the button decides as it wakes.
class SceneLoadButtonTest : public hometest::HomeTest {
protected:
    SceneLoadButton* MakeButton(const std::string& name, std::vector<SystemLanguage> languages,
                                const std::string& unlockId = "") {
        // Settings are scene content: they are there when it wakes (on activation).
        auto* fresh = engine::GameObject::Create(name);
        // Adding the component to an active object would wake it at once, with an empty language
        // list and no content id.
        fresh->SetActive(false);
        auto* b = fresh->AddComponent<SceneLoadButton>();
        b->avaibleInLanguages = std::move(languages);
        // Giving an id is what turns the remote check on; a button made without one is judged by
        // language alone.
        b->checkForUnlocked = !unlockId.empty();
        b->contentID = unlockId;
        fresh->SetActive(true);  // wakes with its settings
        return b;
    }
};

TEST_F(SceneLoadButtonTest, ShownOnlyInTheLanguagesItIsOfferedIn) {
    // The trailing underscore is needed because signed is a C++ keyword.
    const std::vector<SystemLanguage> signed_ = {SystemLanguage::Swedish, SystemLanguage::English};
    const struct {
        SystemLanguage ui;
        bool shown;
    } cases[] = {{SystemLanguage::Swedish, true}, {SystemLanguage::English, true}, {SystemLanguage::Finnish, false}};
    for (const auto& c : cases) {
        // Set before the button is made, so each button wakes under the language of its own case.
        Speak(c.ui);
        SceneLoadButton* button = MakeButton("SignBrowser", signed_);
        EXPECT_EQ(button->gameObject()->activeSelf(), c.shown) << engine::SystemLanguageName(c.ui);
        // Removed before the next case, so two buttons named SignBrowser never exist together.
        engine::Object::Destroy(button->gameObject());
        Frame();
    }
}

TEST_F(SceneLoadButtonTest, TheRemoteNoticeSwitchesContentOnButNeverAgainstTheLanguage) {
    Speak(SystemLanguage::English);
    // Created before the buttons: with no handler present they would be shown straight away, as
    // the next test checks.
    auto* handler = engine::GameObject::Create("MessageHandler")->AddComponent<MessageHandler>();
    SceneLoadButton* snowman = MakeButton("SnowmanGame", {SystemLanguage::English}, "SnowmanGame");
    // Shares its content id with snowman and differs in language, so the notice unlocks it but the
    // language must still keep it hidden.
    SceneLoadButton* finnishOnly = MakeButton("SnowmanGameFi", {SystemLanguage::Finnish}, "SnowmanGame");
    SceneLoadButton* train = MakeButton("TrainGame", {SystemLanguage::English}, "TrainGame");
    // Nothing is switched on before the first notice has come.
    EXPECT_FALSE(snowman->gameObject()->activeSelf());
    EXPECT_FALSE(train->gameObject()->activeSelf());

    // Semicolons part the notice into text, videos and unlocked content; the name after
    // "unlocked:" is compared with a button's contentID.
    WriteStoreFile("Messages/english/message.txt", "Hello!;videos: a.mp4;unlocked: SnowmanGame");
    ASSERT_TRUE(PumpUntil([&] { return handler->newMessage; }));
    EXPECT_TRUE(snowman->gameObject()->activeSelf());
    // TrainGame is not in the unlocked part, so a notice having arrived is not enough to show it.
    EXPECT_FALSE(train->gameObject()->activeSelf());
    EXPECT_FALSE(finnishOnly->gameObject()->activeSelf());
}

TEST_F(SceneLoadButtonTest, WithoutANoticeHandlerTheRemoteSwitchDoesNotHide) {
    Speak(SystemLanguage::English);
    // The button asks for an unlock, but there is no handler to answer, so language alone decides
    // and it is shown.
    EXPECT_TRUE(MakeButton("SnowmanGame", {SystemLanguage::English}, "SnowmanGame")->gameObject()->activeSelf());
}

TEST_F(SceneLoadButtonTest, LoadLevelRecordsTheBrandTheMenuPositionAndTheScene) {
    Speak(SystemLanguage::English);
    std::vector<std::string> events;
    // Both hubs write to one list, so the order between the load and the sound can be checked, not
    // just that each happened.
    EventHandler::onLoadScene.Subscribe(nullptr, "loads", [&](const std::string& s) { events.push_back("load " + s); });
    EventHandler::onPlaySoundByString.Subscribe(nullptr, "sounds",
                                                [&](const std::string& s) { events.push_back("sound " + s); });
    auto* content = static_cast<engine::ui::RectTransform*>(engine::ui::CreateUIObject("Content")->transform());
    content->SetAnchoredPosition({-640, 0});
    SceneLoadButton* brand = MakeButton("flakko", {SystemLanguage::English});
    // These fields are set after the button has woken, which works because LoadLevel reads them at
    // the press.
    brand->isBrandButton = true;
    brand->brandName = "flakko";
    brand->sceneToLoad = "BrandBrowser_Layered";
    brand->content = content;
    // Starts away from zero so that the reset by LoadLevel can be seen.
    DataManager::dataIndex = 7;

    brand->LoadLevel();
    EXPECT_EQ(events, (std::vector<std::string>{"load BrandBrowser_Layered", "sound Click_on_icon_main_menu"}));
    EXPECT_EQ(DataManager::brandName, "flakko");
    EXPECT_EQ(DataManager::dataIndex, 0);
    EXPECT_TRUE(DataManager::mainMenuOpen);
    // The menu's place is taken from content at the press, so that it can be restored on return.
    EXPECT_EQ(DataManager::scrollRectPosition.x, -640.0f);
    EXPECT_TRUE(log_->Contains("Scroll position kept: (-640, 0)"));

    // A scene button that is not a brand leaves the brand as it was.
    SceneLoadButton* songs = MakeButton("MusicBrowser", {SystemLanguage::English});
    songs->sceneToLoad = "MusicBrowser";
    songs->LoadLevel();
    // isBrandButton was not set on songs, so the name left by the earlier press stays.
    EXPECT_EQ(DataManager::brandName, "flakko");
}

}  // namespace
