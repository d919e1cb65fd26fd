#pragma once
// ImageData: one whole painting as plain records — its stickers, its crayon strokes, the chosen
// template with the colour of each of its parts, the path of its picture and the background —
// and its JSON form. The same record is an undo snapshot (no picture path, a clear background)
// and a saved painting's ".json" file.
//
// JSON: compact, field names and order exactly as the members below, colours as {"r","g","b","a"},
// points and vectors as {"x","y","z"}, numbers as the shortest text that reads back to the same
// float. Reading bounds its input and answers a clear error for anything that is not such a
// record (a wrong type, a missing field, a number that is not finite); unknown extra fields are
// ignored.
// Thread: any (no shared state).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace app {

// One crayon stroke: its start width, its colour and its points in world space, in drawing order.
struct BrushData {
    float width = 0;
    engine::Color color{0, 0, 0, 0};
    std::vector<engine::Vector3> linepoints;
    bool operator==(const BrushData&) const = default;
};

// One placed sticker: its index in the studio's sticker list, local position, rotation (Euler
// degrees, each in 0..360) and local scale.
struct StickerData {
    std::int32_t stickerID = 0;
    engine::Vector3 position;
    engine::Vector3 rotation;
    engine::Vector3 localScale{1, 1, 1};
    bool operator==(const StickerData&) const = default;
};

// The chosen template (-1: a blank sheet) and the colour of each of its parts, in find order.
struct TemplateData {
    std::vector<engine::Color> templateColor;
    std::int32_t templateID = -1;
    bool operator==(const TemplateData&) const = default;
};

struct ImageData {
    std::vector<StickerData> stickerData;
    std::vector<BrushData> brushData;
    TemplateData templateData;
    std::string thumbPath;
    engine::Color backgroundColor{0, 0, 0, 0};
    bool operator==(const ImageData&) const = default;

    // A saved painting's file is far below this; anything larger is refused unread.
    static constexpr std::size_t kMaxJsonBytes = 16u << 20;

    std::string ToJson() const;
    static engine::Result<ImageData> FromJson(std::string_view json);
};

}  // namespace app
