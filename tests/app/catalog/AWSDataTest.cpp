/*
 * Pins down the JSON form of a catalog record in both directions. Writing must give one exact
 * compact text, and reading must accept that text as well as looser layouts of it, and refuse
 * malformed input with a message. Song() and kSongJson state the same record twice, so a change to
 * one needs the same change in the other.
 */
#include "app/catalog/AWSData.h"

#include <gtest/gtest.h>

#include <string>

using namespace app;

namespace {

AWSData Song() {
    AWSData d;
    d.itemType = AWS_ITEM_TYPE::MUSIC;
    d.awsBase = "https://cdn.example.org/";
    d.path = "Music/swedish/sommar.wav";
    d.thumbnailPath = "Music/swedish/sommar_thumb.jpg";
    d.descPath = "Music/swedish/sommar_desc.txt";
    return d;
}

const std::string kSongJson =
    R"({"itemType":1,"awsBase":"https://cdn.example.org/","path":"Music/swedish/sommar.wav",)"
    R"("thumbnailPath":"Music/swedish/sommar_thumb.jpg","descPath":"Music/swedish/sommar_desc.txt"})";

TEST(AWSDataJson, WritesTheExactCompactForm) {
    EXPECT_EQ(Song().ToJson(), kSongJson);
    EXPECT_EQ(AWSData{}.ToJson(), R"({"itemType":0,"awsBase":"","path":"","thumbnailPath":"","descPath":""})");
}

TEST(AWSDataJson, ReadsItsOwnFormBackByteForByte) {
    auto read = AWSData::FromJson(kSongJson);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(*read, Song());
    EXPECT_EQ(read->ToJson(), kSongJson);
}

TEST(AWSDataJson, EscapesQuotesBackslashesAndControlsAndKeepsUtf8) {
    AWSData d;
    d.itemType = AWS_ITEM_TYPE::BOOK;
    // The length 14 counts bytes, with the last letter taking two. The slash ends the \x01 escape;
    // an f right behind it would be read as another hex digit.
    d.path = std::string("a\"b\\c\nd\te\x01/f\xc3\xa5", 14);
    const std::string json = d.ToJson();
    EXPECT_EQ(json, "{\"itemType\":2,\"awsBase\":\"\",\"path\":\"a\\\"b\\\\c\\nd\\te\\u0001/f\xc3\xa5\","
                    "\"thumbnailPath\":\"\",\"descPath\":\"\"}");
    auto read = AWSData::FromJson(json);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(*read, d);
}

TEST(AWSDataJson, ReadsOtherWritersLayouts) {
    // White space, another member order, escaped slash, \u escapes, unknown and missing members.
    auto read = AWSData::FromJson(" {\n \"path\" : \"Videos\\/swedish\\/sm\\u00e5.mp4\", \"extra\": [1, {\"x\": 2}],\n"
                                  "  \"itemType\" : 0 } ");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->path, "Videos/swedish/sm\xc3\xa5.mp4");
    EXPECT_EQ(read->itemType, AWS_ITEM_TYPE::VIDEO);
    EXPECT_EQ(read->awsBase, "");
}

TEST(AWSDataJson, RefusesGarbageWithAReason) {
    // Unknown members are otherwise skipped, so it is the 40 nested arrays that get this one
    // refused. In the second text the value alone fills kMaxJsonBytes, and the 11 bytes around it
    // take the whole over the limit.
    std::string deep = "{\"a\":" + std::string(40, '[') + std::string(40, ']') + "}";
    std::string huge = "{\"path\":\"" + std::string(AWSData::kMaxJsonBytes, 'x') + "\"}";
    // A missing member is fine, but one of the wrong type is not: {} reads, while a null path is
    // refused. The numbers 9 and -1 match no item type.
    for (const std::string& bad : {std::string(""), std::string("   "), std::string("[]"), std::string("{"),
                                   std::string("{\"path\":\"abc}"), std::string("{\"itemType\":\"0\"}"),
                                   std::string("{\"itemType\":9}"), std::string("{\"itemType\":-1}"),
                                   std::string("{\"itemType\":1.5}"),
                                   std::string("{\"itemType\":99999999999999999999}"),
                                   std::string("{\"path\":5}"), std::string("{\"path\":null}"),
                                   std::string("{} x"), std::string("{\"path\":\"\xff\"}"), deep, huge}) {
        auto read = AWSData::FromJson(bad);
        // Cutting the text to 60 bytes keeps the oversized case from flooding the failure message.
        EXPECT_FALSE(read.ok()) << bad.substr(0, 60);
        if (!read.ok()) {
            EXPECT_FALSE(read.error().empty());
        }
    }
}

}  // namespace
