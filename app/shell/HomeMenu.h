#pragma once
// HomeMenu: the home screen's activity menu. When it starts it finds the menu button, starts
// usage tracking, shows the activity menu where the child left it (DataManager::
// scrollRectPosition, logged "Scroll position restored: (x, y)") and has the catalog loader
// count the TV playlists ("Playlists"). Showing the menu marks the home screen as opened on it
// (DataManager::mainMenuOpen), so a scene that sends the child back to Home brings the menu.
// GoToDownloads opens the downloads page with deletion locked.
// Thread: main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace app {

class MenuButton;

class HomeMenu : public engine::Behaviour {
public:
    static constexpr const char* kPlaylistFolder = "Playlists";

    engine::Ref<engine::ui::RectTransform> activityView;  // the menu inside the activity panel
    engine::Ref<engine::ui::RectTransform> content;       // its scrolling content (optional)
    engine::Ref<MenuButton> menuButton;

    void ShowActivityView();
    void GoToDownloads();

    void Start() override;
};

}  // namespace app
