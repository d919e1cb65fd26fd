#pragma once
// ObjectStoreLog: the log lines of the object store and the identity service — one per answer
// (body cut to a bound) and, when asked, one JSON metrics line per request.
// Nothing secret reaches a line: every text logged passes Redact(), which blanks
//  - the values of credential fields in JSON ("SecretKey", "SessionToken", "AccessKeyId", ...)
//    and in XML error bodies (<SignatureProvided>, <StringToSign>, <CanonicalRequest>, ...),
//  - signature, credential and token parameters ("Signature=", "X-Amz-Security-Token=", ...),
//  - every secret registered with RegisterSecret (the keys and tokens currently in use).
// Thread: any (the registry is locked). Limits: the registry keeps the 64 newest secrets;
// Redact looks at most kScanSlack bytes beyond what will be shown.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/cloud/ObjectStore.h"

namespace engine {

class ObjectStoreLog {
public:
    static constexpr std::size_t kScanSlack = 16 * 1024;
    static constexpr std::string_view kRedacted = "[redacted]";

    static std::string Redact(std::string_view text);
    // At most maxBytes bytes of text, cut on a UTF-8 boundary and marked "..." when cut.
    static std::string Truncate(std::string_view text, std::size_t maxBytes);
    // A key or message fit for one log line: bounded, control characters shown as '?'.
    static std::string Printable(std::string_view text, std::size_t maxBytes = 300);
    // Secrets shorter than 4 bytes are ignored (they would blank ordinary words).
    static void RegisterSecret(std::string_view secret);

    // "<source>: <operation> <url> -> <status> <name> (<n> bytes): <body>"
    static void LogResponse(const ObjectStoreLogOptions& options, std::string_view source, std::string_view operation,
                            std::string_view url, long status, std::string_view body);
    // "<source> metrics: {"operation":..,"httpStatus":..,"latencyMs":..,"requestBytes":..,"responseBytes":..}"
    static void LogMetrics(const ObjectStoreLogOptions& options, std::string_view source, std::string_view operation,
                           long status, double latencySeconds, std::size_t requestBytes, std::size_t responseBytes);
};

}  // namespace engine
