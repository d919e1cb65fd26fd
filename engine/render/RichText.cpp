/*
 * Turns marked-up text into runs of one style each by scanning for tags and keeping the open ones
 * in a small style record. A tag that applies closes the current run and starts another; anything
 * else is copied as ordinary text. Colour and size arguments go through strict parsers whose
 * failure makes the whole tag count as text. Stripping uses the same parser, so it drops exactly
 * the tags that styling understands.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine {
namespace {

// Open tags by kind: bold and italic are depths, colours and sizes are stacks whose last entry
// rules. In "<b><b>x</b>y</b>" the y is still bold, at depth 1. Kinds are independent, so tags of
// different kinds may close in a different order than they opened.
struct Style {
    std::vector<Color> colors;
    int bold = 0;
    int italic = 0;
    std::vector<float> sizes;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The length test keeps a lone quote character from matching itself as both opener and closer.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<Color> ParseColor(std::string_view v) {
    v = Unquote(v);
    if (!v.empty() && v[0] == '#') return Color::FromHex(v);
    return NamedColor(v);
}

std::optional<float> ParseSize(std::string_view v) {
    v = Unquote(v);
    float out = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole value must be a number, so "20px" fails at the p; 0 and 1000.5 are refused, while
    // 1000 passes.
    if (ec != std::errc() || ptr != v.data() + v.size() || out <= 0 || out > 1000) return std::nullopt;
    return out;
}

// Applies one tag body (between < and >) to the style; false when it is not a tag we know.
bool ApplyTag(std::string_view body, Style& st) {
    std::string tag = Lower(body);
    if (tag == "b") return ++st.bold, true;
    if (tag == "i") return ++st.italic, true;
    if (tag == "/b") return st.bold > 0 ? (--st.bold, true) : false;
    if (tag == "/i") return st.italic > 0 ? (--st.italic, true) : false;
    if (tag == "/color") return st.colors.empty() ? false : (st.colors.pop_back(), true);
    if (tag == "/size") return st.sizes.empty() ? false : (st.sizes.pop_back(), true);
    // The tag name ignores case, but the argument is cut from the original body; lowering works
    // byte by byte, so offset 6 fits both strings.
    if (tag.rfind("color=", 0) == 0) {
        auto c = ParseColor(body.substr(6));
        if (!c) return false;
        st.colors.push_back(*c);
        return true;
    }
    if (tag.rfind("size=", 0) == 0) {
        auto s = ParseSize(body.substr(5));
        if (!s) return false;
        st.sizes.push_back(*s);
        return true;
    }
    return false;
}

TextRun RunFor(const Style& st) {
    TextRun r;
    if (!st.colors.empty()) r.color = st.colors.back();
    r.bold = st.bold > 0;
    r.italic = st.italic > 0;
    if (!st.sizes.empty()) r.size = st.sizes.back();
    return r;
}

bool SameStyle(const TextRun& a, const TextRun& b) {
    // The colour values are read only once both sides are known to have one or neither does.
    return a.color.has_value() == b.color.has_value() && (!a.color || *a.color == *b.color) && a.bold == b.bold &&
           a.italic == b.italic && a.size == b.size;
}

}  // namespace

std::optional<Color> NamedColor(std::string_view name) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"black", "#000000"},  {"white", "#FFFFFF"},    {"red", "#FF0000"},       {"green", "#008000"},
        {"lime", "#00FF00"},   {"blue", "#0000FF"},     {"yellow", "#FFFF00"},    {"cyan", "#00FFFF"},
        {"aqua", "#00FFFF"},   {"magenta", "#FF00FF"},  {"fuchsia", "#FF00FF"},   {"grey", "#808080"},
        {"gray", "#808080"},   {"orange", "#FFA500"},   {"purple", "#800080"},    {"brown", "#A52A2A"},
        {"navy", "#000080"},   {"olive", "#808000"},    {"silver", "#C0C0C0"},    {"teal", "#008080"},
        {"maroon", "#800000"}, {"darkblue", "#0000A0"}, {"lightblue", "#ADD8E6"},
    };
    // Names match in any case; an unknown one gives no colour, which leaves its tag in the text.
    std::string n = Lower(name);
    for (auto& [k, hex] : kNames)
        if (n == k) return Color::FromHex(hex);
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, bool rich) {
    std::vector<TextRun> runs;
    if (!rich) {
        runs.push_back(TextRun{std::string(text)});
        return runs;
    }
    Style st;
    TextRun cur = RunFor(st);
    // Skips empty runs and joins neighbours of equal style: "a<b></b>b" comes out as the single
    // run "ab".
    auto flush = [&] {
        if (cur.text.empty()) return;
        if (!runs.empty() && SameStyle(runs.back(), cur))
            runs.back().text += cur.text;
        else
            runs.push_back(cur);
        cur.text.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            size_t nextOpen = text.find('<', i + 1);
            // A second '<' before the '>' means this one opens no tag: in "1 < 2 <b>x</b>" the
            // first '<' is kept as a character.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
                Style trial = st;
                if (ApplyTag(text.substr(i + 1, close - i - 1), trial)) {
                    // The text gathered so far belongs to the old style, so it must go out before
                    // cur is replaced.
                    flush();
                    st = std::move(trial);
                    cur = RunFor(st);
                    i = close + 1;
                    continue;
                }
            }
        }
        cur.text += text[i];
        ++i;
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (auto& r : ParseRichText(text, true)) out += r.text;
    return out;
}

}  // namespace engine
