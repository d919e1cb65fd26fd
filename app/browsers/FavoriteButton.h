#pragma once
// FavoriteButton: the heart of a player scene, for the item that is playing
// (DataManager::currentAWSItem — its live entry loader, or the record kept when the browser's
// scene went). It shows filled while that item is a favourite; a tap adds it (with a little
// shake) or takes every stored favourite of its path away.
//
// A player adds it with one line, into whichever panel holds its controls:
//     FavoriteButton::Template(panel, x, y, diameter);
// A player that goes on to other items than the chosen one (next, previous) passes what it plays
// now as `itemSource`:
//     FavoriteButton::Template(panel, x, y, diameter, [..] { return /* the playing item */; });
// The heart follows the item: whenever the item's path changes it shows that item's state.
// Without an item it shows empty and a tap does nothing (logged).
// Thread: main thread only. Ownership: knows its parts by Ref; the sprites are shared.
#include <functional>
#include <memory>
#include <optional>
#include <string>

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
    // The item the heart stands for; empty: DataManager::currentAWSItem.
    std::function<std::optional<AWSData>()> itemSource;

    void AddFavorite();
    void RemoveFromFavorite();
    void SetFilled();
    void SetEmpty();
    // Shows the stored state of the chosen item again.
    void Refresh();

    // Where a player that walks a list is now: the place in its list and the media key there
    // (index -1 or an empty key: nowhere yet).
    struct ListPlace {
        int index = -1;
        std::string key;
        std::string awsBase;
    };
    // An `itemSource` for such a player: the chosen item while the player is at the place it was
    // chosen at, then the list's item where it is (a downloaded copy by its store key, as the
    // downloads page names it), its picture and description keys beside it.
    static std::function<std::optional<AWSData>()> ListItem(AWS_ITEM_TYPE kind, std::function<ListPlace()> place);

    // The button's object tree ("FavoriteButton") at (x, y) in `parent`, `diameter` across.
    static engine::GameObject* Template(engine::Transform* parent, float x, float y, float diameter = kSize,
                                        std::function<std::optional<AWSData>()> itemSource = {});

    void Start() override;
    void Update() override;

private:
    std::optional<AWSData> Chosen() const;
    bool listening_ = false;
    std::string shownPath_;
};

}  // namespace app
