#pragma once
// AppServices: the app-services platform the analytics start with. The platform itself is not
// part of this app, so this is a stand-in: Initialize checks and keeps the environment name,
// logs it, and sends nothing anywhere. Nothing else is ever handed to it.
// An environment name is 1 to 64 characters of letters, digits, '-' and '_' ("production");
// anything else is refused with a reason.
// Thread: main thread only.
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace app {

class AppServices {
public:
    static engine::Result<void> Initialize(std::string_view environment);
    static bool IsInitialized();
    // The environment of the last successful Initialize ("" before).
    static const std::string& environment();
    // Forgets the start (tests).
    static void Reset();

    static constexpr std::size_t kMaxEnvironmentLength = 64;
};

}  // namespace app
