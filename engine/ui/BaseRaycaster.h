#pragma once
// BaseRaycaster: something the EventSystem asks "what lies under this screen point?". The
// GraphicRaycaster answers for a canvas; a raycaster for world objects (colliders) can join the
// same list. Results of all raycasters are merged topmost first: by priority (screen UI above
// world), then sorting order, then depth, then distance.
// Thread: main thread only. Ownership: the list of enabled raycasters holds no ownership.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class BaseRaycaster : public UIBehaviour {
public:
    ~BaseRaycaster() override;
    // Appends what lies under `screenPoint` (pixels, bottom-left origin).
    virtual void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) = 0;

    static const std::vector<BaseRaycaster*>& all();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool listed_ = false;
};

}  // namespace engine::ui
