#pragma once
// VideoControls: the video player scene's controls — a sliding panel (UIControl) with play/pause,
// next, previous, a short rewind, the position text, the time line with its scrubber, the
// download bar of the background copy and the lock; a second panel with the back button; and
// the credits panel shown when a video ends.
//
// Playing: the chosen video (DataManager::videoID) is found in the catalog loader's current
// list, and LoadVideo() plays record `currentIndex`: the local copy when the video cache has one
// ("PlayingFromCache"), otherwise the address itself while the cache copies it in the background
// ("StreamingVideo"). When a video ends its credits show for 6 s (1 s without credits) and the
// next one of the list starts; next and previous wrap around the list.
//
// - The panel slides in on a touch and away `hideTimer` seconds later, with the back button.
//   Locked (LockVideoControls), a touch brings only the back-button panel, which holds the unlock
//   control while the lock is on.
// - Usage: playing starts the shared stopwatch; pausing, moving to another video, the app going
//   to the background, a scene change and the scene ending each report the seconds once
//   (kind "video", the video's address).
// - A video that cannot be played (damaged, not a video, a missing address) is logged by the
//   engine's player; the controls and the back button go on working. A stored copy (cached or
//   downloaded) that cannot be played is removed, and the video streams (and is cached anew).
// - A stream request of the video cache (OnStreamVideo, no room for a copy) is followed only for
//   the video now chosen; a late one for a video the child already left is ignored.
// - The chosen item's kind comes from its catalog entry loader while that still exists; the
//   browsers' loaders go with their scene, so otherwise from the "type:" entry of the
//   description, else from the address's extension.
// Thread: main thread only. Ownership: knows the scene's objects by Ref.
#include <cstdint>
#include <memory>
#include <string>

#include "app/catalog/AWSItemType.h"
#include "app/parental/IVideoControls.h"
#include "app/shell/UIControl.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Sprite;
class VideoPlayer;
namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace app {

class AWSHandler;
class VideoInfoBox;

class VideoControls : public UIControl, public IVideoControls {
public:
    static constexpr const char* kNotAssigned = "NOT ASSIGNED";
    static constexpr const char* kCreditsRoutine = "ShowCreditsAndGoNext";
    static constexpr const char* kDescriptionRoutine = "GetDescription";
    static constexpr float kCreditsSeconds = 6.0f;
    static constexpr float kNoCreditsSeconds = 1.0f;
    static constexpr double kRewindSeconds = 0.15;
    static constexpr float kDescriptionTimeoutSeconds = 6.0f;
    static constexpr std::size_t kMinCreditsLength = 4;

    // --- Settings and scene objects ---
    float hideTimer = 5.0f;
    engine::Ref<engine::ui::Image> playButton;
    std::shared_ptr<engine::Sprite> playSprite;
    std::shared_ptr<engine::Sprite> pauseSprite;
    engine::Ref<UIControl> backButton;
    engine::Ref<engine::ui::Text> timeText;
    engine::Ref<engine::ui::Image> timelineImage;
    engine::Ref<engine::ui::Slider> timeScrubber;
    engine::Ref<engine::ui::Image> downloadProgress;
    engine::Ref<VideoInfoBox> infoBox;
    // Shown in the back-button panel while the controls are locked (may be null).
    engine::Ref<engine::GameObject> unlockControl;
    engine::Ref<AWSHandler> awsHandler;
    engine::Ref<engine::VideoPlayer> videoPlayer;

    // --- State ---
    float timer = 0.0f;
    bool isLocked = false;
    bool scrubberGrabbed = false;
    int currentIndex = -1;

    // Bound to the scene's controls.
    void ToggleVideo();
    void NextVideo();
    void PreviousVideo();
    void Rewind();
    void JumpToFrame(std::int64_t frameValue);
    void OnStartingTimeScrub();
    void OnTimeScrubberDropped();
    void LockVideoControls();
    void UnlockVideoControls();

    void LoadVideo();
    void StartVideo(const std::string& path);
    void StreamVideo(const std::string& path);
    void PlayVideo();
    void PauseVideo() override;
    void SetupInfoBox();
    engine::Routine GetDescription(std::string descPath);
    engine::Routine ShowCreditsAndGoNext();
    void UpdateTimeScrubber();

    // "MM:SS" of a position: two-digit minutes of the hour part and two-digit seconds.
    static std::string FormatTime(double seconds);
    // The kind of the chosen item (see above).
    static AWS_ITEM_TYPE CurrentItemType();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void SetUpPlayer();
    void FindCurrentIndex();
    void MoveBy(int step);
    void ShowPlaySprite(bool playing);
    void EndUsage();
    void StreamInsteadOfBrokenCopy();
    void ShowControlsOnTouch();
    void OnLoadScene(const std::string& sceneName);
    void OnStreamVideo(const std::string& videoPath);
    void OnVideoDownloaded(const std::string& videoPath);
    void OnVideoCached(const std::string& videoPath);

    bool subscribed_ = false;
    bool tracking_ = false;          // the stopwatch runs for the video shown
    bool inCredits_ = false;         // NextVideo called by the credits routine itself
    std::string streamAddress_;      // the address of the chosen video, as requested
    std::string playingCopy_;        // the stored copy it plays from; empty when streaming
    int preparedListener_ = 0;
    int endListener_ = 0;
    int errorListener_ = 0;
};

}  // namespace app
