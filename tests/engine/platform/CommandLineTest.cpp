/*
 * Checks how process arguments become a result object: mode-dependent defaults, each flag, the
 * error texts and the usage string. Parse returns a value or an error, so the tests look at ok()
 * before they read fields through the arrow. It is called in two shapes, with a ready list of
 * arguments and with a raw argc/argv pair, and the tests share no state.
 */
#include "engine/platform/CommandLine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Args = std::vector<std::string>;

// The default size depends on the mode: 1280x720 without flags, 1920x1080 with --headless. Because
// --headless may come after --size, a parser that wrote the mode's size on meeting the flag would
// overwrite the 800x600 in the last case.
TEST(CommandLine, DefaultsDependOnTheMode) {
    auto window = CommandLine::Parse(Args{});
    ASSERT_TRUE(window.ok());
    EXPECT_FALSE(window->headless);
    EXPECT_EQ(window->width, 1280);
    EXPECT_EQ(window->height, 720);
    EXPECT_DOUBLE_EQ(window->fixedDt, 1.0 / 60.0);
    EXPECT_FALSE(window->seed);
    EXPECT_TRUE(window->overrides.empty());

    auto headless = CommandLine::Parse(Args{"--headless"});
    ASSERT_TRUE(headless.ok());
    EXPECT_EQ(headless->width, 1920);
    EXPECT_EQ(headless->height, 1080);
    // A size given wins in either order.
    auto sized = CommandLine::Parse(Args{"--size", "800x600", "--headless"});
    ASSERT_TRUE(sized.ok());
    EXPECT_EQ(sized->width, 800);
    EXPECT_EQ(sized->height, 600);
}

TEST(CommandLine, EveryFlagWithSeparateOrInlineValues) {
    // The first entry is the program name, which this form of Parse has to skip; taken as an
    // argument it would fail like 'stray' in the error table. Values come both as the next
    // argument and after '=', and the capital X in 640X480 is accepted as a separator.
    const char* argv[] = {"tumsapp",     "--headless",         "--script",  "tests/e2e/a.tums",
                          "--log=run.log", "--data-dir",       "/tmp/d",    "--config", "my.toml",
                          "--size=640X480", "--fixed-dt",      "0.02",      "--seed",   "18446744073709551615",
                          "--set",       "content.store=s3",   "--set=links.home=https://x/?a=b",
                          "--set",       "content.bucket="};
    auto r = CommandLine::Parse(static_cast<int>(std::size(argv)), argv);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_TRUE(r->headless);
    EXPECT_EQ(r->script, "tests/e2e/a.tums");
    EXPECT_EQ(r->logFile, "run.log");
    EXPECT_EQ(r->dataDir, "/tmp/d");
    EXPECT_EQ(r->configFile, "my.toml");
    EXPECT_EQ(r->width, 640);
    EXPECT_EQ(r->height, 480);
    EXPECT_DOUBLE_EQ(r->fixedDt, 0.02);
    // This is 2^64 - 1, the largest value 64 bits can hold; the error table tries one more and
    // expects a failure.
    EXPECT_EQ(r->seed, 18446744073709551615ull);
    // Assignments stay whole and in the order given, so the second '=' in the link and the empty
    // value of the last one both survive.
    EXPECT_EQ(r->overrides, (Args{"content.store=s3", "links.home=https://x/?a=b", "content.bucket="}));
    EXPECT_FALSE(r->help);
    EXPECT_TRUE(CommandLine::Parse(Args{"--help"})->help);
}

TEST(CommandLine, BadArgumentsGiveAClearError) {
    // Each expected text is searched for inside the error, so the parser may say more around it.
    const std::pair<Args, std::string> cases[] = {
        {{"--frobnicate"}, "unknown flag '--frobnicate'"},
        {{"-h"}, "unexpected argument '-h'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--script"}, "--script: missing value"},
        {{"--script="}, "--script: empty value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--size", "12"}, "--size: bad value '12'"},
        {{"--size", "0x600"}, "--size: bad value '0x600'"},
        {{"--size", "99999x600"}, "--size: bad value '99999x600'"},
        {{"--size", "800x"}, "--size: bad value '800x'"},
        {{"--size", "-800x600"}, "--size: bad value"},
        {{"--fixed-dt", "-1"}, "--fixed-dt: bad value '-1'"},
        {{"--fixed-dt", "0"}, "--fixed-dt: bad value '0'"},
        {{"--fixed-dt", "2"}, "--fixed-dt: bad value '2'"},
        {{"--fixed-dt", "nan"}, "--fixed-dt: bad value"},
        {{"--fixed-dt", "1/60"}, "--fixed-dt: bad value '1/60'"},
        {{"--seed", "-3"}, "--seed: bad value '-3'"},
        {{"--seed", "18446744073709551616"}, "--seed: bad value"},
        {{"--seed", "12abc"}, "--seed: bad value"},
        {{"--set", "nodot=1"}, "--set: key 'nodot'"},
        {{"--set", "content.store"}, "--set: expected section.key=value"},
        {{"--headless", "--set"}, "--set: missing value"},
    };
    // The failure message reads args[0], so every row needs at least one argument.
    for (const auto& [args, expected] : cases) {
        auto r = CommandLine::Parse(args);
        ASSERT_FALSE(r.ok()) << args[0] << (args.size() > 1 ? " " + args[1] : "");
        EXPECT_NE(r.error().find(expected), std::string::npos) << r.error();
    }
}

TEST(CommandLine, UsageNamesEveryFlag) {
    auto usage = CommandLine::Usage();
    // The list is kept by hand: a new flag is covered only once it is added here.
    for (const char* flag : {"--headless", "--script", "--log", "--data-dir", "--config", "--size",
                             "--fixed-dt", "--seed", "--set", "--help"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace engine
