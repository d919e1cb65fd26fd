/*
 * Holds one process-wide choice of folder behind a mutex and hands it out as a path. Set stores an
 * absolute, normalised path; Get takes that choice, or works out the default from the environment,
 * and tries to make the folder before returning. The failure flag is cleared by a success, by Set
 * and by Reset, so a later failure is logged afresh.
 */
#include "engine/storage/DataDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::optional<std::filesystem::path> chosen;
    bool reportedFailure = false;
};

State& GetState() {
    static State state;
    return state;
}

// Tries HOME, then the user's passwd entry, then the temporary directory. An empty HOME counts as
// unset.
std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return std::filesystem::temp_directory_path();
}

bool MakeDirectory(const std::filesystem::path& dir, std::string& reason) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    // Missing parents get the usual permissions; only the last folder is made by mkdir with 0700.
    // The error is ignored here because mkdir then fails too and its errno becomes the reason.
    std::filesystem::create_directories(dir.parent_path(), ec);
    // EEXIST covers another thread or process making the folder since the check above.
    if (::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) {
        if (std::filesystem::is_directory(dir, ec)) return true;
        reason = "exists and is not a directory";
        return false;
    }
    reason = std::strerror(errno);
    return false;
}

}  // namespace

void DataDirectory::Set(const std::filesystem::path& path) {
    std::lock_guard lock(GetState().mutex);
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    GetState().chosen = (ec ? path : absolute).lexically_normal();
    GetState().reportedFailure = false;
}

std::filesystem::path DataDirectory::Default() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is to be ignored.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "tumsapp";
    return HomeDirectory() / ".local" / "share" / "tumsapp";
}

std::filesystem::path DataDirectory::Get() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    std::filesystem::path dir = s.chosen ? *s.chosen : Default();
    // Checked on every call (one stat) so that a directory removed by an erase is made again.
    std::string reason;
    if (MakeDirectory(dir, reason)) {
        s.reportedFailure = false;
    } else if (!s.reportedFailure) {
        s.reportedFailure = true;
        Debug::LogError("DataDirectory: cannot create " + dir.string() + ": " + reason);
    }
    return dir;
}

void DataDirectory::Reset() {
    std::lock_guard lock(GetState().mutex);
    GetState().chosen.reset();
    GetState().reportedFailure = false;
}

}  // namespace engine
