/*
 * Writes a catalog entry as JSON text by hand and reads it back through nlohmann::json. Writing
 * appends the members in a fixed order to one string. Reading goes in stages, each of which can
 * end in an Error: size, opening brace, a scan for depth and the closing bracket, the library's
 * parse, then member by member into a fresh object, so a caller gets a whole entry or none. Both
 * directions spell the member names as literals, so a renamed member has to change in both.
 */
#include "app/catalog/AWSData.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>

namespace app {
namespace {

void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char ch : text) {
        // A plain char may be signed; without the cast a UTF-8 byte such as 0xC3 could be
        // negative, pass the test for control characters and index kHex out of range.
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

engine::Result<void> ReadString(const nlohmann::json& object, const char* name, std::string& field) {
    auto it = object.find(name);
    // A missing member leaves field untouched; a null that is present is not a string and is an
    // error.
    if (it == object.end()) return engine::Ok();
    if (!it->is_string()) return engine::Error{std::string("AWSData: \"") + name + "\" is not a string"};
    field = it->get<std::string>();
    return engine::Ok();
}

}  // namespace

std::string AWSData::ToJson() const {
    std::string out;
    // The fixed text takes 61 characters, the quotes 8 and the longest 32-bit number 11, which
    // makes 80; escapes only cost a regrowth.
    out.reserve(80 + awsBase.size() + path.size() + thumbnailPath.size() + descPath.size());
    out += "{\"itemType\":";
    out += std::to_string(static_cast<std::int32_t>(itemType));
    out += ",\"awsBase\":";
    AppendQuoted(out, awsBase);
    out += ",\"path\":";
    AppendQuoted(out, path);
    out += ",\"thumbnailPath\":";
    AppendQuoted(out, thumbnailPath);
    out += ",\"descPath\":";
    AppendQuoted(out, descPath);
    out += '}';
    return out;
}

engine::Result<std::size_t> AWSData::ObjectEnd(std::string_view text, std::size_t begin) {
    if (begin >= text.size() || text[begin] != '{') return engine::Error{"AWSData: no object here"};
    int depth = 0;
    bool inString = false;
    for (std::size_t i = begin; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Braces and brackets share one count and are not matched by kind; that is left to the
            // parser. The 17th open level is refused.
            if (++depth > kMaxDepth) return engine::Error{"AWSData: nested too deeply"};
        } else if (c == '}' || c == ']') {
            if (--depth == 0) return i + 1;
        }
    }
    return engine::Error{"AWSData: the object is cut off"};
}

engine::Result<AWSData> AWSData::FromJson(std::string_view json) {
    if (json.size() > kMaxJsonBytes)
        return engine::Error{"AWSData: record too large (" + std::to_string(json.size()) + " bytes)"};
    // The depth check runs before the library sees the text, so no input can make it recurse far.
    std::size_t start = json.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || json[start] != '{') return engine::Error{"AWSData: not a JSON object"};
    auto end = ObjectEnd(json, start);
    if (!end) return engine::Error{end.error()};

    // Parses the whole text, not just up to end, so anything but white space after the object is
    // an error.
    auto parsed = nlohmann::json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) return engine::Error{"AWSData: not a JSON object"};

    AWSData data;
    if (auto it = parsed.find("itemType"); it != parsed.end()) {
        if (!it->is_number_integer()) return engine::Error{"AWSData: \"itemType\" is not an integer"};
        std::optional<AWS_ITEM_TYPE> kind;
        if (it->is_number_unsigned()) {
            auto value = it->get<std::uint64_t>();
            // Without this bound 18446744073709551615 would turn into -1 in the cast.
            if (value <= UINT32_MAX) kind = ItemTypeFromValue(static_cast<std::int64_t>(value));
        } else {
            kind = ItemTypeFromValue(it->get<std::int64_t>());
        }
        if (!kind) return engine::Error{"AWSData: unknown \"itemType\" " + it->dump()};
        data.itemType = *kind;
    }
    for (auto [name, field] : std::array<std::pair<const char*, std::string*>, 4>{{
             {"awsBase", &data.awsBase},
             {"path", &data.path},
             {"thumbnailPath", &data.thumbnailPath},
             {"descPath", &data.descPath},
         }}) {
        if (auto r = ReadString(parsed, name, *field); !r) return engine::Error{r.error()};
    }
    return data;
}

}  // namespace app
