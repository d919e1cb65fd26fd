// The ListObjectsV2 reader on documents shaped like real answers, hostile ones and broken ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/cloud/ListObjectsParser.h"

namespace {

using engine::ListObjectsParser;

// The texts are pasted in without escaping, so a caller must pass a key that is already valid
// inside XML, or URL-encoded where the test declares that encoding.
std::string Entry(const std::string& key, const std::string& time = "2024-03-01T10:20:30.000Z",
                  const std::string& size = "12") {
    return "<Contents><Key>" + key + "</Key><LastModified>" + time +
           "</LastModified><ETag>&quot;abc&quot;</ETag><Size>" + size +
           "</Size><StorageClass>STANDARD</StorageClass></Contents>";
}

// Wraps entries in a whole document. Whatever is in extra follows the entries, and open and close
// have to be a matching pair. KeyCount says 3 however many entries there are, so a parser that
// relied on it would fail the tests with other counts.
std::string Listing(const std::string& entries, const std::string& extra = "",
                    const std::string& open = "<ListBucketResult xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\">",
                    const std::string& close = "</ListBucketResult>") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + open + "<Name>tums</Name><Prefix>Videos/swedish</Prefix>" +
           "<KeyCount>3</KeyCount><MaxKeys>1000</MaxKeys><IsTruncated>false</IsTruncated>" + entries + extra + close;
}

// The cast cuts off anything below a millisecond, so a fraction of .123456789 compares as 123.
std::int64_t EpochMillis(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

TEST(ListObjectsParser, ReadsEntriesInDocumentOrderWhateverTheNamespace) {
    const std::string entries =
        Entry("Videos/swedish/") + Entry("Videos/swedish/a.mp4") + Entry("Videos/swedish/a_thumb.jpg");
    const std::string docs[] = {
        Listing(entries),
        Listing(entries, "", "<ListBucketResult>"),
        Listing(
            "<s3:Contents><s3:Key>Videos/swedish/</s3:Key><s3:LastModified>2024-03-01T10:20:30.000Z</s3:LastModified>"
            "</s3:Contents>" +
                Entry("Videos/swedish/a.mp4") + Entry("Videos/swedish/a_thumb.jpg"),
            "", "<s3:ListBucketResult xmlns:s3=\"http://s3.amazonaws.com/doc/2006-03-01/\">", "</s3:ListBucketResult>"),
        // Pretty-printed, with the key in a CDATA section.
        Listing("\n  <Contents>\n    <Key><![CDATA[Videos/swedish/]]></Key>\n    <LastModified>\n"
                "      2024-03-01T10:20:30.000Z\n    </LastModified>\n  </Contents>\n" +
                    Entry("Videos/swedish/a.mp4") + Entry("Videos/swedish/a_thumb.jpg"),
                "\n"),
    };
    for (const auto& doc : docs) {
        auto page = ListObjectsParser::Parse(doc);
        ASSERT_TRUE(page) << page.error();
        ASSERT_EQ(page->objects.size(), 3u);
        EXPECT_EQ(page->objects[0].key(), "Videos/swedish/");
        EXPECT_EQ(page->objects[1].key(), "Videos/swedish/a.mp4");
        EXPECT_EQ(page->objects[2].key(), "Videos/swedish/a_thumb.jpg");
        EXPECT_EQ(EpochMillis(page->objects[1].lastModified), 1709288430000);
        EXPECT_EQ(page->prefix, "Videos/swedish");
        EXPECT_FALSE(page->truncated);
    }
    auto page = ListObjectsParser::Parse(docs[0]);
    EXPECT_EQ(page->objects[1].size, 12u);
}

TEST(ListObjectsParser, UrlEncodedKeysAreDecodedWithPlusAsSpace) {
    // As S3 sends them with encoding-type=url (the element may come after the entries).
    const auto doc = Listing(Entry("Music/a+b%2Bc~d.wav") + Entry("B%C3%B6cker/%C3%B6.book") + Entry("x%20y"),
                             "<EncodingType>url</EncodingType>");
    auto page = ListObjectsParser::Parse(doc);
    ASSERT_TRUE(page) << page.error();
    ASSERT_EQ(page->objects.size(), 3u);
    EXPECT_EQ(page->objects[0].key(), "Music/a b+c~d.wav");
    EXPECT_EQ(page->objects[1].key(),
              "B\xC3\xB6"
              "cker/\xC3\xB6.book");
    EXPECT_EQ(page->objects[2].key(), "x y");

    // Without the encoding element the same text is taken literally.
    auto literal = ListObjectsParser::Parse(Listing(Entry("Music/a+b.wav")));
    ASSERT_TRUE(literal);
    EXPECT_EQ(literal->objects[0].key(), "Music/a+b.wav");
}

TEST(ListObjectsParser, TheEncodingElementBeforeOrAfterTheEntriesReadsTheSame) {
    // The service writes <EncodingType> before the entries; the element may also come after.
    const std::string entries = Entry("Music/a+b%2Bc~d.wav") + Entry("B%C3%B6cker/%C3%B6.book") +
                                Entry("%FF%FE.mp4") + Entry("bad%zz") + Entry("nul%00.mp4") + Entry("%") +
                                Entry("x%20y%2") + Entry(std::string(1024, 'm') + "%41") + Entry("ok");
    const std::string open = "<ListBucketResult><EncodingType>url</EncodingType>";
    for (const auto& doc : {Listing(entries, "", open), Listing(entries, "<EncodingType>url</EncodingType>")}) {
        auto page = ListObjectsParser::Parse(doc);
        ASSERT_TRUE(page) << page.error();
        EXPECT_EQ(page->rejectedKeys, 6u);
        ASSERT_EQ(page->objects.size(), 3u);
        EXPECT_EQ(page->objects[0].key(), "Music/a b+c~d.wav");
        EXPECT_EQ(page->objects[1].key(), "B\xC3\xB6" "cker/\xC3\xB6.book");
        EXPECT_EQ(page->objects[2].key(), "ok");
    }
    // A second, different element does not change how the entries read.
    auto page = ListObjectsParser::Parse(
        Listing(Entry("a+b") + "<EncodingType>none</EncodingType>" + Entry("c+d"), "", open));
    ASSERT_TRUE(page) << page.error();
    ASSERT_EQ(page->objects.size(), 2u);
    EXPECT_EQ(page->objects[0].key(), "a b");
    EXPECT_EQ(page->objects[1].key(), "c d");
}

TEST(ListObjectsParser, TruncationAndCommonPrefixesAreReported) {
    const auto doc =
        "<ListBucketResult><IsTruncated>true</IsTruncated><NextContinuationToken>1ueGcxLPRx1Tr/XYExHnhbYLgveDs2J/"
        "wm36Hy4vbOwM=</NextContinuationToken>" +
        Entry("a") + "<CommonPrefixes><Prefix>Videos/</Prefix></CommonPrefixes></ListBucketResult>";
    auto page = ListObjectsParser::Parse(doc);
    ASSERT_TRUE(page) << page.error();
    EXPECT_TRUE(page->truncated);
    // The token is opaque and has to go back to the service unchanged, so its slash and equals
    // sign must survive.
    EXPECT_EQ(page->nextContinuationToken, "1ueGcxLPRx1Tr/XYExHnhbYLgveDs2J/wm36Hy4vbOwM=");
    ASSERT_EQ(page->commonPrefixes.size(), 1u);
    EXPECT_EQ(page->commonPrefixes[0], "Videos/");
}

TEST(ListObjectsParser, UnusableEntriesAreDroppedAndCounted) {
    const std::string longKey(1025, 'k');
    const auto doc =
        Listing(Entry("ok-1") + Entry(longKey) + Entry("%FF%FE.mp4") + Entry("bad%zz") + Entry("nul%00.mp4") +
                    Entry("") + Entry("bad-time", "yesterday") + Entry("bad-size", "2024-03-01T10:20:30Z", "-1") +
                    "<Contents><LastModified>2024-03-01T10:20:30Z</LastModified></Contents>" +
                    Entry("../../etc/passwd") + Entry("/abs.mp4") + Entry(std::string(1024, 'm')),
                "<EncodingType>url</EncodingType>");
    auto page = ListObjectsParser::Parse(doc);
    ASSERT_TRUE(page) << page.error();
    EXPECT_EQ(page->rejectedKeys, 8u);
    ASSERT_EQ(page->objects.size(), 4u);
    EXPECT_EQ(page->objects[0].key(), "ok-1");
    // Odd but valid keys are the caller's to refuse (as paths they go through SafePath).
    EXPECT_EQ(page->objects[1].key(), "../../etc/passwd");
    EXPECT_EQ(page->objects[2].key(), "/abs.mp4");
    EXPECT_EQ(page->objects[3].key().size(), 1024u);
}

TEST(ListObjectsParser, BrokenDocumentsAreClearErrors) {
    std::string many = "<ListBucketResult>";
    // The loop runs up to and including the limit, so the document holds one entry too many.
    for (size_t i = 0; i <= ListObjectsParser::kMaxEntries; ++i) many += "<Contents><Key>k</Key></Contents>";
    many += "</ListBucketResult>";
    // Each message is matched as a part of the error. An <Error> root yields the service's own
    // code and text. The last document is nothing but spaces, which is not XML either, so getting
    // the size message requires the length check to come before parsing.
    const struct {
        std::string doc;
        std::string message;
    } cases[] = {
        {"", "not XML"},
        {"<ListBucketResult><Contents>", "not XML"},
        {"just text", "not XML"},
        {"<?xml version=\"1.0\"?><!-- nothing -->", "not XML"},
        {"<ListAllMyBucketsResult/>", "root element <ListAllMyBucketsResult>"},
        {"<Error><Code>AccessDenied</Code><Message>Access Denied</Message></Error>", "AccessDenied: Access Denied"},
        {many, "more than 10000 entries"},
        {std::string(ListObjectsParser::kMaxDocumentBytes + 1, ' '), "larger than the limit"},
    };
    for (const auto& c : cases) {
        auto page = ListObjectsParser::Parse(c.doc);
        ASSERT_FALSE(page) << c.message;
        EXPECT_NE(page.error().find(c.message), std::string::npos) << page.error();
    }
}

TEST(ListObjectsParser, ServiceErrorDocuments) {
    const auto info = ListObjectsParser::ParseError(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>NoSuchBucket</Code><Message>The specified bucket "
        "does "
        "not exist</Message><BucketName>nope</BucketName><RequestId>4442587FB7D0A2F9</RequestId></Error>");
    EXPECT_EQ(info.code, "NoSuchBucket");
    EXPECT_EQ(info.message, "The specified bucket does not exist");
    EXPECT_EQ(info.requestId, "4442587FB7D0A2F9");
    // A body that is no S3 error document, such as a gateway's HTML page or nothing at all, gives
    // an empty code, so a caller has to allow for that.
    EXPECT_TRUE(ListObjectsParser::ParseError("<html>502 Bad Gateway</html>").code.empty());
    EXPECT_TRUE(ListObjectsParser::ParseError("").code.empty());
}

TEST(ListObjectsParser, Timestamps) {
    const struct {
        const char* text;
        std::int64_t millis;  // -1: refused (no case is one millisecond before 1970)
    } cases[] = {
        {"2024-03-01T10:20:30.000Z", 1709288430000},
        {"2024-03-01T10:20:30Z", 1709288430000},
        {"2024-03-01T10:20:30.5Z", 1709288430500},
        {"2024-03-01T10:20:30.123456789Z", 1709288430123},
        {"2024-03-01T12:20:30+02:00", 1709288430000},
        {"2024-02-29T00:00:00Z", 1709164800000},
        {"1970-01-01T00:00:00Z", 0},
        {"2023-02-29T00:00:00Z", -1},
        {"2024-02-30T00:00:00.000Z", -1},
        {"2024-03-01T10:20:60.000Z", 1709288459000},  // a leap second reads as :59
        {" 2024-03-01T10:20:30.000Z\n", 1709288430000},
        {"2024-13-01T00:00:00Z", -1},
        {"2024-03-01 10:20:30Z", -1},
        {"2024-03-01T10:20:30", -1},
        {"2024-03-01T10:20:30.Z", -1},
        {"Fri, 01 Mar 2024 10:20:30 GMT", -1},
        {"2024-03-01T10:20:30.0a0Z", -1},
        {"2024-03-01T1:020:30.000Z", -1},
        {"2024-03-01T10:20:30.000z", 1709288430000},
        {"2024-00-01T10:20:30.000Z", -1},
        {"9999-12-31T23:59:59Z", -1},  // past what the clock can hold
        {"1899-12-31T23:59:59Z", -1},
        {"1900-01-01T00:00:00.000Z", -2208988800000},
        {"2200-12-31T23:59:59.999Z", 7289654399999},
        {"2100-02-29T00:00:00.000Z", -1},  // not a leap year
        {"2000-02-29T00:00:00.000Z", 951782400000},
        {"2024-03-01T10:20:30.000Z ", 1709288430000},
        {"2024-03-01T10:20:30.000Zx", -1},
        {"2024-03-01T10:20:30.000", -1},
        {"2024-03-01T10:2", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        auto t = ListObjectsParser::ParseTimestamp(c.text);
        if (c.millis == -1) {
            EXPECT_FALSE(t) << c.text;
        } else {
            ASSERT_TRUE(t) << c.text << ": " << t.error();
            EXPECT_EQ(EpochMillis(*t), c.millis) << c.text;
        }
        // A listing reads its entries' times on a path of its own: the same answers, and an
        // entry whose time is refused is dropped.
        auto page = ListObjectsParser::Parse(Listing(Entry("a.mp4", c.text)));
        ASSERT_TRUE(page) << page.error();
        if (c.millis == -1) {
            EXPECT_TRUE(page->objects.empty()) << c.text;
        } else {
            ASSERT_EQ(page->objects.size(), 1u) << c.text;
            EXPECT_EQ(EpochMillis(page->objects[0].lastModified), c.millis) << c.text;
        }
    }
}

TEST(ListObjectsParser, Utf8Validation) {
    EXPECT_TRUE(ListObjectsParser::IsValidUtf8("plain/ascii"));
    EXPECT_TRUE(ListObjectsParser::IsValidUtf8("\xC3\xB6\xE2\x82\xAC\xF0\x9F\x8E\xB5"));  // ö € 🎵
    EXPECT_FALSE(ListObjectsParser::IsValidUtf8("\xC0\xAF"));                             // overlong "/"
    EXPECT_FALSE(ListObjectsParser::IsValidUtf8("\xED\xA0\x80"));                         // surrogate
    EXPECT_FALSE(ListObjectsParser::IsValidUtf8("\xF4\x90\x80\x80"));                     // past U+10FFFF
    EXPECT_FALSE(ListObjectsParser::IsValidUtf8("\xE2\x82"));                             // cut short
    // Multi-byte forms after ASCII bytes within the same eight.
    EXPECT_TRUE(ListObjectsParser::IsValidUtf8("abc\xC3\xB6" "defgh\xE2\x82\xAC"));
    EXPECT_TRUE(ListObjectsParser::IsValidUtf8("abcdefg\xC3\xB6"));
    EXPECT_FALSE(ListObjectsParser::IsValidUtf8("abcdefg\xC3"));
    EXPECT_FALSE(ListObjectsParser::IsValidUtf8("abcdefgh\xC0\xAF" "abcdefgh"));
    EXPECT_FALSE(ListObjectsParser::IsValidUtf8("abcdef\xFF" "abcdefgh"));
}

TEST(ListObjectsParser, SizesAsSentOrPadded) {
    const struct {
        const char* text;
        bool kept;
        std::uint64_t size;
    } cases[] = {
        {"0", true, 0},
        {"12", true, 12},
        {" 12\n", true, 12},
        {"9999999999999999999", true, 9999999999999999999ull},
        {"18446744073709551615", true, 18446744073709551615ull},
        {"18446744073709551616", false, 0},
        {"-1", false, 0},
        {"+1", false, 0},
        {"1e3", false, 0},
        {"12 kB", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        auto page = ListObjectsParser::Parse(Listing(Entry("k", "2024-03-01T10:20:30.000Z", c.text)));
        ASSERT_TRUE(page) << page.error();
        ASSERT_EQ(page->objects.size(), c.kept ? 1u : 0u) << c.text;
        if (c.kept) {
            EXPECT_EQ(page->objects[0].size, c.size) << c.text;
        }
    }
}

TEST(ListObjectsParser, EscapesAndSpacesDecodeAtEveryPlaceInTheKey) {
    // The decoder reads eight bytes at a time: put the escapes and the "+" at every offset of a
    // word, and near the end of the key.
    std::string entries;
    std::vector<std::string> expected;
    for (std::size_t at = 0; at < 18; ++at) {
        const std::string head(at, 'a');
        entries += Entry(head + "%C3%B6+b%2F" + std::string(at % 9, 'c'));
        expected.push_back(head + "\xC3\xB6 b/" + std::string(at % 9, 'c'));
        entries += Entry(head + "x+%41");
        expected.push_back(head + "x A");
        entries += Entry(head + "%C3");  // a lone lead byte
    }
    auto page = ListObjectsParser::Parse(Listing(entries, "", "<ListBucketResult><EncodingType>url</EncodingType>"));
    ASSERT_TRUE(page) << page.error();
    EXPECT_EQ(page->rejectedKeys, 18u);
    ASSERT_EQ(page->objects.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(page->objects[i].key(), expected[i]);
}

TEST(ListObjectsParser, EntriesKeepTheirKeysAfterThePageIsGone) {
    // Keys read before and after the encoding element, decoded where they were kept, next to ones
    // that were refused.
    std::string entries = Entry("early+one%C3%B6") + Entry("bad%zz") + Entry("early+two");
    std::string later;
    for (int i = 0; i < 300; ++i) later += Entry("Videos/swedish/item+" + std::to_string(i) + std::string(40, 'x'));
    std::vector<engine::ObjectInfo> kept;
    {
        std::string doc = Listing(entries, "<EncodingType>url</EncodingType>" + later);
        auto page = ListObjectsParser::Parse(doc);
        ASSERT_TRUE(page) << page.error();
        ASSERT_EQ(page->objects.size(), 302u);
        EXPECT_EQ(page->rejectedKeys, 1u);
        kept = page->objects;
        std::fill(doc.begin(), doc.end(), '#');
    }
    EXPECT_EQ(kept[0].key(), "early one\xC3\xB6");
    EXPECT_EQ(kept[1].key(), "early two");
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(kept[2 + i].key(), "Videos/swedish/item " + std::to_string(i) + std::string(40, 'x'));
    // One entry copied on its own holds its key too.
    const engine::ObjectInfo last = kept.back();
    kept.clear();
    EXPECT_EQ(last.key(), "Videos/swedish/item 299" + std::string(40, 'x'));
    engine::ObjectInfo own("own/key.mp4");
    own.SetKey(std::string(own.key()) + ".txt");
    EXPECT_EQ(own.key(), "own/key.mp4.txt");
}

}  // namespace
