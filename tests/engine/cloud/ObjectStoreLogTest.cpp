// What the store's log lines may show: bounded bodies, never a key, token or signature.
#include <gtest/gtest.h>

#include <string>

#include "engine/cloud/ListObjectsParser.h"
#include "engine/cloud/ObjectStoreLog.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ObjectStoreLog;

// A plain, case-sensitive substring search, used both to prove that a secret is gone and that
// harmless text is still there.
bool Shows(const std::string& text, const std::string& secret) { return text.find(secret) != std::string::npos; }

TEST(ObjectStoreLog, RedactsCredentialsInEveryShapeTheyArrive) {
    // Each row names one secret that must vanish and one piece of text that must survive, so
    // blanking the whole message would fail too. A text with several credentials is followed by
    // shorter rows for the others. The shapes vary on purpose: an escaped quote inside the secret
    // key, spaces around the colon after SessionToken, a lower-case accessKeyId, and a
    // CanonicalRequest with no closing tag.
    const struct {
        const char* name;
        std::string text;
        std::string secret;
        std::string kept;
    } cases[] = {
        {"identity answer",
         R"({"Credentials":{"AccessKeyId":"ASIAQUEENOFKEYS1","Expiration":1.7e9,"SecretKey":"s3cr3t\"q/uoted+",)"
         R"("SessionToken":"IQoJb3JpZ2luX2VjEXAMPLE"},"IdentityId":"eu-north-1:abc"})",
         "s3cr3t", "eu-north-1:abc"},
        {"identity answer, token", R"({"SessionToken" :  "IQoJb3JpZ2luX2VjEXAMPLE"})", "IQoJb3JpZ2luX2VjEXAMPLE", "{"},
        {"identity answer, key id", R"({"accessKeyId":"ASIAQUEENOFKEYS1"})", "ASIAQUEENOFKEYS1", "accessKeyId"},
        {"signature mismatch body",
         "<Error><Code>SignatureDoesNotMatch</Code><AWSAccessKeyId>AKIAEXAMPLEKEYID</AWSAccessKeyId>"
         "<StringToSign>AWS4-HMAC-SHA256\n20240301T000000Z</StringToSign><SignatureProvided>0123abcdef0123abcdef"
         "</SignatureProvided><CanonicalRequest>GET\n/\nx-amz-security-token:FwoGZXIvYXdzTOKEN</CanonicalRequest>"
         "</Error>",
         "0123abcdef0123abcdef", "SignatureDoesNotMatch"},
        {"signature mismatch body, key id", "<AWSAccessKeyId>AKIAEXAMPLEKEYID</AWSAccessKeyId>", "AKIAEXAMPLEKEYID",
         "AWSAccessKeyId"},
        {"signature mismatch body, token", "<CanonicalRequest>x-amz-security-token:FwoGZXIvYXdzTOKEN",
         "FwoGZXIvYXdzTOKEN", "CanonicalRequest"},
        {"presigned address",
         "https://b.s3.amazonaws.com/k?X-Amz-Credential=AKIAEXAMPLEKEYID%2F20240301&X-Amz-Signature=feedbeef1234&"
         "X-Amz-Security-Token=FwoGZXIvYXdzTOKEN&x=1",
         "feedbeef1234", "&x=1"},
        {"presigned address, token", "?X-Amz-Security-Token=FwoGZXIvYXdzTOKEN&x=1", "FwoGZXIvYXdzTOKEN", "x=1"},
        {"authorization header",
         "Authorization: AWS4-HMAC-SHA256 Credential=AKIAEXAMPLEKEYID/20240301/us-east-1/s3/aws4_request, "
         "SignedHeaders=host, Signature=feedbeef1234",
         "AKIAEXAMPLEKEYID", "SignedHeaders=host"},
    };
    for (const auto& c : cases) {
        const std::string shown = ObjectStoreLog::Redact(c.text);
        EXPECT_FALSE(Shows(shown, c.secret)) << c.name << ": " << shown;
        EXPECT_TRUE(Shows(shown, c.kept)) << c.name << ": " << shown;
        // The marker must appear as well, so a reader of the log can tell that something was taken
        // out.
        EXPECT_TRUE(Shows(shown, std::string(ObjectStoreLog::kRedacted))) << c.name;
    }
}

TEST(ObjectStoreLog, RegisteredSecretsAreBlankedAnywhere) {
    // Nothing around this key in the message marks it as a credential, so blanking it depends on
    // the registration. Both functions are static, so the registered secret is kept outside any
    // object of this test.
    ObjectStoreLog::RegisterSecret("my-very-own-secret-key");
    const std::string shown = ObjectStoreLog::Redact("message: the key my-very-own-secret-key was refused");
    EXPECT_EQ(shown, "message: the key [redacted] was refused");
    ObjectStoreLog::RegisterSecret("ab");  // too short to blank safely: ignored
    // Had "ab" been accepted, this text would come back as two markers.
    EXPECT_EQ(ObjectStoreLog::Redact("abab"), "abab");
}

TEST(ObjectStoreLog, ResponseLinesAreBoundedOnCharacterBoundaries) {
    tumstest::LogRecorder log;
    engine::ObjectStoreLogOptions options;
    options.logResponses = true;
    options.maxResponseChars = 4096;
    // The opening tag is 18 bytes and each Key element 13, so the loop stops at 1538 elements and
    // 20012 bytes, nearly five times the limit.
    std::string body = "<ListBucketResult>";
    while (body.size() < 20000) body += "<Key>\xC3\xB6</Key>";  // two-byte characters throughout
    ObjectStoreLog::LogResponse(options, "ObjectStore", "GET ListObjectsV2", "http://127.0.0.1/b?list-type=2", 200,
                                body);
    // The test must stop here if nothing was logged, since the next line takes the first entry.
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& line = log.lines[0];
    // The call passes just the number 200, so the "OK" is added by the logger. The check ends at
    // the bracket and leaves its content open.
    EXPECT_NE(line.find("ObjectStore: GET ListObjectsV2 http://127.0.0.1/b?list-type=2 -> 200 OK ("),
              std::string::npos);
    // Skipping the colon and the space makes the shown text start at the first byte of the body.
    const auto bodyStart = line.find(": <ListBucketResult>");
    ASSERT_NE(bodyStart, std::string::npos);
    const std::string shown = line.substr(bodyStart + 2);
    // The limit applies to the body, and the three dots come on top: at most 4099 bytes.
    EXPECT_LE(shown.size(), 4096u + 3);
    EXPECT_TRUE(shown.ends_with("..."));
    // A cut between the two bytes of a character would leave a lone 0xC3 before the dots, which is
    // not valid UTF-8.
    EXPECT_TRUE(engine::ListObjectsParser::IsValidUtf8(shown));

    // The same recorder is kept, so a count that stays at 1 shows that the switch silences the
    // call.
    options.logResponses = false;
    ObjectStoreLog::LogResponse(options, "ObjectStore", "GET", "u", 200, body);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(ObjectStoreLog, MetricsAreOneJsonLine) {
    tumstest::LogRecorder log;
    engine::ObjectStoreLogOptions options;
    options.logMetrics = true;
    // The duration goes in as seconds and comes out as milliseconds with one decimal: 0.01234
    // becomes 12.34 and is written as 12.3. The whole line is compared, so the alphabetical order
    // of the JSON keys is part of the expectation.
    ObjectStoreLog::LogMetrics(options, "ObjectStore", "PutObject", 200, 0.01234, 10, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              "ObjectStore metrics: "
              R"({"httpStatus":200,"latencyMs":12.3,"operation":"PutObject","requestBytes":10,"responseBytes":0})");
}

}  // namespace
