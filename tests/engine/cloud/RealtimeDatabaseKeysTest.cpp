/*
 * Checks the rules that turn free names into database keys. A table drives encoding, decoding and
 * the encoded-key check over the same names, and the refusals follow. References built from a
 * local database show the same rules at path level, where one bad step makes the whole reference
 * false. The last test covers the forms a key takes inside a web address and how a path is split
 * back into keys.
 */
#include "engine/cloud/RealtimeDatabaseKeys.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/cloud/LocalRealtimeDatabase.h"

namespace engine {
namespace {

struct KeyCase {
    std::string name;
    std::string key;
};

TEST(RealtimeDatabaseKeys, EncodesWhatTheHostedDatabaseForbidsAndNothingElse) {
    const std::vector<KeyCase> cases = {
        {"tumsarna", "tumsarna"},
        {"2024-3-7", "2024-3-7"},
        {"../x", "%2E%2E%2Fx"},
        {"a/b", "a%2Fb"},
        {".", "%2E"},
        {"..", "%2E%2E"},
        {"$", "%24"},
        {"#", "%23"},
        {"[", "%5B"},
        {"]", "%5D"},
        {"50%", "50%25"},
        {"%2F", "%252F"},
        {"song.mp3", "song%2Emp3"},
        {"tab\there\n", "tab%09here%0A"},
        {std::string("nul\0in", 6), "nul%00in"},
        {"del\x7f", "del%7F"},
        {"Räven Ölund", "Räven Ölund"},         // letters and spaces stay readable
        {"bad\xff\xc3", "bad%FF%C3"},           // not UTF-8: escaped byte by byte
        {"\xed\xa0\x80", "%ED%A0%80"},          // an encoded surrogate is not well-formed
        {"\xc0\xaf", "%C0%AF"},                 // nor an overlong '/'
    };
    // Two names that encoded alike would leave this set smaller than the table. "a/b" and "%2F"
    // stay apart because '%' is itself escaped: a%2Fb against %252F.
    std::set<std::string> keys;
    for (const auto& c : cases) {
        SCOPED_TRACE(RealtimeDatabaseKeys::Printable(c.name));
        auto key = RealtimeDatabaseKeys::EncodeKey(c.name);
        ASSERT_TRUE(key.ok()) << key.error();
        EXPECT_EQ(*key, c.key);
        EXPECT_EQ(RealtimeDatabaseKeys::DecodeKey(*key), c.name);
        EXPECT_TRUE(RealtimeDatabaseKeys::IsEncodedKey(*key));
        // The explicit length 7 keeps the NUL in the search set; a plain literal would end before
        // it.
        EXPECT_EQ(key->find_first_of(std::string("./$#[]\0", 7)), std::string::npos);
        keys.insert(*key);
    }
    EXPECT_EQ(keys.size(), cases.size()) << "two names share a key";
}

TEST(RealtimeDatabaseKeys, RefusesEmptyAndOverlongKeysAndDeepPaths) {
    EXPECT_FALSE(RealtimeDatabaseKeys::EncodeKey("").ok());
    EXPECT_TRUE(RealtimeDatabaseKeys::EncodeKey(std::string(768, 'a')).ok());
    EXPECT_FALSE(RealtimeDatabaseKeys::EncodeKey(std::string(769, 'a')).ok());
    // 300 dots become 900 encoded bytes, over the 768 that just passed.
    EXPECT_FALSE(RealtimeDatabaseKeys::EncodeKey(std::string(300, '.')).ok()) << "the limit counts the encoded bytes";

    auto db = LocalRealtimeDatabase::Create("/nonexistent/never-opened.sqlite");
    auto ref = db->RootReference();
    // Exactly kMaxDepth steps must still give a usable reference, so the next Child is the first
    // one refused.
    for (size_t i = 0; i < RealtimeDatabaseKeys::kMaxDepth; ++i) ref = ref.Child("k");
    EXPECT_TRUE(ref);
    EXPECT_FALSE(ref.Child("one-too-deep"));
    EXPECT_FALSE(db->RootReference().Child("a").Child("").Child("b")) << "an error carries on to children";
    EXPECT_NE(db->RootReference().Child("a").Child("").Child("b").error().find("empty"), std::string::npos);
}

TEST(RealtimeDatabaseKeys, AddressSegmentsSurviveOneDecodingAsTheEncodedKey) {
    // The '%' is escaped once more, so a server that decodes the address once gets a%2Fb back and
    // not a/b, which would be two levels.
    EXPECT_EQ(RealtimeDatabaseKeys::UrlPathSegment("a%2Fb"), "a%252Fb");
    EXPECT_EQ(RealtimeDatabaseKeys::UrlPathSegment("Räv 1"), "R%C3%A4v%201");
    EXPECT_EQ(RealtimeDatabaseKeys::UrlQueryValue("t/o+k=en.x"), "t%2Fo%2Bk%3Den.x");

    auto split = RealtimeDatabaseKeys::SplitPath("2024-3-7/brands/a%2Fb/secondsSpent");
    ASSERT_TRUE(split.ok());
    EXPECT_EQ(split->size(), 4u);
    EXPECT_FALSE(RealtimeDatabaseKeys::SplitPath("2024-3-7/../x").ok());
    EXPECT_FALSE(RealtimeDatabaseKeys::SplitPath("a//b").ok());
    EXPECT_FALSE(RealtimeDatabaseKeys::SplitPath("a%2fb").ok()) << "lower-case escapes are not ours";
}

}  // namespace
}  // namespace engine
