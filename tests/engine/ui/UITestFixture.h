#pragma once
// A headless engine drawing offscreen into 320 x 240 pixels, with helpers to build canvases and
// images and to run frames with input fed at their start (as the event pump does).
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/PixelHelpers.h"
#include "tests/support/EngineFixture.h"

namespace tumstest {

class UITest : public EngineTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::Reset();
        auto ok = engine::Graphics::Init(true, kWidth, kHeight);
        ASSERT_TRUE(ok) << ok.error();
    }
    void TearDown() override {
        engine::Graphics::Shutdown();
        EngineTest::TearDown();
        engine::Input::Reset();
    }

    // A canvas at scale 1 (canvas units are pixels) that takes touches.
    engine::GameObject* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        engine::GameObject* go = engine::ui::CreateUIObject(name);
        auto* canvas = go->AddComponent<engine::ui::Canvas>();
        canvas->sortingOrder = sortingOrder;
        go->AddComponent<engine::ui::GraphicRaycaster>();
        return go;
    }

    // A rect placed from its parent's bottom-left corner.
    static engine::ui::RectTransform* Place(engine::GameObject* go, float x, float y, float w, float h) {
        auto* rt = dynamic_cast<engine::ui::RectTransform*>(go->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        return rt;
    }

    engine::ui::Image* MakeImage(const char* name, engine::GameObject* parent, float x, float y, float w, float h,
                                 engine::Color color) {
        engine::GameObject* go = engine::ui::CreateUIObject(name, parent->transform());
        Place(go, x, y, w, h);
        auto* img = go->AddComponent<engine::ui::Image>();
        img->color = color;
        return img;
    }

    // One frame; `feed` runs after last frame's input edges are cleared, like the event pump.
    void Frame(const std::function<void()>& feed = {}) {
        engine::Input::BeginFrame();
        if (feed) feed();
        eng().Frame();
    }

    engine::Image Screen() {
        auto img = engine::Graphics::ReadScreenPixels();
        EXPECT_TRUE(img);
        return img ? *img : engine::Image();
    }
    engine::Image DrawFrame() {
        Frame();
        return Screen();
    }
};

}  // namespace tumstest
