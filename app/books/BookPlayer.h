#pragma once
// BookPlayer: the "BookVideoPlayer" scene's player for a book delivered as one video. The video
// and a description beside it lie at BooksDebug/<language>/<bookPath>.mp4 and _desc.txt; the
// description's "timestamps:" entry gives the time each page begins, one page button each (a
// press jumps there and plays, also while paused). A progress bar follows the video, the play
// button toggles play and pause, and the control panel with the page buttons slides in and out.
// - Timestamps: "timestamps:1-0-05/2-1-30/" — stamps split at "/", each "<n>-<minutes>-<seconds>"
//   (blanks allowed around the numbers; the first part is not read); a page begins at
//   minutes × 60 + seconds. Empty stamps are skipped; a stamp that is not three numbers is
//   logged ("BAD TIMESTAMP: ") and skipped. The last entry with "timestamps:" counts.
// - A description that cannot be fetched is logged ("WWW ERROR: ") and nothing is set up; a
//   description without timestamps sets up the video without page buttons.
// Thread: main thread only. Ownership: knows the scene's objects by Ref.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

namespace engine {
class Sprite;
class VideoPlayer;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace app {

class BookPlayer : public engine::Behaviour {
public:
    static constexpr float kPanelSeconds = 0.25f;

    // --- Settings ---
    std::string bookPath;
    engine::Vector2 panelHidePosition;
    engine::Ref<engine::ui::RectTransform> controlPanel;
    engine::Ref<engine::ui::RectTransform> tabArrow;
    engine::Ref<engine::ui::RectTransform> pageLayoutParent;
    engine::Ref<engine::ui::Image> progressImage;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Prefab pageIconTemplate;  // a button; BookPlayerPageButton is added to it
    engine::Ref<engine::ui::Image> playButton;
    std::shared_ptr<engine::Sprite> playSprite, pauseSprite;

    // --- State ---
    std::string activeBookPath;
    engine::Vector2 panelOriginalPosition;
    std::vector<double> pages;
    bool panelIsShowing = false;
    double maxTime = 0;

    void TogglePlay();
    void PlayBook();
    void PauseBook();
    void GoToPage(double time);
    void ToggleControlPanel();
    void SetupPages(const std::string& text);
    // The page start times of a "timestamps:" entry's value (without the key).
    static std::vector<double> ParseTimestamps(const std::string& stamps);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Download(std::string descAddress);
    void ShowPanel();
    void HidePanel();
    std::string LanguageFolder() const;

    int preparedListener_ = 0;
    engine::Ref<engine::VideoPlayer> listenedTo_;
};

}  // namespace app
