/*
 * Load turns a name into a path and looks that path up in a map that Register fills, and it
 * returns null when either step finds nothing.
 */
#include "app/audio/AudioEventLoader.h"

#include <map>

namespace app {

namespace {
std::map<std::string, std::shared_ptr<AudioEvent>>& Assets() {
    // A function-local static is built on first use, so Register works even when called from
    // another file's static initialiser.
    static std::map<std::string, std::shared_ptr<AudioEvent>> assets;
    return assets;
}
}  // namespace

std::shared_ptr<AudioEvent> AudioEventLoader::Load(AudioEventName name) {
    if (name == AudioEventName::NONE) return nullptr;
    const std::string path = GetResourcePath(name);
    if (path.empty()) return nullptr;
    auto it = Assets().find(path);
    return it == Assets().end() ? nullptr : it->second;
}

// No event has a path yet: NONE is the only name.
std::string AudioEventLoader::GetResourcePath(AudioEventName) { return {}; }

std::string AudioEventLoader::GetAssetPath(AudioEventName) { return {}; }

void AudioEventLoader::Register(const std::string& resourcePath, std::shared_ptr<AudioEvent> asset) {
    if (resourcePath.empty()) return;
    // Registering a path a second time replaces the earlier asset.
    if (asset) Assets()[resourcePath] = std::move(asset);
    else Assets().erase(resourcePath);
}

}  // namespace app
