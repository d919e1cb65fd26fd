#pragma once
// FavoriteButton: the heart of a player scene, for the item that is playing
// (DataManager::currentAWSItem — its live entry loader, or the record kept when the browser's
// scene went). It shows filled while that item is a favourite; a tap adds it (with a little
// shake) or takes every stored favourite of its path away.
//
// A player adds it with one line, into whichever panel holds its controls:
//     FavoriteButton::Template(panel, x, y, diameter);
// The button reads the chosen item when it starts (a new item chosen in the same scene: call
// Refresh()). Without a chosen item it shows empty and a tap does nothing (logged).
// Thread: main thread only. Ownership: knows its parts by Ref; the sprites are shared.
#include <memory>
#include <optional>

#include "app/catalog/AWSData.h"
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

class FavoriteButton : public engine::Behaviour {
public:
    static constexpr float kSize = 120.0f;

    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> image;
    std::shared_ptr<engine::Sprite> filledIcon;
    std::shared_ptr<engine::Sprite> emptyIcon;

    void AddFavorite();
    void RemoveFromFavorite();
    void SetFilled();
    void SetEmpty();
    // Shows the stored state of the chosen item again.
    void Refresh();

    // The button's object tree ("FavoriteButton") at (x, y) in `parent`, `diameter` across.
    static engine::GameObject* Template(engine::Transform* parent, float x, float y, float diameter = kSize);

    void Start() override;

private:
    static std::optional<AWSData> Chosen();
    bool listening_ = false;
};

}  // namespace app
