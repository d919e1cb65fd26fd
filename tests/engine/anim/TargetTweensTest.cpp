/*
 * Runs tweens and an Animator clip against real UI, sprite and camera components and reads the
 * result back from their fields. Each test builds its objects, starts the animations, then
 * advances the engine by whole frames with Step, so the expected values follow from frame counts
 * at 60 frames a second. Tweens are checked both on the way and at rest, and also when they are
 * killed or lose their object halfway.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/RenderTweens.h"
#include "engine/anim/TweenManager.h"
#include "engine/anim/UITweens.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace tumstest;

namespace {

class TargetTweens : public EngineTest {
protected:
    // Passing the RectTransform to Create makes it the object's own transform, which is what
    // allows the static_cast from transform() further down.
    GameObject* UiObject(const char* name) {
        return GameObject::Create(name, nullptr, std::make_unique<ui::RectTransform>());
    }
};

}  // namespace

TEST_F(TargetTweens, FadesReachTheirAlphaAndKeepTheHue) {
    auto* image = UiObject("image")->AddComponent<ui::Image>();
    auto* raw = UiObject("raw")->AddComponent<ui::RawImage>();
    auto* text = UiObject("text")->AddComponent<ui::Text>();
    auto* group = UiObject("group")->AddComponent<ui::CanvasGroup>();
    auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    image->color = Color{0.2f, 0.4f, 0.6f, 1.0f};
    sprite->color = Color{0.9f, 0.1f, 0.3f, 0.5f};
    DOFade(image, 0.0f, 0.5f);
    DOFade(raw, 0.25f, 0.5f);
    DOFade(text, 0.5f, 0.5f);
    DOFade(group, 0.0f, 0.5f);
    // Linear because this fade is also checked halfway: 15 frames are 0.25 s of 0.5 s, so alpha
    // goes from 0.5 to 0.75. The others are only checked at their end, where the curve no longer
    // matters.
    DOFade(sprite, 1.0f, 0.5f)->SetEase(Ease::Linear);
    Step(15);
    EXPECT_NEAR(sprite->color.a, 0.75f, 1e-4f);
    Step(15);
    EXPECT_EQ(image->color, (Color{0.2f, 0.4f, 0.6f, 0.0f}));
    EXPECT_EQ(raw->color.a, 0.25f);
    EXPECT_EQ(text->color.a, 0.5f);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(sprite->color, (Color{0.9f, 0.1f, 0.3f, 1.0f}));
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(TargetTweens, ColoursAnchoredMovesAndZooms) {
    auto* go = UiObject("panel");
    auto* rt = static_cast<ui::RectTransform*>(go->transform());
    auto* image = go->AddComponent<ui::Image>();
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->orthographicSize = 9.0f;
    // Starts 420 units below the target, so the snapped move passes many whole values on its way.
    rt->SetAnchoredPosition({0, -300});
    DOAnchorPos(rt, {0, 120}, 0.5f, true);
    DOSizeDelta(rt, {200, 80}, 0.5f);
    DOColor(image, Color::red(), 0.5f);
    DOOrthoSize(camera, 8.0f, 2.0f);
    for (int i = 0; i < 30; ++i) {
        Step();
        EXPECT_EQ(rt->anchoredPosition().y, std::nearbyint(rt->anchoredPosition().y));
    }
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 120));
    EXPECT_EQ(rt->sizeDelta(), Vector2(200, 80));
    EXPECT_EQ(image->color, Color::red());
    // Only 0.5 s of the 2 s zoom has passed, so it is still under way and there is something to
    // kill.
    EXPECT_GT(camera->orthographicSize, 8.0f);
    // A page turn stops the zoom where it is.
    EXPECT_EQ(DOKill(camera), 1);
    float held = camera->orthographicSize;
    // 120 frames are 2 s, more than the 1.5 s the zoom had left; had it survived, the size would
    // now be 8.
    Step(120);
    EXPECT_EQ(camera->orthographicSize, held);
}

TEST_F(TargetTweens, ADestroyedGraphicStopsItsFade) {
    auto* go = UiObject("doomed");
    auto* image = go->AddComponent<ui::Image>();
    int completes = 0;
    DOFade(image, 0.0f, 1.0f)->OnComplete([&] { ++completes; });
    Step(10);
    Object::Destroy(go);
    // Runs well past frame 60, where the fade would have completed.
    Step(100);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(TargetTweens, AnimatorAlphaColourAndSpriteReachTheComponents) {
    auto* root = UiObject("Preview");
    auto* group = root->AddComponent<ui::CanvasGroup>();
    auto* picture = GameObject::Create("Picture", root->transform(), std::make_unique<ui::RectTransform>());
    auto* image = picture->AddComponent<ui::Image>();
    auto* world = GameObject::Create("Sparkle", root->transform());
    auto* sprite = world->AddComponent<SpriteRenderer>();
    auto spriteA = std::make_shared<Sprite>();
    auto spriteB = std::make_shared<Sprite>();

    auto clip = std::make_shared<AnimationClip>("show");
    // Paths are relative to the object with the Animator: an empty path is that object itself,
    // "Picture" its child. Alpha goes to whatever the object carries, here a CanvasGroup on the
    // root and a SpriteRenderer on "Sparkle".
    clip->AddAlpha("", {{0, 0}, {0.5f, 1}})
        .AddColor("Picture", {{0, Color::black()}, {1, Color::white()}})
        .AddSprite("Picture", {{0, spriteA}, {0.5f, spriteB}})
        .AddAlpha("Sparkle", {{0, 1}, {1, 0}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Show", clip);
    root->AddComponent<Animator>(c);
    // At 0.25 s the root's alpha is halfway to its key at 0.5 s, while the colour and the sparkle,
    // keyed at 0 and 1 s, have covered a quarter: 0.25 and 1 - 0.25 = 0.75.
    Step(15);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(image->color.g, 0.25f, 1e-4f);
    EXPECT_EQ(image->sprite, spriteA);
    EXPECT_NEAR(sprite->color.a, 0.75f, 1e-4f);
    Step(15);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(image->sprite, spriteB);  // sprite keys step, they do not blend
}
