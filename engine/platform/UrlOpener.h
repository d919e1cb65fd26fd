#pragma once
// UrlOpener: opens an address in the system browser — `xdg-open ADDRESS` started with
// posix_spawnp and an argument vector, never through a shell, and reaped off the main thread.
// Only http:, https:, mailto: and file: addresses are opened (http/https need a host); anything
// else (javascript:, data:, a bare word, control characters, over 8 KiB) is refused with a log
// line. Every address opened is logged as "OpenURL: <address>" and kept in History().
//
// Tests and headless runs never launch a browser: with a recorder set the address goes to it;
// with SetHeadless(true) it is only logged and kept.
// Thread: main thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class UrlOpener {
public:
    using Recorder = std::function<void(const std::string& address)>;

    static Result<void> Open(std::string_view address);
    // Whether Open would accept the address (scheme and shape only).
    static Result<void> Check(std::string_view address);

    // An empty recorder restores spawning (or headless recording).
    static void SetRecorder(Recorder recorder);
    static void SetHeadless(bool headless);
    static const std::vector<std::string>& History();
    static void ClearHistory();

    static constexpr std::size_t kMaxAddressBytes = 8192;
};

}  // namespace engine
