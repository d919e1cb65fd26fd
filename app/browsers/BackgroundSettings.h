#pragma once
// BackgroundSettings: colour presets of a browser's backdrop. SetBackgroundSettings(index)
// gives `cloudImage` the preset's cloud colour and the camera (`_camera`) its background
// colour. Nothing in the app's code calls it: a control or animation of the scene does, also
// by name ("SetBackgroundSettings" with an int argument). An index outside the presets changes
// nothing.
// Thread: main thread only. Ownership: knows its image and camera by Ref.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Camera;
namespace ui {
class Image;
}
}  // namespace engine

namespace app {

struct BackgroundSetting {
    engine::Color cloudColor = engine::Color::white();
    engine::Color cameraColor = engine::Color::white();
};

class BackgroundSettings : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> cloudImage;
    engine::Ref<engine::Camera> _camera;
    std::vector<BackgroundSetting> settings;

    void SetBackgroundSettings(int index);

    void Awake() override;
};

}  // namespace app
