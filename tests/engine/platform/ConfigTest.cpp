/*
 * Exercises settings that come in layers: built-in defaults, defaults set by the application, a
 * TOML file, and overrides, read back through typed getters. A test writes TOML text with the
 * fixture, hands the path to LoadFile and then checks both the values and the log. An override
 * beats the file whichever is applied first, and the file beats both kinds of default. A
 * LogCapture has to exist before the calls whose lines are checked.
 */
#include "engine/platform/Config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/storage/LogCapture.h"
#include "tests/engine/storage/TestDir.h"

namespace engine {
namespace {

class ConfigTest : public ::testing::Test {
protected:
    // Every call writes to the same name, so a new text replaces the one before. The stream is a
    // temporary that is closed at the end of its statement, which means the text is on disk before
    // the path is returned. Binary mode keeps line ends and odd bytes as they are.
    std::filesystem::path Write(const std::string& text) {
        auto file = dir / "tumsapp.toml";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    test::TestDir dir;
    // GoogleTest builds a new fixture object for each test, so settings made in one test are not
    // seen by the next.
    Config config;
};

TEST_F(ConfigTest, EmbeddedDefaultsAndAppDefaults) {
    EXPECT_EQ(config.GetString("content.store"), "local");
    EXPECT_EQ(config.GetString("content.s3_region"), "us-east-1");
    EXPECT_EQ(config.GetString("content.identity_region"), "us-east-1");
    EXPECT_FALSE(config.GetBool("network.offline"));
    EXPECT_FALSE(config.IsSet("content.bucket"));
    EXPECT_FALSE(config.IsSet("database.url"));
    EXPECT_FALSE(config.IsSet("content.base_url"));
    // Only the shape is checked, four characters that are all digits; the value itself is not
    // pinned.
    auto code = config.GetString("developer.console_code");
    EXPECT_EQ(code.size(), 4u);
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);
    // Each known key must have a section part, the same form that ParseAssignment insists on.
    for (const auto& key : Config::KnownKeys()) EXPECT_NE(key.find('.'), std::string::npos) << key;

    // IsSet turns true through a default alone; no file or override is needed.
    config.SetDefault("content.base_url", "file:///build/demo-store/");
    EXPECT_TRUE(config.IsSet("content.base_url"));
    EXPECT_EQ(config.GetString("content.base_url"), "file:///build/demo-store/");
}

TEST_F(ConfigTest, FileOverridesDefaultsAndSetOverridesTheFile) {
    // The weakest layer in this test: local_dir in the file replaces it.
    config.SetDefault("content.local_dir", "/demo");
    ASSERT_TRUE(config.ApplyOverride("content.bucket=from-flag").ok());  // before the file: still wins
    auto file = Write(R"(
[content]
store = "s3"
bucket = "from-file"
s3_region = "eu-north-1"
local_dir = "/mine"

[network]
offline = true
ping_address = "192.0.2.1"

[links]
home = "https://maker.example/"
)");
    ASSERT_TRUE(config.LoadFile(file).ok());
    ASSERT_TRUE(config.ApplyOverride("network.offline=false").ok());
    // Only the first '=' separates key and value; the later ones belong to the address.
    ASSERT_TRUE(config.ApplyOverride("links.home=https://x.example/?a=b&c=d").ok());
    ASSERT_TRUE(config.ApplyOverride("content.s3_region=").ok());

    EXPECT_EQ(config.GetString("content.store"), "s3");
    EXPECT_EQ(config.GetString("content.bucket"), "from-flag");
    EXPECT_EQ(config.GetString("content.local_dir"), "/mine");
    EXPECT_FALSE(config.GetBool("network.offline"));
    EXPECT_EQ(config.GetString("network.ping_address"), "192.0.2.1");
    EXPECT_EQ(config.GetString("links.home"), "https://x.example/?a=b&c=d");
    // An empty override unconfigures a key that has a default.
    EXPECT_FALSE(config.IsSet("content.s3_region"));
    EXPECT_EQ(config.GetString("content.s3_region"), "");
}

TEST_F(ConfigTest, UnknownKeysAreKeptTypedAndWarnedOnce) {
    test::LogCapture log;
    auto file = Write("[video]\ncache_mb = 512\nratio = 0.75\nname = \"x\"\n[video.deep]\nflag = true\n");
    ASSERT_TRUE(config.LoadFile(file).ok());
    ASSERT_TRUE(config.LoadFile(file).ok());
    // The third time this key is supplied, after two loads, yet the log may hold a single warning.
    // The value is given as text, replaces the file's 512 and still reads as a number.
    config.Set("video.cache_mb", "256");
    EXPECT_EQ(config.GetInt("video.cache_mb"), 256);
    EXPECT_DOUBLE_EQ(config.GetFloat("video.ratio"), 0.75);
    EXPECT_TRUE(config.GetBool("video.deep.flag"));
    EXPECT_EQ(log.Count("unknown key 'video.cache_mb'"), 1);
    EXPECT_TRUE(log.Contains("tumsapp.toml:2: unknown key 'video.cache_mb'"));
    EXPECT_EQ(log.Count("unknown key 'video.deep.flag'"), 1);

    // A value that does not parse warns once and falls back to the built-in default.
    config.Set("network.offline", "maybe");
    EXPECT_FALSE(config.GetBool("network.offline"));
    EXPECT_FALSE(config.GetBool("network.offline"));
    EXPECT_EQ(log.Count("'network.offline' is not true or false"), 1);
    // An undefined key reads as an empty string and not as a failure; the second read shows that
    // its warning is not repeated.
    EXPECT_EQ(config.GetString("never.defined"), "");
    EXPECT_EQ(config.GetString("never.defined"), "");
    EXPECT_EQ(log.Count("no setting 'never.defined'"), 1);
}

TEST_F(ConfigTest, MalformedFileIsReportedWithItsLineAndIgnored) {
    struct Case {
        std::string text;
        std::string expected;  // in the error line
    };
    const Case cases[] = {
        {"[content]\nstore = \"s3\"\n\nbucket = = \"x\"\n", "tumsapp.toml:4: "},
        {"[content\nstore = \"s3\"\n", "tumsapp.toml:1: "},
        {"[content]\nstore = \"s3\nbucket = \"b\"\n", "tumsapp.toml:2: "},
        {"[content]\nstore = \"s3\"\nstore = \"local\"\n", "tumsapp.toml:3: "},
        {std::string("[content]\nstore = \"s3\"\nbucket = \"\xff\xfe\"\n"), "tumsapp.toml:3: "},
    };
    for (const auto& c : cases) {
        Config fresh;
        // Set before the load, to show that a failed load drops the file's values but leaves
        // overrides alone.
        fresh.Set("content.bucket", "flag");
        test::LogCapture log;
        auto file = Write(c.text);
        auto result = fresh.LoadFile(file);
        EXPECT_FALSE(result.ok()) << c.text;
        // Joining the directory with the expected text gives the full path followed by the line
        // number, such as tumsapp.toml:4: at the end.
        EXPECT_TRUE(log.Contains("Config: " + (dir / c.expected).string())) << c.text;
        EXPECT_EQ(fresh.GetString("content.store"), "local") << c.text;
        EXPECT_EQ(fresh.GetString("content.bucket"), "flag") << c.text;
    }

    // A good file, then a broken one: nothing of the good one is left over.
    ASSERT_TRUE(config.LoadFile(Write("[content]\nstore = \"s3\"\n")).ok());
    test::LogCapture log;
    EXPECT_FALSE(config.LoadFile(Write("[content]\nstore = \n")).ok());
    EXPECT_EQ(config.GetString("content.store"), "local");

    // A missing file is an error by default; with required=false the same path counts as success.
    EXPECT_FALSE(config.LoadFile(dir / "missing.toml").ok());
    EXPECT_TRUE(log.Contains("Config: " + (dir / "missing.toml").string()));
    EXPECT_TRUE(config.LoadFile(dir / "missing.toml", /*required=*/false).ok());
    // The text is one long comment, valid TOML, and two bytes over the limit because of the
    // leading "# ". Only the size can be the reason to refuse it.
    EXPECT_FALSE(config.LoadFile(Write("# " + std::string(Config::kMaxFileBytes, 'x'))).ok());
}

TEST_F(ConfigTest, SecretsNeverReachTheLog) {
    // Opened before the first load so that it sees the lines of every step below, including the
    // parse errors.
    test::LogCapture log;
    auto file = Write(R"(
[content]
access_key = "AKIDEXAMPLEKEY"
secret_key = "wJalrXUtnFEMIsecret"
bucket = "b"
[database]
auth = "db-token-123"
)");
    ASSERT_TRUE(config.LoadFile(file).ok());
    config.Set("content.secret_key", "overridden-secret");
    EXPECT_EQ(config.GetString("content.secret_key"), "overridden-secret");
    config.LogSummary();
    // An ordinary key appears with its value; the secret ones are still listed, with a placeholder
    // instead of the value.
    EXPECT_TRUE(log.Contains("Config: content.bucket = b"));
    EXPECT_TRUE(log.Contains("Config: content.secret_key = (hidden)"));
    EXPECT_TRUE(log.Contains("Config: database.auth = (hidden)"));

    // A secret line that does not parse: its text is not quoted back.
    Config other;
    EXPECT_FALSE(other.LoadFile(Write("[content]\nsecret_key = wJalrXUtnFEMI!bare\n")).ok());
    EXPECT_FALSE(other.LoadFile(Write("[database]\nauth = \"db-token-123\n")).ok());
    // A value that does not parse as a number is shown masked.
    config.Set("database.auth", "db-token-123");
    (void)config.GetInt("database.auth");
    // The shorter key fragment begins both the value in the good file and the unquoted one in the
    // broken file, so one search covers both. The last word is the tail of that unquoted value and
    // catches a partial quote.
    for (const auto* secret : {"AKIDEXAMPLEKEY", "wJalrXUtnFEMI", "overridden-secret", "db-token-123", "bare"})
        EXPECT_FALSE(log.AnyContains(secret)) << secret;
}

TEST(ConfigAssignment, ParsesSectionKeyValue) {
    // The split is at the first '=', so the one in the query string stays in the value.
    auto ok = Config::ParseAssignment("content.base_url=http://127.0.0.1:8080/store/?x=1");
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok->first, "content.base_url");
    EXPECT_EQ(ok->second, "http://127.0.0.1:8080/store/?x=1");
    EXPECT_TRUE(Config::ParseAssignment("a.b=").ok());
    EXPECT_TRUE(Config::ParseAssignment("a.b-c_d.e=1").ok());
    // Together these require a '=', a dot in the key, no empty part before, between or after dots,
    // and no space. "a.b" fails only for want of '=', since "a.b=" with an empty value is accepted
    // above.
    for (const char* bad : {"nokey", "a=1", ".x=1", "a.=1", "a..b=1", "=v", "a b.c=1", "a.b"})
        EXPECT_FALSE(Config::ParseAssignment(bad).ok()) << bad;
}

}  // namespace
}  // namespace engine
