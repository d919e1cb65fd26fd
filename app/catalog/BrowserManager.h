#pragma once
// BrowserManager: the in-memory registry of browser positions, so that returning from a player
// scrolls a browser back to the cell that was opened. One persistent component for the run; it
// is never saved.
//
// The first one that starts becomes `instance()` and survives scene changes; a later one destroys
// its own scene object when it starts. Lookups compare ids exactly; where an id occurs more than
// once, reads take the last entry and writes update every entry with that id. An id that is not
// registered reads as index 0 / position (0, 0), and writing it changes nothing.
// Thread: main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "app/catalog/BrowserInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class BrowserManager : public engine::Behaviour {
public:
    static BrowserManager* instance() { return instance_.get(); }

    void Start() override;
    void OnDestroy() override;

    // Adds an entry unless one with that id exists.
    void AddBrowserInfo(std::string_view browserID);
    bool ContainsBrowser(std::string_view id) const;
    void SetBrowserIndex(std::string_view id, int index);
    int GetBrowserIndex(std::string_view id) const;
    void SaveBrowserPosition(std::string_view id, float x, float y);
    engine::Vector2 GetBrowserPosition(std::string_view id) const;

    // The registry in the order entries were added.
    std::vector<BrowserInfo> browserInfos;

private:
    const BrowserInfo* FindLast(std::string_view id) const;

    static inline engine::Ref<BrowserManager> instance_;
};

}  // namespace app
