#pragma once
// RichText: splits marked-up text into styled runs. Understood tags: <b>…</b>, <i>…</i>,
// <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>…</color>, <size=N>…</size> (N in the
// text's own units). Tags nest; a tag that is unknown, malformed or closes nothing stays in the
// text as written, so a stray "<" never swallows words.
// Thread: any (pure functions).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct TextRun {
    std::string text;
    std::optional<Color> color;
    bool bold = false;
    bool italic = false;
    std::optional<float> size;
};

// Without `rich`, the whole text is one plain run.
std::vector<TextRun> ParseRichText(std::string_view text, bool rich = true);
// The text a reader sees: the runs' text joined, without tags.
std::string StripRichText(std::string_view text);
// Named colours of the color tag ("red", "white", ...).
std::optional<Color> NamedColor(std::string_view name);

}  // namespace engine
