/*
 * Validates an environment name and holds it in one process-wide state shared by the static
 * methods. Initialize runs its checks before writing, so a refused name leaves an earlier
 * successful start in place.
 */
#include "app/tracking/AppServices.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace app {

namespace {

struct State {
    bool initialized = false;
    std::string environment;
};

// A function-local static is built on first use, so callers do not depend on the initialization
// order of other globals.
State& Services() {
    static State state;
    return state;
}

// Explicit ASCII ranges keep the result independent of the locale and refuse accented letters.
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

engine::Result<void> AppServices::Initialize(std::string_view environment) {
    if (environment.empty()) return engine::Error{"no environment name"};
    if (environment.size() > kMaxEnvironmentLength)
        return engine::Error{"environment name longer than " + std::to_string(kMaxEnvironmentLength) + " characters"};
    if (!std::all_of(environment.begin(), environment.end(), IsNameCharacter))
        return engine::Error{"environment name with characters other than letters, digits, '-' and '_'"};
    Services().initialized = true;
    Services().environment = std::string(environment);
    engine::Debug::Log("AppServices: started in environment " + Services().environment + " (nothing is sent)");
    return engine::Ok();
}

bool AppServices::IsInitialized() { return Services().initialized; }

// The reference points into the shared state, so its text changes with a later Initialize or
// Reset; copy it to keep a value.
const std::string& AppServices::environment() { return Services().environment; }

void AppServices::Reset() { Services() = State{}; }

}  // namespace app
