#pragma once
// FavoriteEditButton: the heart on an item cell. The cell tells it which item it shows
// ("CheckIfExist" with the item's file key, by message); the heart is filled while that item is
// a favourite. A tap adds the cell's entry loader (the AWSItem on an object above the button) to
// the favourites, with a little shake, or removes it.
//
// - Favourites live in the preference store (DataManager), so they survive a restart.
// - Removing takes away every stored favourite of that path, also one stored with other
//   fields (another content address), so the heart never stays filled after a tap that
//   emptied it.
// - Without an entry loader above it a tap does nothing (logged).
// Thread: main thread only. Ownership: knows its parts by Ref; the sprites are shared.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace app {

class AWSItem;

class FavoriteEditButton : public engine::Behaviour {
public:
    static constexpr float kSize = 96.0f;  // the touch target, in 1080-px reference units

    // --- Settings ---
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> image;
    std::shared_ptr<engine::Sprite> filledIcon;
    std::shared_ptr<engine::Sprite> emptyIcon;

    // --- State ---
    std::string objectPath;

    void CheckIfExist(const std::string& path);
    void AddFavorite();
    void RemoveFromFavorite();
    void SetFilled();
    void SetEmpty();

    // The button's object tree ("FavoriteButton"), placed at (x, y) in its parent.
    static engine::GameObject* Template(engine::Transform* parent, float x = 0.0f, float y = 0.0f);

    void Awake() override;

private:
    AWSItem* Cell() const;
    void Listen();

    bool listening_ = false;
};

}  // namespace app
