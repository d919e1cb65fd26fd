/*
 * Turns SVG bytes into straight RGBA pixels through librsvg and cairo. Parse measures the drawing
 * once and stores that size beside the handle; ResolveSize uses it to fill in dimensions the
 * caller left out, and Rasterize draws at an exact size. Rasterize does not resolve missing sizes
 * itself, so ResolveSize has to run first when either may be absent, as RasterizeSvg does.
 */
#include "engine/assets/SvgDocument.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

// Wraps the librsvg object so that unique_ptr releases its reference, also when Parse returns
// early with an error.
struct SvgDocument::Handle {
    RsvgHandle* rsvg = nullptr;
    ~Handle() {
        if (rsvg) g_object_unref(rsvg);
    }
};

namespace {

// Takes ownership of the GError: the text is copied out before the error is freed, so callers must
// not touch it afterwards. A null error or message yields the fallback.
std::string TakeMessage(GError* error, const char* fallback) {
    std::string text = error && error->message ? error->message : fallback;
    if (error) g_error_free(error);
    return text;
}

SvgSize MeasureIntrinsic(RsvgHandle* rsvg) {
    SvgSize size;
    // This fails when width and height cannot be turned into pixels, as with percentages; the
    // viewBox then stands in. With neither, the zero size returned is what ResolveSize treats as
    // unknown.
    if (rsvg_handle_get_intrinsic_size_in_pixels(rsvg, &size.width, &size.height)) return size;
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width{}, height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(rsvg, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    if (hasViewBox) return {viewBox.width, viewBox.height};
    return {};
}

// Adding alpha / 2 rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128.
// Alpha must not be zero, which the caller ensures by skipping such pixels. The cap at 255 keeps a
// channel larger than its alpha from wrapping in the byte.
uint8_t Unpremultiply(uint32_t channel, uint32_t alpha) {
    return static_cast<uint8_t>(std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

// Cairo's ARGB32 is a native-endian word with premultiplied colour; Image wants straight RGBA bytes.
void CopyFromCairo(cairo_surface_t* surface, Image& image) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        // Source and destination rows are each found by their own stride, since cairo decides its
        // row length independently of Image.
        const auto* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* dst = image.rgba.data() + static_cast<size_t>(y) * image.Stride();
        for (int x = 0; x < image.width; ++x, dst += 4) {
            const uint32_t p = src[x];
            const uint32_t a = p >> 24;
            if (a == 0) continue;  // the buffer starts transparent black
            const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a == 255) {
                dst[0] = static_cast<uint8_t>(r), dst[1] = static_cast<uint8_t>(g), dst[2] = static_cast<uint8_t>(b);
            } else {
                dst[0] = Unpremultiply(r, a), dst[1] = Unpremultiply(g, a), dst[2] = Unpremultiply(b, a);
            }
            dst[3] = static_cast<uint8_t>(a);
        }
    }
}

}  // namespace

SvgDocument::SvgDocument(std::unique_ptr<Handle> handle, SvgSize size) : handle_(std::move(handle)), size_(size) {}
// The move operations and destructor are defaulted here because unique_ptr needs the complete
// Handle type to delete it. A moved-from document has no handle and must not be rasterised.
SvgDocument::SvgDocument(SvgDocument&&) noexcept = default;
SvgDocument& SvgDocument::operator=(SvgDocument&&) noexcept = default;
SvgDocument::~SvgDocument() = default;

Result<SvgDocument> SvgDocument::Parse(std::span<const uint8_t> svg) {
    if (svg.empty()) return Error{"SVG: no data"};
    if (svg.size() > kMaxInputBytes) return Error{"SVG: file too large"};
    GError* error = nullptr;
    auto handle = std::make_unique<Handle>();
    handle->rsvg = rsvg_handle_new_from_data(svg.data(), svg.size(), &error);
    if (!handle->rsvg) return Error{"SVG: " + TakeMessage(error, "cannot parse")};
    // The dpi must be set before measuring, because physical units depend on it: a width of 1in
    // becomes 96 pixels.
    rsvg_handle_set_dpi(handle->rsvg, 96.0);
    const SvgSize size = MeasureIntrinsic(handle->rsvg);
    return SvgDocument(std::move(handle), size);
}

// Fills in the missing dimensions in place; on error both are left as they were. The scale counts
// only when neither is given.
Result<void> SvgDocument::ResolveSize(int& width, int& height, double scale) const {
    const bool known = size_.width > 0 && size_.height > 0;
    if (width > 0 && height > 0) return Ok();
    if (!known) return Error{"SVG: the drawing has no size and none was given"};
    if (width <= 0 && height <= 0) {
        // The small subtraction stops floating-point noise from adding a pixel: 100 * 1.1 comes
        // out just above 110, and a plain ceil would give 111.
        width = static_cast<int>(std::ceil(size_.width * scale - 1e-6));
        height = static_cast<int>(std::ceil(size_.height * scale - 1e-6));
    } else if (width <= 0) {
        width = static_cast<int>(std::lround(height * size_.width / size_.height));
    } else {
        height = static_cast<int>(std::lround(width * size_.height / size_.width));
    }
    // Rounding can reach zero for very thin drawings: 1000 × 1 at width 100 gives height 0.1,
    // rounded to 0 and raised to 1 here.
    width = std::max(width, 1);
    height = std::max(height, 1);
    return Ok();
}

Result<Image> SvgDocument::Rasterize(int width, int height, const ImageLimits& limits) const {
    if (width <= 0 || height <= 0) return Error{"SVG: raster size must be positive"};
    // The limits are checked before the surface and the Image are allocated.
    if (auto checked = CheckImageSize(uint64_t(width), uint64_t(height), limits); !checked) {
        return Error{"SVG: " + checked.error()};
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the surface's status, not a null pointer, so even a failed
    // surface is destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return Error{"SVG: cannot create a drawing surface"};
    }
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    GError* error = nullptr;
    const gboolean drawn = rsvg_handle_render_document(handle_->rsvg, cr, &viewport, &error);
    cairo_destroy(cr);
    if (!drawn) {
        cairo_surface_destroy(surface);
        return Error{"SVG: " + TakeMessage(error, "cannot draw")};
    }
    // Cairo requires a flush before its pixel memory is read directly, so that pending drawing has
    // reached it.
    cairo_surface_flush(surface);
    Image image(width, height);
    CopyFromCairo(surface, image);
    cairo_surface_destroy(surface);
    return image;
}

Result<Image> RasterizeSvg(std::span<const uint8_t> svg, int width, int height) {
    auto document = SvgDocument::Parse(svg);
    if (!document) return Error{document.error()};
    if (auto sized = document->ResolveSize(width, height); !sized) return Error{sized.error()};
    return document->Rasterize(width, height);
}

}  // namespace engine
