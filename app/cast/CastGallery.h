#pragma once
// CastGallery: the makers' look at the whole cast (scene "CastGallery", opened from the
// developer console): every character in the front and the side view, and buttons that make
// them all do one thing at a time — talk, say their happy and sad clips, wave, cheer, blink,
// eat, drink, look at the moving sun, hide their faces. Each press logs
// "Cast gallery: <action>" so scripts can follow it; Drink, Look and Hide switch on and off.
// Thread: main thread. Ownership: knows the faces and the sun by Ref.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace app {

class FaceController;

class CastGallery : public engine::Behaviour {
public:
    static constexpr const char* kActions[] = {"Talk", "Happy", "Sad", "Wave", "Cheer",
                                               "Blink", "Eat", "Drink", "Look", "Hide"};
    static constexpr float kBlinkSeconds = 0.6f;

    std::vector<engine::Ref<FaceController>> faces;
    engine::Ref<engine::Transform> sun;
    bool looking = false;
    bool drinking = false;
    bool hidden = false;

    // One of kActions; an unknown name logs and does nothing.
    void Do(const std::string& action);

    void Update() override;

private:
    float sunAngle_ = 0;
};

}  // namespace app
