/*
 * Keeps the credits even without a text object, so credits() still answers.
 */
#include "app/video/VideoInfoBox.h"

#include "engine/ui/Text.h"

namespace app {

void VideoInfoBox::SetCredits(const std::string& credits) {
    credits_ = credits;
    if (creditsText) creditsText->SetText(credits);
}

}  // namespace app
