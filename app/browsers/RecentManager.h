#pragma once
// RecentManager: the videos opened last from the video browsers, kept in the preference
// "Recent_" + `typeOfRecent` as object paths each followed by ";", and shown as icons
// (RecentIcon) under `recentParent` in stored order.
//
// AddRecentItem(path) (the video cells call it when a video opens; it needs no manager in the
// scene) keeps at most kCapacity paths:
//   - a path not stored yet is appended while fewer than kCapacity are stored; once full, it
//     takes the first slot (the slot of the newest) and the other three stay — so opening
//     A, B, C, D, E, F in turn leaves F, B, C, D;
//   - a path already stored moves to the first slot, the others keeping their order behind it
//     (a child who watches a video again finds it first).
// The K key of a hardware keyboard empties the stored recents (a developer's reset).
// Thread: main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace app {

class AWSItem;

class RecentManager : public engine::Behaviour {
public:
    static constexpr int kCapacity = 4;

    std::string typeOfRecent = "Videos";
    engine::Prefab iconTemplate;
    engine::Ref<engine::Transform> recentParent;
    std::string fullDataString;

    static RecentManager* instance();

    // Records a video opened now (logs "AddRecentObject: " + path); `item` may be null.
    static void AddRecentItem(const AWSItem* item, std::string_view typeOfRecent = "Videos");
    static void AddRecentItem(std::string_view path, std::string_view typeOfRecent = "Videos");
    // The stored text with `path` recorded (the rules above).
    static std::string WithRecent(std::string_view stored, std::string_view path);
    // The stored paths, trimmed, in order.
    static std::vector<std::string> Paths(std::string_view stored);

    void LoadAllRecentItems();
    bool DoesItemExist(std::string_view path) const;
    void SpawnObject(const std::string& path);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace app
