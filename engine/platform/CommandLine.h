#pragma once
// CommandLine: the tumsapp program's flags, parsed into CommandLineOptions. Each flag takes its
// value as the next argument or after '=' ("--size 800x600", "--size=800x600").
//
//   --headless            no window: offscreen rendering, null audio, fixed clock
//   --script FILE         play an automation script (see the script runner)
//   --log FILE            also write the log to FILE
//   --data-dir DIR        the private data directory
//   --config FILE         the settings file (default: Config::DefaultFile())
//   --size WxH            screen size; default 1280x720 in a window, 1920x1080 headless
//                         (each side 1..16384)
//   --fixed-dt S          seconds per frame of the headless clock, 0 < S <= 1; default 1/60
//   --seed N              seed of the random numbers (unsigned 64-bit); default: from the clock
//   --set section.key=V   a settings override; repeatable, later ones win
//   --help                print Usage() and exit
// Parse returns a clear error for an unknown flag, a missing or bad value, or a stray argument.
// Thread: any (pure).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

struct CommandLineOptions {
    static constexpr int kWindowWidth = 1280, kWindowHeight = 720;
    static constexpr int kHeadlessWidth = 1920, kHeadlessHeight = 1080;

    bool headless = false;
    std::string script;   // empty: none
    std::string logFile;  // empty: standard error only
    std::string dataDir;  // empty: DataDirectory::Default()
    std::string configFile;  // empty: Config::DefaultFile()
    int width = kWindowWidth;
    int height = kWindowHeight;
    bool sizeGiven = false;
    double fixedDt = 1.0 / 60.0;
    std::optional<std::uint64_t> seed;
    std::vector<std::string> overrides;  // "section.key=value", in order
    bool help = false;
};

class CommandLine {
public:
    static Result<CommandLineOptions> Parse(int argc, const char* const* argv);
    // Arguments without the program name.
    static Result<CommandLineOptions> Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace engine
