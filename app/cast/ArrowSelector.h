#pragma once
// ArrowSelector: a vertical column of pictures that its arrow buttons scroll one step at a time,
// naming the picture that sits at the centre mark.
//  - Waking (and Reset): the column's children are collected in order; unless `manual` (Reset
//    always), `minPos` is the column's position and `maxPos` that plus gridsize × children up.
//  - MoveUp / MoveDown first finish a running move at once, then move the column by `gridsize`
//    over 0.5 s (coordinates snapped to whole numbers) while it stays below `maxPos` / not
//    below `minPos`: from the start the column goes up to the last picture and back down to
//    the first, and a press at either end does nothing.
//  - Every frame, each child nearer the centre mark (in x and y) than `selectionDist` makes its
//    name `currentSelectedObject`; the last one wins, and with none near the name stays.
// Positions are the column's local x, y (UI reference pixels for a column on a canvas).
// Thread: main thread. Ownership: knows the column, mark and children by Ref.
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Transform;
}

namespace app {

class ArrowSelector : public engine::Behaviour {
public:
    static constexpr float kMoveSeconds = 0.5f;

    engine::Ref<engine::Transform> objectTransform;
    float gridsize = 200.0f;
    engine::Vector2 minPos;
    engine::Vector2 maxPos;
    bool manual = false;
    engine::Ref<engine::Transform> centerPos;
    float selectionDist = 50.0f;
    int childCount = 0;
    std::vector<engine::Ref<engine::Transform>> children;
    std::string currentSelectedObject;

    void MoveUp();
    void MoveDown();
    void LoadPosition(float y);
    void SetObject(engine::Transform* column);
    void Reset();

    void Awake() override;
    void Update() override;

private:
    void Collect();
    void Bounds();
    void Move(float by);
    engine::TweenPtr move_;
};

}  // namespace app
