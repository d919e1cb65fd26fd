#include "app/games/wordgame/BildLekClipEvents.h"

#include "app/cast/FaceController.h"
#include "app/games/wordgame/CharacterAnimation.h"
#include "app/games/wordgame/OrdBildFaceAnim.h"
#include "engine/core/Find.h"

using namespace engine;

namespace app {

void BildLekClipEvents::Awake() {
    RegisterOperation("EnableObject", [] {
        if (auto* c = CharacterAnimation::instance()) c->EnableObject();
    });
    RegisterOperation("DisableObject", [] {
        if (auto* c = CharacterAnimation::instance()) c->DisableObject();
    });
    RegisterOperation("FadeInBackground", [] {
        if (auto* f = FindObjectOfType<OrdBildFaceAnim>()) f->FadeInBackground();
    });
    RegisterOperation("FadeOutBackground", [] {
        if (auto* f = FindObjectOfType<OrdBildFaceAnim>()) f->FadeOutBackground();
    });
    RegisterOperation("HideAllFaces", [] {
        if (auto* f = FindObjectOfType<OrdBildFaceAnim>()) f->HideAllFaces();
    });
    RegisterOperation("Bite", [this] {
        if (face) face->Eat();
    });
    RegisterOperation("CleanMouth", [this] {
        if (face) face->CleanMouth();
    });
    RegisterOperation("Cheer", [this] {
        if (face) face->Cheer();
    });
    RegisterOperation("Wave", [this] {
        if (face) face->Wave();
    });
}

}  // namespace app
