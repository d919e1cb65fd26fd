#pragma once
// AudioEventLoader: finds the asset of a named sound event. An event's asset lives at
// GetResourcePath(name) among the registered event assets; NONE has none, and this build maps
// every name to the empty path, so the named-event route plays nothing until concrete events
// (and their paths) are added. GetAssetPath is where an editor keeps the asset's source.
// Thread: main thread only.
#include <memory>
#include <string>

#include "app/audio/AudioEvent.h"
#include "app/audio/AudioEventName.h"

namespace app {

class AudioEventLoader {
public:
    static std::shared_ptr<AudioEvent> Load(AudioEventName name);
    static std::string GetResourcePath(AudioEventName name);
    static std::string GetAssetPath(AudioEventName name);

    // Makes an event asset loadable at a resource path (a non-empty path; null removes it).
    static void Register(const std::string& resourcePath, std::shared_ptr<AudioEvent> asset);
};

}  // namespace app
