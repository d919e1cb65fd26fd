// The JPEG half of ImageCodec. libjpeg reports errors by longjmp, so each libjpeg session runs in
// a Run* function whose only state lives in a job owned by the caller: no C++ object with a
// destructor is alive in any frame a longjmp can skip.
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "engine/assets/ImageCodec.h"

namespace engine {
namespace {

constexpr int kMaxJpegSide = 65500;  // the format's own limit
constexpr JDIMENSION kStripRows = 16;

struct JpegErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

struct JpegDecodeJob {
    std::span<const uint8_t> input;
    const ImageLimits* limits = nullptr;
    ImageFit fit;
    Image* out = nullptr;
    JpegErrorManager err{};
    jpeg_decompress_struct cinfo{};
};

struct JpegEncodeJob {
    const Image* image = nullptr;
    int quality = 75;
    unsigned char* buffer = nullptr;  // malloc'ed by jpeg_mem_dest; freed by the caller
    unsigned long size = 0;
    JpegErrorManager err{};
    jpeg_compress_struct cinfo{};
};

JpegErrorManager& ErrorsOf(j_common_ptr cinfo) { return *reinterpret_cast<JpegErrorManager*>(cinfo->err); }

void SetMessage(JpegErrorManager& err, const char* text) { std::snprintf(err.message, sizeof(err.message), "%s", text); }

[[noreturn]] void OnJpegError(j_common_ptr cinfo) {
    (*cinfo->err->format_message)(cinfo, ErrorsOf(cinfo).message);
    std::longjmp(ErrorsOf(cinfo).jump, 1);
}

// libjpeg only warns about lost data and pads a cut-off file with grey; those warnings are
// failures for us. Harmless ones (extra bytes between markers, odd JFIF versions) pass.
void OnJpegMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;  // trace output
    const int code = cinfo->err->msg_code;
    if (code == JWRN_JPEG_EOF) {
        SetMessage(ErrorsOf(cinfo), "truncated data");
        std::longjmp(ErrorsOf(cinfo).jump, 1);
    }
    if (code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC || code == JWRN_HUFF_BAD_CODE ||
        code == JWRN_BOGUS_PROGRESSION) {
        OnJpegError(cinfo);
    }
    cinfo->err->num_warnings++;
}

void OnJpegOutput(j_common_ptr) {}

void InstallErrors(JpegErrorManager& err) {
    jpeg_std_error(&err.pub);
    err.pub.error_exit = OnJpegError;
    err.pub.emit_message = OnJpegMessage;
    err.pub.output_message = OnJpegOutput;
}

bool SizeAllowed(JpegDecodeJob& job) {
    auto checked = CheckImageSize(job.cinfo.image_width, job.cinfo.image_height, *job.limits);
    if (!checked) SetMessage(job.err, checked.error().c_str());
    return checked.ok();
}

// The smallest of libjpeg's N/8 scales that still covers the fitted size, so the final box
// filter has whole source pixels to average and the picture is never decoded larger than needed.
void ChooseScale(JpegDecodeJob& job) {
    auto& cinfo = job.cinfo;
    if (!job.fit.Active()) return;
    const uint64_t w = cinfo.image_width, h = cinfo.image_height;
    const ImageSize target = FittedSize(static_cast<int>(w), static_cast<int>(h), job.fit);
    for (unsigned n = 1; n <= 8; ++n) {
        if ((w * n + 7) / 8 >= uint64_t(target.width) && (h * n + 7) / 8 >= uint64_t(target.height)) {
            cinfo.scale_num = n;
            cinfo.scale_denom = 8;
            return;
        }
    }
}

bool DecodedSizeAllowed(JpegDecodeJob& job) {
    const uint64_t pixels = uint64_t(job.cinfo.output_width) * job.cinfo.output_height;
    if (pixels <= job.limits->maxDecodedPixels) return true;
    SetMessage(job.err, ("picture too large to decode (" + std::to_string(job.cinfo.output_width) + "x" +
                         std::to_string(job.cinfo.output_height) + ")")
                            .c_str());
    return false;
}

bool ReservePixels(JpegDecodeJob& job) {
    Image& image = *job.out;
    image.width = static_cast<int>(job.cinfo.output_width);
    image.height = static_cast<int>(job.cinfo.output_height);
    try {
        image.rgba.reserve(image.PixelCount() * 4);
    } catch (const std::bad_alloc&) {
        SetMessage(job.err, "out of memory");
        return false;
    }
    return true;
}

// Adobe writes CMYK inverted; plain CMYK is stored as ink amounts.
void CmykToRgba(uint8_t* row, size_t pixels, bool inverted) {
    for (size_t i = 0; i < pixels; ++i, row += 4) {
        int c = row[0], m = row[1], y = row[2], k = row[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        row[0] = static_cast<uint8_t>(c * k / 255);
        row[1] = static_cast<uint8_t>(m * k / 255);
        row[2] = static_cast<uint8_t>(y * k / 255);
        row[3] = 255;
    }
}

// Decodes straight into the picture's buffer, growing it strip by strip (capacity is reserved),
// so a cut-off file claiming a huge size fails before that memory is ever touched.
void ReadScanlines(JpegDecodeJob& job, bool cmyk) {
    auto& cinfo = job.cinfo;
    std::vector<uint8_t>& rgba = job.out->rgba;
    const size_t stride = job.out->Stride();
    JSAMPROW rows[kStripRows];
    while (cinfo.output_scanline < cinfo.output_height) {
        const JDIMENSION first = cinfo.output_scanline;
        const JDIMENSION count = std::min(kStripRows, cinfo.output_height - first);
        rgba.resize((first + count) * stride);
        for (JDIMENSION i = 0; i < count; ++i) rows[i] = rgba.data() + (first + i) * stride;
        const JDIMENSION got = jpeg_read_scanlines(&cinfo, rows, count);
        if (got < count) rgba.resize((first + got) * stride);
        if (cmyk) CmykToRgba(rgba.data() + first * stride, got * size_t(cinfo.output_width), cinfo.saw_Adobe_marker);
    }
}

bool RunJpegDecode(JpegDecodeJob& job) {
    auto& cinfo = job.cinfo;
    InstallErrors(job.err);
    cinfo.err = &job.err.pub;
    if (setjmp(job.err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, job.input.data(), static_cast<unsigned long>(job.input.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (!SizeAllowed(job)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    // The integer DCT is SIMD-accelerated in libjpeg-turbo: as fast as the "fast" one and exact.
    cinfo.dct_method = JDCT_ISLOW;
    ChooseScale(job);
    jpeg_calc_output_dimensions(&cinfo);
    if (!DecodedSizeAllowed(job)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Progressive files keep every coefficient of the picture while decoding; without a backing
    // store, libjpeg fails cleanly once this bound is passed.
    if (job.limits->maxDecoderBytes > 0) cinfo.mem->max_memory_to_use = static_cast<long>(job.limits->maxDecoderBytes);
    jpeg_start_decompress(&cinfo);
    if (!ReservePixels(job)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    ReadScanlines(job, cmyk);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool RunJpegEncode(JpegEncodeJob& job) {
    auto& cinfo = job.cinfo;
    InstallErrors(job.err);
    cinfo.err = &job.err.pub;
    if (setjmp(job.err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &job.buffer, &job.size);
    const Image& image = *job.image;
    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, job.quality, TRUE);
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg takes non-const rows but only reads them.
    auto* pixels = const_cast<uint8_t*>(image.rgba.data());
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = pixels + size_t(cinfo.next_scanline) * image.Stride();
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

Result<Image> DecodeJpeg(std::span<const uint8_t> bytes, const ImageLimits& limits, ImageFit fit) {
    if (bytes.size() > limits.maxInputBytes) return Error{"JPEG: file too large"};
    if (DetectImageFormat(bytes) != ImageFormat::Jpeg) return Error{"JPEG: not a JPEG file"};
    Image image;
    JpegDecodeJob job;
    job.input = bytes;
    job.limits = &limits;
    job.fit = fit;
    job.out = &image;
    if (!RunJpegDecode(job)) return Error{std::string("JPEG: ") + job.err.message};
    if (fit.Active()) return ScaleDownToFit(std::move(image), fit);
    return image;
}

Result<std::vector<uint8_t>> EncodeJpeg(const Image& image, int quality) {
    if (!image.Valid()) return Error{"JPEG: cannot encode an empty or inconsistent picture"};
    if (image.width > kMaxJpegSide || image.height > kMaxJpegSide) return Error{"JPEG: picture too large for JPEG"};
    JpegEncodeJob job;
    job.image = &image;
    job.quality = std::clamp(quality, 1, 100);
    const bool encoded = RunJpegEncode(job);
    Result<std::vector<uint8_t>> result = Error{std::string("JPEG: ") + job.err.message};
    if (encoded) {
        try {
            result = std::vector<uint8_t>(job.buffer, job.buffer + job.size);
        } catch (const std::bad_alloc&) {
            result = Error{"JPEG: out of memory"};
        }
    }
    std::free(job.buffer);
    return result;
}

}  // namespace engine
