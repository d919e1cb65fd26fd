// The colouring book on the real "ColoringBook" scene and its committed art: the chooser's pages,
// opening a picture, choosing colours, tapping parts (the part on top wins, ink lines and empty
// paper colour nothing), going back; and the parts lists' reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/coloring/ColorButton.h"
#include "app/coloring/ColoringBookArt.h"
#include "app/coloring/ColoringManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/app/coloring/ColoringFixture.h"

using namespace engine;

namespace coloringtest {
namespace {

class ColoringBookTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Open(app::kColoringBookScene);
        manager = FindObjectOfType<app::ColoringManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_GE(manager->images.size(), 8u);
    }
    static float CameraX() { return Camera::main()->transform()->position().x; }
    static GameObject* Part(const std::string& picture, const std::string& part) {
        GameObject* go = GameObject::Find("Picture_" + picture + "/" + part);
        EXPECT_NE(go, nullptr) << picture << "/" << part;
        return go;
    }
    static Color Tint(GameObject* part) { return part->GetComponent<SpriteRenderer>()->color; }
    // The world middle of a part's first outline (for the eyes, the left eye).
    static Vector3 MiddleOfFirstOutline(GameObject* part) {
        const auto& paths = part->GetComponent<PolygonCollider2D>()->paths();
        EXPECT_FALSE(paths.empty());
        Vector2 sum{0, 0};
        for (Vector2 p : paths.front()) sum = sum + p;
        const Vector2 mid = sum * (1.0f / static_cast<float>(paths.front().size()));
        const Vector3 at = part->transform()->position();
        return {at.x + mid.x, at.y + mid.y, 0};
    }
    void TapWorld(Vector3 world) { Tap(ScreenOf(world)); }
    void OpenPicture(const std::string& title) {
        // The picture's card is on the first page for the first three.
        TapWorld(GameObject::Find("Choose_" + title)->transform()->position());
        Frames(2);
    }
    // Every part's tint, to see that nothing changed.
    std::vector<Color> Tints() const {
        std::vector<Color> out;
        for (GameObject* go : GameObject::FindGameObjectsWithTag(app::ColoringManager::kColoringTag)) out.push_back(Tint(go));
        return out;
    }

    app::ColoringManager* manager = nullptr;
};

TEST_F(ColoringBookTest, OpensOnTheChoosersFirstPage) {
    EXPECT_FLOAT_EQ(CameraX(), 40.0f);
    EXPECT_TRUE(manager->isShowingImageSelection);
    EXPECT_FALSE(manager->prevButton->activeSelf());
    EXPECT_TRUE(manager->nextButton->activeSelf());
    EXPECT_FALSE(manager->buttonAnimator->GetBool("isShowing"));
    for (const auto& image : manager->images) EXPECT_FALSE(image->activeSelf()) << image->name();
}

// Page by page to the end and back again: the camera glides to each page's position in a
// second, the buttons show where there is somewhere to go, and the ends hold.
TEST_F(ColoringBookTest, PagesMoveTheCameraAndStopAtBothEnds) {
    const int last = static_cast<int>(manager->setPositions.size()) - 1;
    ASSERT_GE(last, 2);
    struct Step {
        bool next;
        int index;
        bool prevShown, nextShown;
    };
    std::vector<Step> steps;
    for (int i = 1; i <= last; ++i) steps.push_back({true, i, true, i < last});
    steps.push_back({true, last, true, false});  // next on the last page stays there
    for (int i = last - 1; i >= 0; --i) steps.push_back({false, i, i > 0, true});
    steps.push_back({false, 0, false, true});  // previous on the first page stays there
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.next ? "next to " : "previous to ") + std::to_string(s.index));
        const char* name = s.next ? "NextButton" : "PrevButton";
        if (GameObject::Find(name)) {
            TapControl(name);
        } else if (s.next) {  // a hidden button: the operation itself must hold at the end
            manager->NextImageSet();
        } else {
            manager->PrevImageSet();
        }
        EXPECT_EQ(manager->positionIndex, s.index);
        EXPECT_EQ(manager->prevButton->activeSelf(), s.prevShown);
        EXPECT_EQ(manager->nextButton->activeSelf(), s.nextShown);
        RunSeconds(1.1);
        EXPECT_NEAR(CameraX(), manager->setPositions[static_cast<std::size_t>(s.index)], 1e-3);
    }
}

// A book of two pages: the second is the last, and the way back to the first shows there.
TEST_F(ColoringBookTest, WithTwoPagesTheLastPageShowsTheWayBack) {
    manager->setPositions = {40.0f, 60.0f};
    TapControl("NextButton");
    EXPECT_EQ(manager->positionIndex, 1);
    EXPECT_FALSE(manager->nextButton->activeSelf());
    EXPECT_TRUE(manager->prevButton->activeSelf());
    RunSeconds(1.1);
    TapControl("PrevButton");
    EXPECT_EQ(manager->positionIndex, 0);
    RunSeconds(1.1);
    EXPECT_NEAR(CameraX(), 40.0f, 1e-3);
}

// The hidden previous button cannot be tapped, but the operation itself holds at page 0 too.
TEST_F(ColoringBookTest, PreviousOnTheFirstPageStaysThere) {
    manager->PrevImageSet();
    manager->PrevImageSet();
    EXPECT_EQ(manager->positionIndex, 0);
    RunSeconds(1.1);
    EXPECT_NEAR(CameraX(), 40.0f, 1e-3);
}

// A card opens its picture in colour mode: the others hidden, the camera at 0, the panel in,
// white paper, no page buttons.
TEST_F(ColoringBookTest, ATappedCardOpensItsPictureInColourMode) {
    TapControl("NextButton");
    RunSeconds(1.1);
    OpenPicture("Vivvi");  // the second page's first card
    EXPECT_FALSE(manager->isShowingImageSelection);
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);
    EXPECT_TRUE(manager->buttonAnimator->GetBool("isShowing"));
    EXPECT_EQ(manager->paperBackground->color, Color::white());
    EXPECT_FALSE(manager->prevButton->activeSelf());
    EXPECT_FALSE(manager->nextButton->activeSelf());
    for (const auto& image : manager->images) EXPECT_EQ(image->activeSelf(), image->name() == "Picture_Vivvi") << image->name();
    RunSeconds(0.6);
    // The panel has slid in: its colours take taps.
    TapControl("Color_4");
    EXPECT_EQ(manager->color, GameObject::Find("Color_4")->GetComponent<app::ColorButton>()->color);
    // Back on the chooser's first page, the next page is the second again, not the third.
    TapControl("BackButton");
    EXPECT_EQ(manager->positionIndex, 0);
    RunSeconds(0.5);
    TapControl("NextButton");
    EXPECT_EQ(manager->positionIndex, 1);
    RunSeconds(1.1);
    EXPECT_NEAR(CameraX(), manager->setPositions[1], 1e-3);
}

// Choosing colours: the chosen button alone has its outline, its colour becomes the book's.
TEST_F(ColoringBookTest, ColourButtonsHighlightTheChosenOne) {
    OpenPicture("Pimmi");
    RunSeconds(0.6);
    auto* red = GameObject::Find("Color_0")->GetComponent<app::ColorButton>();
    auto* blue = GameObject::Find("Color_8")->GetComponent<app::ColorButton>();
    for (auto* b : FindObjectsOfType<app::ColorButton>()) EXPECT_FALSE(b->highlighted());
    TapControl("Color_0");
    EXPECT_TRUE(red->highlighted());
    EXPECT_EQ(manager->color, red->color);
    TapControl("Color_8");
    EXPECT_FALSE(red->highlighted());
    EXPECT_TRUE(blue->highlighted());
    EXPECT_EQ(manager->color, blue->color);
    EXPECT_EQ(manager->currentButton.get(), blue);
    EXPECT_TRUE(manager->audioSource()->isPlaying());  // the choosing sound
}

// A tap on a part colours that part only, moves the splash there in the colour and plays the
// bubble; three parts in three colours keep their own.
TEST_F(ColoringBookTest, ATapColoursThePartUnderIt) {
    OpenPicture("Pimmi");
    RunSeconds(0.6);
    GameObject* body = Part("Pimmi", "Body");
    GameObject* hat = Part("Pimmi", "PartyHat");
    GameObject* sun = Part("Pimmi", "Sun");
    TapControl("Color_4");
    const Color yellow = manager->color;
    RunSeconds(0.5);  // the choosing sound is over
    ASSERT_FALSE(manager->audioSource()->isPlaying());
    TapWorld(body->transform()->position());
    EXPECT_TRUE(manager->audioSource()->isPlaying());  // the bubble
    EXPECT_EQ(Tint(body), yellow);
    EXPECT_EQ(Tint(hat), Color::white());
    ParticleSystem* splash = manager->splashEffect.front().get();
    EXPECT_TRUE(splash->isPlaying());
    EXPECT_GT(splash->particleCount(), 0);
    const Vector3 at = Camera::main()->ScreenToWorldPoint({ScreenOf(body->transform()->position()).x,
                                                          ScreenOf(body->transform()->position()).y, 0});
    EXPECT_NEAR(splash->transform()->position().x, at.x, 1e-3);
    EXPECT_NEAR(splash->transform()->position().y, at.y, 1e-3);
    EXPECT_EQ(splash->startColor.a, yellow);
    EXPECT_GE(manager->audioSource()->pitch(), 1.0f);
    EXPECT_LT(manager->audioSource()->pitch(), 1.5f);

    TapControl("Color_0");
    const Color red = manager->color;
    TapWorld(hat->transform()->position());
    TapControl("Color_8");
    const Color blue = manager->color;
    TapWorld(sun->transform()->position());
    EXPECT_EQ(Tint(body), yellow);
    EXPECT_EQ(Tint(hat), red);
    EXPECT_EQ(Tint(sun), blue);
}

// Where parts lie over each other the one on top takes the tap: the eye's white over the body.
// The pupil, an ink line on top, takes no tap of its own: the eye under it is coloured.
TEST_F(ColoringBookTest, ThePartOnTopTakesTheTap) {
    OpenPicture("Pimmi");
    RunSeconds(0.6);
    GameObject* body = Part("Pimmi", "Body");
    GameObject* eyes = Part("Pimmi", "Eyes");
    TapControl("Color_6");
    TapWorld(MiddleOfFirstOutline(eyes));  // the middle of an eye: under its pupil
    EXPECT_EQ(Tint(eyes), manager->color);
    EXPECT_EQ(Tint(body), Color::white());
}

// Empty paper, the sky beside the paper and the colour panel's own background colour nothing
// and splash nothing.
TEST_F(ColoringBookTest, EmptyPaperDoesNothing) {
    OpenPicture("Pimmi");
    RunSeconds(0.6);
    TapControl("Color_0");
    RunSeconds(0.5);  // the choosing sound is over
    const std::vector<Color> before = Tints();
    const Vector3 root = GameObject::Find("Picture_Pimmi")->transform()->position();
    const float unit = 7.0f / app::ColoringBookArt::kPictureHeight;
    const Vector3 emptyPaper{root.x - 200 * unit, root.y, 0};                  // between the sun and Pimmi
    const Vector3 besideThePaper{root.x - 5.5f, root.y + 4.5f, 0};              // the sky, top left
    for (const Vector3 at : {emptyPaper, besideThePaper}) {
        TapWorld(at);
        Frames(2);
    }
    Tap(CentreOf("ColorPanel") + Vector2{0, 5});  // between two colour buttons' rows
    Frames(2);
    EXPECT_EQ(Tints(), before);
    EXPECT_FALSE(manager->splashEffect.front()->isPlaying());
    EXPECT_EQ(manager->splashEffect.front()->particleCount(), 0);
    EXPECT_FALSE(manager->audioSource()->isPlaying());
}

// Back from colour mode is the chooser (on its first page), the picture keeping its colours;
// back from the chooser leaves the book.
TEST_F(ColoringBookTest, BackGoesToTheChooserThenLeaves) {
    TapControl("NextButton");
    RunSeconds(1.1);
    TapControl("PrevButton");
    RunSeconds(1.1);
    OpenPicture("Pimmi");
    RunSeconds(0.6);
    TapControl("Color_2");
    GameObject* body = Part("Pimmi", "Body");
    TapWorld(body->transform()->position());
    const Color coloured = Tint(body);
    TapControl("BackButton");
    EXPECT_TRUE(manager->isShowingImageSelection);
    EXPECT_EQ(manager->positionIndex, 0);
    EXPECT_FLOAT_EQ(CameraX(), 40.0f);
    EXPECT_FALSE(manager->buttonAnimator->GetBool("isShowing"));
    EXPECT_FALSE(manager->prevButton->activeSelf());
    EXPECT_TRUE(manager->nextButton->activeSelf());
    EXPECT_EQ(Tint(body), coloured);
    RunSeconds(0.5);
    OpenPicture("Pimmi");
    EXPECT_EQ(Tint(body), coloured);

    TapControl("BackButton");
    TapControl("BackButton");
    // From the chooser the book leaves for the games page.
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == app::kGameBrowserScene; }, 200));
}

// The back key does what the back button does.
TEST_F(ColoringBookTest, BackKeyReturnsToTheChooser) {
    OpenPicture("Tullo");
    PressBackKey();
    EXPECT_TRUE(manager->isShowingImageSelection);
}

// Every committed picture: enough colourable parts, each drawn and given a collider that
// covers its middle region, and an ink layer that takes no taps.
TEST_F(ColoringBookTest, EveryPictureHasColourablePartsWithColliders) {
    const auto titles = app::ColoringBookArt::ParseList(Resources::LoadText("coloring/book/list.txt").value_or(""));
    ASSERT_GE(titles.size(), 8u);
    ASSERT_EQ(manager->images.size(), titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string& title = titles[i];
        SCOPED_TRACE(title);
        GameObject* root = manager->images[i].get();
        ASSERT_NE(root, nullptr);
        manager->ShowImage(static_cast<int>(i));  // a part traces its outline when first shown
        Frames(1);
        EXPECT_EQ(root->name(), "Picture_" + title);
        int colourable = 0;
        bool body = false, eyes = false;
        for (Transform* child : root->transform()->children()) {
            GameObject* part = child->gameObject();
            auto* sprite = part->GetComponent<SpriteRenderer>();
            ASSERT_NE(sprite, nullptr) << part->name();
            EXPECT_TRUE(sprite->sprite) << part->name() << " did not load";
            auto* collider = part->GetComponent<PolygonCollider2D>();
            body = body || part->name() == "Body";
            eyes = eyes || part->name() == "Eyes";
            if (part->CompareTag(app::ColoringManager::kColoringTag)) {
                ++colourable;
                ASSERT_NE(collider, nullptr) << part->name();
                EXPECT_GT(collider->pathCount(), 0) << part->name();
            } else {
                EXPECT_EQ(collider, nullptr) << part->name() << " is ink and must not take taps";
            }
        }
        EXPECT_GE(colourable, 6);
        EXPECT_TRUE(body && eyes);
    }
}

TEST(ColoringBookArtParse, ReadsGoodLinesAndSkipsBadOnes) {
    const char* text =
        "Sun 110 100 190 190 colour\n"
        "\n"
        "  Face 400 357.5 142 93 ink  \r\n"
        "Broken 1 2 3\n"              // too few fields
        "Flat 10 10 0 20 colour\n"    // no width
        "Odd 10 10 20 20 glitter\n"   // unknown kind
        "Long 10 10 20 20 colour x\n" // more than a part
        "Nan 10 nan 20 20 colour\n"
        "Body 400 354 272 272 colour";
    const auto parts = app::ColoringBookArt::ParseParts(text, "Test");
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].name, "Sun");
    EXPECT_TRUE(parts[0].colourable);
    EXPECT_FLOAT_EQ(parts[0].width, 190);
    EXPECT_EQ(parts[1].name, "Face");
    EXPECT_FALSE(parts[1].colourable);
    EXPECT_FLOAT_EQ(parts[1].y, 357.5f);
    EXPECT_EQ(parts[2].name, "Body");
    EXPECT_TRUE(app::ColoringBookArt::ParseParts("", "Empty").empty());
    EXPECT_EQ(app::ColoringBookArt::ParseList(" Pimmi \n\nTullo\r\n"), (std::vector<std::string>{"Pimmi", "Tullo"}));
}

}  // namespace
}  // namespace coloringtest
