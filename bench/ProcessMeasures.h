#pragma once
// What the download benchmarks measure outside the engine: resident memory from
// /proc/self/status, the wall clock, an fsync of a finished file, and the curl command line
// fetching the same address (run with an argument vector, never a shell).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace tumsbench {

// A "Vm…" line of /proc/self/status in KiB, or -1.
inline long StatusKiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
    }
    return -1;
}

// Makes VmHWM start again from the current resident size.
inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

inline double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The seconds an fsync of `path` takes (0 when it cannot be opened).
inline double SyncSeconds(const std::filesystem::path& path) {
    const double start = Seconds();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    ::fsync(fd);
    ::close(fd);
    return Seconds() - start;
}

// Runs `curl -s -o out url`; returns the seconds it took, or -1.
inline double RunCurl(const std::string& url, const std::filesystem::path& out) {
    std::vector<std::string> args = {"curl", "-s", "-o", out.string(), url};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const double start = Seconds();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double took = Seconds() - start;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took : -1;
}

}  // namespace tumsbench
