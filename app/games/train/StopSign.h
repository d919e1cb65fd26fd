#pragma once
// StopSign: the sign before broken track. When the locomotive enters its trigger the shelf
// shows with only the rail button that fits (`shelfButtonToShow`), the train stops and the
// help sign points at the gap; when it leaves, the shelf and the help sign hide.
// OnRailRepaired: once every gap it guards is placed (or it guards none), the help sign hides,
// the train may go again and `objectsToHideWhenComplete` are switched off (the sign itself
// among them, so a mended stretch stops nobody on the next lap); the shelf hides too.
// While the locomotive stands inside the trigger of a sign whose track is still broken, the
// sign holds it: it cannot drive on into the gap (backing away works).
// Thread: main thread only. Ownership: a component of its GameObject (with a trigger collider).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactReceiver2D.h"

namespace app {

class HelpSign;
class RepairTrigger;

class StopSign : public engine::Behaviour, public engine::ContactReceiver2D {
public:
    std::vector<engine::Ref<RepairTrigger>> repairTrigger;
    std::string shelfButtonToShow;
    engine::Ref<HelpSign> _attachedHelpSign;
    std::vector<engine::Ref<engine::GameObject>> objectsToHideWhenComplete;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnRailRepaired();
    bool Guards(const RepairTrigger* gap) const;
    bool AllRepaired() const;
};

}  // namespace app
