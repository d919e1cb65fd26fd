#pragma once
// BookControls: the book reader's sliding control panel along the bottom edge — the page
// slider, one page icon per page, the reading buttons and the help panel.
// - When it starts it takes its own vertical anchored position as the hidden one; unless the
//   viewer reads by itself it shows itself and hides again 6 s later.
// - Every frame a press that hits no interface element (each hit is logged "HIT: ") toggles
//   the panel; the panel glides toward its shown or hidden height by clamp(showSpeed × frame
//   time, 0, 1) of the distance left.
// - Dropping the slider turns to the page value × page count, rounded to the nearest whole
//   page with halves going to the even neighbour, at most the last page ("DroppedAtPage: ").
// Thread: main thread.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
class Slider;
}  // namespace engine::ui

namespace app {

class BookViewer;

class BookControls : public engine::Behaviour {
public:
    static constexpr const char* kHideInvoke = "Hide";
    static constexpr float kHideDelay = 6.0f;

    engine::Ref<engine::ui::Slider> pageScrubber;
    bool isScrubbing = false;
    float showSpeed = 5;
    float anchoredShowPosition = 0;
    float hidePosition = 0;
    bool isShowing = false;
    engine::Ref<engine::GameObject> helpInfo;
    engine::Prefab pageIconTemplate;
    engine::Ref<engine::GameObject> pageLayoutGroup;
    std::vector<engine::Ref<engine::GameObject>> pagesIcons;
    engine::Ref<BookViewer> viewer;

    void Show();
    void Hide();
    void ToggleShow();
    void StartHiding();
    void StartedScrubbing();
    void EndedScrubbing();
    void UpdateScrubber(float percent);
    void SetBookPages(int nrOfPages);
    void ShowHelp();
    void HideHelp();
    // The page a slider value drops on, for a book of `pages` pages.
    static int PageAt(float value, int pages);

    void Start() override;
    void Update() override;

private:
    engine::ui::RectTransform* rect() const;
};

}  // namespace app
