#pragma once
// Cast: the games' eight characters, ready to put in a scene. The small API the games use:
//
//   CastOptions o;  o.position = {-3, -1, 0};  o.height = 2.5f;  o.view = CastView::Side;
//   TumsarCharacter* pimmi = Cast::BuildTumsar("Pimmi", o);   // mini-games: talk, wave, look, tap
//   FaceController* tullo = Cast::BuildFace("Tullo", o);      // animated scenes: the fuller face
//   pimmi->lookTarget = ball->transform();  pimmi->lookAtTarget = true;
//   Cast::Say(*tullo, Cast::Voice("Tullo").happy);            // a given clip, the mouth following
//
// A character is a world object named after it ("Pimmi") whose scale is its height in world
// units (x mirrored when `faceRight` is false) with a BoxCollider round it, an Animator and an
// AudioSource; its child "Rig" holds the parts as sprites: "Body", "LeftEye"/"RightEye" (the
// whites), "LeftPupil"/"RightPupil", "LeftLid"/"RightLid" (y scale 0 open, 1.2 shut), "Mouth"
// (y scale opens it), "LeftArm"/"RightArm", and with BuildFace "EatingSplash" (cast/Splash).
// The side view faces right and has only the right eye.
// Positions and radii of the parts are in units of the character's height. Parts draw at
// sortingOrder + 0..5, so give characters that overlap orders 10 apart.
// Animator: BuildTumsar's has the trigger "wave"; BuildFace's the booleans "wave" and "cheer".
// Pictures come from assets/cast/<Name>/<View>/ (see CastRig), rasterised for the main camera's
// scale; clips from assets/cast/<Name>/Sounds/. A character without a rig logs it
// (CastRig::Load) and is an empty object with the same components, so a game goes on.
// Thread: main thread.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/cast/CastRig.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
}  // namespace engine

namespace app {

class FaceController;
class TumsarCharacter;

struct CastOptions {
    CastView view = CastView::Front;
    engine::Vector3 position;                  // the character's middle, world (or parent) space
    float height = 2.0f;                       // world units
    engine::Transform* parent = nullptr;
    int sortingOrder = 0;
    bool faceRight = true;                     // false mirrors it (the side view then faces left)
    int pixelHeight = 0;                       // rasterising height; 0: from the main camera
};

// A character's voice: three talking clips, a happy and a sad one (null where missing).
struct CastVoice {
    std::vector<std::shared_ptr<engine::AudioClip>> talking;
    std::shared_ptr<engine::AudioClip> happy;
    std::shared_ptr<engine::AudioClip> sad;
};

class Cast {
public:
    static constexpr std::array<const char*, 8> kNames = {"Pimmi", "Vivvi", "Nanna", "Fimma",
                                                          "Tullo", "Gukko", "Flakko", "Moppi"};
    static constexpr float kArmRest = 32.0f;  // degrees the front arms hang outward

    static bool IsCharacter(const std::string& name);
    static CastVoice Voice(const std::string& character);

    // The drawn character alone (no face component): root, "Rig" and parts, collider, audio source.
    static engine::GameObject* Build(const std::string& character, const CastOptions& options);
    static TumsarCharacter* BuildTumsar(const std::string& character, const CastOptions& options);
    static FaceController* BuildFace(const std::string& character, const CastOptions& options);

    // Plays `clip` on the character with its mouth following; returns the clip's length (0 without).
    static float Say(TumsarCharacter& character, const std::shared_ptr<engine::AudioClip>& clip);
    static float Say(FaceController& face, const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace app
