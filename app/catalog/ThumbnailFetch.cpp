#include "app/catalog/ThumbnailFetch.h"

#include <algorithm>
#include <cmath>

#include "app/catalog/CatalogText.h"
#include "engine/cloud/SigV4Signer.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/SafePath.h"

using namespace engine;

namespace app {
namespace {

int& InFlightCount() {
    static int count = 0;
    return count;
}

// Holds one turn for as long as it lives, so a routine stopped while it waits gives it back.
struct Turn {
    Turn() { ++InFlightCount(); }
    ~Turn() { --InFlightCount(); }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
};

}  // namespace

int ThumbnailFetch::InFlight() { return InFlightCount(); }

Routine ThumbnailFetch::Fetch(std::string address, float timeoutSeconds, std::shared_ptr<WebRequest>* out) {
    while (InFlightCount() >= kMaxInFlight) co_await NextFrame();
    Turn turn;
    auto request = Request(std::move(address), timeoutSeconds);
    request->Send();
    co_await request;
    *out = std::move(request);
}

ImageFit ThumbnailFetch::DisplayFit() {
    const double scale = std::max(1.0, Screen::height / 1080.0);
    return {static_cast<int>(std::ceil(kFrameWidth * scale)), static_cast<int>(std::ceil(kFrameHeight * scale))};
}

std::shared_ptr<WebRequest> ThumbnailFetch::Request(std::string address, float timeoutSeconds) {
    auto request = WebRequest::GetTexture(std::move(address), kLimits, DisplayFit());
    request->SetTimeout(timeoutSeconds);
    return request;
}

bool ThumbnailFetch::DropDamagedCopy(std::string_view key, const WebRequest& failed) {
    if (failed.result() != WebRequestResult::DataProcessingError) return false;
    auto file = SafePath::UnderDataDir(CatalogText::Trim(key));
    if (!file) return false;
    if (auto deleted = FileSystem::DeleteFile(*file); !deleted) {
        Debug::LogWarning("Damaged stored thumbnail not removed: " + deleted.error());
        return false;
    }
    Debug::LogWarning("Damaged stored thumbnail removed: " + std::string(CatalogText::Trim(key)) + " (" +
                      failed.error() + ")");
    return true;
}

Routine ThumbnailFetch::Load(std::string base, std::string key, bool useStored, ThumbnailLoad* out,
                             float timeoutSeconds) {
    *out = {};
    key = std::string(CatalogText::Trim(key));
    if (useStored) {
        if (auto file = SafePath::UnderDataDir(key)) {
            std::shared_ptr<WebRequest> request;
            co_await Fetch("file://" + SigV4Signer::EncodePath(file->string()), timeoutSeconds, &request);
            if (request->result() == WebRequestResult::Success && request->texture()) {
                out->texture = request->texture();
                out->fromStore = true;
                co_return;
            }
            // A copy that cannot be read now is fetched again; one that does not decode goes.
            (void)DropDamagedCopy(key, *request);
        }
    }
    std::shared_ptr<WebRequest> request;
    co_await Fetch(base + SigV4Signer::EncodePath(key), timeoutSeconds, &request);
    if (request->result() != WebRequestResult::Success || !request->texture()) {
        out->error = request->error();
        co_return;
    }
    out->texture = request->texture();
}

}  // namespace app
