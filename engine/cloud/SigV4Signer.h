#pragma once
// SigV4Signer: signs object-store requests with AWS Signature Version 4 (header form).
// The request is described decoded (path and query values as plain text); the signer encodes
// them exactly once, the same way for the wire and for the canonical request, so what is sent
// is what was signed:
//  - path: every segment RFC 3986-encoded (unreserved A-Z a-z 0-9 - . _ ~ kept), "/" kept,
//    not encoded twice (the S3 rule);
//  - query: names and values RFC 3986-encoded, "/" as %2F, space as %20; sorted by name
//    (then value); a parameter without value is "name=";
//  - headers: names lower-cased, values trimmed with inner runs of spaces folded, sorted.
// Sign() adds x-amz-date, x-amz-content-sha256 (on every request) and, with session
// credentials, x-amz-security-token (sent and signed), then Authorization.
// Thread: any (no shared state). Secrets: the signer never logs; the credentials and the
// returned Authorization value must never be logged by callers either.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Credentials the store signs with. Never logged.
struct AwsCredentials {
    std::string accessKeyId;
    std::string secretAccessKey;
    std::string sessionToken;  // empty for long-term keys
    std::optional<std::chrono::system_clock::time_point> expiration;
};

struct SigV4Request {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    std::string method = "GET";
    std::string host;         // exactly as sent in Host ("bucket.s3.eu-north-1.amazonaws.com", "127.0.0.1:5000")
    std::string path = "/";   // decoded; starts with "/"
    Pairs query;              // decoded names and values
    Pairs headers;            // further headers to send and sign (Content-Type, x-amz-acl, Range, ...)
    std::string payloadHash;  // hex SHA-256 of the body; empty means the empty body
};

struct SigV4Signature {
    SigV4Request::Pairs headers;  // every header to send, Host and Authorization included
    std::string canonicalRequest;
    std::string stringToSign;
    std::string signature;

    // path + "?" + query as they go on the wire (no "?" when there is no query).
    std::string target;
};

class SigV4Signer {
public:
    explicit SigV4Signer(std::string region, std::string service = "s3");

    SigV4Signature Sign(const SigV4Request& request, const AwsCredentials& credentials,
                        std::chrono::system_clock::time_point now) const;

    const std::string& region() const { return region_; }
    const std::string& service() const { return service_; }

    static std::string EncodePath(std::string_view path);
    static std::string EncodeQueryComponent(std::string_view text);
    static std::string CanonicalQuery(const SigV4Request::Pairs& query);
    static std::string AmzDate(std::chrono::system_clock::time_point time);  // 20130524T000000Z

    static std::string Sha256Hex(std::span<const std::uint8_t> bytes);
    static std::string Sha256Hex(std::string_view text);
    static std::string EmptyPayloadHash();

private:
    std::string region_;
    std::string service_;
};

}  // namespace engine
