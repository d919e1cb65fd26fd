/*
 * Turns text and its settings into one picture in steps: split into styled runs, resolve a font
 * for each, cut into space and word tokens, break into lines, then draw the glyphs into an image.
 * Tokens and pieces refer to runs by index, so the resolved run list must keep the parser's order.
 * Build goes through a shared cache keyed by text and settings, while Measure runs the layout
 * alone and leaves the cache untouched. The cache is one static object without a lock, so calls
 * must stay on one thread.
 */
#include "engine/render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/render/FontCache.h"
#include "engine/render/RichText.h"

namespace engine {
namespace {

constexpr size_t kMaxTextBytes = 64 * 1024;
constexpr size_t kCacheBytes = 48u << 20;
constexpr size_t kCacheEntries = 1024;

struct RunInfo {
    TTF_Font* font = nullptr;
    int ascent = 0, descent = 0, lineSkip = 0, px = 0;
    bool italic = false;
    std::optional<Color> color;
};

// A stretch of one line drawn with one run's font in a single call; x counts from the line's own
// left edge, before alignment.
struct Piece {
    int run;
    std::string text;
    int x = 0;
    int width = 0;
};

// The metrics are the largest among the line's runs, so mixed sizes share one baseline at top +
// ascent.
struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int ascent = 0, descent = 0, lineSkip = 0, px = 0;
    int top = 0;
};

// Each part pairs a run index with its text, because one word may cross several runs; a space
// token has a single part.
struct Token {
    bool space = false;
    std::vector<std::pair<int, std::string>> parts;
    int width = 0;
};

struct Layout {
    std::vector<RunInfo> runs;
    std::vector<Line> lines;
    // Index of an extra plain run placed after the parsed ones, so it shifts none of their
    // indices.
    int baseRun = 0;
    float preferredWidth = 0;
    int fullHeight = 0;
    bool colorTags = false;
    // Set only when wrapping is off and the box has a width.
    bool widthOverflow = false;
};

int TextWidth(TTF_Font* font, const std::string& s) {
    if (!font || s.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

// Byte length of the first `count` code points of s.
size_t CodePointBytes(const std::string& s, int count) {
    size_t i = 0;
    for (int n = 0; n < count && i < s.size(); ++n) {
        // Bytes of the form 10xxxxxx continue a character, so the cut never falls inside one: for
        // a two-byte letter followed by "a", a count of 1 gives 2 bytes.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

RunInfo Resolve(const TextRun& run, const TextSettings& st) {
    RunInfo info;
    bool bold = run.bold || st.style == FontStyle::Bold || st.style == FontStyle::BoldAndItalic;
    bool italic = run.italic || st.style == FontStyle::Italic || st.style == FontStyle::BoldAndItalic;
    // A size tag is in text units: <size=20> with sizeScale 1.5 asks for 30 pixels. An untagged
    // run uses pixelSize, which is in pixels already.
    int px = run.size ? static_cast<int>(std::lround(*run.size * st.sizeScale)) : st.pixelSize;
    px = std::clamp(px, 1, 512);
    info.font = FontCache::Get(st.fontFamily, px, bold, italic);
    info.px = px;
    info.italic = italic;
    info.color = run.color;
    // Without a font the metrics stay 0 and TextWidth gives 0, so the run takes no room and Render
    // skips it.
    if (info.font) {
        info.ascent = TTF_FontAscent(info.font);
        // SDL_ttf reports the descent as a negative number; here it is kept as a distance below
        // the baseline.
        info.descent = -TTF_FontDescent(info.font);
        info.lineSkip = TTF_FontLineSkip(info.font);
    }
    return info;
}

void AddToLine(Line& line, int run, const std::string& text, int x, const Layout& lay) {
    // Neighbouring text of one run becomes one piece and is measured again as a whole, because
    // kerning can make the joined width differ from the sum. The piece keeps its first x, so the x
    // passed in is then unused.
    if (!line.pieces.empty() && line.pieces.back().run == run) {
        Piece& p = line.pieces.back();
        p.text += text;
        p.width = TextWidth(lay.runs[static_cast<size_t>(run)].font, p.text);
    } else {
        line.pieces.push_back({run, text, x, TextWidth(lay.runs[static_cast<size_t>(run)].font, text)});
    }
    line.width = line.pieces.back().x + line.pieces.back().width;
}

// Splits the runs into hard lines of space and word tokens.
std::vector<std::vector<Token>> Tokenize(const std::vector<TextRun>& runs, const Layout& lay) {
    // Starting with one hard line means empty text still gives a line with a height; "a\n" gives
    // two.
    std::vector<std::vector<Token>> hard(1);
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& t = runs[r].text;
        size_t i = 0;
        while (i < t.size()) {
            char c = t[i];
            if (c == '\n') {
                hard.emplace_back();
                ++i;
                continue;
            }
            // Dropping '\r' makes "\r\n" count as a single break.
            if (c == '\r') {
                ++i;
                continue;
            }
            bool space = c == ' ' || c == '\t';
            size_t j = i;
            while (j < t.size() && t[j] != '\n' && t[j] != '\r' && ((t[j] == ' ' || t[j] == '\t') == space)) ++j;
            std::string part = t.substr(i, j - i);
            // A tab becomes one space, and this happens before measuring, so the width matches
            // what is drawn.
            if (space) std::replace(part.begin(), part.end(), '\t', ' ');
            auto& line = hard.back();
            // A word may continue across runs ("He<b>llo</b>" is one word).
            if (!space && !line.empty() && !line.back().space)
                line.back().parts.emplace_back(static_cast<int>(r), part);
            else
                line.push_back({space, {{static_cast<int>(r), part}}, 0});
            i = j;
        }
    }
    for (auto& line : hard)
        for (auto& tok : line) {
            tok.width = 0;
            // Each part is measured in its own run's font, since bold or resized letters differ in
            // width.
            for (auto& [run, s] : tok.parts) tok.width += TextWidth(lay.runs[static_cast<size_t>(run)].font, s);
        }
    return hard;
}

// Must run on every line before it is stored, because the vertical placement reads lineSkip,
// ascent and px afterwards.
void FinishMetrics(Line& line, const Layout& lay) {
    auto take = [&](const RunInfo& ri) {
        line.ascent = std::max(line.ascent, ri.ascent);
        line.descent = std::max(line.descent, ri.descent);
        line.lineSkip = std::max(line.lineSkip, ri.lineSkip);
        line.px = std::max(line.px, ri.px);
    };
    if (line.pieces.empty()) take(lay.runs[static_cast<size_t>(lay.baseRun)]);
    for (auto& p : line.pieces) take(lay.runs[static_cast<size_t>(p.run)]);
}

Layout DoLayout(std::string_view text, const TextSettings& st) {
    Layout lay;
    // The cut comes before parsing, so the bytes of tags count towards the limit too.
    if (text.size() > kMaxTextBytes) text = text.substr(0, kMaxTextBytes);
    auto runs = ParseRichText(text, st.richText);
    if (runs.empty()) runs.push_back(TextRun{});
    for (auto& r : runs) {
        lay.runs.push_back(Resolve(r, st));
        if (r.color) lay.colorTags = true;
    }
    // Empty lines take the plain style's metrics.
    lay.runs.push_back(Resolve(TextRun{}, st));
    lay.baseRun = static_cast<int>(lay.runs.size()) - 1;

    const bool wrap = st.horizontalOverflow == HorizontalWrapMode::Wrap && st.boxWidth > 0;
    // The box width is rounded to whole pixels, as glyph widths are: 99.5 becomes 100.
    const int maxW = static_cast<int>(std::floor(st.boxWidth + 0.5f));
    for (auto& tokens : Tokenize(runs, lay)) {
        Line line;
        int x = 0;
        int unwrapped = 0;
        // Spaces wait here until a word follows them. Those at a wrap or at the end of a hard line
        // are therefore never placed and do not shift centred or right-aligned text.
        std::vector<const Token*> pendingSpaces;
        bool continuation = false;
        auto newLine = [&] {
            FinishMetrics(line, lay);
            lay.lines.push_back(std::move(line));
            line = Line{};
            x = 0;
            pendingSpaces.clear();
            // Marks that the next line comes from wrapping, not from a '\n'.
            continuation = true;
        };
        for (const Token& tok : tokens) {
            unwrapped += tok.width;
            if (tok.space) {
                // Spaces opening a wrapped line are dropped, while those opening a hard line are
                // kept as indentation.
                if (!(continuation && line.pieces.empty())) pendingSpaces.push_back(&tok);
                continue;
            }
            int spaceW = 0;
            for (auto* s : pendingSpaces) spaceW += s->width;
            // With maxW 100, x 60, spaces of 5 and a word of 40, the sum is 105, so the word moves
            // down and the spaces vanish. An empty line never wraps here, as that would only add a
            // blank line.
            if (wrap && !line.pieces.empty() && x + spaceW + tok.width > maxW) {
                newLine();
                spaceW = 0;
            }
            for (auto* s : pendingSpaces)
                for (auto& [run, str] : s->parts) {
                    AddToLine(line, run, str, x, lay);
                    x = line.width;
                }
            pendingSpaces.clear();
            if (!wrap || x + tok.width <= maxW) {
                for (auto& [run, str] : tok.parts) {
                    AddToLine(line, run, str, x, lay);
                    x = line.width;
                }
                continue;
            }
            // A word wider than the box breaks between letters.
            for (auto& [run, full] : tok.parts) {
                std::string rest = full;
                TTF_Font* font = lay.runs[static_cast<size_t>(run)].font;
                while (!rest.empty()) {
                    int extent = 0, count = 0;
                    // Asks how many characters fit in the room left; the count is in characters,
                    // so it is turned into bytes before cutting.
                    if (font) TTF_MeasureUTF8(font, rest.c_str(), std::max(0, maxW - x), &extent, &count);
                    if (count <= 0 && line.pieces.empty()) count = 1;  // always progress
                    // Nothing fits beside what the line already holds, so the same letters are
                    // tried again on an empty line, where at least one is taken.
                    if (count <= 0) {
                        newLine();
                        continue;
                    }
                    size_t bytes = CodePointBytes(rest, count);
                    AddToLine(line, run, rest.substr(0, bytes), x, lay);
                    x = line.width;
                    rest.erase(0, bytes);
                    // Leftover letters mean this line is full; the last stretch stays open so that
                    // the next word can follow it.
                    if (!rest.empty()) newLine();
                }
            }
        }
        // The unwrapped sum includes every space, even those dropped at wraps or at the line's
        // end, and the widest hard line wins.
        lay.preferredWidth = std::max(lay.preferredWidth, static_cast<float>(unwrapped));
        FinishMetrics(line, lay);
        lay.lines.push_back(std::move(line));
    }

    int top = 0;
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        Line& l = lay.lines[i];
        l.top = top;
        // A negative spacing counts as 0, so a line never starts above the one before it.
        top += static_cast<int>(std::lround(static_cast<float>(l.lineSkip) * std::max(0.0f, st.lineSpacing)));
        // One pixel of slack keeps rounding from being reported as overflow.
        if (!wrap && st.boxWidth > 0 && l.width > maxW + 1) lay.widthOverflow = true;
    }
    if (!lay.lines.empty()) {
        const Line& last = lay.lines.back();
        // The last line adds its ascent and descent, not its lineSkip, so no line gap trails below
        // the text.
        lay.fullHeight = last.top + last.ascent + last.descent;
    }
    return lay;
}

// How many lines have their letters (the em box, not the line gap) inside the box height.
int LinesFitting(const Layout& lay, float boxHeight) {
    if (boxHeight <= 0) return static_cast<int>(lay.lines.size());
    int n = 0;
    for (auto& l : lay.lines) {
        if (static_cast<float>(l.top + l.px) > boxHeight + 0.5f) break;
        ++n;
    }
    return n;
}

int VisibleLines(const Layout& lay, const TextSettings& st) {
    if (st.verticalOverflow != VerticalWrapMode::Truncate) return static_cast<int>(lay.lines.size());
    return LinesFitting(lay, st.boxHeight);
}

// Blends one glyph surface onto the image at (ox, oy) in colour c, clipping whatever falls
// outside. Only the surface's alpha is read, as coverage. The image holds colour not multiplied by
// alpha, so the blend divides by the resulting alpha.
void Composite(Image& img, SDL_Surface* glyphs, int ox, int oy, Color32 c) {
    SDL_Surface* s = glyphs;
    SDL_Surface* converted = nullptr;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) return;
        s = converted;
    }
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        int dy = oy + y;
        if (dy < 0 || dy >= img.height) continue;
        // Rows are stepped by pitch, in bytes, since a surface may pad its rows beyond the width.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            int dx = ox + x;
            if (dx < 0 || dx >= img.width) continue;
            uint32_t cover = row[x] >> 24;
            if (cover == 0) continue;
            float sa = static_cast<float>(cover) / 255.0f * (static_cast<float>(c.a) / 255.0f);
            uint8_t* p =
                &img.rgba[(static_cast<size_t>(dy) * static_cast<size_t>(img.width) + static_cast<size_t>(dx)) * 4];
            float da = p[3] / 255.0f;
            // Source over destination: on an empty pixel da is 0, so oa equals sa and the mix
            // gives back the source colour unchanged; on an opaque one oa is 1.
            float oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            auto mix = [&](uint8_t src, uint8_t dst) {
                return static_cast<uint8_t>(std::lround((src * sa + dst * da * (1 - sa)) / oa));
            };
            p[0] = mix(c.r, p[0]);
            p[1] = mix(c.g, p[1]);
            p[2] = mix(c.b, p[2]);
            p[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
        }
    }
    SDL_UnlockSurface(s);
    if (converted) SDL_FreeSurface(converted);
}

std::shared_ptr<TextBlock> Render(const Layout& lay, const TextSettings& st) {
    auto block = std::make_shared<TextBlock>();
    block->preferredWidth = lay.preferredWidth;
    block->preferredHeight = static_cast<float>(lay.fullHeight);
    block->tintRgb = !lay.colorTags;
    int visible = VisibleLines(lay, st);
    block->lineCount = visible;
    // No visible line leaves the texture null and the picture size 0, though the preferred size is
    // already filled in.
    if (visible == 0) return block;
    int bw = 0;
    bool italic = false;
    for (int i = 0; i < visible; ++i) {
        bw = std::max(bw, lay.lines[static_cast<size_t>(i)].width);
        for (auto& p : lay.lines[static_cast<size_t>(i)].pieces) italic |= lay.runs[static_cast<size_t>(p.run)].italic;
    }
    const Line& last = lay.lines[static_cast<size_t>(visible - 1)];
    int bh = last.top + last.ascent + last.descent;
    // With pixelSize 28 the margin is 7 pixels. It widens the image only; alignment keeps using
    // bw, so italic text is not pushed aside.
    int pad = italic ? std::max(2, st.pixelSize / 4) : 0;  // slanted letters lean out to the right
    if (bw <= 0 || bh <= 0) return block;

    Image img(bw + pad, bh);
    // Untagged runs bake in the text colour at full alpha, because the drawer applies its alpha
    // later and would otherwise fade them twice.
    const Color32 base = lay.colorTags ? st.color.WithAlpha(1).ToColor32() : Color32{255, 255, 255, 255};
    // The anchors are numbered row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 is right
    // and 5 / 3 = 1 is middle.
    const int align = static_cast<int>(st.alignment) % 3;  // 0 left, 1 centre, 2 right
    for (int i = 0; i < visible; ++i) {
        const Line& l = lay.lines[static_cast<size_t>(i)];
        int lx = align == 0 ? 0 : (align == 1 ? (bw - l.width) / 2 : bw - l.width);
        int baseline = l.top + l.ascent;
        for (auto& p : l.pieces) {
            const RunInfo& ri = lay.runs[static_cast<size_t>(p.run)];
            // Pieces of spaces alone have no ink; their width is already part of the positions
            // after them.
            if (!ri.font || p.text.find_first_not_of(' ') == std::string::npos) continue;
            SDL_Surface* s = TTF_RenderUTF8_Blended(ri.font, p.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) continue;
            Color32 c = base;
            if (ri.color) {
                c = ri.color->ToColor32();
            }
            // The surface's top lies one ascent above the baseline, so subtracting the run's own
            // ascent lines up small and large text.
            Composite(img, s, lx + p.x, baseline - ri.ascent, c);
            SDL_FreeSurface(s);
        }
    }
    block->width = img.width;
    block->height = img.height;
    const int valign = static_cast<int>(st.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    // The offset may be negative when the text is larger than the box, which keeps centred and
    // right-aligned text anchored.
    if (st.boxWidth > 0)
        block->x =
            align == 0 ? 0 : static_cast<int>(std::lround(align == 1 ? (st.boxWidth - bw) / 2 : st.boxWidth - bw));
    if (st.boxHeight > 0)
        block->y =
            valign == 0 ? 0 : static_cast<int>(std::lround(valign == 1 ? (st.boxHeight - bh) / 2 : st.boxHeight - bh));
    block->texture = Texture2D::Create(std::move(img), "text");
    return block;
}

// Every setting that changes the picture or its placement must be part of the key, or two
// different texts would share a block. Fractions are rounded, so a lineSpacing of 1.0 goes in as
// 1000. The text comes last, where its content cannot run into the fields before it.
std::string CacheKey(std::string_view text, const TextSettings& st) {
    std::string k;
    k.reserve(text.size() + 96);
    k += st.fontFamily;
    k += '|';
    k += std::to_string(st.pixelSize) + '|' + std::to_string(static_cast<int>(st.style)) + '|' +
         (st.richText ? "r" : "p") + std::to_string(static_cast<int>(st.alignment)) +
         std::to_string(static_cast<int>(st.horizontalOverflow)) +
         std::to_string(static_cast<int>(st.verticalOverflow)) + '|' +
         std::to_string(std::lround(st.lineSpacing * 1000)) + '|' + std::to_string(std::lround(st.boxWidth)) + 'x' +
         std::to_string(std::lround(st.boxHeight)) + '|' + std::to_string(std::lround(st.sizeScale * 1000)) + '|';
    if (st.richText && text.find("<color") != std::string_view::npos) {
        // The colour matters only when it is baked in. Alpha stays out of the key, so a fade keeps
        // hitting the same entry.
        Color32 c = st.color.ToColor32();
        k += std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b) + '|';
    }
    k += text;
    return k;
}

struct Cache {
    std::list<std::pair<std::string, std::shared_ptr<TextBlock>>> lru;  // most recent first
    // List iterators stay valid while other entries are moved or erased, so they can be stored
    // here.
    std::unordered_map<std::string, decltype(lru)::iterator> index;
    size_t bytes = 0;
};

Cache& C() {
    static Cache c;
    return c;
}

// Counts four bytes per pixel plus a flat 256, so even blocks without a picture cost something.
// The result must be the same when an entry is added and when it is dropped, or the total drifts.
size_t BytesOf(const TextBlock& b) { return static_cast<size_t>(b.width) * static_cast<size_t>(b.height) * 4 + 256; }

// Walks from the least recently used entry towards the front until both limits hold. If everything
// left is still in use, it stops at the front with the cache over its limits.
void Evict() {
    auto& c = C();
    auto it = c.lru.end();
    while ((c.bytes > kCacheBytes || c.lru.size() > kCacheEntries) && it != c.lru.begin()) {
        --it;
        if (it->second.use_count() > 1) continue;  // still shown somewhere
        c.bytes -= BytesOf(*it->second);
        c.index.erase(it->first);
        // erase returns the entry after the removed one, so the next decrement lands on the one
        // before it.
        it = c.lru.erase(it);
    }
}

}  // namespace

std::shared_ptr<const TextBlock> TextLayout::Build(std::string_view text, const TextSettings& settings) {
    auto& c = C();
    std::string key = CacheKey(text, settings);
    if (auto it = c.index.find(key); it != c.index.end()) {
        // splice moves the entry to the front without copying, and the iterator in the index stays
        // good.
        c.lru.splice(c.lru.begin(), c.lru, it->second);
        return it->second->second;
    }
    auto block = Render(DoLayout(text, settings), settings);
    c.lru.emplace_front(key, block);
    c.index[key] = c.lru.begin();
    c.bytes += BytesOf(*block);
    // The local block is a second reference, so the entry just added is never the one evicted.
    Evict();
    return block;
}

TextMetrics TextLayout::Measure(std::string_view text, const TextSettings& settings) {
    Layout lay = DoLayout(text, settings);
    TextMetrics m;
    m.preferredWidth = lay.preferredWidth;
    m.preferredHeight = static_cast<float>(lay.fullHeight);
    m.lineCount = static_cast<int>(lay.lines.size());
    // Height is checked here whatever verticalOverflow says, and lineCount covers all lines,
    // whereas a block's covers only the visible ones.
    m.fits = !lay.widthOverflow && LinesFitting(lay, settings.boxHeight) == m.lineCount;
    return m;
}

// Blocks that callers still hold live on through their own references; only the sharing ends.
void TextLayout::ClearCache() {
    auto& c = C();
    c.lru.clear();
    c.index.clear();
    c.bytes = 0;
}

size_t TextLayout::cachedCount() { return C().lru.size(); }

}  // namespace engine
