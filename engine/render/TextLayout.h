#pragma once
// TextLayout: lays text out in a box and renders it with SDL2_ttf into one picture (a
// TextBlock) that the UI and world text draw as a single quad.
//
// Layout: hard line breaks at '\n'; with HorizontalWrapMode::Wrap, words wrap at the box width
// (a word wider than the box breaks between letters). Lines are `lineSpacing` times the font's
// line height apart. With VerticalWrapMode::Truncate, lines whose letters (their em square, not
// the line gap) would not fit in the box height are dropped. The block is placed in the box by
// `alignment`, each line aligned within it; positions are whole pixels so text stays crisp.
// Colour: without colour tags the picture is white and the drawer tints it with the text colour
// (fades and colour changes cost nothing); with colour tags the colours are baked in (untagged
// runs take `color`'s rgb) and the drawer multiplies only alpha.
// Caching: Build results are shared per (font, size, style, text, box, alignment, wrap, spacing
// and — with colour tags — colour); the cache keeps at most ~48 MB of pictures nobody uses.
// Units: pixels throughout; `sizeScale` converts <size=N> values (text units) to pixels.
// Thread: main thread only (fonts). Limits: texts beyond 64 KiB are cut there.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/FontLocator.h"
#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct TextSettings {
    std::string fontFamily = FontLocator::kDefaultFamily;
    int pixelSize = 28;
    FontStyle style = FontStyle::Normal;
    Color color = Color::white();
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    float boxWidth = 0;   // pixels; ≤ 0: unbounded (no wrapping, left edge at 0)
    float boxHeight = 0;  // pixels; ≤ 0: unbounded (no truncation, top edge at 0)
    float sizeScale = 1.0f;
};

struct TextBlock {
    std::shared_ptr<Texture2D> texture;  // null when nothing shows
    int x = 0, y = 0;                    // the picture's top-left in the box, pixels, y down
    int width = 0, height = 0;
    int lineCount = 0;
    bool tintRgb = true;        // false: colours are baked in, multiply alpha only
    float preferredWidth = 0;   // the widest line without wrapping
    float preferredHeight = 0;  // all lines as wrapped in this box, before truncation
};

struct TextMetrics {
    float preferredWidth = 0;
    float preferredHeight = 0;
    int lineCount = 0;
    bool fits = true;  // every line fits the box (height and, without wrapping, width)
};

class TextLayout {
public:
    static std::shared_ptr<const TextBlock> Build(std::string_view text, const TextSettings& settings);
    // Layout only (no picture): for best-fit sizing and layout groups.
    static TextMetrics Measure(std::string_view text, const TextSettings& settings);
    static void ClearCache();
    static size_t cachedCount();
};

}  // namespace engine
