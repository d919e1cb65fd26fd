/*
 * Computes the headers and the encoded target that authenticate one request under Signature
 * Version 4. Sign drives the rest: it fixes the timestamp, merges the headers, builds the
 * canonical request from EncodePath and CanonicalQuery, hashes that into the string to sign, and
 * signs it with a key derived through chained HMACs. The server rebuilds the same text from what
 * it receives, so a single differing byte makes the signature fail.
 */
#include "engine/cloud/SigV4Signer.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>

namespace engine {

namespace {

using Digest = std::array<std::uint8_t, 32>;

// Digests are written in lower case and percent escapes in upper case. Both end up in signed text,
// so the two alphabets cannot be swapped.
constexpr char kHex[] = "0123456789abcdef";
constexpr char kHexUpper[] = "0123456789ABCDEF";

// Plain range checks rather than std::isalnum, whose result depends on the locale.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Works byte by byte, so a UTF-8 "é" becomes "%C3%A9". Paths keep their slashes as separators; in
// a query component a slash becomes "%2F".
void AppendEncoded(std::string& out, std::string_view text, bool keepSlash) {
    for (const char ch : text) {
        // Without the cast, a negative char would give a negative index into the hex table.
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c) || (keepSlash && c == '/')) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHexUpper[c >> 4]);
            out.push_back(kHexUpper[c & 15]);
        }
    }
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const auto b : bytes) {
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

Digest Hmac(std::span<const std::uint8_t> key, std::string_view data) {
    // A SHA-256 result is exactly 32 bytes, so it fills the array and the reported length is not
    // needed.
    Digest out{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), out.data(), &length);
    return out;
}

Digest Hmac(std::string_view key, std::string_view data) {
    return Hmac(std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size()), data);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Trims the value and folds inner runs of spaces to one, as the canonical form wants.
std::string CanonicalValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    bool pendingSpace = false;
    for (const char c : value) {
        if (c == ' ' || c == '\t') {
            // A blank is only remembered, and written when another character follows. Leading
            // blanks are forgotten because `out` is still empty, and trailing ones are never
            // written: "  a \t b " becomes "a b".
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) out.push_back(' ');
        pendingSpace = false;
        out.push_back(c);
    }
    return out;
}

}  // namespace

SigV4Signer::SigV4Signer(std::string region, std::string service)
    : region_(std::move(region)), service_(std::move(service)) {}

std::string SigV4Signer::EncodePath(std::string_view path) {
    std::string out;
    out.reserve(path.size() + path.size() / 4);
    AppendEncoded(out, path, true);
    if (out.empty()) out = "/";
    return out;
}

std::string SigV4Signer::EncodeQueryComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    AppendEncoded(out, text, false);
    return out;
}

// Sorts after encoding, because the canonical order is that of the encoded text. The pairs prefix
// = "a b/" and list-type = "2" give "list-type=2&prefix=a%20b%2F".
std::string SigV4Signer::CanonicalQuery(const SigV4Request::Pairs& query) {
    std::vector<std::pair<std::string, std::string>> encoded;
    encoded.reserve(query.size());
    for (const auto& [name, value] : query)
        encoded.emplace_back(EncodeQueryComponent(name), EncodeQueryComponent(value));
    std::sort(encoded.begin(), encoded.end());
    std::string out;
    for (const auto& [name, value] : encoded) {
        if (!out.empty()) out.push_back('&');
        out += name;
        out.push_back('=');
        out += value;
    }
    return out;
}

// Formats in UTC and drops fractions of a second. Sign relies on the first eight characters being
// the date. gmtime_r fills a local struct, so threads do not share a buffer.
std::string SigV4Signer::AmzDate(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::string SigV4Signer::Sha256Hex(std::span<const std::uint8_t> bytes) {
    Digest out{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, EVP_sha256(), nullptr);
    return ToHex(out);
}

std::string SigV4Signer::Sha256Hex(std::string_view text) {
    return Sha256Hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string SigV4Signer::EmptyPayloadHash() {
    // Hashed on first use; C++ makes the initialisation of a local static thread-safe.
    static const std::string hash = Sha256Hex(std::string_view());
    return hash;
}

SigV4Signature SigV4Signer::Sign(const SigV4Request& request, const AwsCredentials& credentials,
                                 std::chrono::system_clock::time_point now) const {
    const std::string amzDate = AmzDate(now);
    // Cut from the same text as the timestamp, so the two agree even around midnight.
    const std::string date = amzDate.substr(0, 8);
    const std::string payloadHash = request.payloadHash.empty() ? EmptyPayloadHash() : request.payloadHash;

    // Lower-cased name -> (name as sent, canonical value); ours replace any the caller gave.
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> headers;
    auto put = [&](const std::string& name, const std::string& value) {
        std::string lower = Lower(name);
        // Keeps the lower-case names unique, so the sort below has no ties and no header is signed
        // twice.
        std::erase_if(headers, [&](const auto& h) { return h.first == lower; });
        headers.push_back({std::move(lower), {name, value}});
    };
    for (const auto& [name, value] : request.headers) put(name, value);
    put("Host", request.host);
    put("X-Amz-Date", amzDate);
    put("X-Amz-Content-SHA256", payloadHash);
    if (!credentials.sessionToken.empty()) put("X-Amz-Security-Token", credentials.sessionToken);
    std::sort(headers.begin(), headers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::string canonicalHeaders;
    std::string signedHeaders;
    for (const auto& [lower, entry] : headers) {
        canonicalHeaders += lower + ":" + CanonicalValue(entry.second) + "\n";
        if (!signedHeaders.empty()) signedHeaders.push_back(';');
        signedHeaders += lower;
    }

    SigV4Signature out;
    const std::string path = EncodePath(request.path);
    const std::string query = CanonicalQuery(request.query);
    out.target = query.empty() ? path : path + "?" + query;
    // Each canonical header already ends in a newline; the extra one makes the blank line the
    // format requires before the signed names.
    out.canonicalRequest = request.method + "\n" + path + "\n" + query + "\n" + canonicalHeaders + "\n" +
                           signedHeaders + "\n" + payloadHash;

    const std::string scope = date + "/" + region_ + "/" + service_ + "/aws4_request";
    out.stringToSign = "AWS4-HMAC-SHA256\n" + amzDate + "\n" + scope + "\n" + Sha256Hex(out.canonicalRequest);

    // Each result is the key of the next step, so the order is fixed. The final key is good only
    // for this date, region and service.
    const Digest dateKey = Hmac("AWS4" + credentials.secretAccessKey, date);
    const Digest regionKey = Hmac(dateKey, region_);
    const Digest serviceKey = Hmac(regionKey, service_);
    const Digest signingKey = Hmac(serviceKey, "aws4_request");
    out.signature = ToHex(Hmac(signingKey, out.stringToSign));

    // Values go out as given, not folded; the server folds them itself when it checks.
    // Authorization comes last and unsigned, since it contains the signature.
    for (const auto& [lower, entry] : headers) out.headers.emplace_back(entry.first, entry.second);
    out.headers.emplace_back("Authorization", "AWS4-HMAC-SHA256 Credential=" + credentials.accessKeyId + "/" + scope +
                                                  ", SignedHeaders=" + signedHeaders + ", Signature=" + out.signature);
    return out;
}

}  // namespace engine
