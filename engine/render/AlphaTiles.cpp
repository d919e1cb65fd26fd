#include "engine/render/AlphaTiles.h"

#include <algorithm>

namespace engine {

AlphaTiles AlphaTiles::Of(const Image& picture) {
    AlphaTiles t;
    if (!picture.Valid()) return t;
    t.columns = (picture.width + kTile - 1) / kTile;
    t.rows = (picture.height + kTile - 1) / kTile;
    // Per tile: has a transparent texel, has a visible one, has a translucent or transparent one.
    std::vector<uint8_t> seen(static_cast<size_t>(t.columns * t.rows), 0);
    const uint8_t* px = picture.rgba.data();
    for (int y = 0; y < picture.height; ++y) {
        uint8_t* row = seen.data() + static_cast<size_t>((y / kTile) * t.columns);
        const uint8_t* p = px + static_cast<size_t>(y) * static_cast<size_t>(picture.width) * 4 + 3;
        for (int x = 0; x < picture.width; ++x, p += 4) {
            const uint8_t a = *p;
            row[x / kTile] |= a == 0 ? 1 : a == 255 ? 2 : 4;
        }
    }
    t.kinds.resize(seen.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        t.kinds[i] = seen[i] == 1 ? Empty : seen[i] == 2 ? Opaque : Mixed;
        t.anyEmpty = t.anyEmpty || t.kinds[i] == Empty;
    }
    return t;
}

bool AlphaTiles::Parts(int x, int y, int w, int h, int most, std::vector<Part>& out) const {
    out.clear();
    if (w <= 0 || h <= 0 || columns == 0) return true;
    const int c0 = std::max(0, x / kTile), c1 = std::min(columns - 1, (x + w - 1) / kTile);
    const int r0 = std::max(0, y / kTile), r1 = std::min(rows - 1, (y + h - 1) / kTile);
    struct Run {
        int from, to;  // tile columns, inclusive
        Kind kind;
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> previous, runs;
    int openFrom = r0;  // first tile row of the parts now growing
    auto close = [&](int lastRow) {
        for (const Run& r : previous) {
            if (r.kind == Empty) continue;
            const int px0 = std::max(x, r.from * kTile), px1 = std::min(x + w, (r.to + 1) * kTile);
            const int py0 = std::max(y, openFrom * kTile), py1 = std::min(y + h, (lastRow + 1) * kTile);
            if (px1 > px0 && py1 > py0) out.push_back({px0, py0, px1 - px0, py1 - py0});
        }
    };
    for (int r = r0; r <= r1; ++r) {
        runs.clear();
        for (int c = c0; c <= c1; ++c) {
            // Opaque and mixed tiles go together: one texture drawn two ways in turn makes SDL
            // choose its blitter again every time, which costs more than blending opaque texels.
            const Kind k = At(c, r) == Empty ? Empty : Mixed;
            if (!runs.empty() && runs.back().kind == k) runs.back().to = c;
            else runs.push_back({c, c, k});
        }
        // Rows alike extend the parts; a different row closes them and starts its own.
        if (r != r0 && runs != previous) {
            close(r - 1);
            openFrom = r;
        }
        previous.swap(runs);
        if (static_cast<int>(out.size()) > most) return false;
    }
    close(r1);
    return static_cast<int>(out.size()) <= most;
}

}  // namespace engine
