// Texture2D's contract with the renderer: Apply bumps the version it compares, and destroying the
// texture frees the GPU copy through the slot's release function.
#include <gtest/gtest.h>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"

using namespace engine;

TEST(Texture2D, EditsReachTheRendererOnlyAfterApply) {
    auto texture = Texture2D::Create(4, 2, "Canvas");
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_TRUE(texture->NeedsUpload());
    // Once the uploaded version equals the texture's own, NeedsUpload turns false; this stands in
    // for a renderer.
    texture->gpu.uploadedVersion = texture->version();  // what the renderer does after uploading
    EXPECT_FALSE(texture->NeedsUpload());

    texture->SetPixel(3, 1, {1, 2, 3, 4});
    EXPECT_EQ(texture->GetPixel(3, 1), (Rgba8{1, 2, 3, 4}));
    // SetPixel changes the pixels but not the version, so many edits can share one upload,
    // triggered by Apply.
    EXPECT_FALSE(texture->NeedsUpload());
    const auto before = texture->version();
    texture->Apply();
    EXPECT_EQ(texture->version(), before + 1);
    EXPECT_TRUE(texture->NeedsUpload());
}

TEST(Texture2D, DestructorReleasesTheGpuCopyOnce) {
    // These locals are declared outside the inner scope because the release function captures them
    // by reference and runs when that scope ends.
    int releases = 0;
    void* released = nullptr;
    int handle = 0;
    {
        auto texture = Texture2D::Create(2, 2);
        auto alsoHeld = texture;
        texture->gpu.handle = &handle;
        texture->gpu.release = [&](void* h) {
            ++releases;
            released = h;
        };
        // Drops one of two owners; `alsoHeld` keeps the texture alive until the closing brace,
        // where the release must happen exactly once.
        texture.reset();
        EXPECT_EQ(releases, 0);  // still shared
    }
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(released, &handle);
}

TEST(Texture2D, LoadImageReplacesPixelsAndEncodesBack) {
    Image picture(3, 5, {10, 20, 30, 255});
    picture.SetPixel(2, 4, {200, 0, 0, 100});
    auto texture = Texture2D::Create(1, 1);
    const auto before = texture->version();
    ASSERT_TRUE(texture->LoadImage(EncodePng(picture).value()).ok());
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 5);
    EXPECT_GT(texture->version(), before);
    // The alpha of 100 has to survive the trip with its colour, which JPEG could not offer; that
    // is why the JPEG check below looks at the width alone.
    EXPECT_EQ(texture->GetPixel(2, 4), (Rgba8{200, 0, 0, 100}));

    auto png = texture->EncodeToPNG();
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(DecodePng(*png).value().rgba, picture.rgba);
    auto jpg = texture->EncodeToJPG();
    ASSERT_TRUE(jpg.ok());
    EXPECT_EQ(DecodeJpeg(*jpg).value().width, 3);

    const std::vector<uint8_t> junk = {1, 2, 3};
    EXPECT_FALSE(texture->LoadImage(junk).ok());
    EXPECT_EQ(texture->width(), 3);  // unchanged on failure
    // A 2x2 image needs 16 bytes; with 15 its size and its data disagree.
    Image wrong(2, 2);
    wrong.rgba.pop_back();
    EXPECT_FALSE(texture->SetPixels(wrong).ok());
}

TEST(Sprite, WholeTextureByDefaultAndRectClippedToIt) {
    auto texture = Texture2D::Create(200, 100);
    auto whole = Sprite::Create(texture);
    ASSERT_TRUE(whole);
    EXPECT_FLOAT_EQ(whole->rect.width, 200);
    EXPECT_FLOAT_EQ(whole->rect.height, 100);
    EXPECT_FLOAT_EQ(whole->pivot.x, 0.5f);
    // 200 pixels make 2 world units, so the default is 100 pixels per unit.
    EXPECT_FLOAT_EQ(whole->WorldWidth(), 2.0f);

    // From (150, 50) a 200x100 texture has 50x50 pixels left, so the asked 100x100 is cut to that.
    // The world height follows the clipped rect: 50 pixels at 50 per unit is 1.
    auto part = Sprite::Create(texture, {150, 50, 100, 100}, {0.5f, 0.0f}, 50);
    EXPECT_FLOAT_EQ(part->rect.width, 50);
    EXPECT_FLOAT_EQ(part->rect.height, 50);
    EXPECT_FLOAT_EQ(part->WorldHeight(), 1.0f);
    EXPECT_EQ(part->texture, texture);
    EXPECT_EQ(Sprite::Create(nullptr), nullptr);
}
