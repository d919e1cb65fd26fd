#include "app/games/train/StopSign.h"

#include "app/games/train/HelpSign.h"
#include "app/games/train/Locomotive.h"
#include "app/games/train/RepairTrigger.h"
#include "app/games/train/TrainManager.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

using namespace engine;

namespace app {

namespace {
Locomotive* LocomotiveOf(Collider2D* other) { return other ? other->GetComponent<Locomotive>() : nullptr; }
}  // namespace

bool StopSign::Guards(const RepairTrigger* gap) const {
    for (const auto& g : repairTrigger)
        if (g.get() == gap) return true;
    return false;
}

bool StopSign::AllRepaired() const {
    for (const auto& g : repairTrigger)
        if (g && !g->placed) return false;
    return true;
}

void StopSign::OnTriggerEnter2D(Collider2D* other) {
    Locomotive* loco = LocomotiveOf(other);
    if (!loco) return;
    Debug::Log("Stop sign: " + name());
    if (auto* manager = FindObjectOfType<TrainManager>()) {
        manager->ShowShelf();
        manager->ShowOnlyRailButton(shelfButtonToShow);
    }
    loco->StopTrain();
    if (!AllRepaired()) loco->SetHeld(true);
    if (_attachedHelpSign) _attachedHelpSign->ShowSign();
}

void StopSign::OnTriggerExit2D(Collider2D* other) {
    Locomotive* loco = LocomotiveOf(other);
    if (!loco) return;
    loco->SetHeld(false);
    if (auto* manager = FindObjectOfType<TrainManager>()) manager->HideShelf();
    if (_attachedHelpSign) _attachedHelpSign->HideSign();
}

void StopSign::OnRailRepaired() {
    if (!AllRepaired()) return;
    Debug::Log("Stop sign cleared: " + name());
    if (_attachedHelpSign) _attachedHelpSign->HideSign();
    if (auto* loco = FindObjectOfType<Locomotive>()) {
        loco->SetHeld(false);
        loco->StartTrain();
    }
    if (auto* manager = FindObjectOfType<TrainManager>()) manager->HideShelf();
    for (const auto& go : objectsToHideWhenComplete)
        if (go) go->SetActive(false);
}

}  // namespace app
