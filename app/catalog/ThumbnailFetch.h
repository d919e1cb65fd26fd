#pragma once
// ThumbnailFetch: one catalog thumbnail as every cell, tile and entry loader gets it — the stored
// copy under <data> when the caller has one, else the content host's file — decoded scaled down
// to the largest frame the app shows a thumbnail in, so a huge picture never lives at full size.
//
// - Pictures beyond kLimits fail the load with the reason, which the caller logs: a file too
//   large before it is read, a size too large from the header before any pixel is decoded
//   ("... picture too large (16000x16000)").
// - A stored copy that does not decode is removed ("Damaged stored thumbnail removed: ") and the
//   picture is fetched from the host instead; the caller then stores the new copy.
// - What the caller stores is the scaled picture it was given, so the cache holds small copies.
// - At most kMaxInFlight thumbnails are read and decoded at once (the others wait their turn a
//   frame at a time): each holds its whole file until decoded, and a page of huge files must
//   not hold them all at once.
// The routine is awaited by a routine of the component that owns `out`, so both stop together.
// Thread: main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/ImageCodec.h"
#include "engine/core/Routine.h"

namespace engine {
class Texture2D;
class WebRequest;
}  // namespace engine

namespace app {

struct ThumbnailLoad {
    std::shared_ptr<engine::Texture2D> texture;  // null when the load failed
    std::string error;                           // the failed request's error text
    bool fromStore = false;                      // the picture is the stored copy
};

class ThumbnailFetch {
public:
    // A thumbnail is at most a photo's size and file; the host's are far smaller. Many load at
    // once, each file held until decoded, hence the file bound. Progressive files keep two bytes
    // per sample while decoding, hence the decoder's own bound.
    static constexpr engine::ImageLimits kLimits{.maxSide = 8192,
                                                 .maxPixels = 40ull * 1000 * 1000,
                                                 .maxInputBytes = 8u * 1024 * 1024,
                                                 .maxDecodedPixels = 16ull * 1024 * 1024,
                                                 .maxDecoderBytes = 160u * 1024 * 1024};
    // The largest frame a thumbnail is shown in (the home screen's video tile) on a screen
    // 1080 pixels high.
    static constexpr int kFrameWidth = 590;
    static constexpr int kFrameHeight = 390;
    static constexpr int kMaxInFlight = 3;

    // The box thumbnails are decoded into: the largest frame at the current screen's height.
    static engine::ImageFit DisplayFit();

    // A texture request for `address` with the thumbnail limits and box, its time-out set.
    static std::shared_ptr<engine::WebRequest> Request(std::string address, float timeoutSeconds);

    // Waits for a turn, then sends Request(address) and waits for it; `out` is the finished
    // request.
    static engine::Routine Fetch(std::string address, float timeoutSeconds, std::shared_ptr<engine::WebRequest>* out);

    // Thumbnails being read or decoded now.
    static int InFlight();

    // Loads `key`: from its stored copy when `useStored` (the caller found one), falling back to
    // base + key when that copy does not load; otherwise from base + key.
    static engine::Routine Load(std::string base, std::string key, bool useStored, ThumbnailLoad* out,
                                float timeoutSeconds);

    // After the stored copy of `key` failed to load with `failed`: a copy that did not decode is
    // deleted (logged) so that the next load fetches it anew. True when it was deleted.
    static bool DropDamagedCopy(std::string_view key, const engine::WebRequest& failed);
};

}  // namespace app
