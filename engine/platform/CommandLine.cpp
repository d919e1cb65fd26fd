/*
 * Turns the program's arguments into CommandLineOptions, or into an Error at the first argument it
 * can't accept. The argc/argv form copies the arguments and calls the vector form, which splits
 * off an inline value, handles the two switches and then fetches one value for each other flag.
 * Size, time step and seed are parsed and range-checked here, and settings overrides are checked
 * by Config but stored as text. The headless default size is applied last, once all flags are
 * known.
 */
#include "engine/platform/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/platform/Config.h"

namespace engine {
namespace {

constexpr int kMaxSide = 16384;

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over after the number is a failure, and so is a number that doesn't fit T, since
    // from_chars reports it through ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

Error Bad(std::string_view flag, std::string_view value, std::string_view why) {
    // Only the first 80 characters of the value are quoted, which keeps a huge argument from
    // flooding the message.
    return Error{std::string(flag) + ": bad value '" + std::string(value.substr(0, 80)) + "': " + std::string(why)};
}

Result<void> ParseSize(std::string_view value, CommandLineOptions& options) {
    // The first x splits the value: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
    // "720x2" as the height, which is not a number.
    auto x = value.find_first_of("xX");
    if (x == std::string_view::npos) return Bad("--size", value, "expected WIDTHxHEIGHT, e.g. 1280x720");
    auto w = ParseNumber<int>(value.substr(0, x));
    auto h = ParseNumber<int>(value.substr(x + 1));
    if (!w || !h) return Bad("--size", value, "expected WIDTHxHEIGHT, e.g. 1280x720");
    if (*w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide)
        return Bad("--size", value, "each side must be 1.." + std::to_string(kMaxSide));
    // The options are touched only after both sides have passed, so a refused size leaves them as
    // they were.
    options.width = *w;
    options.height = *h;
    options.sizeGiven = true;
    return Ok();
}

Result<void> ParseFixedDt(std::string_view value, CommandLineOptions& options) {
    auto dt = ParseNumber<double>(value);
    // from_chars accepts "nan" and "inf". NaN compares false with everything and would slip
    // through the range check below, so it has to be caught here.
    if (!dt || !std::isfinite(*dt)) return Bad("--fixed-dt", value, "expected seconds, e.g. 0.0166667");
    if (*dt <= 0.0 || *dt > 1.0) return Bad("--fixed-dt", value, "must be more than 0 and at most 1");
    options.fixedDt = *dt;
    return Ok();
}

}  // namespace

Result<CommandLineOptions> CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

Result<CommandLineOptions> CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLineOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string flag(arg);
        std::optional<std::string> inlineValue;
        if (arg.starts_with("--")) {
            // The first '=' splits, so --set=a.b=c becomes the flag --set with the value "a.b=c".
            if (auto eq = arg.find('='); eq != std::string_view::npos) {
                flag = std::string(arg.substr(0, eq));
                inlineValue = std::string(arg.substr(eq + 1));
            }
        } else {
            return Error{"unexpected argument '" + std::string(arg.substr(0, 80)) + "' (see --help)"};
        }

        if (flag == "--headless" || flag == "--help") {
            if (inlineValue) return Error{flag + " takes no value"};
            // Parsing goes on after --help, so a bad argument later on the line still returns an
            // error instead of the help request.
            if (flag == "--help") options.help = true;
            else options.headless = true;
            continue;
        }

        // Every other flag takes exactly one value.
        static const char* const kValued[] = {"--script", "--log", "--data-dir", "--config",
                                              "--size", "--fixed-dt", "--seed", "--set"};
        // A new flag with a value needs an entry in kValued and a branch below; with the entry
        // alone its value would land in the final else and be stored as the config file.
        bool known = false;
        for (auto* name : kValued) known = known || flag == name;
        if (!known) return Error{"unknown flag '" + flag.substr(0, 80) + "' (see --help)"};
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            if (i + 1 >= args.size()) return Error{flag + ": missing value"};
            // Moves i past the value so the loop doesn't read it as a flag. The next argument is
            // taken as it stands, even if it begins with dashes.
            value = args[++i];
        }

        if (flag == "--size") {
            if (auto r = ParseSize(value, options); !r) return Error{r.error()};
        } else if (flag == "--fixed-dt") {
            if (auto r = ParseFixedDt(value, options); !r) return Error{r.error()};
        } else if (flag == "--seed") {
            auto seed = ParseNumber<std::uint64_t>(value);
            // The parse is unsigned, so a negative seed is refused, not wrapped around.
            if (!seed) return Bad(flag, value, "expected a whole number 0..18446744073709551615");
            options.seed = *seed;
        } else if (flag == "--set") {
            auto parsed = Config::ParseAssignment(value);
            if (!parsed) return Error{"--set: " + parsed.error()};
            // The original text is kept, not the parsed form. Repeated --set flags add up in
            // order, whereas a repeat of another valued flag replaces the earlier value.
            options.overrides.push_back(value);
        } else {
            // Catches an inline form such as --log= as well as an empty argument from the shell.
            if (value.empty()) return Error{flag + ": empty value"};
            if (flag == "--script") options.script = value;
            else if (flag == "--log") options.logFile = value;
            else if (flag == "--data-dir") options.dataDir = value;
            else options.configFile = value;
        }
    }
    // Waiting until the loop is done makes the order of --headless and --size irrelevant; an
    // explicit size wins either way.
    if (options.headless && !options.sizeGiven) {
        options.width = CommandLineOptions::kHeadlessWidth;
        options.height = CommandLineOptions::kHeadlessHeight;
    }
    return options;
}

std::string CommandLine::Usage() {
    // The flags and defaults are written out by hand here, so a change to the parser or to a
    // default needs the same change in this text.
    return "usage: tumsapp [options]\n"
           "  --headless            run without a window (offscreen, null audio, fixed clock)\n"
           "  --script FILE         play an automation script\n"
           "  --log FILE            also write the log to FILE\n"
           "  --data-dir DIR        the private data directory\n"
           "  --config FILE         the settings file (tumsapp.toml)\n"
           "  --size WxH            screen size (1280x720 in a window, 1920x1080 headless)\n"
           "  --fixed-dt S          seconds per headless frame (default 1/60)\n"
           "  --seed N              seed for the random numbers\n"
           "  --set section.key=V   override a setting (repeatable)\n"
           "  --help                show this text\n";
}

}  // namespace engine
