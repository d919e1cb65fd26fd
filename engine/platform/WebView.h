#pragma once
// WebView: the in-app web page. It runs in a program of its own, the web-view program
// ("tumswebview" beside the app's executable; the setting webview.program names another), which
// the app starts as a child process with an argument vector (never a shell):
//   tumswebview --url ADDRESS --allow-host HOST --title TITLE --back LABEL
// so the app's loop goes on as it was and a crash of the page never takes the app down. The
// program shows the page in a window of its own with a title bar and a back control that closes
// it, follows links only on HOST, and writes every other link it refused to its standard output
// as one line "outside <address>"; the app reads those lines (TakeOutsideLinks), the caller
// decides what to do with them.
//  - Only http: and https: addresses whose host is the allowed host (when one is given) are
//    opened; anything else is refused with a log line and returned as an error.
//  - Stand-in (headless runs, tests, SetStandIn(true)): nothing is started; the address is
//    logged ("WebView stand-in: <address>") and appended to "<data>/webview-opened.txt".
//  - Without the program (not built, cannot start) the address opens in the system browser
//    (UrlOpener), which is logged.
//  - One page at a time: opening another ends the running program first.
// What was asked is recorded (lastUrl, lastTitle, lastBackLabel, openCount), refused or not.
// Thread: Open, TakeOutsideLinks and Close on the main thread; a reader thread per program
// collects its lines and reaps it.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class WebView {
public:
    static WebView& Shared();
    ~WebView();

    Result<void> Open(std::string_view url, std::string_view title, std::string_view backLabel,
                      std::string_view allowedHost = {});
    // The links the page refused since the last call, oldest first.
    std::vector<std::string> TakeOutsideLinks();
    // Ends the running program, if any.
    void Close();
    bool isRunning() const;
    // Forgets what was recorded (tests).
    void Clear();

    static void SetStandIn(bool standIn);
    static bool isStandIn();
    // The web-view program: webview.program when set, else "tumswebview" beside the executable.
    static std::string ProgramPath();
    // The host of an http(s) address, lower-cased, without port or user part; empty when none.
    static std::string HostOf(std::string_view address);

    std::string lastUrl;
    std::string lastTitle;
    std::string lastBackLabel;
    int openCount = 0;

    struct Child;

private:
    Result<void> Launch(const std::string& url, const std::string& title, const std::string& backLabel,
                        const std::string& host);
    std::shared_ptr<Child> child_;
};

}  // namespace engine
