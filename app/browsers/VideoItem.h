#pragma once
// VideoItem: the free-standing tile of a video (ItemTile). Its button is on its own object. A
// tap hands the video (`videoID` = base address + key), its description entries and the tile
// itself (as the entry loader) to DataManager and loads the scene "VideoPlayerOptimized"
// through the scene's transition manager — "VideoPlayer" while the app has no scene of that
// name, so the tap always plays.
// Thread: main thread only.
#include "app/browsers/ItemTile.h"
#include "engine/core/Ref.h"

namespace app {

class TransitionManager;

class VideoItem : public ItemTile {
public:
    static constexpr const char* kPlayerScene = "VideoPlayerOptimized";
    static constexpr const char* kFallbackPlayerScene = "VideoPlayer";

    engine::Ref<TransitionManager> transitionManager;

    void OpenVideo();
    static engine::GameObject* Template(engine::Transform* parent);

    void Start() override;

protected:
    void OnTap() override { OpenVideo(); }
    bool ButtonOnOwnObject() const override { return true; }
};

}  // namespace app
