// Makes a hostile copy of a content store for the thumbnail memory measure
// (bench/thumbnail-memory/run.sh): every file of the store linked into the copy as it is, but
// every thumbnail replaced by a huge real JPEG, alternately 16000 x 16000 (beyond what the app
// accepts) and 8000 x 5000 (accepted, decoded scaled down). The two pictures are written once,
// row by row straight through libjpeg, and linked under every thumbnail key.
//
//     HostileThumbnailStore STORE OUT
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Soft waves, with a little grain when `grain` is set (a photo's few megabytes rather than a
// nearly flat file). The 16000 x 16000 one has none, so that it stays under the app's file
// bound for thumbnails and is refused for its size in the header, as a sparse picture would be.
bool WriteHugeJpeg(const fs::path& file, int width, int height, bool withGrain) {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);  // a write error ends the tool, which is what we want here
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 75, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    unsigned seed = 12345;
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = withGrain ? static_cast<int>(seed >> 28) - 8 : 0;
            const double wave = std::sin(x * 0.002) * std::cos(y * 0.003);
            auto px = [&](double v) { return static_cast<unsigned char>(std::clamp(v + grain, 0.0, 255.0)); };
            row[size_t(x) * 3] = px(128 + 100 * wave);
            row[size_t(x) * 3 + 1] = px(255.0 * x / width);
            row[size_t(x) * 3 + 2] = px(255.0 * y / height);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(out) == 0;
}

void LinkOrCopy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: HostileThumbnailStore STORE OUT\n";
        return 2;
    }
    const fs::path store = argv[1], out = argv[2];
    if (!fs::is_directory(store)) {
        std::cerr << "no store at " << store << "\n";
        return 2;
    }
    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path pictures = out.parent_path() / (out.filename().string() + ".pictures");
    fs::create_directories(pictures);
    const fs::path huge = pictures / "16000x16000.jpg", large = pictures / "8000x5000.jpg";
    if (!fs::exists(huge) && !WriteHugeJpeg(huge, 16000, 16000, false)) return 1;
    if (!fs::exists(large) && !WriteHugeJpeg(large, 8000, 5000, true)) return 1;

    int thumbnails = 0;
    for (const auto& entry : fs::recursive_directory_iterator(store)) {
        const fs::path target = out / fs::relative(entry.path(), store);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else if (entry.is_regular_file()) {
            const bool thumb = entry.path().filename().string().ends_with("_thumb.jpg");
            LinkOrCopy(thumb ? (thumbnails++ % 2 == 0 ? huge : large) : entry.path(), target);
        }
    }
    std::cout << thumbnails << " thumbnails replaced (" << fs::file_size(huge) / 1024 << " KiB and "
              << fs::file_size(large) / 1024 << " KiB pictures)\n";
    return 0;
}
