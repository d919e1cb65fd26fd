#include "engine/cloud/ListObjectsParser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include <pugixml.hpp>

namespace engine {

namespace {

// The element's name without a namespace prefix ("s3:Key" -> "Key").
const char* LocalName(const char* name) {
    // Moves on at each colon, so the part after the last one wins; a name without a colon comes
    // back whole. The result points into the argument and lives as long as it does.
    const char* local = name;
    for (const char* p = name; *p; ++p) {
        if (*p == ':') local = p + 1;
    }
    return local;
}

std::string_view LocalName(const pugi::xml_node& node) { return LocalName(node.name()); }

// The elements of a listing below its root that we read.
enum class Field { Contents, CommonPrefixes, EncodingType, IsTruncated, NextContinuationToken, Prefix, Other };

// A C string against a literal, unrolled (the names of a listing are compared a few thousand
// times). The comparison stops at the first byte that differs, so nothing past a shorter
// text's NUL is read.
template <std::size_t N, std::size_t... I>
inline __attribute__((always_inline)) bool IsUnrolled(const char* text, const char (&literal)[N], std::index_sequence<I...>) {
    return ((text[I] == literal[I]) && ...);
}

template <std::size_t N>
inline __attribute__((always_inline)) bool Is(const char* text, const char (&literal)[N]) {
    return IsUnrolled(text, literal, std::make_index_sequence<N>{});
}

// The element's text: embedded in the element (parse_embed_pcdata) or its first text child.
std::string_view Text(const pugi::xml_node& node) { return node.child_value(); }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    // `out` is written only once the range is known to fit, so a caller may use it only after a
    // true result. Signs and spaces are refused, since each position has to be a digit.
    if (at + count > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

unsigned DaysInMonth(int year, int month) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be 1 to 12 already, as it indexes the table. Both timestamp readers test
    // the month earlier in the same || chain, so an impossible month never gets here.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

constexpr bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 1970-01-01 to the first of January of 1900 + i, and to the first of each month in a
// common year: the service's timestamps come a thousand to a page.
constexpr auto kDaysToYear = [] {
    std::array<std::int32_t, 301> days{};
    for (int i = 0; i < 301; ++i) days[i] = static_cast<std::int32_t>(DaysFromCivil(1900 + i, 1, 1));
    return days;
}();
constexpr std::array<std::int32_t, 12> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// The time of a text already known to have the form the service always sends
// ("2024-03-01T10:20:30.000Z": digits where the form has them); false for a date or time out of
// range.
bool CommonTimestampOfForm(const unsigned char* c, std::chrono::system_clock::time_point& out) {
    const auto two = [c](int at) { return (c[at] - 48) * 10 + (c[at + 1] - 48); };
    const int year = two(0) * 100 + two(2);
    const int month = two(5);
    const int day = two(8);
    const int hour = two(11);
    const int minute = two(14);
    const int second = two(17);
    const int millis = (c[20] - 48) * 100 + two(21);
    if (year < 1900 || year > 2200 || month < 1 || month > 12 || day < 1 ||
        static_cast<unsigned>(day) > DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    const std::int64_t days = kDaysToYear[year - 1900] + kDaysBeforeMonth[month - 1] + (month > 2 && IsLeap(year)) +
                              day - 1;
    const auto since =
        std::chrono::seconds(days * 86400 + hour * 3600 + minute * 60 + second) + std::chrono::milliseconds(millis);
    out = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
    return true;
}

// The form the service always sends, read without the general rules; false sends the text to
// them.
bool CommonTimestamp(std::string_view t, std::chrono::system_clock::time_point& out) {
    if (t.size() != 24 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':' || t[19] != '.' ||
        t[23] != 'Z') {
        return false;
    }
    // Every digit checked at once; a byte that is not a digit comes out above 9.
    const auto* c = reinterpret_cast<const unsigned char*>(t.data());
    unsigned notDigit = 0;
    for (int at : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 22}) notDigit |= (c[at] - 48u) > 9;
    return notDigit == 0 && CommonTimestampOfForm(c, out);
}

// CommonTimestamp of an element's NUL-ended text, without measuring it first: each byte is
// looked at only once the ones before it matched (the check is unrolled and stops at the first
// miss), so nothing past the text's end is read.
constexpr char kCommonForm[] = "dddd-dd-ddTdd:dd:dd.dddZ";  // and then the NUL

template <std::size_t I>
inline __attribute__((always_inline)) bool MatchesCommonForm(const char* c) {
    if constexpr (kCommonForm[I] == 'd') {
        return static_cast<unsigned>(static_cast<unsigned char>(c[I]) - '0') <= 9;
    } else {
        return c[I] == kCommonForm[I];
    }
}

template <std::size_t... I>
inline __attribute__((always_inline)) bool HasCommonForm(const char* c, std::index_sequence<I...>) {
    return (MatchesCommonForm<I>(c) && ...);
}

bool CommonTimestampText(const char* c, std::chrono::system_clock::time_point& out) {
    return HasCommonForm(c, std::make_index_sequence<sizeof kCommonForm>{}) &&
           CommonTimestampOfForm(reinterpret_cast<const unsigned char*>(c), out);
}

// The value of a hex digit, -1 for any other byte (a table: escapes mix letters and digits,
// which branches would guess badly).
constexpr auto kHexValues = [] {
    std::array<signed char, 256> values{};
    for (int c = 0; c < 256; ++c) {
        values[c] = static_cast<signed char>(c >= '0' && c <= '9'   ? c - '0'
                                             : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                                    : -1);
    }
    return values;
}();

int HexValue(char c) { return kHexValues[static_cast<unsigned char>(c)]; }

// Percent-decoding ("+" is a space) of `text` where it stands (the result is never longer).
bool DecodeInPlace(std::string& text) {
    // On false the text may be half changed: pluses already replaced and earlier escapes already
    // written. Callers drop the string in that case, and UrlDecode quotes its untouched input
    // instead.
    char* const begin = text.data();
    const char* const end = begin + text.size();
    // Spaces sent as "+" first, then the escapes, copying the runs between them whole.
    for (char* plus = begin; (plus = static_cast<char*>(std::memchr(plus, '+', end - plus))) != nullptr; ++plus)
        *plus = ' ';
    char* write = static_cast<char*>(std::memchr(begin, '%', text.size()));
    if (!write) return true;
    const char* read = write;
    while (read) {
        // An escape needs three bytes from `read`, so a text ending in "%" or "%4" is refused
        // before the hex digits are read.
        if (end - read < 3) return false;
        const int high = HexValue(read[1]);
        const int low = HexValue(read[2]);
        // A NUL would cut the key short wherever it is used as a C string.
        if (high < 0 || low < 0 || (high | low) == 0) return false;
        *write++ = static_cast<char>(high * 16 + low);
        read += 3;
        const char* next = static_cast<const char*>(std::memchr(read, '%', end - read));
        const char* runEnd = next ? next : end;
        // Source and target overlap as soon as the gap is smaller than the run, hence memmove.
        // With "a%20bcd" the space lands at index 1, then "bcd" moves from index 4 to index 2, and
        // the final size is 5.
        std::memmove(write, read, static_cast<std::size_t>(runEnd - read));
        write += runEnd - read;
        read = next;
    }
    text.resize(static_cast<std::size_t>(write - begin));
    return true;
}

// Room for a decoded key: decoding never lengthens the text, and a key that comes out longer
// than the limit is refused as soon as it passes it (a whole word may go up to 7 bytes past).
using KeyScratch = char[ObjectStore::kMaxKeyBytes + 8];

// A url-encoded key decoded into `buffer` (`length` bytes), with the checks of FinishKey, in one
// pass over the text. Eight bytes at a time: every "+" of a word becomes a space at once, and
// only words with an escape go byte by byte. Most keys need no UTF-8 check: it runs only when a
// byte at or above 0x80 came out.
// With kTerminated the text is an element's text inside a parsed listing, ended by a NUL that
// the decoding finds as it goes (no separate pass for the length); `end` is not used. Words are
// then read up to 7 bytes past the NUL: the document the text sits in goes on for longer than
// that, since the key's, the entry's and the root's closing tags all follow it.
template <bool kTerminated>
bool DecodeKey(const char* read, const char* end, KeyScratch& buffer, std::size_t& length) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    // The high bit of every byte of w that equals the byte repeated in `pattern`.
    const auto bytesEqual = [](std::uint64_t w, std::uint64_t pattern) {
        const std::uint64_t x = w ^ pattern;
        return ~(((x & kLow7) + kLow7) | x | kLow7);
    };
    const char* const limit = buffer + ObjectStore::kMaxKeyBytes;
    char* write = buffer;
    std::uint64_t seen = 0;  // every byte that came out, or-ed
    while (kTerminated || read < end) {
        if (write > limit) return false;
        if (kTerminated || end - read >= 8) {
            std::uint64_t word;
            std::memcpy(&word, read, 8);
            std::uint64_t stops = bytesEqual(word, 0x2525252525252525ull);
            if constexpr (kTerminated) stops |= bytesEqual(word, 0);
            // The whole word is written; the bytes up to its first escape (or the end) count,
            // all eight without one. `seen` may take in a few bytes early: it only decides
            // whether the UTF-8 check runs.
            std::size_t taken = 8;
            if (stops != 0) {
                if constexpr (std::endian::native == std::endian::little)
                    taken = static_cast<std::size_t>(std::countr_zero(stops)) / 8;
                else
                    taken = 0;
            }
            if (taken > 0) {
                word ^= (bytesEqual(word, 0x2B2B2B2B2B2B2B2Bull) >> 7) * 0x0B;  // '+' ^ 0x0B == ' '
                std::memcpy(write, &word, 8);
                seen |= word;
                read += taken;
                write += taken;
                continue;
            }
        }
        const char c = *read;
        if (kTerminated && c == '\0') break;
        if (c == '%') {
            if (!kTerminated && end - read < 3) return false;
            const int hi = HexValue(read[1]);  // a NUL is not a hex digit: the text ends here
            if (hi < 0) return false;
            const int lo = HexValue(read[2]);
            if (lo < 0 || (hi | lo) == 0) return false;
            const auto byte = static_cast<unsigned char>(hi * 16 + lo);
            seen |= byte;
            *write++ = static_cast<char>(byte);
            read += 3;
        } else {
            seen |= static_cast<unsigned char>(c);
            *write++ = c == '+' ? ' ' : c;
            ++read;
        }
    }
    length = static_cast<std::size_t>(write - buffer);
    if (length == 0 || length > ObjectStore::kMaxKeyBytes) return false;
    return (seen & kHighs) == 0 || ListObjectsParser::IsValidUtf8(std::string_view(buffer, length));
}

bool DecodeKeyInto(std::string_view raw, KeyScratch& buffer, std::size_t& length) {
    return DecodeKey<false>(raw.data(), raw.data() + raw.size(), buffer, length);
}

// An element's text (NUL-ended, inside the parsed listing) decoded as DecodeKeyInto does.
bool DecodeKeyText(const char* text, KeyScratch& buffer, std::size_t& length) {
    return DecodeKey<true>(text, nullptr, buffer, length);
}

// The keys of one page, one after another in blocks that never move (the page's entries point
// into them and share them). Keys are written only while the page is read.
class KeyBuffer {
public:
    // A copy of `bytes` that stays where it is.
    char* Keep(const char* bytes, std::size_t length) {
        if (length > left_) Grow(length);
        char* const kept = next_;
        std::memcpy(kept, bytes, length);
        next_ += length;
        left_ -= length;
        return kept;
    }

    // Room for up to `length` bytes written in place; Commit then keeps the first `used` of them.
    char* Room(std::size_t length) {
        if (length > left_) Grow(length);
        return next_;
    }
    void Commit(std::size_t used) {
        next_ += used;
        left_ -= used;
    }

private:
    void Grow(std::size_t length) {
        // Blocks grow from 4 KiB to 64 KiB; a 1,000-key page takes a few.
        const std::size_t size = std::max(length, std::size_t{4096} << std::min<std::size_t>(blocks_.size(), 4));
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        next_ = blocks_.back().get();
        left_ = size;
    }

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    std::size_t left_ = 0;
};

// The element's text as a C string (its end found by the reader that needs it).
const char* CText(const pugi::xml_node& node) { return node.child_value(); }

bool ParseSize(const char* c, std::uint64_t& out) {
    // The form the service sends: digits only, and 19 of them cannot overflow. Read up to the
    // first byte that is not a digit; when that is the text's end, the size is done.
    std::uint64_t value = 0;
    std::size_t i = 0;
    for (; i < 20; ++i) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(c[i]) - '0');
        if (digit > 9) break;
        value = value * 10 + digit;
    }
    if (i > 0 && i < 20 && c[i] == '\0') {
        out = value;
        return true;
    }
    std::string_view text = Trim(c);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

Field Classify(const char* name) {
    // The first letter picks at most two candidates to compare. Text nodes have an empty name and
    // fall to the default, so the walks need no separate test of the node type.
    switch (name[0]) {
        case 'C':
            return Is(name, "Contents")         ? Field::Contents
                   : Is(name, "CommonPrefixes") ? Field::CommonPrefixes
                                                : Field::Other;
        case 'E': return Is(name, "EncodingType") ? Field::EncodingType : Field::Other;
        case 'I': return Is(name, "IsTruncated") ? Field::IsTruncated : Field::Other;
        case 'N': return Is(name, "NextContinuationToken") ? Field::NextContinuationToken : Field::Other;
        case 'P': return Is(name, "Prefix") ? Field::Prefix : Field::Other;
        default: return Field::Other;
    }
}

// The element by its local name. Names are tried as they are first: scanning every name for a
// namespace prefix would cost more than the rest of the walk.
Field FieldOf(const pugi::xml_node& node) {
    const char* name = node.name();
    Field field = Classify(name);
    if (field == Field::Other) {
        // "s3:Contents" starts with 's' and is Other at first, then matches as "Contents". A name
        // that is still unknown after its last colon stays Other and is skipped by the callers.
        if (const char* colon = std::strrchr(name, ':')) field = Classify(colon + 1);
    }
    return field;
}

bool UsableKey(std::string_view key) {
    return !key.empty() && key.size() <= ObjectStore::kMaxKeyBytes && ListObjectsParser::IsValidUtf8(key);
}

// A key or prefix made final: decoded when the answer is url-encoded; false when unusable.
bool FinishKey(std::string& key, bool urlEncoded) {
    if (urlEncoded && !DecodeInPlace(key)) return false;
    return UsableKey(key);
}

// An entry's key kept as sent, made final once the encoding is known: decoded where it stands in
// the page's buffer (the result is never longer); false when unusable.
bool FinishEntryKey(ObjectInfo& entry, bool urlEncoded, const std::shared_ptr<const void>& storage) {
    const std::string_view sent = entry.key();
    if (!urlEncoded) return UsableKey(sent);
    KeyScratch decoded;
    std::size_t length = 0;
    if (!DecodeKeyInto(sent, decoded, length)) return false;
    // The bytes belong to the page's KeyBuffer, written only while the page is read.
    char* const at = const_cast<char*>(sent.data());
    std::memcpy(at, decoded, length);
    entry.SetKey(std::string_view(at, length), storage);
    return true;
}

// One <Contents>: its time and size into `out`, its key's text as sent (NUL-ended) into `rawKey` (kept or
// decoded by the caller). Stops once it has the key, the time and the size.
// The fields are looked for by name in the order the service writes them; a prefixed name
// ("s3:Key") is retried by its local part.
bool ReadContents(const pugi::xml_node& contents, ObjectInfo& out, const char*& rawKey) {
    bool haveKey = false;
    bool haveTime = false;
    bool haveSize = false;
    for (pugi::xml_node node = contents.first_child(); node; node = node.next_sibling()) {
        const char* name = node.name();
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (Is(name, "Key")) {
                rawKey = CText(node);
                if (*rawKey == '\0') return false;
                haveKey = true;
            } else if (Is(name, "LastModified")) {
                const char* text = CText(node);
                if (!CommonTimestampText(text, out.lastModified)) {
                    auto time = ListObjectsParser::ParseTimestamp(text);
                    if (!time) return false;
                    out.lastModified = *time;
                }
                haveTime = true;
            } else if (Is(name, "Size")) {
                if (!ParseSize(CText(node), out.size)) return false;
                haveSize = true;
            } else if (attempt == 0 && (name = std::strrchr(name, ':')) != nullptr) {
                ++name;
                continue;
            }
            break;
        }
        if (haveKey && haveTime && haveSize) return true;
    }
    return haveKey && haveTime;
}

std::string ErrorText(const ServiceErrorInfo& info) {
    std::string text = info.code.empty() ? "unknown error" : info.code;
    if (!info.message.empty()) text += ": " + info.message;
    return text;
}

Result<pugi::xml_node> LoadRoot(pugi::xml_document& doc, std::string_view xml) {
    // Tested before parsing, so an oversized answer costs no parse and no memory for a tree.
    if (xml.size() > ListObjectsParser::kMaxDocumentBytes) {
        return Error{"listing of " + std::to_string(xml.size()) + " bytes is larger than the limit of " +
                     std::to_string(ListObjectsParser::kMaxDocumentBytes) + " bytes"};
    }
    // Element text is kept on the element itself (fewer nodes); line ends are left as they are.
    constexpr unsigned kFlags = pugi::parse_escapes | pugi::parse_cdata | pugi::parse_embed_pcdata;
    // load_buffer parses a private copy, so the caller's bytes stay unchanged and need not end in
    // a NUL. The returned root is only a handle into `doc`, which the caller owns and must keep
    // alive while using it.
    const auto parsed = doc.load_buffer(xml.data(), xml.size(), kFlags, pugi::encoding_utf8);
    if (!parsed) {
        return Error{std::string("listing is not XML: ") + parsed.description() + " at offset " +
                     std::to_string(parsed.offset)};
    }
    const pugi::xml_node root = doc.document_element();
    if (!root) return Error{"listing has no root element"};
    return root;
}

}  // namespace

Result<ListObjectsPage> ListObjectsParser::Parse(std::string_view xml) {
    pugi::xml_document doc;
    auto root = LoadRoot(doc, xml);
    if (!root) return Error{root.error()};
    const auto rootName = LocalName(*root);
    if (rootName == "Error") return Error{"the service answered with an error: " + ErrorText(ParseError(xml))};
    if (rootName != "ListBucketResult") {
        return Error{"listing has the root element <" + std::string(rootName) + ">, not <ListBucketResult>"};
    }

    // One walk. The service writes <EncodingType> before the entries, and those after it are
    // decoded as they are read; entries before it (the element may come later) are finished at
    // the end. The first <EncodingType> counts.
    ListObjectsPage page;
    page.objects.reserve(ObjectStore::kMaxKeysPerPage);
    bool urlEncoded = false;
    bool encodingKnown = false;
    std::size_t readBeforeEncoding = 0;  // entries kept as sent
    std::size_t entries = 0;
    const auto keyBuffer = std::make_shared<KeyBuffer>();
    const std::shared_ptr<const void> keyStorage = keyBuffer;
    for (pugi::xml_node child = root->first_child(); child; child = child.next_sibling()) {
        const Field field = FieldOf(child);
        if ((field == Field::Contents || field == Field::CommonPrefixes) && ++entries > kMaxEntries) {
            return Error{"listing has more than " + std::to_string(kMaxEntries) + " entries"};
        }
        switch (field) {
            case Field::Contents: {
                ObjectInfo& entry = page.objects.emplace_back();
                const char* rawText = nullptr;
                bool usable = ReadContents(child, entry, rawText);
                if (usable && encodingKnown && urlEncoded) {
                    // Decoded straight into the page's buffer: room for the longest key there is.
                    auto& decoded = *reinterpret_cast<KeyScratch*>(keyBuffer->Room(sizeof(KeyScratch)));
                    std::size_t length = 0;
                    usable = DecodeKeyText(rawText, decoded, length);
                    if (usable) {
                        entry.SetKey(std::string_view(decoded, length), keyStorage);
                        keyBuffer->Commit(length);
                    }
                } else if (usable && std::strlen(rawText) > 3 * ObjectStore::kMaxKeyBytes) {
                    usable = false;
                } else if (usable) {
                    const std::string_view raw(rawText);
                    entry.SetKey(std::string_view(keyBuffer->Keep(raw.data(), raw.size()), raw.size()), keyStorage);
                    if (!encodingKnown) {
                        readBeforeEncoding = page.objects.size();
                    } else {
                        usable = UsableKey(entry.key());
                    }
                }
                if (!usable) {
                    page.objects.pop_back();
                    ++page.rejectedKeys;
                }
                break;
            }
            case Field::CommonPrefixes:
                for (pugi::xml_node p = child.first_child(); p; p = p.next_sibling()) {
                    if (FieldOf(p) == Field::Prefix)
                        page.commonPrefixes.emplace_back(Text(p).substr(0, 3 * ObjectStore::kMaxKeyBytes));
                }
                break;
            case Field::EncodingType:
                if (!encodingKnown) urlEncoded = Trim(Text(child)) == "url";
                encodingKnown = true;
                break;
            case Field::IsTruncated: page.truncated = Trim(Text(child)) == "true"; break;
            case Field::NextContinuationToken:
                page.nextContinuationToken = std::string(Trim(Text(child)).substr(0, 4096));
                break;
            case Field::Prefix: page.prefix = std::string(Text(child).substr(0, 3 * ObjectStore::kMaxKeyBytes)); break;
            default: break;
        }
    }

    if (readBeforeEncoding > 0) {
        const auto firstLater = page.objects.begin() + static_cast<std::ptrdiff_t>(readBeforeEncoding);
        const auto kept = std::remove_if(page.objects.begin(), firstLater,
                                         [&](ObjectInfo& o) { return !FinishEntryKey(o, urlEncoded, keyStorage); });
        page.rejectedKeys += static_cast<std::size_t>(firstLater - kept);
        page.objects.erase(kept, firstLater);
    }
    std::erase_if(page.commonPrefixes, [&](std::string& p) { return !FinishKey(p, urlEncoded); });
    if (!page.prefix.empty() && !FinishKey(page.prefix, urlEncoded)) page.prefix.clear();
    return page;
}

ServiceErrorInfo ListObjectsParser::ParseError(std::string_view xml) {
    ServiceErrorInfo info;
    pugi::xml_document doc;
    auto root = LoadRoot(doc, xml);
    // A document that cannot be loaded gives the same empty result as one with another root; the
    // reason from LoadRoot is not passed on. ErrorText then falls back to "unknown error".
    if (!root || LocalName(*root) != "Error") return info;
    constexpr std::size_t kMaxField = 1024;
    for (const auto& child : root->children()) {
        if (child.type() != pugi::node_element) continue;
        const auto name = LocalName(child);
        const std::string value(Trim(Text(child)).substr(0, kMaxField));
        // When an element is repeated, the last one wins. Values are trimmed and cut to kMaxField
        // bytes before being stored.
        if (name == "Code") info.code = value;
        if (name == "Message") info.message = value;
        if (name == "RequestId") info.requestId = value;
    }
    return info;
}

Result<std::chrono::system_clock::time_point> ListObjectsParser::ParseTimestamp(std::string_view text) {
    if (std::chrono::system_clock::time_point common; CommonTimestamp(text, common)) return common;
    text = Trim(text);
    const auto bad = [&] { return Error{"not a timestamp: \"" + std::string(text.substr(0, 40)) + "\""}; };
    int year, month, day, hour, minute, second;
    if (text.size() < 20 || !ReadDigits(text, 0, 4, year) || text[4] != '-' || !ReadDigits(text, 5, 2, month) ||
        text[7] != '-' || !ReadDigits(text, 8, 2, day) || (text[10] != 'T' && text[10] != 't') ||
        !ReadDigits(text, 11, 2, hour) || text[13] != ':' || !ReadDigits(text, 14, 2, minute) || text[16] != ':' ||
        !ReadDigits(text, 17, 2, second)) {
        return bad();
    }
    // The clock counts nanoseconds in 64 bits: keep well inside its span of about 1678-2262.
    if (year < 1900 || year > 2200 || month < 1 || month > 12 || day < 1 ||
        static_cast<unsigned>(day) > DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 60) {
        return bad();
    }
    std::size_t at = 19;
    std::int64_t micros = 0;
    if (at < text.size() && text[at] == '.') {
        std::size_t digits = 0;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
            if (digits < 6) micros = micros * 10 + (text[at] - '0');
        }
        if (digits == 0) return bad();
        for (; digits < 6; ++digits) micros *= 10;
    }
    std::int64_t offsetSeconds = 0;
    const std::string_view zone = text.substr(at);
    if (zone == "Z" || zone == "z") {
        offsetSeconds = 0;
    } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
        int oh, om;
        if (!ReadDigits(zone, 1, 2, oh) || !ReadDigits(zone, 4, 2, om) || oh > 23 || om > 59) return bad();
        offsetSeconds = (zone[0] == '+' ? 1 : -1) * (oh * 3600 + om * 60);
    } else {
        return bad();
    }
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + std::min(second, 59) - offsetSeconds;
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(seconds) + std::chrono::microseconds(micros)));
}

Result<std::string> ListObjectsParser::UrlDecode(std::string_view text) {
    std::string out(text);
    // Only the first 80 bytes of the input are quoted, which keeps the message short for a long
    // text.
    if (!DecodeInPlace(out)) return Error{"bad percent escape in \"" + std::string(text.substr(0, 80)) + "\""};
    return out;
}

bool ListObjectsParser::IsValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        // Eight ASCII bytes at a time: the common case for keys. In a word with a byte at or
        // above 0x80 the ASCII bytes before it are passed at once.
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, s + i, 8);
            const std::uint64_t highs = word & 0x8080808080808080ull;
            if (highs == 0) {
                i += 8;
                continue;
            }
            if constexpr (std::endian::native == std::endian::little)
                i += static_cast<std::size_t>(std::countr_zero(highs)) / 8;
        }
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + length > n) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace engine
