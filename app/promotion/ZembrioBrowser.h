#pragma once
// ZembrioBrowser: opens the maker's pages in the in-app web view, titled "Zembrio", with the back
// control labelled by the string store's "BackLabel". Navigation stays on the promotion host
// (the setting promotion.host); a link the page leads elsewhere is not followed in the view but
// handed to OnOutsideLink, which opens it in the system browser once a grown-up has passed the
// parental gate, asked afresh for every such link even when it was passed on this page (the
// gate lives on a run-long object).
// Thread: main thread only.
#include <string>

namespace app {

class ZembrioBrowser {
public:
    static constexpr const char* kTitle = "Zembrio";

    static void OpenURL(const std::string& url);
    // The host web-view pages may show: promotion.host's host name.
    static std::string AllowedHost();
    // A link the web view refused: asks the parental gate, then the system browser.
    static void OnOutsideLink(const std::string& url);
};

}  // namespace app
