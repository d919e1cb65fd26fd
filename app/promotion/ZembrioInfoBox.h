#pragma once
// ZembrioInfoBox: the short notice about the maker beside the "more apps" button.
//  - When it starts: with `prefsOpenedID` stored it closes (CloseBox); then, with `prefsID`
//    stored as 1, it closes and stops.
//  - CloseBox(): hides the notice and stores 1 under `prefsOpenedID`. The second logo scene
//    deletes that key at every start, so the notice comes back on the next start.
//  - CloseAndRemember(): stores 1 under both keys and hides the notice: never shown again.
// Template(): a cream card ("ZembrioInfoBox") with the text, "CloseNoticeButton" and
// "DontShowAgainButton".
// Thread: main thread only.
#include <string>

#include "app/catalog/PreferenceKeys.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace app {

class ZembrioInfoBox : public engine::Behaviour {
public:
    std::string prefsID = std::string(PreferenceKeys::kMakerInfoShowed);
    std::string prefsOpenedID = std::string(PreferenceKeys::kMakerInfoOpened);

    void CloseBox();
    void CloseAndRemember();
    void Start() override;

    static engine::GameObject* Template(engine::Transform* parent, engine::Vector2 position);
};

}  // namespace app
