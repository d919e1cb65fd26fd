#include "app/cast/CastGallery.h"

#include <cmath>

#include "app/cast/Cast.h"
#include "app/cast/FaceController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace app {

void CastGallery::Do(const std::string& action) {
    bool known = false;
    for (const char* a : kActions) known = known || action == a;
    if (!known) {
        Debug::LogWarning("Cast gallery: no action " + action);
        return;
    }
    Debug::Log("Cast gallery: " + action);
    if (action == "Drink") drinking = !drinking;
    if (action == "Look") looking = !looking;
    if (action == "Hide") hidden = !hidden;
    for (const Ref<FaceController>& ref : faces) {
        FaceController* face = ref.get();
        if (!face) continue;
        if (action == "Talk") {
            face->StartTalking();
        } else if (action == "Happy" || action == "Sad") {
            const CastVoice voice = Cast::Voice(face->gameObject()->name());
            Cast::Say(*face, action == "Happy" ? voice.happy : voice.sad);
        } else if (action == "Wave") {
            face->Wave();
        } else if (action == "Cheer") {
            face->Cheer();
        } else if (action == "Blink") {
            face->Blink();
        } else if (action == "Eat") {
            face->Eat();
        } else if (action == "Drink") {
            drinking ? face->Drink() : face->StopDrinking();
        } else if (action == "Look") {
            face->lookTarget = sun;
            face->lookAtTarget = looking;
        } else if (action == "Hide") {
            hidden ? face->HideFace() : face->ShowFace();
        }
    }
    if (action == "Blink") {
        Invoke("OpenEyes", kBlinkSeconds, [this] {
            for (const Ref<FaceController>& face : faces)
                if (face) face->OpenEyes();
        });
    }
}

void CastGallery::Update() {
    if (!looking || !sun) return;
    // The sun circles the screen slowly, so every pair of eyes has somewhere to follow.
    sunAngle_ += Time::deltaTime * 0.8f;
    sun->SetPosition({6.0f * std::cos(sunAngle_), 3.6f * std::sin(sunAngle_) + 0.2f, 0});
}

}  // namespace app
