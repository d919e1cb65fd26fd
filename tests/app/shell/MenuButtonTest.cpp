// The home screen's corner button: it turns slowly while it shows the menu icon and, showing
// the TV icon, stands upright and bounces every few seconds.
#include "app/shell/MenuButton.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/shell/ShellFixture.h"

using app::MenuButton;

namespace {

class MenuButtonTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto* go = engine::ui::CreateUIObject("MenuButton");
        image = go->AddComponent<engine::ui::Image>();
        button = go->AddComponent<MenuButton>();
        button->menuIcon = engine::Resources::LoadSprite("home/MenuIcon", 96);
        button->tvIcon = engine::Resources::LoadSprite("home/TvIcon", 96);
        button->ChangeToMenuIcon();
    }
    float Angle() const { return button->transform()->localEulerAngles().z; }
    float Scale() const { return button->transform()->localScale().x; }

    engine::ui::Image* image = nullptr;
    MenuButton* button = nullptr;
};

TEST_F(MenuButtonTest, TheMenuIconTurnsTwelveDegreesASecondBackwards) {
    EXPECT_EQ(image->sprite, button->menuIcon);
    RunSeconds(2);
    EXPECT_NEAR(Angle(), -24.0f, 0.5f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(MenuButtonTest, TheTVIconStandsUprightAndBouncesEveryInterval) {
    RunSeconds(1);
    button->ChangeToTvIcon();
    EXPECT_EQ(image->sprite, button->tvIcon);
    EXPECT_FLOAT_EQ(Angle(), 0.0f);
    int bounces = 0;
    int lastMoving = -1000;
    for (int frame = 0; frame < 60 * 10; ++frame) {  // 10 s: bounces at 3, 6 and 9 s
        Frame();
        if (Scale() != 1.0f) {
            // A bounce swings for a second; a swing after a long rest is the next bounce.
            if (frame - lastMoving > 90) ++bounces;
            lastMoving = frame;
        }
        EXPECT_FLOAT_EQ(Angle(), 0.0f);
    }
    EXPECT_EQ(bounces, 3);
}

}  // namespace
