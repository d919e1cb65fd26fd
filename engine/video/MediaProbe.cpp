#include "engine/video/MediaProbe.h"

#include <chrono>
#include <mutex>
#include <utility>

#include "engine/video/LibavPtr.h"

namespace engine {
namespace {

struct FormatCloser {
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};

std::string Describe(int code) {
    if (code == AVERROR_INVALIDDATA) return "not a media file (damaged or of an unknown kind)";
    if (code == AVERROR_EOF) return "the file ends before its streams";
    if (code == AVERROR(ENOENT)) return "file not found";
    return AvErrorText(code);
}

}  // namespace

Result<void> MediaProbe::Check(const std::filesystem::path& file, MediaKind kind) {
    static std::once_flag quiet;
    std::call_once(quiet, [] {
        if (av_log_get_level() > AV_LOG_FATAL) av_log_set_level(AV_LOG_FATAL);
    });
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return Error{"cannot open: " + ec.message()};
    if (size == 0) return Error{"cannot open: the file is empty"};

    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "probesize", "1048576", 0);
    av_dict_set(&options, "analyzeduration", "1000000", 0);
    AVFormatContext* raw = nullptr;
    const int opened = avformat_open_input(&raw, file.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) return Error{"cannot open: " + Describe(opened)};
    std::unique_ptr<AVFormatContext, FormatCloser> format(raw);
    const int info = avformat_find_stream_info(format.get(), nullptr);
    if (info < 0) return Error{"cannot read the streams: " + Describe(info)};
    const AVMediaType wanted = kind == MediaKind::Picture ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO;
    if (av_find_best_stream(format.get(), wanted, -1, -1, nullptr, 0) < 0)
        return Error{kind == MediaKind::Picture ? "no picture stream" : "no sound stream"};
    return Ok();
}

std::shared_ptr<MediaProbe> MediaProbe::Start(std::filesystem::path file, MediaKind kind) {
    std::shared_ptr<MediaProbe> probe(new MediaProbe());
    probe->future_ = std::async(std::launch::async, [file = std::move(file), kind] { return Check(file, kind); });
    return probe;
}

MediaProbe::~MediaProbe() {
    if (future_.valid()) future_.wait();
}

bool MediaProbe::isDone() const {
    if (result_) return true;
    if (!future_.valid() || future_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    result_ = future_.get();
    return true;
}

Result<void> MediaProbe::result() const {
    if (!isDone()) return Error{"the check has not finished"};
    return *result_;
}

}  // namespace engine
