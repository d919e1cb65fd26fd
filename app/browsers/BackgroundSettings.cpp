/*
 * Copies the two colours of a chosen preset onto an image and a camera, each of which may be unset
 * and is then passed over.
 */
#include "app/browsers/BackgroundSettings.h"

#include <any>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace app {

void BackgroundSettings::Awake() {
    RegisterOperation("SetBackgroundSettings", [this](const std::any& arg) {
        // An argument of another type gives null here, so the call is dropped.
        if (const int* index = std::any_cast<int>(&arg)) SetBackgroundSettings(*index);
    });
}

void BackgroundSettings::SetBackgroundSettings(int index) {
    if (index < 0 || index >= static_cast<int>(settings.size())) return;
    const BackgroundSetting& s = settings[static_cast<size_t>(index)];
    if (cloudImage) cloudImage->color = s.cloudColor;
    if (_camera) _camera->backgroundColor = s.cameraColor;
}

}  // namespace app
