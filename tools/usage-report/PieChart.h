#pragma once
// PieChart: draws one day's minutes per brand as a pie on a cream card over the app's sky
// background, with a legend, in the palette of the app's style guide, and writes it as a PNG.
// The file is written under a temporary name and renamed into place.
// Limits: the ten largest brands get their own slice; the rest share one "others" slice.
#include <filesystem>

#include "engine/core/Result.h"
#include "tools/usage-report/UsageReport.h"

namespace usage {

engine::Result<void> WritePieChart(const DayReport& report, const std::filesystem::path& png);

}  // namespace usage
