#include "engine/paint/StrokePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// How far a pixel that already has coverage c0 from this stroke moves toward the colour when
// its coverage rises to c1 (c1 > c0): lerp(lerp(old, colour, c0), colour, t) == lerp(old, colour, c1).
const std::array<std::uint8_t, 256 * 256>& StepTable() {
    static const auto table = [] {
        std::array<std::uint8_t, 256 * 256> t{};
        for (int c0 = 0; c0 < 255; ++c0) {
            for (int c1 = c0 + 1; c1 < 256; ++c1) t[c0 * 256 + c1] = static_cast<std::uint8_t>((255 * (c1 - c0) + (255 - c0) / 2) / (255 - c0));
        }
        return t;
    }();
    return table;
}

std::uint8_t Mix(std::uint8_t from, std::uint8_t to, unsigned t) {
    const int d = static_cast<int>(to) - static_cast<int>(from);
    return static_cast<std::uint8_t>(from + (d * static_cast<int>(t) + (d >= 0 ? 127 : -127)) / 255);
}

// The paper's grain under a crayon, 0-255: a fixed pattern of the canvas, lumpy over a couple of
// pixels so that the marks look drawn on rough paper.
std::uint8_t Grain(int x, int y) {
    const auto hash = [](std::uint32_t a, std::uint32_t b) {
        std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        h ^= h >> 12;
        return h;
    };
    const std::uint32_t coarse = hash(static_cast<std::uint32_t>(x) >> 1, static_cast<std::uint32_t>(y) >> 1) & 0xFF;
    const std::uint32_t fine = hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) & 0x3F;
    // Most of the paper takes the colour; the low spots show through.
    const std::uint32_t v = coarse * 3 / 4 + fine;
    return static_cast<std::uint8_t>(v > 150 ? 255 : 70 + v);
}

}  // namespace

void StrokePainter::Begin(Image& canvas, const BrushTip& tip, Rgba8 color, float x, float y) {
    if (canvas_) End();
    if (!canvas.Valid() || tip.Empty()) return;
    canvas_ = &canvas;
    tip_ = tip;
    color_ = color;
    if (coverageWidth_ != canvas.width || coverageHeight_ != canvas.height) {
        coverageWidth_ = canvas.width;
        coverageHeight_ = canvas.height;
        coverage_.assign(static_cast<std::size_t>(coverageWidth_) * coverageHeight_, 0);
    }
    stroke_ = {};
    dabs_ = 0;
    lastX_ = x;
    lastY_ = y;
    untilNext_ = std::max(1.0f, tip_.spacing * tip_.size);
    Dab(x, y);
}

void StrokePainter::LineTo(float x, float y) {
    if (!canvas_ || !std::isfinite(x) || !std::isfinite(y)) return;
    const float step = std::max(1.0f, tip_.spacing * tip_.size);
    float dx = x - lastX_;
    float dy = y - lastY_;
    float length = std::sqrt(dx * dx + dy * dy);
    // A jump across far more than the canvas (a stray event) is cut to the canvas's size.
    const float limit = 4.0f * (canvas_->width + canvas_->height);
    if (length > limit) {
        lastX_ = x;
        lastY_ = y;
        return;
    }
    float fromX = lastX_;
    float fromY = lastY_;
    while (length >= untilNext_) {
        const float t = untilNext_ / length;
        fromX += dx * t;
        fromY += dy * t;
        Dab(fromX, fromY);
        dx = x - fromX;
        dy = y - fromY;
        length -= untilNext_;
        untilNext_ = step;
    }
    untilNext_ -= length;
    lastX_ = x;
    lastY_ = y;
}

CanvasRect StrokePainter::End() {
    if (!canvas_) return {};
    // Only the stroke's rectangle has coverage to clear.
    const CanvasRect r = stroke_.ClippedTo(coverageWidth_, coverageHeight_);
    for (int y = r.y0; y < r.y1; ++y) {
        std::memset(coverage_.data() + static_cast<std::size_t>(y) * coverageWidth_ + r.x0, 0,
                    static_cast<std::size_t>(r.Width()));
    }
    canvas_ = nullptr;
    return stroke_;
}

CanvasRect StrokePainter::TakeChanged() {
    const CanvasRect r = changed_;
    changed_ = {};
    return r;
}

void StrokePainter::Dab(float cx, float cy) {
    const int left = static_cast<int>(std::lround(cx - tip_.size * 0.5f));
    const int top = static_cast<int>(std::lround(cy - tip_.size * 0.5f));
    const CanvasRect area = CanvasRect{left, top, left + tip_.size, top + tip_.size}.ClippedTo(canvas_->width, canvas_->height);
    ++dabs_;
    if (area.Empty()) return;
    stroke_.Add(area);
    changed_.Add(area);
    if (tip_.IsStamp()) {
        DabStamp(left, top);
        return;
    }
    const auto& step = StepTable();
    const bool grain = tip_.grain == BrushGrain::Crayon;
    for (int y = area.y0; y < area.y1; ++y) {
        const std::uint8_t* a = tip_.alpha.data() + static_cast<std::size_t>(y - top) * tip_.size + (area.x0 - left);
        std::uint8_t* cov = coverage_.data() + static_cast<std::size_t>(y) * coverageWidth_;
        std::uint8_t* px = canvas_->rgba.data() + (static_cast<std::size_t>(y) * canvas_->width) * 4;
        for (int x = area.x0; x < area.x1; ++x, ++a) {
            unsigned c1 = *a;
            if (c1 == 0) continue;
            if (grain) c1 = (c1 * Grain(x, y) + 127) / 255;
            const unsigned c0 = cov[x];
            if (c1 <= c0) continue;
            cov[x] = static_cast<std::uint8_t>(c1);
            const unsigned t = step[c0 * 256 + c1];
            std::uint8_t* p = px + static_cast<std::size_t>(x) * 4;
            p[0] = Mix(p[0], color_.r, t);
            p[1] = Mix(p[1], color_.g, t);
            p[2] = Mix(p[2], color_.b, t);
            p[3] = Mix(p[3], color_.a, t);
        }
    }
}

void StrokePainter::DabStamp(int left, int top) {
    const Image& pic = tip_.picture;
    const CanvasRect area = CanvasRect{left, top, left + tip_.size, top + tip_.size}.ClippedTo(canvas_->width, canvas_->height);
    for (int y = area.y0; y < area.y1; ++y) {
        for (int x = area.x0; x < area.x1; ++x) {
            const Rgba8 s = pic.GetPixel(x - left, y - top);
            if (s.a == 0) continue;
            std::uint8_t* p = canvas_->rgba.data() + (static_cast<std::size_t>(y) * canvas_->width + x) * 4;
            p[0] = Mix(p[0], s.r, s.a);
            p[1] = Mix(p[1], s.g, s.a);
            p[2] = Mix(p[2], s.b, s.a);
            p[3] = static_cast<std::uint8_t>(std::max<unsigned>(p[3], s.a) );
        }
    }
}

}  // namespace engine
