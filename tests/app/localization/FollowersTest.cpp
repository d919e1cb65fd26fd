// What follows the keeper: texts, pictures, language buttons and the language box refresh in the
// frame of a change.
#include <gtest/gtest.h>

#include "app/localization/LanguageBox.h"
#include "app/localization/LanguageButton.h"
#include "app/localization/LocalizedSprite.h"
#include "app/localization/LocalizedText.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/localization/LocalizationFixture.h"

using namespace app;
using engine::Ref;
using engine::SystemLanguage;
namespace ui = engine::ui;

namespace {

// Shows that components which depend on the language update as soon as the Localizer announces a
// change. Each test builds its objects first and runs one frame so that they pick up English, the
// device language. It then changes the language and checks the result, mostly without another
// frame, because the update has to happen inside the call.
class FollowersTest : public loctest::LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        keeper = MakeKeeper({});  // the app's own six tables; the device is English
    }
    // The label is added before its LocalizedText, and textID is set within Build, so both are
    // ready when the follower wakes.
    ui::Text* MakeText(const std::string& id) {
        ui::Text* label = nullptr;
        Build([&](engine::Transform* parent) {
            auto* go = ui::CreateUIObject("Label " + id, parent);
            label = go->AddComponent<ui::Text>();
            go->AddComponent<LocalizedText>()->textID = id;
            return go;
        });
        return label;
    }
    // Builds a plain button with a child label. The caller adds whatever follows the language. The
    // height matters only to the language box test, where it shows which button the arrow moved
    // to.
    ui::Button* MakeButton(const std::string& name, float y, engine::Transform* parent) {
        auto* go = ui::CreateUIObject(name, parent);
        go->transform()->SetPosition({0, y, 0});
        auto* button = go->AddComponent<ui::Button>();
        ui::CreateUIObject("Label", go->transform())->AddComponent<ui::Text>();
        return button;
    }
    Localizer* keeper = nullptr;
};

TEST_F(FollowersTest, EveryTextRefreshesInTheFrameOfTheChange) {
    ui::Text* title = MakeText("SETTINGS_TITLE");
    ui::Text* music = MakeText("SETTINGS_MUSIC");
    ui::Text* gone = MakeText("COMMON_BACK");
    Step();
    EXPECT_EQ(title->text(), "Settings");
    EXPECT_EQ(music->text(), "Music");

    // The frame completes the destruction. The language change that follows must then cope with a
    // follower that no longer exists.
    engine::Object::Destroy(gone->gameObject());
    Step();
    keeper->SetLanguageToSwedish();
    EXPECT_EQ(title->text(), "Inställningar");  // no frame in between
    EXPECT_EQ(music->text(), "Musik");

    // Writing the field directly announces nothing by itself, unlike the SetLanguageTo calls, so
    // this change needs a frame before the texts follow.
    keeper->currentLanguage = SystemLanguage::Finnish;  // announced by the next frame
    Step();
    EXPECT_EQ(title->text(), "Asetukset");

    auto* follower = title->GetComponent<LocalizedText>();
    // A new ID is looked up at once and in the current language, which is Finnish by now.
    follower->UpdateId("NETWORK_TITLE");
    EXPECT_EQ(title->text(), "Ei internetyhteyttä");
    EXPECT_EQ(follower->shownText(), "Ei internetyhteyttä");
}

TEST_F(FollowersTest, PicturesFollowOnImagesAndSpriteRenderers) {
    auto swedish = std::make_shared<engine::Sprite>();
    auto german = std::make_shared<engine::Sprite>();
    auto other = std::make_shared<engine::Sprite>();
    ui::Image* image = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    Build([&](engine::Transform* parent) {
        auto* root = ui::CreateUIObject("Pictures", parent);
        auto* a = ui::CreateUIObject("Logo", root->transform());
        image = a->AddComponent<ui::Image>();
        auto* b = engine::GameObject::Create("Sign", root->transform());
        renderer = b->AddComponent<engine::SpriteRenderer>();
        // Both objects get the same records, so one list is tested on an Image and on a
        // SpriteRenderer. German appears twice to show which record wins.
        for (auto* go : {a, b})
            go->AddComponent<LocalizedSprite>()->spriteLocale = {{swedish, SystemLanguage::Swedish},
                                                                  {german, SystemLanguage::German},
                                                                  {other, SystemLanguage::German}};
        return root;
    });
    // Set before the first frame, so that the first refresh has a picture it could wrongly replace
    // or clear.
    image->sprite = other;
    Step();
    EXPECT_EQ(image->sprite, other);  // no picture for English: it stays
    keeper->SetLanguageToGerman();
    EXPECT_EQ(image->sprite, german);  // the first record of the language
    EXPECT_EQ(renderer->sprite, german);
    keeper->SetLanguageToSwedish();
    EXPECT_EQ(renderer->sprite, swedish);
}

TEST_F(FollowersTest, LanguageButtonsArePressableExceptForTheCurrentLanguage) {
    ui::Button* swedish = nullptr;
    ui::Button* german = nullptr;
    Build([&](engine::Transform* parent) {
        auto* root = ui::CreateUIObject("Buttons", parent);
        swedish = MakeButton("Swedish", 0, root->transform());
        swedish->gameObject()->AddComponent<LanguageButton>()->language = SystemLanguage::Swedish;
        german = MakeButton("German", 0, root->transform());
        german->gameObject()->AddComponent<LanguageButton>()->language = SystemLanguage::German;
        return root;
    });
    Step();
    EXPECT_TRUE(swedish->interactable());
    // Selecting changes the language and refreshes both buttons within the call, as no frame runs
    // before the checks.
    swedish->GetComponent<LanguageButton>()->Select();
    EXPECT_EQ(keeper->currentLanguage, SystemLanguage::Swedish);
    EXPECT_FALSE(swedish->interactable());
    EXPECT_TRUE(german->interactable());
}

TEST_F(FollowersTest, LanguageBoxMarksTheLastMatchingButton) {
    LanguageBox* box = nullptr;
    std::vector<ui::Button*> buttons;
    engine::Transform* arrow = nullptr;
    Build([&](engine::Transform* parent) {
        auto* root = ui::CreateUIObject("LanguageBox", parent);
        box = root->AddComponent<LanguageBox>();
        // "German" is part of two names, German and FlagGerman. The box goes through its list in
        // this order and the last match wins, so the order of the buttons decides the result.
        buttons = {MakeButton("Swedish", 300, root->transform()), MakeButton("German", 200, root->transform()),
                   MakeButton("FlagGerman", 100, root->transform()),
                   MakeButton("English", 0, root->transform())};
        for (auto* b : buttons) box->allLanguageButtons.emplace_back(b);
        arrow = ui::CreateUIObject("Arrow", root->transform())->transform();
        // The x and z values are unusual on purpose: the checks below show that the box moves the
        // arrow in y alone.
        arrow->SetPosition({-40, 0, 5});
        box->selectionArrow = arrow;
        return root;
    });
    // The colours may still be set after Build, because the marking checked below happens in the
    // first frame.
    box->selectionColor = engine::Color::red();
    box->unSelectedColor = engine::Color::gray();
    auto label = [](ui::Button* b) { return b->GetComponentInChildren<ui::Text>()->color; };

    Step();  // English
    EXPECT_FALSE(buttons[3]->interactable());
    EXPECT_EQ(label(buttons[3]), engine::Color::red());

    // Button 1 matches first, but button 2 replaces it. Button 1 therefore stays pressable and
    // grey, and the arrow stops at y 100 instead of 200.
    box->ChangeLanguage("German");
    EXPECT_TRUE(buttons[1]->interactable());
    EXPECT_FALSE(buttons[2]->interactable());
    EXPECT_TRUE(buttons[3]->interactable());
    EXPECT_EQ(label(buttons[1]), engine::Color::gray());
    EXPECT_EQ(label(buttons[2]), engine::Color::red());
    EXPECT_EQ(label(buttons[3]), engine::Color::gray());
    EXPECT_FLOAT_EQ(arrow->position().y, 100);
    EXPECT_FLOAT_EQ(arrow->position().x, -40);
    EXPECT_FLOAT_EQ(arrow->position().z, 5);

    // With no match the previous mark must also be lifted, or FlagGerman would stay disabled.
    keeper->ChangeLanguage(SystemLanguage::Danish);  // no button for it: all pressable
    for (auto* b : buttons) EXPECT_TRUE(b->interactable());
}

}  // namespace
