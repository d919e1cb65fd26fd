/*
 * Checks an address and hands it to the desktop's opener in a separate process. Open calls Check,
 * then logs and stores the address, and then picks one way out: the recorder if set, nothing more
 * when headless, otherwise Spawn. Recorder, headless flag and history live in one static State
 * shared by all calls.
 */
#include "engine/platform/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

struct State {
    UrlOpener::Recorder recorder;
    bool headless = false;
    std::vector<std::string> history;
};

State& GetState() {
    static State state;
    return state;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for negative values, which bytes above 0x7F are where
    // char is signed.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Success means that the process was started; its exit status is collected later and dropped.
Result<void> Spawn(const std::string& address) {
    // A copy the argument vector may point into; xdg-open only reads it.
    std::string program = "xdg-open";
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets an empty standard input, so it cannot read from this program's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, hence strerror(rc) and not errno.
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return Error{std::string("cannot start xdg-open: ") + std::strerror(rc)};
    // xdg-open may linger while the browser starts; reap it without holding up the frame.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so EINTR tries again; a child not waited for would
        // remain as a zombie.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return Ok();
}

}  // namespace

Result<void> UrlOpener::Check(std::string_view address) {
    if (address.empty()) return Error{"empty address"};
    if (address.size() > kMaxAddressBytes) return Error{"address too long"};
    for (char ch : address) {
        // Without the cast, UTF-8 bytes from 0x80 up could be negative and be refused as control
        // characters.
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return Error{"control character in address"};
    }
    auto colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return Error{"no scheme"};
    std::string scheme = Lower(address.substr(0, colon));
    std::string_view rest = address.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (!rest.starts_with("//")) return Error{"expected " + scheme + "://host"};
        // For "//host/a" the search from index 2 finds 6, giving "host". With no separator, npos -
        // 2 is still huge and substr takes the rest.
        auto host = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        if (host.empty() || host.find(' ') != std::string_view::npos) return Error{"no host"};
        return Ok();
    }
    if (scheme == "mailto") return rest.empty() ? Result<void>(Error{"no recipient"}) : Ok();
    if (scheme == "file") return rest.starts_with("/") ? Ok() : Result<void>(Error{"expected file:/path"});
    return Error{"scheme '" + scheme.substr(0, 32) + "' is not opened"};
}

Result<void> UrlOpener::Open(std::string_view address) {
    if (auto check = Check(address); !check) {
        // A refused address is shown cut short: it came from outside and may be long.
        Debug::LogWarning("OpenURL refused (" + check.error() + "): " + std::string(address.substr(0, 200)));
        return check;
    }
    std::string url(address);
    auto& s = GetState();
    Debug::Log("OpenURL: " + url);
    // Stored before the start is attempted, so an address whose Spawn fails is in the history too.
    s.history.push_back(url);
    if (s.recorder) {
        s.recorder(url);
        return Ok();
    }
    if (s.headless) return Ok();
    auto spawned = Spawn(url);
    if (!spawned) Debug::LogError("OpenURL: " + spawned.error());
    return spawned;
}

void UrlOpener::SetRecorder(Recorder recorder) { GetState().recorder = std::move(recorder); }
void UrlOpener::SetHeadless(bool headless) { GetState().headless = headless; }
const std::vector<std::string>& UrlOpener::History() { return GetState().history; }
void UrlOpener::ClearHistory() { GetState().history.clear(); }

}  // namespace engine
