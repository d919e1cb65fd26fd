// The signer against fixed vectors: the published S3 examples, and a table of requests whose
// canonical form and signature botocore computed (tests/data/cloud/sigv4_cases.json, written by
// tests/data/cloud/make_sigv4_cases.py).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/cloud/ListObjectsParser.h"
#include "engine/cloud/SigV4Signer.h"

namespace {

using engine::AwsCredentials;
using engine::SigV4Request;
using engine::SigV4Signer;

// "20130524T000000Z" as a time.
std::chrono::system_clock::time_point AmzTime(const std::string& amz) {
    const std::string iso = amz.substr(0, 4) + "-" + amz.substr(4, 2) + "-" + amz.substr(6, 2) + "T" +
                            amz.substr(9, 2) + ":" + amz.substr(11, 2) + ":" + amz.substr(13, 2) + "Z";
    return engine::ListObjectsParser::ParseTimestamp(iso).value();
}

AwsCredentials ExampleKeys(std::string token = {}) {
    return {"AKIAIOSFODNN7EXAMPLE", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY", std::move(token), std::nullopt};
}

std::string HeaderValue(const engine::SigV4Signature& signed_, const std::string& name) {
    for (const auto& [n, v] : signed_.headers) {
        if (n == name) return v;
    }
    return "<absent>";
}

struct PublishedCase {
    const char* name;
    SigV4Request request;
    const char* signature;
};

TEST(SigV4Signer, PublishedS3Examples) {
    const auto when = AmzTime("20130524T000000Z");
    const std::string host = "examplebucket.s3.amazonaws.com";
    const std::string body = "Welcome to Amazon S3.";
    const PublishedCase cases[] = {
        {"GET object with a range",
         {"GET", host, "/test.txt", {}, {{"Range", "bytes=0-9"}}, ""},
         "f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41"},
        {"PUT object",
         {"PUT",
          host,
          "/test$file.text",
          {},
          {{"Date", "Fri, 24 May 2013 00:00:00 GMT"}, {"x-amz-storage-class", "REDUCED_REDUNDANCY"}},
          SigV4Signer::Sha256Hex(body)},
         "98ad721746da40c64f1a55b78f14c238d841ea1380cd77a1b5971af0ece108bd"},
        {"GET bucket lifecycle",
         {"GET", host, "/", {{"lifecycle", ""}}, {}, ""},
         "fea454ca298b7da1c68078a5d1bdbfbbe0d65c699e0f91ac7a200a0136783543"},
        {"GET bucket listing",
         {"GET", host, "/", {{"prefix", "J"}, {"max-keys", "2"}}, {}, ""},
         "34b48302e7b5fa45bde8084f4b7868a86f0a534bc59db6670ed5711ef69dc6f7"},
    };
    const SigV4Signer signer("us-east-1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto signed_ = signer.Sign(c.request, ExampleKeys(), when);
        EXPECT_EQ(signed_.signature, c.signature) << signed_.canonicalRequest;
        EXPECT_EQ(HeaderValue(signed_, "X-Amz-Content-SHA256"),
                  c.request.payloadHash.empty() ? SigV4Signer::EmptyPayloadHash() : c.request.payloadHash);
    }
    // The first example spelled out: credential scope and signed header list.
    const auto first = signer.Sign(cases[0].request, ExampleKeys(), when);
    EXPECT_EQ(HeaderValue(first, "Authorization"),
              "AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/us-east-1/s3/aws4_request, "
              "SignedHeaders=host;range;x-amz-content-sha256;x-amz-date, "
              "Signature=f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41");
    EXPECT_EQ(HeaderValue(first, "X-Amz-Security-Token"), "<absent>");
}

TEST(SigV4Signer, MatchesBotocoreOnTheCaseTable) {
    std::ifstream in(std::string(TUMS_TEST_DATA_DIR) + "/cloud/sigv4_cases.json");
    ASSERT_TRUE(in) << "missing tests/data/cloud/sigv4_cases.json (python3 tests/data/cloud/make_sigv4_cases.py)";
    const auto cases = nlohmann::json::parse(in);
    ASSERT_GE(cases.size(), 10u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c["name"].get<std::string>());
        SigV4Request request;
        request.method = c["method"];
        request.host = c["host"];
        request.path = c["path"];
        for (const auto& q : c["query"]) request.query.emplace_back(q[0], q[1]);
        for (const auto& h : c["headers"]) request.headers.emplace_back(h[0], h[1]);
        request.payloadHash = SigV4Signer::Sha256Hex(c["body"].get<std::string>());
        const AwsCredentials keys{c["accessKey"], c["secretKey"], c["sessionToken"], std::nullopt};
        const SigV4Signer signer(c["region"].get<std::string>());
        const auto signed_ = signer.Sign(request, keys, AmzTime(c["amzDate"]));

        const auto& expected = c["expected"];
        const std::string wirePath = expected["wirePath"];
        const std::string wireQuery = expected["wireQuery"];
        EXPECT_EQ(signed_.target, wireQuery.empty() ? wirePath : wirePath + "?" + wireQuery);
        EXPECT_EQ(signed_.canonicalRequest, expected["canonicalRequest"].get<std::string>());
        EXPECT_EQ(signed_.stringToSign, expected["stringToSign"].get<std::string>());
        EXPECT_EQ(signed_.signature, expected["signature"].get<std::string>());
        if (!keys.sessionToken.empty()) {
            EXPECT_EQ(HeaderValue(signed_, "X-Amz-Security-Token"), keys.sessionToken);
        }
    }
}

TEST(SigV4Signer, OwnHeadersReplaceCallerCopiesAndEveryRequestCarriesThePayloadHash) {
    SigV4Request request{"GET", "h.example", "/k", {}, {{"x-amz-date", "19990101T000000Z"}, {"HOST", "evil"}}, ""};
    const auto signed_ = SigV4Signer("eu-north-1").Sign(request, ExampleKeys("tok/en+="), AmzTime("20240229T235959Z"));
    int hosts = 0;
    for (const auto& [name, value] : signed_.headers) hosts += name == "Host" || name == "HOST";
    EXPECT_EQ(hosts, 1);
    EXPECT_EQ(HeaderValue(signed_, "Host"), "h.example");
    EXPECT_EQ(HeaderValue(signed_, "X-Amz-Date"), "20240229T235959Z");
    EXPECT_EQ(HeaderValue(signed_, "X-Amz-Content-SHA256"), SigV4Signer::EmptyPayloadHash());
    EXPECT_NE(signed_.canonicalRequest.find("x-amz-security-token:tok/en+=\n"), std::string::npos);
    EXPECT_NE(HeaderValue(signed_, "Authorization").find("/20240229/eu-north-1/s3/aws4_request"), std::string::npos);
}

}  // namespace
