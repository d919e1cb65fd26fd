/*
 * Turns arbitrary names into database keys and back by percent-escaping, and checks, joins and
 * splits paths of such keys. EncodeKey is the one definition of a valid key: IsEncodedKey decodes,
 * encodes again and compares, and SplitPath applies that test to each part. The URL functions add
 * a second layer of escaping over finished keys, while Printable uses its own \x form for log
 * text. Nothing here keeps state between calls.
 */
#include "engine/cloud/RealtimeDatabaseKeys.h"

namespace engine {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendEscape(std::string& out, unsigned char byte) {
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0f];
}

// -1 marks a non-digit. Lower case is accepted too, so DecodeKey reads "%2f" as '/', though
// IsEncodedKey then rejects that spelling because EncodeKey writes "%2F".
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The length of the well-formed UTF-8 sequence starting at text[i] (lead byte >= 0x80), or 0.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    // C0 and C1 could only start overlong forms of ASCII, and 80 to BF are continuation bytes, so
    // none of them can lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Checked before the later bytes are read: a sequence cut off by the end of the text counts as
    // malformed.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

bool MustEscape(unsigned char c) {
    switch (c) {
        case '.': case '$': case '#': case '[': case ']': case '/': case '%':
            return true;
        default:
            return c < 0x20 || c == 0x7f;
    }
}

// Bytes from 0x80 up fail each range, so UTF-8 letters are escaped byte by byte in addresses,
// though EncodeKey keeps them in keys.
bool IsUnreserved(unsigned char c, bool allowDot) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '~' || (allowDot && c == '.');
}

std::string PercentEncode(std::string_view text, bool allowDot) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c, allowDot)) {
            out += ch;
        } else {
            AppendEscape(out, c);
        }
    }
    return out;
}

}  // namespace

Result<std::string> RealtimeDatabaseKeys::EncodeKey(std::string_view name) {
    if (name.empty()) return Error{"an empty key is not allowed"};
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(name, i);
            if (length == 0) {
                // Just this one byte is escaped and the scan resumes at the next, so valid text
                // after a broken lead byte survives: C3 41 becomes "%C3A".
                AppendEscape(out, c);
                ++i;
            } else {
                out.append(name.substr(i, length));
                i += length;
            }
            continue;
        }
        if (MustEscape(c)) {
            AppendEscape(out, c);
        } else {
            out += name[i];
        }
        ++i;
    }
    // The limit counts encoded bytes: 256 slashes grow to 768 and fit, 257 make 771 and are
    // refused.
    if (out.size() > kMaxKeyBytes) {
        return Error{"a key of " + std::to_string(out.size()) + " bytes is longer than the limit of " +
                     std::to_string(kMaxKeyBytes)};
    }
    return out;
}

std::string RealtimeDatabaseKeys::DecodeKey(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '%' && i + 2 < key.size() && HexValue(key[i + 1]) >= 0 && HexValue(key[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(key[i + 1]) * 16 + HexValue(key[i + 2]));
            // Skips the two digits; the loop's own step passes the '%'. Decoded output is not
            // scanned again, so "%252F" gives "%2F", not "/".
            i += 2;
        } else {
            out += key[i];
        }
    }
    return out;
}

bool RealtimeDatabaseKeys::IsEncodedKey(std::string_view key) {
    // The round trip also catches needless escapes: "%41" decodes to "A", which encodes to plain
    // "A", so the two differ. An empty key fails inside EncodeKey.
    auto again = EncodeKey(DecodeKey(key));
    return again.ok() && *again == key;
}

std::string RealtimeDatabaseKeys::JoinPath(const std::vector<std::string>& keys) {
    std::string path;
    for (const auto& key : keys) {
        if (!path.empty()) path += '/';
        path += key;
    }
    return path;
}

Result<std::vector<std::string>> RealtimeDatabaseKeys::SplitPath(std::string_view path) {
    std::vector<std::string> keys;
    // The root has no keys; without this return the loop would see one empty part and report an
    // error.
    if (path.empty()) return keys;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string_view key = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        // Empty parts fail this test, so "/a", "a//b" and "a/" are all errors.
        if (!IsEncodedKey(key)) return Error{"not an encoded key: \"" + Printable(key) + "\""};
        keys.emplace_back(key);
        if (keys.size() > kMaxDepth) return Error{"a path deeper than " + std::to_string(kMaxDepth) + " keys"};
        if (slash == std::string_view::npos) return keys;
        start = slash + 1;
    }
}

// The '%' of an existing escape is itself escaped: "a%2Fb" becomes "a%252Fb", which one decoding
// turns back into the key.
std::string RealtimeDatabaseKeys::UrlPathSegment(std::string_view key) { return PercentEncode(key, false); }

std::string RealtimeDatabaseKeys::UrlQueryValue(std::string_view value) { return PercentEncode(value, true); }

std::string RealtimeDatabaseKeys::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        if (c >= 0x80) length = Utf8SequenceLength(text, i);
        if (c < 0x20 || c == 0x7f || length == 0) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace engine
