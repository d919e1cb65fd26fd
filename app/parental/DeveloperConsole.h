#pragma once
// DeveloperConsole: the makers' in-app log — an overlay along the top of the screen with the
// last kLines log lines, over every scene. It is reached only through the parental gate's
// developer-console code (the setting developer.console_code), which shows it when hidden and
// hides it when shown, and on desktops by the key F12. Made on first use (or by Install at
// start-up, so that the key works) and kept for the run. Along its bottom it has a button for
// each of the makers' scenes (kScenes; the object is named after the scene it opens).
// Lines may be logged on any thread; they are collected under a lock and shown on the main
// thread in the next frame. Long lines are cut at kMaxLineChars.
// Thread: main thread (Toggle, Show, Hide); the log listener on any thread.
#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace app {

class DeveloperConsole : public engine::Behaviour {
public:
    static constexpr std::size_t kLines = 14;
    static constexpr std::size_t kMaxLineChars = 160;
    static constexpr const char* kObjectName = "DeveloperConsole";
    static constexpr std::array<const char*, 3> kScenes = {"CastGallery", "CastPlayground", "BookVideoPlayer"};

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::ui::Text> linesText;

    static DeveloperConsole* instance();
    // Shows the console when hidden and hides it when shown (making it first if need be).
    static void Toggle();
    // Makes the hidden console now, so that its key works from the start.
    static void Install();

    bool isShowing() const;
    void Show();
    void Hide();
    // The lines the overlay shows, oldest first.
    std::string ShownLines() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Lines {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool changed = false;
    };
    static DeveloperConsole* Make();

    std::shared_ptr<Lines> lines_ = std::make_shared<Lines>();
    int listener_ = 0;
};

}  // namespace app
