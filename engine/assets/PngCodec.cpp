// The PNG half of ImageCodec. libpng reports errors by longjmp, so each libpng session runs in a
// Run* function whose only state lives in a job owned by the caller: no C++ object with a
// destructor is alive in any frame a longjmp can skip.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <algorithm>

#include "engine/assets/ImageCodec.h"

namespace engine {
namespace {

// Ancillary chunks (text, ICC profiles) larger than this are refused rather than buffered.
constexpr png_alloc_size_t kMaxChunkBytes = 16u << 20;
// Deflate expands at most ~1032:1, so a header promising more pixels than the input could hold
// is a lie; refusing it early avoids allocating a huge buffer for a tiny file.
constexpr uint64_t kMaxInflateRatio = 1100;

// State of one decode, reached by the callbacks through libpng's error and I/O pointers. It lives
// in DecodePng's frame, so the message and the vectors survive a longjmp back into RunPngDecode.
struct PngReadJob {
    std::span<const uint8_t> input;
    size_t cursor = 0;
    const ImageLimits* limits = nullptr;
    Image* out = nullptr;
    std::vector<png_bytep> rows;
    char message[256] = {};
};

// The rows point into the caller's image, which must outlive the job; out collects the finished
// file.
struct PngWriteJob {
    const Image* image = nullptr;
    std::vector<uint8_t> out;
    std::vector<png_bytep> rows;
    char message[256] = {};
};

template <typename Job>
void SetMessage(Job& job, const char* text) {
    std::snprintf(job.message, sizeof(job.message), "%s", text);
}

template <typename Job>
[[noreturn]] void OnPngError(png_structp png, png_const_charp text) {
    // The text is copied before the jump because libpng may have built it in a frame the jump
    // abandons. Longer texts are cut to 255 characters.
    SetMessage(*static_cast<Job*>(png_get_error_ptr(png)), text);
    png_longjmp(png, 1);
}

// Warnings are dropped and decoding goes on; with no handler given, libpng would print them to
// stderr.
void OnPngWarning(png_structp, png_const_charp) {}

void ReadFromSpan(png_structp png, png_bytep data, png_size_t length) {
    auto* job = static_cast<PngReadJob*>(png_get_io_ptr(png));
    // cursor never exceeds input.size(), so this subtraction cannot wrap, whereas cursor + length
    // could. With 100 bytes and the cursor at 90, a request for 12 fails before anything is
    // copied.
    if (length > job->input.size() - job->cursor) png_error(png, "truncated data");
    std::memcpy(data, job->input.data() + job->cursor, length);
    job->cursor += length;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* job = static_cast<PngWriteJob*>(png_get_io_ptr(png));
    // png_error leaves by longjmp, which must not jump out of a catch block and skip the end of
    // exception handling. The failure is therefore only noted there and raised afterwards.
    bool grown = true;
    try {
        job->out.insert(job->out.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    if (!grown) png_error(png, "out of memory");
}

// The output is in memory, so there is nothing to flush. Passing null instead would select
// libpng's stdio flush, which treats the I/O pointer as a FILE.
void FlushNothing(png_structp) {}

// Checks the header's size against the limits and against what the input could hold.
bool SizeAllowed(PngReadJob& job, png_uint_32 width, png_uint_32 height, int channels, int depth) {
    auto checked = CheckImageSize(width, height, *job.limits);
    if (!checked) {
        SetMessage(job, checked.error().c_str());
        return false;
    }
    // Channels and depth are the file's own, before any expansion, so a palette picture counts one
    // channel. A 1000x1000 RGBA picture at 8 bits needs 4000000 bytes, so an input under 3633
    // bytes is refused. The extra 4096 leaves room for very small pictures.
    const uint64_t minPacked = uint64_t(width) * height * channels * depth / 8;
    if (minPacked > job.input.size() * kMaxInflateRatio + 4096) {
        SetMessage(job, "truncated data (the picture cannot fit in the file)");
        return false;
    }
    return true;
}

bool AllocatePixels(PngReadJob& job, png_uint_32 width, png_uint_32 height) {
    Image& image = *job.out;
    try {
        image.width = static_cast<int>(width);
        image.height = static_cast<int>(height);
        image.rgba.assign(image.PixelCount() * 4, 0);
        job.rows.resize(height);
    } catch (const std::bad_alloc&) {
        SetMessage(job, "out of memory");
        return false;
    }
    // The rows point into image.rgba, so that buffer must not be resized until decoding ends. At
    // width 10, row 3 starts at byte 120.
    for (png_uint_32 y = 0; y < height; ++y) job.rows[y] = image.rgba.data() + y * image.Stride();
    return true;
}

// Asks libpng for RGBA8 whatever the file holds.
void RequestRgba8(png_structp png, png_infop info, int colorType, int depth) {
    // Each source type must end as four 8-bit channels. A 1-bit grey file without tRNS is expanded
    // to 8 bits, turned into RGB and given a filler of 255. The filler is skipped when an alpha
    // channel or tRNS already supplies the fourth byte.
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (hasTransparency) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTransparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Lets libpng merge the passes of an interlaced file into full rows; like the transforms, it
    // must be set before png_read_update_info.
    png_set_interlace_handling(png);
}

// Each way out, the longjmp one included, destroys the libpng structs, and on false the reason is
// in job.message.
bool RunPngDecode(PngReadJob& job) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError<PngReadJob>, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(png ? &png : nullptr, nullptr, nullptr);
        SetMessage(job, "out of memory");
        return false;
    }
    // Errors from libpng and from the callbacks land here. png and info are set before setjmp and
    // not changed until they are destroyed, so their values can be relied on after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &job, ReadFromSpan);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    // Reads the chunks up to the first pixel data, so the size, palette and tRNS are known before
    // pixel memory is allocated.
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    if (!SizeAllowed(job, width, height, png_get_channels(png, info), depth)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    RequestRgba8(png, info, colorType, depth);
    png_read_update_info(png, info);
    // The row pointers are spaced width * 4 bytes apart, so a longer row would run past the end of
    // the buffer.
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected pixel layout");
    if (!AllocatePixels(job, width, height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_read_image(png, job.rows.data());
    // Reads on to the end chunk, so a file cut off after its pixels also fails.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Expects job.rows to be filled already, one pointer per image row. The encoded bytes arrive in
// job.out through WriteToVector.
bool RunPngEncode(PngWriteJob& job) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError<PngWriteJob>, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(png ? &png : nullptr, nullptr);
        SetMessage(job, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const Image& image = *job.image;
    png_set_write_fn(png, &job, WriteToVector, FlushNothing);
    // Eight-bit RGBA is exactly Image's layout, so no transform is needed and the rows go out as
    // they are.
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, job.rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

Result<Image> DecodePng(std::span<const uint8_t> bytes, const ImageLimits& limits) {
    if (bytes.size() > limits.maxInputBytes) return Error{"PNG: file too large"};
    if (DetectImageFormat(bytes) != ImageFormat::Png) return Error{"PNG: not a PNG file"};
    // A PNG is always decoded at full size, so its pixel bound is the decoder's too.
    ImageLimits own = limits;
    own.maxPixels = std::min(limits.maxPixels, limits.maxDecodedPixels);
    Image image;
    PngReadJob job;
    job.input = bytes;
    job.limits = &own;
    job.out = &image;
    if (!RunPngDecode(job)) return Error{std::string("PNG: ") + job.message};
    return image;
}

Result<std::vector<uint8_t>> EncodePng(const Image& image) {
    // libpng reads a full stride from each row pointer, so a buffer smaller than the stated size
    // would be read past its end.
    if (!image.Valid()) return Error{"PNG: cannot encode an empty or inconsistent picture"};
    PngWriteJob job;
    job.image = &image;
    job.rows.resize(static_cast<size_t>(image.height));
    // libpng takes non-const rows but does not write to them when no transform is set.
    auto* pixels = const_cast<uint8_t*>(image.rgba.data());
    for (int y = 0; y < image.height; ++y) job.rows[static_cast<size_t>(y)] = pixels + static_cast<size_t>(y) * image.Stride();
    // A starting guess that saves regrowth, not a limit: a 100x100 picture reserves 40000 / 4 +
    // 1024 = 11024 bytes.
    job.out.reserve(image.rgba.size() / 4 + 1024);
    if (!RunPngEncode(job)) return Error{std::string("PNG: ") + job.message};
    // A member of a local is not moved implicitly, so without std::move the whole file would be
    // copied.
    return std::move(job.out);
}

}  // namespace engine
