#pragma once
// CastPlayground: the makers' second cast page (scene "CastPlayground", from the developer
// console): the mini-games' characters (TumsarCharacter) in a row, their eyes on a sun that
// follows the last press, each talking when tapped; an arrow column of their names whose pick
// makes that character wave and talk; and a strip of name cards to scroll, with the parallax
// waves below following it. It logs what a script checks:
//   "Cast playground: <Name> talks"     when a character starts talking
//   "Cast playground: selected <Name>"  when the arrow column's pick changes
//   "Cast playground: waves moved"      the first time the waves leave their places
// Thread: main thread. Ownership: knows the characters, selector, waves and label by Ref.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace app {

class ArrowSelector;
class TumsarCharacter;

class CastPlayground : public engine::Behaviour {
public:
    std::vector<engine::Ref<TumsarCharacter>> characters;
    engine::Ref<ArrowSelector> selector;
    engine::Ref<engine::Transform> sun;
    engine::Ref<engine::Transform> waveOne;
    engine::Ref<engine::ui::Text> selectedLabel;

    void Start() override;
    void Update() override;

private:
    void FollowPress();
    std::string selected_;
    std::vector<bool> talking_;
    engine::Vector3 waveStart_;
    bool wavesMoved_ = false;
};

}  // namespace app
