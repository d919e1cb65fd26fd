#pragma once
// TVPlayer: the home screen's television. It plays curated playlists of videos one after
// another and resumes where it stopped: the playlist, the position in it and the paused time live
// in DataManager for the run of the app.
//
// - The first time (no current playlist) it picks playlist 0 .. totalAvaiblePlaylists - 1 at
//   random; after the last video of a playlist the next number follows, 0 after 2, so the
//   playlists 0, 1 and 2 are cycled whatever the store holds.
// - Playlist file ("Playlists/playlist_<n>.txt"): comma-separated sections; the last section
//   holding "playlist:" lists video paths separated by "*", each starting "Videos/" (the player
//   puts the content language's folder after it). At most kMaxPlaylistBytes are read.
// - Brand keys: one per playlist video, from its description's "brand:" entry, "not_assigned"
//   when it has none or cannot be fetched; used for the "tv" usage reports.
// - A touch shows the back button and the control bar for 3 seconds; the play button shows the
//   pause icon while the TV plays.
// - Leaving the scene keeps the playing video's time, so the TV goes on there next time.
// - A playlist video that does not play (missing, broken) is logged and skipped; after as many
//   failures in a row as the playlist has videos the TV stops quietly, until its view is shown
//   again (OnViewShown) or the home screen builds it anew.
// Thread: main thread only. Ownership: knows the scene's objects by Ref.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Sprite;
class Transform;
class VideoPlayer;
namespace ui {
class Image;
class RawImage;
}  // namespace ui
}  // namespace engine

namespace app {

class AWSHandler;
class Localizer;
class TransitionManager;
class UIControl;

class TVPlayer : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 3.0f;
    static constexpr float kStartDelaySeconds = 1.0f;
    static constexpr float kFetchTimeoutSeconds = 6.0f;
    static constexpr std::size_t kMaxPlaylistBytes = 64 * 1024;
    static constexpr int kLastCycledPlaylist = 2;
    static constexpr const char* kPlaylistRoutine = "StartTV";
    static constexpr const char* kSkipInvoke = "SkipFailedVideo";
    static constexpr const char* kNotAssignedBrand = "not_assigned";
    static constexpr int kPictureWidth = 640;
    static constexpr int kPictureHeight = 360;

    // --- Settings and scene objects ---
    std::string playlistPath = "Playlists/playlist_0.txt";
    bool autoStart = false;
    engine::Ref<UIControl> backButton;
    engine::Ref<UIControl> videoControlBar;
    engine::Ref<engine::ui::Image> playButtonImage;
    std::shared_ptr<engine::Sprite> playIcon;
    std::shared_ptr<engine::Sprite> pauseIcon;
    // The picture of the television; shown once the first video has its first frame.
    engine::Ref<engine::ui::RawImage> screenImage;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<AWSHandler> awsHandler;
    engine::Ref<Localizer> localizer;
    engine::Ref<TransitionManager> transitionManager;

    // --- State ---
    std::vector<std::string> playlistData;      // the playlist file's sections
    std::vector<std::string> playlist;          // full addresses of its videos
    std::vector<std::string> descriptionDatas;  // one brand key per video
    float showTimer = 0.0f;

    // Bound to the scene's controls.
    void PauseOrPlay();
    void NextVideo();
    void PreviousVideo();
    void OnExitLargeView();
    // Starts the playlist routine (a running one is replaced).
    void StartTV();

    // The brand key of the video at `index` of the current playlist; empty when not known yet.
    std::string BrandOf(int index) const;

    // The video addresses of a playlist file (sections into `sections` when given).
    static std::vector<std::string> ParsePlaylist(std::string_view text, std::string_view languageFolder,
                                                  const std::string& base, std::vector<std::string>* sections = nullptr);
    static std::string PlaylistPathOf(int number);

    // The television's inside, built into `parent` (the screen's rect): the picture, the player,
    // a back button (top left; its click runs OnExitLargeView, then `onBack`) and the control
    // bar (previous, play/pause, next) along the bottom. Both slide in from the edges, clipped
    // to the screen. The TV starts by itself.
    static TVPlayer* Template(engine::Transform* parent, std::function<void()> onBack = {});

    // The television plays only while its view is shown: the home screen's activity view
    // covers it (hub events OnActivityBarOpened / OnActivityBarClosed). A video due while it is
    // covered waits and starts when the TV view comes back.
    void OnViewCovered();
    void OnViewShown();
    bool isCovered() const { return covered_; }
    // Stopped after a whole playlist of failures.
    bool isStopped() const { return stopped_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine PlaylistRoutine();
    engine::Routine FetchBrandKeys(std::vector<std::string> addresses);
    void PlayVideo();
    void OnVideoFailed();
    void RestartAt(int index);
    void EndUsage();
    std::string Base() const;
    std::string LanguageFolderName() const;

    bool tracking_ = false;
    bool covered_ = false;
    bool playWhenShown_ = false;
    bool stopped_ = false;
    int failedInRow_ = 0;  // playlist videos that failed one after the other
    std::string playingAddress_;
    int playingIndex_ = 0;
    double lastTime_ = -1;  // the time of the video playing, kept for when the scene goes
    int preparedListener_ = 0;
    int endListener_ = 0;
    int errorListener_ = 0;
};

}  // namespace app
