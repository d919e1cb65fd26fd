#pragma once
// VideoInfoBox: the video player's credits panel, a sliding panel (UIControl) with one text.
// SetCredits(text) puts the credits into `creditsText`; showing and hiding is the panel's own
// Show/Hide, driven by VideoControls at the end of each video.
// Thread: main thread only. Ownership: knows its text by Ref.
#include <string>

#include "app/shell/UIControl.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace app {

class VideoInfoBox : public UIControl {
public:
    engine::Ref<engine::ui::Text> creditsText;

    void SetCredits(const std::string& credits);
    // The credits last given (what the text shows).
    const std::string& credits() const { return credits_; }

private:
    std::string credits_;
};

}  // namespace app
