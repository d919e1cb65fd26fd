// The painting studio in its scene: the tool at start, fills against the controls, stroke points
// and layers, stickers dropped on the controls and pinched, templates, undo and redo with their
// buttons, and the confirmation of clearing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/painting/CanvasFill.h"
#include "app/painting/CrayonButton.h"
#include "app/painting/FillButton.h"
#include "app/painting/GalleryButton.h"
#include "app/painting/Sticker.h"
#include "app/painting/StrokeBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "tests/app/painting/PaintingFixture.h"

using app::CanvasFill;
using app::Sticker;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace fs = std::filesystem;

namespace {

class PaintingStudioTest : public paintingtest::PaintingTest {
protected:
    Color Background() const { return engine::Camera::main()->backgroundColor; }
    void ChooseTemplate(int id) {
        TapControl("TemplatesButton");
        Frames(2);
        TapControl("Template" + std::to_string(id));
        Frames(2);
        ASSERT_TRUE(manager->templates[static_cast<size_t>(id)]->activeSelf()) << "template " << id;
    }
    // A point inside the fish's body, clear of its eye and fins.
    static Vector2 FishBody() {
        GameObject* body = GameObject::Find("Template Fish/Body");
        EXPECT_NE(body, nullptr);
        return ScreenOf(body->transform()->position() + Vector3{-0.5f, 0.2f, 0});
    }
    engine::SpriteRenderer* Part(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    }
    static int OneShotsPlaying() {
        int n = 0;
        for (auto* source : engine::FindObjectsOfType<engine::AudioSource>())
            if (source->gameObject()->name() != "PaintingManager") ++n;
        return n;
    }
    bool UndoEnabled() const { return manager->undoButton->interactable(); }
    bool RedoEnabled() const { return manager->redoButton->interactable(); }
};

TEST_F(PaintingStudioTest, OpensWithTheFillToolAndOneEmptySnapshot) {
    auto* fill = engine::FindObjectOfType<app::FillButton>();
    auto* crayon = engine::FindObjectOfType<app::CrayonButton>();
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(crayon, nullptr);
    EXPECT_TRUE(fill->isSelected);
    EXPECT_FALSE(crayon->isSelected);
    EXPECT_TRUE(manager->fillSelected);
    EXPECT_FALSE(manager->crayonSelected);
    ASSERT_EQ(manager->undoData.size(), 1u);
    EXPECT_EQ(manager->currentUndoStep, 0);
    EXPECT_TRUE(manager->undoData[0].brushData.empty());
    EXPECT_EQ(manager->undoData[0].templateData.templateID, -1);
    EXPECT_FALSE(UndoEnabled());
    EXPECT_FALSE(RedoEnabled());
    EXPECT_TRUE(fs::is_directory(Paintings()));
    for (const auto* clip : {&manager->popSound, &manager->colorSplash, &manager->newPaperSound, &manager->shutterSound,
                             &manager->popButtonSound})
        EXPECT_NE(*clip, nullptr) << "every sound of the studio is in the assets";
    EXPECT_EQ(manager->stickersPrefab.size(), 16u);
    EXPECT_EQ(manager->templates.size(), 6u);
    // The colour drawer is out beside the tool bar, the sticker drawer away.
    EXPECT_TRUE(manager->colorDrawer->isShowing);
    EXPECT_FALSE(manager->stickerDrawer->isShowing);
}

TEST_F(PaintingStudioTest, FillsTheBackgroundOrAPartButNeverThroughTheControls) {
    ChooseTemplate(2);  // the fish, with the sheet's background around it
    const Color yellow = engine::GameObject::Find("Color4")->GetComponent<engine::ui::Image>()->color;
    TapControl("Color4");
    ASSERT_EQ(manager->fillColor, yellow);
    struct Case {
        std::string what;
        Vector2 at;
        bool background, body;
    };
    const std::vector<Case> cases = {
        {"over the edge of the step bar", CentreOf("StepBar") + Vector2{72, 0}, false, false},
        {"over the colour drawer between two colours", CentreOf("ColorDrawer"), false, false},
        {"on the fish's body", FishBody(), false, true},
        {"on the empty sheet", Sheet(350, 300), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Part("Template Fish/Body")->color = Color::white();
        engine::Camera::main()->backgroundColor = Color::white();
        Frames(60);  // earlier splashes have ended
        const int before = OneShotsPlaying();
        Tap(c.at);
        EXPECT_EQ(Background(), c.background ? yellow : Color::white());
        EXPECT_EQ(Part("Template Fish/Body")->color, c.body ? yellow : Color::white());
        EXPECT_EQ(OneShotsPlaying() > before, c.background || c.body) << "the splash";
    }
    // A template part that lies under a control is not filled through it either.
    Part("Template Fish/Body")->color = Color::white();
    manager->templates[2]->transform()->SetPosition({-6.2f, 0, 0});  // the fish under the drawer
    Frame();
    ASSERT_EQ(CanvasFill::HitAt(engine::Camera::main()->ScreenToWorldPoint({CentreOf("ColorDrawer").x, CentreOf("ColorDrawer").y, 0})),
              CanvasFill::Under::Part);
    Tap(CentreOf("ColorDrawer"));
    EXPECT_EQ(Part("Template Fish/Body")->color, Color::white());
}

TEST_F(PaintingStudioTest, StrokesKeepTheirSpacingAndATapLeavesADot) {
    TapControl("CrayonButton");
    ASSERT_TRUE(manager->crayonSelected);
    ASSERT_FALSE(manager->fillSelected);
    const Color ink = manager->crayonColor;

    Tap(Sheet());
    ASSERT_EQ(manager->brushStrokes.size(), 1u);
    auto* dot = manager->brushStrokes[0].get();
    ASSERT_EQ(dot->positionCount(), 2) << "a tap: two points of zero length";
    EXPECT_EQ(dot->GetPosition(0), dot->GetPosition(1));
    EXPECT_EQ(dot->startColor, ink);

    // A quick drag in moves of a third of the interval: only points an interval apart are kept.
    const float pixelsPerUnit = engine::Camera::main()->pixelsPerUnit();
    const float step = manager->paintInterval * pixelsPerUnit / 3;
    Drag(Sheet(-300, -200), Sheet(-300 + 30 * step, -200), 30);
    ASSERT_EQ(manager->brushStrokes.size(), 2u);
    auto* line = manager->brushStrokes[1].get();
    EXPECT_GE(line->positionCount(), 10);
    EXPECT_LE(line->positionCount(), 12);
    for (int i = 2; i < line->positionCount(); ++i) {
        EXPECT_GE(Vector3::Distance(line->GetPosition(i), line->GetPosition(i - 1)), manager->paintInterval - 1e-5f)
            << "point " << i;
    }
    EXPECT_EQ(manager->undoData.size(), 3u) << "each release on the sheet is one step";
}

TEST_F(PaintingStudioTest, EachNewStrokeLiesInFrontOfTheEarlierOnes) {
    TapControl("CrayonButton");
    const float startZ = manager->currentLayerZ;
    for (int i = 0; i < 4; ++i) Drag(Sheet(-200, 100.0f * static_cast<float>(i) - 150), Sheet(200, 0), 8);
    ASSERT_EQ(manager->brushStrokes.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        auto* line = manager->brushStrokes[i].get();
        const float z = startZ - app::StrokeBuilder::kLayerStep * static_cast<float>(i);
        for (const Vector3& p : line->positions()) EXPECT_NEAR(p.z, z, 1e-6f) << "stroke " << i;
        if (i > 0) {
            EXPECT_LT(line->positions()[0].z, manager->brushStrokes[i - 1]->positions()[0].z);
        }
    }
}

TEST_F(PaintingStudioTest, AStickerDroppedOnTheControlsIsRemovedAndNotSaved) {
    TapControl("StickerButton");
    Frames(2);
    TapControl("Sticker3");
    ASSERT_EQ(manager->stickers.size(), 1u);
    app::Sticker* kept = manager->stickers[0].get();
    EXPECT_TRUE(kept->isPickedUp);
    Drag(Sheet(100, 100), Sheet(200, 150), 6);
    EXPECT_FALSE(kept->isPickedUp);
    EXPECT_NEAR(kept->transform()->position().x, engine::Camera::main()->ScreenToWorldPoint({Sheet(200, 150).x, 0, 0}).x, 0.02f);

    TapControl("Sticker5");
    ASSERT_EQ(manager->stickers.size(), 2u);
    engine::Ref<app::Sticker> dropped(manager->stickers[1].get());
    Drag(Sheet(-100, 0), CentreOf("RedoButton"), 6);  // dragged back onto the step bar
    Frame();
    EXPECT_FALSE(dropped) << "destroyed";
    ASSERT_EQ(manager->stickers.size(), 1u);
    manager->RecordUndo();
    ASSERT_EQ(manager->undoData.back().stickerData.size(), 1u);
    EXPECT_EQ(manager->undoData.back().stickerData[0].stickerID, 3);

    // Picking a placed sticker up again chooses the sticker tool, so no stroke starts.
    TapControl("CrayonButton");
    const size_t strokes = manager->brushStrokes.size();
    Drag(ScreenOf(kept->transform()->position()), Sheet(-50, -100), 6);
    EXPECT_EQ(manager->brushStrokes.size(), strokes);
    EXPECT_FALSE(manager->crayonSelected);
    EXPECT_NEAR(kept->transform()->position().y, engine::Camera::main()->ScreenToWorldPoint({0, Sheet(-50, -100).y, 0}).y, 0.02f);
}

TEST_F(PaintingStudioTest, OnTouchScreensASecondFingerTakesAStickerFromTheCrayon) {
    manager->useTouches = true;
    Sticker* placed = manager->SpawnSticker(4, {3, 2, -0.01f}, {}, {0.45f, 0.45f, 0.45f});
    ASSERT_NE(placed, nullptr);
    TapControl("CrayonButton");
    const Vector2 stickerAt = ScreenOf(placed->transform()->position());
    const Vector2 first = Sheet(-300, -300);
    Frame([&] { engine::Input::FeedTouchDown(0, first); });
    ASSERT_EQ(manager->brushStrokes.size(), 1u);
    ASSERT_TRUE(manager->isPainting);
    Frame([&] { engine::Input::FeedTouchDown(1, stickerAt); });
    EXPECT_TRUE(placed->isPickedUp);
    EXPECT_EQ(placed->fingerIndex, 1);
    EXPECT_FALSE(manager->isPainting) << "the sticker tool took over";
    EXPECT_FALSE(manager->crayonSelected);
    EXPECT_EQ(manager->brushStrokes.size(), 1u);
    Frame([&] { engine::Input::FeedTouchMove(0, first + Vector2{200, 0}); });
    EXPECT_EQ(manager->brushStrokes[0]->positionCount(), 2) << "no more points once painting stopped";
    Frame([&] { engine::Input::FeedTouchUp(0, first + Vector2{200, 0}); });
    // The sticker follows its own finger, not the first one, and stays where that finger lifts.
    const Vector2 to = stickerAt + Vector2{-150, -100};
    Frame([&] { engine::Input::FeedTouchMove(1, to); });
    Frame([&] { engine::Input::FeedTouchUp(1, to); });
    EXPECT_FALSE(placed->isPickedUp);
    const Vector3 world = engine::Camera::main()->ScreenToWorldPoint({to.x, to.y, 0});
    EXPECT_NEAR(placed->transform()->position().x, world.x, 0.02f);
    EXPECT_NEAR(placed->transform()->position().y, world.y, 0.02f);
    EXPECT_EQ(manager->stickers.size(), 1u);
}

TEST_F(PaintingStudioTest, PinchScalesTheStickerButNeverToTwiceTheUnitScale) {
    manager->SpawnSticker(0);
    app::Sticker* sticker = manager->stickers[0].get();
    const float start = sticker->transform()->localScale().x;
    ASSERT_FLOAT_EQ(start, manager->stickerSize);
    // Two fingers 100 px apart, then the second moves away step by step (one gesture).
    const Vector2 a = Sheet(-50, 0), b = Sheet(50, 0);
    Frame([&] { engine::Input::FeedTouchDown(0, a); });
    Frame([&] { engine::Input::FeedTouchDown(1, b); });
    ASSERT_TRUE(sticker->scaling());
    float largest = 0;
    struct Step {
        float distance;
        float expected;  // scale after the move; < 0: unchanged from the one before
    };
    const std::vector<Step> steps = {{150, 1.5f}, {200, 2.0f}, {400, 4.0f}, {440, 4.4f}, {460, -1}, {900, -1}};
    float last = start;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.distance);
        Frame([&] { engine::Input::FeedTouchMove(1, a + Vector2{s.distance, 0}); });
        const float scale = sticker->transform()->localScale().x;
        largest = std::max(largest, scale);
        if (s.expected > 0) {
            EXPECT_NEAR(scale, start * s.expected, 1e-4f);
        } else {
            EXPECT_FLOAT_EQ(scale, last);
        }
        last = scale;
    }
    EXPECT_LT(largest, app::Sticker::kMaxScale);
    Frame([&] { engine::Input::FeedTouchUp(1, a + Vector2{900, 0}); });
    Frame([&] { engine::Input::FeedTouchUp(0, a); });
    EXPECT_FALSE(sticker->isPickedUp);
    EXPECT_FALSE(sticker->scaling());
    ASSERT_EQ(manager->stickers.size(), 1u) << "dropped on the sheet, it stays";
}

TEST_F(PaintingStudioTest, TheRightMouseButtonScalesTheStickerWithTheSameLimit) {
    manager->SpawnSticker(2);
    Sticker* sticker = manager->stickers[0].get();
    const float start = sticker->transform()->localScale().x;
    const Vector2 from = Sheet();
    Frame([&] {
        engine::Input::FeedMousePosition(from);
        engine::Input::FeedMouseButton(1, true);
    });
    ASSERT_TRUE(sticker->scaling());
    // The factor is the pointer's distance from where the button went down times the frame time.
    const float dt = 1.0f / 60.0f;
    struct Step {
        float distance;
        float expected;  // < 0: unchanged
    };
    const std::vector<Step> steps = {{90, 1.5f}, {240, 4.0f}, {264, 4.4f}, {300, -1}, {60, 1.0f}};
    float last = start;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.distance);
        Frame([&] { engine::Input::FeedMousePosition(from + Vector2{st.distance, 0}); });
        const float scale = sticker->transform()->localScale().x;
        if (st.expected > 0) {
            EXPECT_NEAR(scale, start * st.distance * dt, 2e-3f);
        } else {
            EXPECT_FLOAT_EQ(scale, last);
        }
        EXPECT_LT(scale, Sticker::kMaxScale);
        last = scale;
    }
    Frame([&] { engine::Input::FeedMouseButton(1, false); });
    EXPECT_FALSE(sticker->scaling());
    EXPECT_TRUE(sticker->isPickedUp) << "still following the pointer until the left button lets go";
}

TEST_F(PaintingStudioTest, ChoosingATemplateClearsTheSheetAndAddsOneSnapshot) {
    TapControl("CrayonButton");
    Drag(Sheet(-200, 0), Sheet(200, 0), 8);
    manager->SpawnSticker(1, {1, 1, -0.01f}, {}, {0.45f, 0.45f, 0.45f});
    engine::Camera::main()->backgroundColor = Color::black();
    const size_t before = manager->undoData.size();
    ChooseTemplate(4);  // the butterfly
    EXPECT_TRUE(manager->brushStrokes.empty());
    EXPECT_TRUE(manager->stickers.empty());
    EXPECT_EQ(Background(), Color::white());
    EXPECT_TRUE(manager->templates[4]->activeSelf());
    EXPECT_FALSE(manager->gallery->isShowing);
    ASSERT_EQ(manager->undoData.size(), before + 1);
    const app::ImageData& snap = manager->undoData.back();
    EXPECT_EQ(snap.templateData.templateID, 4);
    EXPECT_TRUE(snap.brushData.empty());
    EXPECT_TRUE(snap.stickerData.empty());
    const size_t parts = static_cast<size_t>(manager->templates[4]->transform()->childCount());
    ASSERT_EQ(snap.templateData.templateColor.size(), parts);
    for (const Color& c : snap.templateData.templateColor) EXPECT_EQ(c, Color::white());

    // Another template replaces it, white again.
    Part("Template Butterfly/Body")->color = Color::black();
    ChooseTemplate(0);
    EXPECT_FALSE(manager->templates[4]->activeSelf());
    EXPECT_EQ(manager->templates[4]->transform()->Find("Body")->gameObject()->GetComponent<engine::SpriteRenderer>()->color,
              Color::white());
}

TEST_F(PaintingStudioTest, UndoAndRedoStayInBoundsAndTheirButtonsFollow) {
    TapControl("CrayonButton");
    for (int i = 0; i < 3; ++i) Drag(Sheet(-200, 80.0f * static_cast<float>(i)), Sheet(200, 0), 6);
    ASSERT_EQ(manager->undoData.size(), 4u);
    struct Case {
        const char* button;
        int step;
        size_t strokes;
        bool undo, redo;
    };
    const std::vector<Case> cases = {
        {"UndoButton", 2, 2, true, true}, {"UndoButton", 1, 1, true, true}, {"UndoButton", 0, 0, false, true},
        {"RedoButton", 1, 1, true, true}, {"RedoButton", 2, 2, true, true}, {"RedoButton", 3, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " to " + std::to_string(c.step));
        TapControl(c.button);
        Frame();  // the buttons follow in the manager's next frame
        EXPECT_EQ(manager->currentUndoStep, c.step);
        EXPECT_EQ(manager->brushStrokes.size(), c.strokes);
        EXPECT_EQ(UndoEnabled(), c.undo);
        EXPECT_EQ(RedoEnabled(), c.redo);
        EXPECT_EQ(manager->undoData.size(), 4u) << "taps on the buttons take no snapshot";
    }
    // At the ends, the operations themselves stay put.
    manager->Redo();
    EXPECT_EQ(manager->currentUndoStep, 3);
    for (int i = 0; i < 5; ++i) manager->Undo();
    EXPECT_EQ(manager->currentUndoStep, 0);
    EXPECT_TRUE(manager->brushStrokes.empty());
}

TEST_F(PaintingStudioTest, UndoLeavesAWhiteBackgroundAndANewStepDropsTheUndoneOnes) {
    TapControl("CrayonButton");
    Drag(Sheet(-200, 0), Sheet(200, 0), 6);
    Drag(Sheet(-200, 100), Sheet(200, 100), 6);
    Drag(Sheet(-200, 200), Sheet(200, 200), 6);
    engine::Camera::main()->backgroundColor = Color::black();
    TapControl("UndoButton");
    EXPECT_EQ(Background(), Color::white()) << "the background is no part of a snapshot";
    engine::Camera::main()->backgroundColor = Color::black();
    TapControl("RedoButton");
    EXPECT_EQ(Background(), Color::white());

    TapControl("UndoButton");
    TapControl("UndoButton");
    ASSERT_EQ(manager->currentUndoStep, 1);
    Drag(Sheet(-100, -200), Sheet(100, -200), 6);  // a new stroke on the canvas of step 1
    ASSERT_EQ(manager->undoData.size(), 3u) << "steps 2 and 3 are gone";
    EXPECT_EQ(manager->currentUndoStep, 2);
    EXPECT_FALSE(RedoEnabled());
    EXPECT_EQ(manager->undoData.back().brushData.size(), 2u);
    TapControl("UndoButton");
    EXPECT_EQ(manager->brushStrokes.size(), 1u);
    TapControl("RedoButton");
    EXPECT_EQ(manager->brushStrokes.size(), 2u);
}

TEST_F(PaintingStudioTest, ClearingAsksFirstAndStartsAFreshHistory) {
    ChooseTemplate(1);
    TapControl("CrayonButton");
    Drag(Sheet(-200, -300), Sheet(200, -300), 6);
    const size_t steps = manager->undoData.size();
    TapControl("ClearButton");
    Frames(2);
    EXPECT_TRUE(manager->trashIcon->isShowing);
    EXPECT_TRUE(manager->isClearing);
    Vector2 at;
    EXPECT_TRUE(engine::ui::UIQuery::TapMiss(GameObject::Find("ClearButton"), at).has_value())
        << "the question covers the controls";
    TapControl("NoButton");
    Frames(2);
    EXPECT_FALSE(manager->trashIcon->isShowing);
    EXPECT_EQ(manager->brushStrokes.size(), 1u);
    EXPECT_EQ(manager->undoData.size(), steps);

    TapControl("ClearButton");
    Frames(2);
    TapControl("YesButton");
    Frames(2);
    EXPECT_TRUE(manager->brushStrokes.empty());
    EXPECT_FALSE(manager->templates[1]->activeSelf());
    EXPECT_EQ(manager->undoData.size(), 1u);
    EXPECT_EQ(manager->currentUndoStep, 0);
    EXPECT_EQ(manager->currentTemplateID, -1);
    EXPECT_FALSE(UndoEnabled());
}

}  // namespace

namespace {

TEST_F(PaintingStudioTest, TheBackKeyClosesWhatIsOpenBeforeLeaving) {
    app::DataManager::lastlevelList = std::vector<std::string>{"Home", app::kPaintingStudioScene};
    TapControl("AlbumButton");
    Frames(2);
    ASSERT_TRUE(manager->album->isShowing);
    TapControl("CloseAlbum");
    Frames(2);
    EXPECT_FALSE(manager->album->isShowing);
    struct Case {
        const char* open;
        std::function<bool()> shown;
    };
    const std::vector<Case> cases = {
        {"AlbumButton", [this] { return manager->album->isShowing; }},
        {"TemplatesButton", [this] { return manager->gallery->isShowing; }},
        {"ClearButton", [this] { return manager->trashIcon->isShowing; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        TapControl(c.open);
        Frames(2);
        ASSERT_TRUE(c.shown());
        PressBackKey();
        Frames(2);
        EXPECT_FALSE(c.shown());
        EXPECT_EQ(ActiveScene(), app::kPaintingStudioScene);
    }
    EXPECT_FALSE(manager->isClearing) << "the question was answered no";
    PressBackKey();
    RunSeconds(1.5);
    EXPECT_EQ(ActiveScene(), app::kHomeScene);
}

}  // namespace
