/*
 * Turns an HTTP status code into a short name by scanning a fixed table, with the number itself as
 * the fallback.
 */
#include "engine/cloud/ObjectStore.h"

#include <utility>

namespace engine {

std::string HttpStatusName(long status) {
    static constexpr std::pair<long, const char*> kNames[] = {
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {204, "NoContent"},
        {206, "PartialContent"},
        {301, "MovedPermanently"},
        {302, "Found"},
        {304, "NotModified"},
        {307, "TemporaryRedirect"},
        {308, "PermanentRedirect"},
        {400, "BadRequest"},
        {401, "Unauthorized"},
        {403, "Forbidden"},
        {404, "NotFound"},
        {405, "MethodNotAllowed"},
        {408, "RequestTimeout"},
        {409, "Conflict"},
        {411, "LengthRequired"},
        {412, "PreconditionFailed"},
        {413, "RequestEntityTooLarge"},
        {416, "RequestedRangeNotSatisfiable"},
        {429, "TooManyRequests"},
        {500, "InternalServerError"},
        {501, "NotImplemented"},
        {502, "BadGateway"},
        {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"},
    };
    // Compares codes one by one, so the table needs no order. A code without an entry, such as
    // 418, leaves the loop and comes back as "418"; the result is therefore never empty, and
    // callers can put it into a log line unchecked.
    for (const auto& [code, name] : kNames) {
        if (code == status) return name;
    }
    return std::to_string(status);
}

}  // namespace engine
