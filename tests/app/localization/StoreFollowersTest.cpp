// What follows the keyed string store: UI texts by key and language-dependent object trees.
#include <gtest/gtest.h>

#include <map>

#include "app/localization/LocalizeUIText.h"
#include "app/localization/LocalizedResource.h"
#include "app/localization/Localization.h"
#include "app/localization/SelectLanguage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/app/localization/LocalizationFixture.h"

using namespace app;
using engine::Ref;
using engine::SystemLanguage;
namespace ui = engine::ui;

namespace {

// These tests check components that react to the keyed store: a label that shows the text for its
// key, a holder that builds an object for the current language, and a selector that turns toggles
// into store changes. Build creates the objects and a Step then lets the components start. After
// that, SetLanguage on the store drives the first two, while the selector works the other way and
// sets the store.
class StoreFollowersTest : public loctest::LocalizationTest {
protected:
    // The key is assigned only after the component is added, so a frame has to pass before the
    // label shows its text. Without a Text the result is null, and the object has to be found by
    // its name.
    ui::Text* MakeLabel(const std::string& key, bool withText = true) {
        ui::Text* label = nullptr;
        Build([&](engine::Transform* parent) {
            auto* go = ui::CreateUIObject("Label " + key, parent);
            if (withText) label = go->AddComponent<ui::Text>();
            go->AddComponent<LocalizeUIText>()->localizationKey = key;
            return go;
        });
        return label;
    }
};

TEST_F(StoreFollowersTest, TextsShowTheirKeyAndFollowTheStore) {
    ui::Text* back = MakeLabel("BackLabel");
    ui::Text* wrong = MakeLabel("NoSuchKey");
    Step();
    EXPECT_EQ(back->text(), "Back");
    EXPECT_EQ(wrong->text(), "INVALID");
    EXPECT_TRUE(log_->Contains("INVALID localization key! (click log entry to see what object caused it)"));

    // No frame runs between the change and the check: the label is updated within the SetLanguage
    // call.
    Localization::Instance().SetLanguage(SystemLanguage::Norwegian);
    EXPECT_EQ(back->text(), "Tilbake");
}

TEST_F(StoreFollowersTest, WithoutATextItLogsAndRemovesItself) {
    MakeLabel("BackLabel", false);
    auto* go = engine::GameObject::Find("Label BackLabel");
    ASSERT_NE(go, nullptr);
    // The Ref lets the test see that the component is gone, where a plain pointer would dangle.
    Ref<LocalizeUIText> follower = go->GetComponent<LocalizeUIText>();
    Step(2);
    EXPECT_TRUE(log_->Contains("text null!"));
    EXPECT_FALSE(follower);
}

TEST_F(StoreFollowersTest, ResourceIsRebuiltForEachLanguageWithDefaultFallback) {
    int built = 0;
    auto titleFor = [&](const std::string& name) {
        // The name is copied because the inner function outlives the call that received it; the
        // counter is taken by reference so that all templates share it.
        return [&built, name](engine::Transform* parent) {
            ++built;
            auto* go = engine::GameObject::Create("Title " + name, parent);
            go->transform()->SetLocalPosition({1, 2, 0});
            return go;
        };
    };
    LocalizedResource* resource = nullptr;
    Build([&](engine::Transform* parent) {
        auto* go = engine::GameObject::Create("Holder", parent);
        go->transform()->SetPosition({100, 0, 0});
        resource = go->AddComponent<LocalizedResource>();
        resource->resourcePath = "Menus/";
        resource->resourcePrefix = "Title_";
        // A template is looked up by path, prefix and language name joined: "Menus/" + "Title_" +
        // "Swedish".
        resource->templates = {{"Menus/Title_English", titleFor("English")},
                               {"Menus/Title_Swedish", titleFor("Swedish")}};
        return go;
    });
    Step();
    ASSERT_NE(resource->madeInstance(), nullptr);
    Ref<engine::GameObject> english = resource->madeInstance();
    EXPECT_EQ(english->name(), "Title English");
    EXPECT_EQ(english->transform()->parent(), resource->transform());
    // The holder stands at x = 100 and the title's own position is x = 1, which gives 101. Had the
    // title kept its world position when parented, this would be 1.
    EXPECT_FLOAT_EQ(english->transform()->position().x, 101);  // placed locally, not kept in the world

    Localization::Instance().SetLanguage(SystemLanguage::Swedish);
    Step();
    EXPECT_FALSE(english);
    EXPECT_EQ(resource->madeInstance()->name(), "Title Swedish");

    Localization::Instance().SetLanguage(SystemLanguage::German);  // no German title: the default's
    Step();
    EXPECT_EQ(resource->madeInstance()->name(), "Title English");
    // English, Swedish and English again: the earlier English title was destroyed, so returning to
    // it builds a new one.
    EXPECT_EQ(built, 3);
    // Each change must also remove the previous title, or they would pile up under the holder.
    EXPECT_EQ(resource->transform()->childCount(), 1);
}

TEST_F(StoreFollowersTest, LanguageTogglesSetTheStoreOnceStarted) {
    SelectLanguage* selector = nullptr;
    std::map<std::string, ui::Toggle*> toggles;
    int changed = 0;
    Build([&](engine::Transform* parent) {
        auto* go = ui::CreateUIObject("Languages", parent);
        auto* group = go->AddComponent<ui::ToggleGroup>();
        selector = go->AddComponent<SelectLanguage>();
        selector->toggleGroup = group;
        for (const char* name : {"English", "German", "Flag"}) {
            auto* t = ui::CreateUIObject(name, go->transform())->AddComponent<ui::Toggle>();
            t->SetGroup(group);
            // The handler learns only whether a toggle went on or off, not which one. The language
            // comes from the name of the toggle's object, which is why "Flag" leads nowhere.
            t->onValueChanged.Add([&](bool on) { selector->OnChangedLanguageFlag(on); });
            toggles[name] = t;
        }
        selector->_onChangedLanguage.push_back([&] { ++changed; });
        return go;
    });
    Localization& store = Localization::Instance();
    toggles["German"]->SetIsOn(true);  // not started yet: the scene is still setting up
    EXPECT_EQ(store.CurrentLanguage(), SystemLanguage::English);

    Step();
    // The early German toggle left the store in English, so this picks the language already in use
    // and the callback must not run.
    toggles["English"]->SetIsOn(true);  // already the store's language (German turns off: nothing)
    EXPECT_EQ(changed, 0);
    toggles["German"]->SetIsOn(true);
    EXPECT_EQ(store.CurrentLanguage(), SystemLanguage::German);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(log_->Contains("German"));
    // Turning this on also turns German off through the group; neither event may alter the store
    // or raise the count.
    toggles["Flag"]->SetIsOn(true);  // names no language
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(store.CurrentLanguage(), SystemLanguage::German);
}

}  // namespace
