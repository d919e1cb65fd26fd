#pragma once
// DownloadBar: a progress bar (the video controls show the caching progress with it).
// UpdateState(value) sets its bar image's fill to the value, clamped to 0..1; the bar image is
// the Image on its own object when none is set.
// Thread: main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace app {

class DownloadBar : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> bar;

    void UpdateState(float value);

    // A rounded cream track with a mint bar filling from the left ("DownloadBar" / "Bar").
    static engine::GameObject* Template(engine::Transform* parent, float width = 480.0f, float height = 24.0f);

    void Awake() override;
};

}  // namespace app
