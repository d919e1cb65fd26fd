#pragma once
// StreamingAudioHandler: the music player's download handler for a WAV song. The bytes go into
// a StreamingWavClip as they arrive, so the song can play while the rest of the file comes.
// Before the clip's sample store is made, the header is checked against what a song may be: a
// length the file itself cannot hold (a header promising more bytes than the file has, when the
// size is known) and songs longer than kMaxSongSeconds are refused, so a damaged or hostile
// header never makes the player reserve memory for a sound that is not there.
// A body that ends inside the header or before its promised end is a failed request.
// Thread: main thread only (WebRequestManager::Poll calls it). Ownership: the request owns the
// handler; the clip is shared and outlives both.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/StreamingWavClip.h"
#include "engine/net/DownloadHandler.h"

namespace app {

class StreamingAudioHandler : public engine::DownloadHandler {
public:
    static constexpr double kMaxSongSeconds = 20 * 60;
    static constexpr int64_t kMaxSongSamples = int64_t{1} << 26;  // frames × channels

    explicit StreamingAudioHandler(std::string clipName);

    engine::Result<void> Begin(long status, int64_t contentLength) override;
    engine::Result<void> Write(std::span<const uint8_t> bytes) override;
    void Finish() override;
    std::optional<engine::Result<void>> FinishResult() override;
    void Discard() override;

    // The clip; ready (isReady) once the header is in.
    const std::shared_ptr<engine::AudioClip>& clip() const { return stream_.clip(); }
    bool headerReady() const { return stream_.headerReady(); }

private:
    engine::Result<void> CheckHeader();

    engine::StreamingWavClip stream_;
    std::vector<uint8_t> head_;  // bytes held back until the header is checked
    bool checked_ = false;
    int64_t contentLength_ = -1;
};

}  // namespace app
