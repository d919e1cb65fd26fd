#pragma once
// ItemTile: what the free-standing item tiles (VideoItem, MusicItem, BookItem) share — a catalog
// entry loader (AWSItem) with a thumbnail, a title and a tap, which loads itself only while it
// is on screen. The favourites grid is built from them.
//
// - When it starts it finds its raw image, title text and button, takes the tap, and shrinks
//   to nothing; every frame it grows back (scale += (1 - scale) x min(2 x frame time, 1)) and
//   its picture fades in the same way.
// - Loading: while not loaded, once the picture's horizontal screen position lies between 0
//   and screen width + 128 (both exclusive), the description is fetched (unless its entries are
//   known) and the thumbnail is read from its stored copy when there is one (a full path, or the
//   key under the private data directory), else fetched (and stored).
// - Releasing: while loaded, once the position is below -512 or above screen width + 256, every
//   routine stops, the texture is let go and the tile loads again when it comes back.
// - The title shows once the description is read.
// Thread: main thread only.
#include "app/catalog/AWSItem.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace app {

class ItemTile : public AWSItem {
public:
    static constexpr float kLoadMarginRight = 128;
    static constexpr float kReleaseLeft = -512;
    static constexpr float kReleaseMarginRight = 256;

    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> titleDisplay;
    bool isLoaded = false;

    void OnDescriptionDone() override;

    void Start() override;
    void Update() override;

    // Builds a tile under `parent`: a card with the picture window and the title, the button on
    // the tile's own object (`buttonOnRoot`) or on the card; `attach` adds the tile component.
    static engine::GameObject* BuildTile(engine::Transform* parent, const char* name, bool square,
                                         bool buttonOnRoot, ItemTile* (*attach)(engine::GameObject*));

protected:
    // The tap, and where its button is.
    virtual void OnTap() = 0;
    virtual bool ButtonOnOwnObject() const { return false; }
    // Loads a scene through the scene's transition manager, or the hub when it has none.
    static void LoadScene(const std::string& sceneName);

private:
    void LoadWhenInView(float x, float screenWidth);
    void ReleaseWhenFar(float x, float screenWidth);
};

}  // namespace app
