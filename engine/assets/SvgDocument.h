#pragma once
// SvgDocument: a parsed SVG drawing (librsvg) that can be rasterised at any size into an Image
// (straight RGBA8). The app's art is SVG, rasterised at load time for the screen's size.
// Thread: one document per thread; distinct documents may be used on different threads.
// Ownership: move-only; owns its librsvg handle.
// Limits: input above 16 MiB is refused; output sizes are bounded by ImageLimits. External files
// referenced by the drawing are never loaded (the document has no base address).
#include <cstdint>
#include <memory>
#include <span>

#include "engine/assets/Image.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/Result.h"

namespace engine {

struct SvgSize {
    double width = 0;
    double height = 0;
};

class SvgDocument {
public:
    static constexpr size_t kMaxInputBytes = 16u << 20;

    static Result<SvgDocument> Parse(std::span<const uint8_t> svg);

    SvgDocument(SvgDocument&&) noexcept;
    SvgDocument& operator=(SvgDocument&&) noexcept;
    ~SvgDocument();

    // Width and height attributes in pixels (96 dpi), else the viewBox's size.
    SvgSize IntrinsicSize() const { return size_; }

    // The size a raster would have: width/height ≤ 0 means "not given". Neither given: the
    // intrinsic size times scale; one given: the other follows the drawing's aspect.
    Result<void> ResolveSize(int& width, int& height, double scale = 1.0) const;

    // Draws the whole document fitted into width × height (aspect kept, centred, as SVG does).
    Result<Image> Rasterize(int width, int height, const ImageLimits& limits = {}) const;

private:
    struct Handle;
    explicit SvgDocument(std::unique_ptr<Handle> handle, SvgSize size);

    std::unique_ptr<Handle> handle_;
    SvgSize size_;
};

// Parses and rasterises in one step; width/height ≤ 0 as in SvgDocument::ResolveSize.
Result<Image> RasterizeSvg(std::span<const uint8_t> svg, int width, int height);

}  // namespace engine
