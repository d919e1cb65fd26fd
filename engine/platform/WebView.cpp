/*
 * Keeps the details of the latest page request, counts the requests, and passes the address to
 * UrlOpener, whose result goes back to the caller.
 */
#include "engine/platform/WebView.h"

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

WebView& WebView::Shared() {
    static WebView view;
    return view;
}

Result<void> WebView::Open(std::string_view url, std::string_view title, std::string_view backLabel) {
    lastUrl = std::string(url);
    lastTitle = std::string(title);
    lastBackLabel = std::string(backLabel);
    // Raised before UrlOpener checks the address, so refused requests count too.
    ++openCount;
    Debug::Log("WebView: \"" + lastTitle + "\" (back: \"" + lastBackLabel + "\")");
    return UrlOpener::Open(url);
}

void WebView::Clear() {
    lastUrl.clear();
    lastTitle.clear();
    lastBackLabel.clear();
    openCount = 0;
}

}  // namespace engine
