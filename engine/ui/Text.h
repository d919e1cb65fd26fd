#pragma once
// Text: a label in its RectTransform's rect, laid out and rendered by TextLayout (SDL2_ttf with
// the family from fontconfig: Andika, else DejaVu Sans). Sizes are canvas units; the picture is
// made at the canvas's pixel scale, so it stays sharp on any screen.
// The layout is rebuilt only when something it depends on changes (text, font, size, style,
// alignment, wrapping, spacing, rect size, canvas scale, or the colour when colour tags are
// used); a static label costs one quad per frame. Rich text (supportRichText): <b>, <i>,
// <color=#RRGGBBAA>, <size=N> — see RichText.h.
// resizeTextForBestFit picks the largest size in [resizeTextMinSize, resizeTextMaxSize] that
// fits the rect (fontSize is then ignored).
// Thread: main thread only.
#include <memory>
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // The text as a reader sees it (rich-text tags removed).
    std::string shownText() const;

    std::string font = FontLocator::kDefaultFamily;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Size the text wants (canvas units): the widest line unwrapped, the height as wrapped in the
    // current rect width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    // The font size used after best fit (fontSize without it).
    int cachedFontSize() const { return usedFontSize_; }
    // The block for the current settings (built if needed); for tests and tools.
    std::shared_ptr<const TextBlock> BuildBlock();

protected:
    void OnRender(const UIDrawContext& ctx, Color drawColor) override;
    Rect drawBounds() const override;

private:
    TextSettings SettingsFor(float scale) const;
    float CurrentScale() const;

    std::string text_;
    std::shared_ptr<const TextBlock> block_;
    TextSettings builtFor_;
    std::string builtText_;
    int builtFit_[3] = {0, 0, 0};
    int usedFontSize_ = 14;
};

}  // namespace engine::ui
