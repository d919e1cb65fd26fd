// The home screen with a stored language the app has no words for: it opens in the default
// language's table, every menu button there and labelled.
#include <gtest/gtest.h>

#include <string>

#include "app/localization/Localizer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "tests/app/shell/HomeFixture.h"

namespace {

using HomeLanguageTest = hometest::HomeTest;

TEST_F(HomeLanguageTest, AStoredLanguageWithoutATableStillGivesButtonsAndLabels) {
    engine::PlayerPrefs::SetString("Language", "French");
    auto* keeper = engine::GameObject::Create("Localizer")->AddComponent<app::Localizer>();
    EXPECT_EQ(keeper->currentLanguage, keeper->defaultLanguage);
    RegisterAppScenes();
    engine::SceneManager::LoadScene(app::kHomeScene);
    Frames(3);
    for (const char* name : {"tumsarna", "VideoBrowser_Layered", "MusicBrowser", "MonsterGame"}) {
        engine::GameObject* button = engine::GameObject::Find(name);
        ASSERT_NE(button, nullptr) << name << " is not on the menu";
        EXPECT_TRUE(button->activeInHierarchy()) << name;
        auto* label = button->transform()->Find("Label");
        ASSERT_NE(label, nullptr) << name;
        EXPECT_FALSE(label->gameObject()->GetComponent<engine::ui::Text>()->text().empty()) << name;
    }
}

}  // namespace
