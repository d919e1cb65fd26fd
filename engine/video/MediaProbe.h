#pragma once
// MediaProbe: a quick check that a stored media file is what its name promises. libavformat
// opens the file and finds its streams (reading at most a small bounded head of it, decoding only
// what finding the streams needs); the file must hold a picture stream (kind Picture) or a sound
// stream (kind Sound). A login page, an error text or a cut-off file saved under a video's name
// fails here, so the app never calls such a copy cached or downloaded.
//
//   if (auto probed = MediaProbe::Check(file, MediaKind::Picture); !probed) ... probed.error()
//   auto probe = MediaProbe::Start(file, MediaKind::Sound); co_await probe; probe->result()
//
// Thread: Check blocks the calling thread (a few milliseconds for a local file); Start runs it
// on a thread of its own and is polled from the main thread (isDone(), so a routine can await
// it). Only the "file" protocol is allowed: a stored file can never make libavformat open
// another file or an address.
#include <filesystem>
#include <future>
#include <memory>
#include <optional>

#include "engine/core/Result.h"

namespace engine {

enum class MediaKind { Picture, Sound };

class MediaProbe {
public:
    static Result<void> Check(const std::filesystem::path& file, MediaKind kind);
    static std::shared_ptr<MediaProbe> Start(std::filesystem::path file, MediaKind kind);

    ~MediaProbe();
    MediaProbe(const MediaProbe&) = delete;
    MediaProbe& operator=(const MediaProbe&) = delete;

    bool isDone() const;
    // The outcome once isDone(); an error before.
    Result<void> result() const;

private:
    MediaProbe() = default;
    mutable std::future<Result<void>> future_;
    mutable std::optional<Result<void>> result_;
};

}  // namespace engine
