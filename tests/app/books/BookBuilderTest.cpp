// Building a book's objects from a read package: pictures at their world size, world texts,
// touch boxes, the page components with their settings and links on the same page, the Book
// record with decoded clips, and what is left out (missing files, pictures over the budget).
#include <gtest/gtest.h>

#include "app/books/Book.h"
#include "app/books/BookBuilder.h"
#include "app/books/BookTextInteractive.h"
#include "app/books/BookTrigger.h"
#include "app/books/PageAligner.h"
#include "app/books/ShowBookItem.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/app/books/BookZip.h"
#include "tests/support/EngineFixture.h"

using namespace app;
using namespace booktest;
using nlohmann::json;

namespace {

class BookBuilderTest : public tumstest::EngineTest {
protected:
    BookPackage Read(const json& pages, const json& record, std::map<std::string, std::string> files = {}) {
        auto package = BookPackage::Read(MakeBook(pages, record, std::move(files)));
        EXPECT_TRUE(package) << (package ? "" : package.error());
        return package ? std::move(*package) : BookPackage{};
    }
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& path) {
        engine::Transform* t = parent->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(BookBuilderTest, ObjectsComponentsAndTheRecordComeFromTheTree) {
    json hero = {{"name", "Hero"},
                 {"position", {-2, 1, 0}},
                 {"picture", {{"image", "art/square.svg"}, {"size", {4, 2}}, {"order", 3}}},
                 {"collider", {3, 1.5}},
                 {"components", json::array({{{"type", "BookTrigger"},
                                              {"bookCommand", "go"},
                                              {"interactionType", "DragVertical"},
                                              {"nrOfTapsbeforeTriggering", 2},
                                              {"waitBeforeTriggered", 0.25},
                                              {"endTop", true},
                                              {"dragMinimunY", -1},
                                              {"dragMaxY", 2},
                                              {"bounceScale", {0.5, 0.4, 0}},
                                              {"effectObject", "Hat"},
                                              {"triggerSound", {"audio/pop.wav"}},
                                              {"onPressed", json::array({{{"target", "Surprise"}, {"action", "ShowItem"}},
                                                                         {{"target", "Nowhere"}, {"action", "ShowItem"}}})}}})}};
    json page = Page("P1", json::array({hero,
                                        {{"name", "Hat"}},
                                        {{"name", "Surprise"},
                                         {"components", json::array({{{"type", "ShowBookItem"}}})},
                                         {"children", json::array({{{"name", "Star"}}})}},
                                        {{"name", "Words"},
                                         {"text", {{"text", "Hej"}, {"fontSize", 80}}},
                                         {"components", json::array({{{"type", "BookTextInteractive"}, {"triggerCommand", "go"}}})}},
                                        {{"name", "Cloud"},
                                         {"active", false},
                                         {"components", json::array({{{"type", "PageAligner"}, {"anchorType", "Right"}, {"offsetDist", 1.5}},
                                                                     {{"type", "Mystery"}}})}}}));
    BookPackage package = Read(json::array({page, Page("Cover")}), {{"pageClips", {"", "audio/pop.wav"}}, {"fadePageTime", 0.75}},
                               {{"audio/pop.wav", ToneWav(0.3)}});
    engine::GameObject* root = BookBuilder::Build(package, 50);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "TestBook");
    engine::GameObject* heroGo = Child(root, "P1/Hero");
    ASSERT_NE(heroGo, nullptr);
    EXPECT_FLOAT_EQ(heroGo->transform()->localPosition().x, -2);
    auto* sprite = heroGo->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->sprite->WorldWidth(), 4);
    EXPECT_FLOAT_EQ(sprite->sprite->WorldHeight(), 2) << "the square picture is drawn at the size the book gives";
    EXPECT_EQ(sprite->sprite->texture->width(), 200) << "rasterised at 50 px per unit";
    EXPECT_EQ(sprite->sortingOrder, 3);
    auto* box = heroGo->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->size.x, 3);

    auto* trigger = heroGo->GetComponent<BookTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->bookCommand, "go");
    EXPECT_EQ(trigger->interactionType, BookTriggerInteractionType::DragVertical);
    EXPECT_EQ(trigger->nrOfTapsbeforeTriggering, 2);
    EXPECT_FLOAT_EQ(trigger->waitBeforeTriggered, 0.25f);
    EXPECT_TRUE(trigger->endTop);
    EXPECT_FLOAT_EQ(trigger->dragMinimunY, -1);
    EXPECT_FLOAT_EQ(trigger->dragMaxY, 2);
    EXPECT_FLOAT_EQ(trigger->bounceScale.y, 0.4f);
    EXPECT_EQ(trigger->effectObject.get(), Child(root, "P1/Hat"));
    ASSERT_EQ(trigger->triggerSound.size(), 1u);
    EXPECT_TRUE(log_->Contains("BOOK ACTION TARGET NOT FOUND: Nowhere"));

    engine::GameObject* star = Child(root, "P1/Surprise/Star");
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->activeSelf()) << "woken once the tree was complete";
    ASSERT_EQ(trigger->onPressed.size(), 1u);
    trigger->onPressed[0]();
    EXPECT_TRUE(star->activeSelf());

    auto* words = Child(root, "P1/Words");
    ASSERT_NE(words->GetComponent<engine::TextMesh>(), nullptr);
    EXPECT_EQ(words->GetComponent<engine::TextMesh>()->fontSize, 80);
    EXPECT_EQ(words->GetComponent<BookTextInteractive>()->triggerCommand, "go");
    engine::GameObject* cloud = Child(root, "P1/Cloud");
    EXPECT_FALSE(cloud->activeSelf());
    EXPECT_EQ(cloud->GetComponent<PageAligner>()->anchorType, AnchorType::Right);
    EXPECT_FLOAT_EQ(cloud->GetComponent<PageAligner>()->offsetDist, 1.5f);
    EXPECT_TRUE(log_->Contains("BOOK COMPONENT UNKNOWN: Mystery"));

    auto* book = root->GetComponent<Book>();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->pageClips.size(), 2u);
    EXPECT_EQ(book->pageClips[0], nullptr);
    ASSERT_NE(book->pageClips[1], nullptr);
    EXPECT_NEAR(book->pageClips[1]->length(), 0.3f, 0.001f);
    EXPECT_EQ(book->pageClips[1], trigger->triggerSound[0]) << "a clip named twice is decoded once";
    EXPECT_FLOAT_EQ(book->fadePageTime, 0.75f);
}

TEST_F(BookBuilderTest, MissingBrokenAndOverBudgetPicturesAreLeftOutAndLogged) {
    json pages = json::array({Page("Cover", json::array({
        {{"name", "Gone"}, {"picture", {{"image", "art/gone.svg"}, {"size", {1, 1}}}}},
        {{"name", "Broken"}, {"picture", {{"image", "art/broken.png"}, {"size", {1, 1}}}}},
        {{"name", "First"}, {"picture", {{"image", "art/square.svg"}, {"size", {2, 2}}}}},
        {{"name", "Second"}, {"picture", {{"image", "art/square.svg"}, {"size", {3, 3}}}}},
        {{"name", "Same"}, {"picture", {{"image", "art/square.svg"}, {"size", {2, 2}}}}},
    }))});
    BookPackage package = Read(pages, {{"pageClips", {"audio/bad.wav"}}},
                               {{"art/broken.png", "not a picture"}, {"audio/bad.wav", "RIFF...."}});
    // Room for one 200 x 200 picture, not for a second of 300 x 300.
    engine::GameObject* root = BookBuilder::Build(package, 100, nullptr, 200 * 200 + 300 * 300 - 1);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log_->Contains("BOOK FILE MISSING: art/gone.svg"));
    EXPECT_TRUE(log_->Contains("BOOK PICTURE NOT READ: art/broken.png"));
    EXPECT_TRUE(log_->Contains("BOOK PICTURES TOO LARGE: art/square.svg"));
    EXPECT_TRUE(log_->Contains("BOOK CLIP NOT READ: audio/bad.wav"));
    EXPECT_EQ(Child(root, "Cover/Gone")->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_EQ(Child(root, "Cover/Broken")->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_NE(Child(root, "Cover/First")->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_EQ(Child(root, "Cover/Second")->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_NE(Child(root, "Cover/Same")->GetComponent<engine::SpriteRenderer>(), nullptr) << "the same raster again costs nothing";
    EXPECT_EQ(root->GetComponent<Book>()->pageClips.at(0), nullptr);
}

}  // namespace
