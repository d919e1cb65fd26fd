// The privacy notice, the sliding boxes, the confirmation popup and the version label, each built
// from its own template in the headless engine.
#include <gtest/gtest.h>

#include <string>

#include "app/parental/ConfirmPopup.h"
#include "app/parental/GDPRBox.h"
#include "app/parental/GameVersionUI.h"
#include "app/parental/InfoBoxes.h"
#include "engine/core/Find.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/shell/HomeFixture.h"

using engine::PlayerPrefs;
using engine::ui::RectTransform;

namespace {

class NoticeBoxesTest : public hometest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Speak(engine::SystemLanguage::English);
        canvas = engine::ui::CreateUIObject("Canvas", nullptr);
    }
    static float Y(engine::Component* c) {
        return static_cast<RectTransform*>(c->transform())->anchoredPosition().y;
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(NoticeBoxesTest, ThePrivacyNoticeShowsOnceAndTheSettingsCopyWaits) {
    struct Case {
        const char* name;
        bool stored;
        bool settingsCopy;
        float y;
    };
    for (const Case& c : {Case{"first start", false, false, 0}, Case{"seen before", true, false, 2000},
                          Case{"settings copy", false, true, 2000}}) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetInt(app::GDPRBox::kShowedKey, 1);
        auto* box = app::GDPRBox::Template(canvas->transform(), c.settingsCopy)->GetComponent<app::GDPRBox>();
        Frame();
        EXPECT_EQ(Y(box), c.y);
        EXPECT_EQ(PlayerPrefs::HasKey(app::GDPRBox::kShowedKey), c.stored);  // the copy stores nothing
        EXPECT_FALSE(box->privacyText->text().empty());
        engine::Object::Destroy(box->gameObject());
        Frame();
    }

    PlayerPrefs::DeleteAll();
    auto* box = app::GDPRBox::Template(canvas->transform())->GetComponent<app::GDPRBox>();
    Frame();
    ButtonNamed("OkButton")->Press();
    EXPECT_EQ(Y(box), 2000);
    EXPECT_EQ(PlayerPrefs::GetInt(app::GDPRBox::kShowedKey), 1);
}

TEST_F(NoticeBoxesTest, ThePrivacyNoticeShowsOneDetailPanelAtATime) {
    auto* box = app::GDPRBox::Template(canvas->transform())->GetComponent<app::GDPRBox>();
    Frame();
    ASSERT_EQ(box->allBoxes.size(), 2u);
    auto shown = [&] {
        std::string s;
        for (auto& panel : box->allBoxes) s += panel->activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "00");
    for (const auto& [index, expected] : {std::pair{1, "01"}, {0, "10"}, {-1, "00"}, {5, "00"}, {1, "01"}}) {
        box->ShowBoxInfo(index);
        EXPECT_EQ(shown(), std::string(expected)) << index;
    }
}

TEST_F(NoticeBoxesTest, TheHelpBoxClosesEightSecondsAfterItWasLastShown) {
    auto* help = app::HelpBox::Template(canvas->transform())->GetComponent<app::HelpBox>();
    help->smoothShow = false;
    Frame();
    help->ShowBox();
    RunSeconds(5);
    help->ShowBox();  // the pending hide starts over
    RunSeconds(7.9);
    EXPECT_TRUE(help->isShowing);
    RunSeconds(0.2);
    EXPECT_FALSE(help->isShowing);

    help->autoClose = false;
    help->ShowBox();
    RunSeconds(9);
    EXPECT_TRUE(help->isShowing);
    help->HideBox();
    EXPECT_FALSE(help->isShowing);
}

TEST_F(NoticeBoxesTest, BoxesSlideInAndTheCreditsShowTheirText) {
    auto* credits = app::InfoBox::Template(canvas->transform())->GetComponent<app::InfoBox>();
    auto* privacy = app::PrivacyBox::Template(canvas->transform())->GetComponent<app::PrivacyBox>();
    Frame();
    EXPECT_LT(Y(credits), -1000);  // waiting below the screen
    credits->Show();
    RunSeconds(6);  // the glide eases in: each frame covers a part of the way left
    EXPECT_EQ(Y(credits), 0);
    credits->SetCredits("Pictures: Anna");
    EXPECT_EQ(credits->creditsText->text(), "Pictures: Anna");
    EXPECT_FALSE(privacy->privacyTextDisplay->text().empty());
    ButtonNamed("CloseButton")->Press();  // the first box's close button
    RunSeconds(6);
    EXPECT_LT(Y(credits), -1000);
}

TEST_F(NoticeBoxesTest, TheConfirmationGrowsInClosesOnceAndGoes) {
    app::ConfirmPopup* popup = app::ConfirmPopup::Open(app::ConfirmPopup::kDeletePopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(app::ConfirmPopup::Open("NoSuchPopup"), nullptr);
    int cancelled = 0;
    popup->cancelButton->onClick.Add([&] { ++cancelled; });
    Frame();
    EXPECT_TRUE(popup->isOpen);
    EXPECT_LT(popup->popupWindow->localScale().x, 0.2f);
    RunSeconds(app::ConfirmPopup::kAnimationSeconds + 0.05);
    EXPECT_FLOAT_EQ(popup->popupWindow->localScale().x, 1.0f);

    PressBackKey();  // the back key is its cancel
    EXPECT_EQ(cancelled, 1);
    engine::Ref<app::ConfirmPopup> ref(popup);
    popup->CloseAndDestroy();
    popup->CloseAndDestroy();  // a second close changes nothing
    EXPECT_FALSE(popup->isOpen);
    RunSeconds(app::ConfirmPopup::kAnimationSeconds + 0.1);
    EXPECT_FALSE(ref);
    PressBackKey();  // gone, it no longer takes the key
    EXPECT_EQ(cancelled, 1);
}

TEST_F(NoticeBoxesTest, TheVersionLabelJoinsTheAppAndEngineVersions) {
    auto* label = engine::ui::CreateUIObject("Version", canvas->transform())->AddComponent<engine::ui::Text>();
    label->gameObject()->AddComponent<app::GameVersionUI>();
    Frame();
    EXPECT_EQ(label->text(), engine::Application::version() + "_" + engine::Application::engineVersion());
    EXPECT_NE(engine::Application::engineVersion().find('.'), std::string::npos);
}

}  // namespace
