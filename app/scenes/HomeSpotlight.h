#pragma once
// The home menu's spotlight: the store's promoted slots (SpotlightItem 0..kSlots-1) in a group of
// two rows at the start of the menu.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace app::kit {

inline constexpr int kSpotlightSlots = 4;

engine::GameObject* SpotlightGroup(engine::Transform* content);

}  // namespace app::kit
