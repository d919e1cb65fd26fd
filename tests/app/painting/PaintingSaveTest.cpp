// Saving and the album: a saved painting reopens as it was, its picture and description are in
// place together, the button's save waits for its preview, corrupt files in the album are
// skipped with a log line, and deleting asks first and removes both files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/painting/AlbumIcon.h"
#include "app/painting/ImageData.h"
#include "app/painting/Sticker.h"
#include "engine/assets/ImageCodec.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RawImage.h"
#include "tests/app/painting/PaintingFixture.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace fs = std::filesystem;

namespace {

class PaintingSaveTest : public paintingtest::PaintingTest {
protected:
    // A painting with all its kinds of content: a template with two coloured parts, two strokes,
    // two stickers (one turned and scaled) and a filled background.
    void MakePainting() {
        manager->Clear();
        manager->SelectTemplate(3);  // the rocket
        GameObject::Find("Template Rocket/Body")->GetComponent<engine::SpriteRenderer>()->color = Color{1, 0.5f, 0, 1};
        GameObject::Find("Template Rocket/Flame")->GetComponent<engine::SpriteRenderer>()->color = Color{0, 0.5f, 1, 1};
        manager->RecordUndo();
        manager->crayonColor = Color{0.2f, 0.6f, 0.3f, 1};
        manager->CreateBrushStroke(app::BrushStrokeTypes::Crayon, {-2, -3});
        manager->Paint({-1, -3});
        manager->Paint({0, -2.5f});
        manager->crayonColor = Color{0.9f, 0.1f, 0.4f, 1};
        manager->CreateBrushStroke(app::BrushStrokeTypes::Crayon, {3, 2});
        manager->SpawnSticker(2, {4, 3, -0.0103f}, {0, 0, 30}, {0.6f, 0.6f, 0.6f});
        manager->SpawnSticker(7, {-3, 1, -0.0104f}, {0, 0, -45}, {0.45f, 0.45f, 0.45f});
        engine::Camera::main()->backgroundColor = Color{0.5f, 0.8f, 0.95f, 1};
        Frame();
    }
    // Frames until the save routine wrote its description (its path then), else empty.
    std::string SaveAndWait() {
        const std::string before = manager->lastSavedJson();
        manager->SaveImage();
        RunUntil([&] { return manager->lastSavedJson() != before; }, 30);
        return manager->lastSavedJson() != before ? manager->lastSavedJson() : std::string();
    }
    static void WriteFile(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    std::vector<app::AlbumIcon*> Entries() const { return engine::FindObjectsOfType<app::AlbumIcon>(); }
};

TEST_F(PaintingSaveTest, ASavedPaintingReopensAsItWas) {
    MakePainting();
    const size_t steps = manager->undoData.size();
    const app::ImageData live = manager->Snapshot();
    const Color background = engine::Camera::main()->backgroundColor;
    const std::string json = SaveAndWait();
    ASSERT_FALSE(json.empty());
    const std::string jpg = app::AlbumIcon::PicturePath(json);
    ASSERT_TRUE(fs::exists(jpg));

    // The files: a description whose picture path names the picture, and a real JPEG of the
    // render texture's size.
    auto text = engine::FileSystem::ReadAll(json, 1 << 20);
    ASSERT_TRUE(text);
    auto saved = app::ImageData::FromJson(*text);
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved->thumbPath, jpg);
    EXPECT_EQ(saved->backgroundColor, background);
    auto bytes = engine::FileSystem::ReadAll(jpg, 8 << 20);
    ASSERT_TRUE(bytes);
    auto picture = engine::DecodeJpeg(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_EQ(picture->width, manager->renderTexture->width());
    EXPECT_EQ(picture->height, manager->renderTexture->height());
    // The picture shows the background colour in its corner (JPEG keeps it within a few steps).
    const engine::Rgba8 corner = picture->GetPixel(2, 2);
    EXPECT_NEAR(corner.r, 128, 6);
    EXPECT_NEAR(corner.g, 204, 6);
    EXPECT_NEAR(corner.b, 242, 6);

    // Cleared, then opened from the album: the same strokes, stickers, parts and background.
    manager->Clear();
    manager->brushStrokePrefab = [old = manager->brushStrokePrefab](engine::Transform* parent) {
        GameObject* go = old(parent);
        go->GetComponent<engine::LineRenderer>()->startWidth = 0.3f;  // the template's width now
        return go;
    };
    Frame();
    manager->ShowAlbums();
    Frames(2);
    ASSERT_EQ(Entries().size(), 1u);
    Entries()[0]->Open();
    Frame();
    EXPECT_FALSE(manager->album->isShowing);
    EXPECT_EQ(engine::Camera::main()->backgroundColor, background);
    app::ImageData reopened = manager->Snapshot();
    ASSERT_EQ(reopened.brushData.size(), live.brushData.size());
    for (size_t i = 0; i < live.brushData.size(); ++i) {
        EXPECT_EQ(reopened.brushData[i].linepoints, live.brushData[i].linepoints);
        EXPECT_EQ(reopened.brushData[i].color, live.brushData[i].color);
        EXPECT_FLOAT_EQ(reopened.brushData[i].width, 0.3f) << "strokes take the template's width";
    }
    EXPECT_EQ(reopened.stickerData.size(), 2u);
    for (size_t i = 0; i < reopened.stickerData.size(); ++i) {
        EXPECT_EQ(reopened.stickerData[i].stickerID, live.stickerData[i].stickerID);
        EXPECT_EQ(reopened.stickerData[i].position, live.stickerData[i].position);
        EXPECT_NEAR(reopened.stickerData[i].rotation.z, live.stickerData[i].rotation.z, 1e-3f);
        EXPECT_EQ(reopened.stickerData[i].localScale, live.stickerData[i].localScale);
    }
    EXPECT_NEAR(live.stickerData[1].rotation.z, 315, 1e-3f) << "turns are kept in 0..360";
    EXPECT_EQ(reopened.templateData, live.templateData);
    EXPECT_EQ(manager->undoData.size(), steps) << "opening leaves the history alone";
}

TEST_F(PaintingSaveTest, ThePictureIsInPlaceBeforeTheDescriptionAppears) {
    MakePainting();
    manager->SaveImage();  // between frames: the picture is taken at the end of the next one
    EXPECT_TRUE(FilesIn("*.json").empty());
    EXPECT_TRUE(FilesIn("*.jpg").empty());
    Frame();
    ASSERT_EQ(FilesIn("*.json").size(), 1u);
    ASSERT_EQ(FilesIn("*.jpg").size(), 1u);
    EXPECT_EQ(FilesIn("*.json")[0].stem(), FilesIn("*.jpg")[0].stem());
    // No temporary files are left beside them.
    EXPECT_EQ(FilesIn("*").size(), 2u);
    // A later painting gets a larger number.
    const std::string first = FilesIn("*.json")[0].stem().string();
    const std::string second = app::PaintingManager::NewPaintingName();
    EXPECT_TRUE(second.size() > first.size() || (second.size() == first.size() && second > first));
}

TEST_F(PaintingSaveTest, TheButtonsSecondSaveWaitsForThePreview) {
    MakePainting();
    manager->SaveImageWithButton();
    Frames(2);  // the picture is taken at the end of the first frame, shown in the next
    manager->SaveImageWithButton();  // while the first preview runs: ignored
    EXPECT_TRUE(manager->isSaving);
    EXPECT_TRUE(manager->mockupImageDisplay->gameObject()->activeSelf());
    EXPECT_NE(manager->mockupImageDisplay->texture, nullptr);
    RunSeconds(0.5);
    manager->SaveImageWithButton();
    RunSeconds(0.8);
    EXPECT_EQ(FilesIn("*.json").size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return !manager->isSaving; }, 120));
    manager->SaveImageWithButton();
    Frames(2);
    EXPECT_EQ(FilesIn("*.json").size(), 2u);
    EXPECT_EQ(FilesIn("*.jpg").size(), 2u);
}

TEST_F(PaintingSaveTest, TheAlbumSkipsFilesThatAreNoPaintings) {
    MakePainting();
    const std::string good = SaveAndWait();
    ASSERT_FALSE(good.empty());
    // A description that is no JSON, one of the wrong shape, a picture that is no JPEG, and a
    // half-written file of an interrupted save.
    WriteFile(Paintings() / "1.json", "{\"stickerData\":[{\"stickerID\":");
    WriteFile(Paintings() / "2.json", "{\"stickerData\":{},\"brushData\":[]}");
    fs::copy_file(good, Paintings() / "3.json");
    WriteFile(Paintings() / "3.jpg", "\xFF\xD8\xFF not really a picture");
    WriteFile(Paintings() / ".4.json.tmp-1-1", "{");
    manager->ShowAlbums();
    Frames(2);
    EXPECT_TRUE(log_->Contains("Painting skipped: " + (Paintings() / "1.json").string()));
    EXPECT_TRUE(log_->Contains("Painting skipped: " + (Paintings() / "2.json").string() + ": ImageData: stickerData is not a list"));
    std::vector<std::string> listed;
    for (auto* icon : Entries()) listed.push_back(fs::path(icon->pathToJson).filename().string());
    std::sort(listed.begin(), listed.end());
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], "3.json");
    EXPECT_EQ(listed[1], fs::path(good).filename().string());
    // The broken picture leaves its entry without a preview; the good one shows its own.
    ASSERT_TRUE(RunUntilLoaded([&] { return log_->Contains("Painting picture skipped: " + (Paintings() / "3.jpg").string()); }));
    ASSERT_TRUE(RunUntilLoaded([&] { return log_->Contains("Painting picture shown: " + app::AlbumIcon::PicturePath(good)); }));
    for (auto* icon : Entries())
        EXPECT_EQ(icon->previewImage->texture == nullptr, fs::path(icon->pathToJson).filename() == "3.json") << icon->pathToJson;
    // Opening a painting whose file has gone leaves a clear sheet.
    fs::remove(Paintings() / "3.json");
    manager->LoadImage((Paintings() / "3.json").string());
    EXPECT_TRUE(manager->brushStrokes.empty());
    EXPECT_TRUE(log_->Contains("Painting not found: "));
}

TEST_F(PaintingSaveTest, DeletingFromTheAlbumAsksAndRemovesBothFiles) {
    MakePainting();
    const std::string json = SaveAndWait();
    ASSERT_FALSE(json.empty());
    const std::string jpg = app::AlbumIcon::PicturePath(json);
    TapControl("AlbumButton");
    Frames(2);
    ASSERT_EQ(Entries().size(), 1u);
    TapControl("AlbumIcon/DeleteButton");
    Frames(2);
    TapControl("NoButton");
    Frames(2);
    EXPECT_TRUE(fs::exists(json));
    EXPECT_TRUE(fs::exists(jpg));
    EXPECT_TRUE(manager->imageToDelete.empty());
    const size_t strokes = manager->brushStrokes.size();
    const size_t steps = manager->undoData.size();
    const int templateID = manager->currentTemplateID;

    TapControl("AlbumIcon/DeleteButton");
    Frames(2);
    TapControl("YesButton");
    Frames(3);
    EXPECT_FALSE(fs::exists(json));
    EXPECT_FALSE(fs::exists(jpg));
    EXPECT_TRUE(log_->Contains("Painting deleted: " + json));
    EXPECT_TRUE(Entries().empty()) << "the album is rebuilt";
    EXPECT_TRUE(manager->album->isShowing);
    EXPECT_EQ(manager->brushStrokes.size(), strokes) << "deleting an entry leaves the sheet alone";
    EXPECT_EQ(manager->undoData.size(), steps) << "and its history";
    EXPECT_EQ(manager->currentTemplateID, templateID);
}

}  // namespace
