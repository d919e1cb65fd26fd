#pragma once
// SceneHistory: the rules of the scene history the back button walks
// (DataManager::lastlevelList, absent until the second logo scene creates it).
//
// - Visit(name), when a scene's transition manager starts: a scene not yet in the history is
//   appended; a scene already in it becomes the last entry again and every scene after it is
//   dropped. Going forward to Home therefore forgets the pages visited since Home, so back
//   from the next page leads to Home and not to them.
// - The scenes behind the child lock: the settings scene and every scene after it in the
//   history (what the settings opened). They are reached only through the lock; back walks
//   among them and out of them, never into them from a scene outside them.
// - StepBack(current): the scene to go back to from `current` (and the history is shortened),
//   or nullopt when the history holds nothing before it.
// Thread: main thread only.
#include <optional>
#include <string>
#include <string_view>

namespace app {

class SceneHistory {
public:
    static constexpr const char* kLockedScene = "Settings";

    static void Visit(const std::string& scene);
    static std::optional<std::string> StepBack(const std::string& current);
    // Whether `scene` is in the history at or after the settings scene.
    static bool IsBehindLock(std::string_view scene);
};

}  // namespace app
