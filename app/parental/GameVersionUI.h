#pragma once
// GameVersionUI: the version label of the settings window — the app's version and the engine's
// joined by "_" ("0.1.0_2.26.5"), shown when it starts.
// Thread: main thread only.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace app {

class GameVersionUI : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> gameVersionText;

    static std::string VersionText();
    void Start() override;
};

}  // namespace app
