#pragma once
// WebView: the in-app web page of the phone builds. On desktop it is a stand-in: the address
// opens in the system browser through UrlOpener, and the title and back-button label the
// caller asked for are recorded (lastTitle, lastBackLabel, lastUrl) for tests and scripts.
// What was given is recorded even when UrlOpener refuses the address.
// Thread: main thread. One shared instance: WebView::Shared().
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

class WebView {
public:
    static WebView& Shared();

    Result<void> Open(std::string_view url, std::string_view title, std::string_view backLabel);
    // Forgets what was recorded (tests).
    void Clear();

    std::string lastUrl;
    std::string lastTitle;
    std::string lastBackLabel;
    int openCount = 0;
};

}  // namespace engine
