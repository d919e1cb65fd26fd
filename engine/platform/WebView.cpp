#include "engine/platform/WebView.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Config.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/DataDirectory.h"

extern char** environ;

namespace engine {

struct WebView::Child {
    pid_t pid = 0;
    std::atomic<bool> running{true};
    std::mutex mutex;
    std::vector<std::string> outside;
};

namespace {

std::atomic<bool> gStandIn{false};
constexpr std::size_t kMaxLineBytes = 8192;

// Reads the program's lines until it closes its output, then reaps it.
void Watch(std::shared_ptr<WebView::Child> child, int fd) {
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            constexpr std::string_view kOutside = "outside ";
            if (line.size() <= kMaxLineBytes && line.starts_with(kOutside)) {
                std::lock_guard lock(child->mutex);
                child->outside.push_back(line.substr(kOutside.size()));
            }
        }
        if (pending.size() > kMaxLineBytes) pending.clear();  // an endless line is dropped
    }
    ::close(fd);
    int status = 0;
    while (waitpid(child->pid, &status, 0) < 0 && errno == EINTR) {
    }
    child->running = false;
}

}  // namespace

WebView& WebView::Shared() {
    static WebView view;
    return view;
}

WebView::~WebView() { Close(); }

void WebView::SetStandIn(bool standIn) { gStandIn = standIn; }
bool WebView::isStandIn() { return gStandIn; }

std::string WebView::ProgramPath() {
    std::string configured = Config::Global().GetString("webview.program");
    if (!configured.empty()) return configured;
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "tumswebview";
    return (self.parent_path() / "tumswebview").string();
}

std::string WebView::HostOf(std::string_view address) {
    const auto colon = address.find("://");
    if (colon == std::string_view::npos) return {};
    std::string scheme(address.substr(0, colon));
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return {};
    std::string_view rest = address.substr(colon + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    if (rest.starts_with('[')) {
        rest = rest.substr(0, rest.find(']') + 1);
    } else {
        rest = rest.substr(0, rest.find(':'));
    }
    std::string host(rest);
    for (auto& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

Result<void> WebView::Open(std::string_view url, std::string_view title, std::string_view backLabel,
                           std::string_view allowedHost) {
    lastUrl = std::string(url);
    lastTitle = std::string(title);
    lastBackLabel = std::string(backLabel);
    ++openCount;
    Debug::Log("WebView: \"" + lastTitle + "\" (back: \"" + lastBackLabel + "\")");
    if (auto check = UrlOpener::Check(url); !check) {
        Debug::LogWarning("WebView refused (" + check.error() + "): " + lastUrl.substr(0, 200));
        return check;
    }
    const std::string host = HostOf(url);
    if (host.empty()) {
        Debug::LogWarning("WebView refused (not a web address): " + lastUrl.substr(0, 200));
        return Error{"not a web address"};
    }
    std::string allowed(allowedHost);
    for (auto& c : allowed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!allowed.empty() && host != allowed) {
        Debug::LogWarning("WebView refused (host " + host + " is not " + allowed + "): " + lastUrl.substr(0, 200));
        return Error{"host not allowed"};
    }
    if (gStandIn) {
        Debug::Log("WebView stand-in: " + lastUrl);
        std::ofstream out(DataDirectory::Get() / "webview-opened.txt", std::ios::app);
        out << lastUrl << '\n';
        return Ok();
    }
    if (auto launched = Launch(lastUrl, lastTitle, lastBackLabel, allowed.empty() ? host : allowed); !launched) {
        Debug::LogWarning("WebView: " + launched.error() + "; opening the system browser instead");
        return UrlOpener::Open(lastUrl);
    }
    return Ok();
}

Result<void> WebView::Launch(const std::string& url, const std::string& title, const std::string& backLabel,
                             const std::string& host) {
    Close();
    std::string program = ProgramPath();
    if (::access(program.c_str(), X_OK) != 0) return Error{"no web-view program at " + program};
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return Error{std::string("pipe: ") + std::strerror(errno)};
    std::vector<std::string> args = {program, "--url", url, "--allow-host", host, "--title", title, "--back", backLabel};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    auto child = std::make_shared<Child>();
    const int rc = posix_spawn(&child->pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        return Error{std::string("cannot start the web view: ") + std::strerror(rc)};
    }
    Debug::Log("WebView started: " + url);
    child_ = child;
    std::thread(Watch, child, pipeFds[0]).detach();
    return Ok();
}

std::vector<std::string> WebView::TakeOutsideLinks() {
    std::vector<std::string> links;
    if (!child_) return links;
    std::lock_guard lock(child_->mutex);
    links.swap(child_->outside);
    return links;
}

bool WebView::isRunning() const { return child_ && child_->running; }

void WebView::Close() {
    if (child_ && child_->running) ::kill(child_->pid, SIGTERM);
    child_.reset();
}

void WebView::Clear() {
    lastUrl.clear();
    lastTitle.clear();
    lastBackLabel.clear();
    openCount = 0;
}

}  // namespace engine
