#pragma once
// ImageCompare: how far two pictures of the same size differ — the share of pixels where some
// channel differs by more than a threshold, and the largest difference of any channel. Used to
// check that a screen looks the same as before (screenshots of a reopened document), allowing
// for resampling and compression noise below the threshold.
// Thread: any (no shared state).
#include <cstdint>
#include <filesystem>

#include "engine/assets/Image.h"
#include "engine/core/Result.h"

namespace engine {

struct PictureDifference {
    double differingPercent = 0;  // 0..100
    int largestDelta = 0;         // 0..255
};

// Pictures of different sizes are an error.
Result<PictureDifference> ComparePictures(const Image& a, const Image& b, int threshold);
// The same for two PNG or JPEG files (each read up to ImageLimits' input bound).
Result<PictureDifference> ComparePictureFiles(const std::filesystem::path& a, const std::filesystem::path& b,
                                              int threshold);

}  // namespace engine
