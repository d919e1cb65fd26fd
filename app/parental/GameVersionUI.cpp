#include "app/parental/GameVersionUI.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"

namespace app {

std::string GameVersionUI::VersionText() {
    return engine::Application::version() + "_" + engine::Application::engineVersion();
}

void GameVersionUI::Start() {
    if (!gameVersionText) gameVersionText = GetComponent<engine::ui::Text>();
    if (gameVersionText) gameVersionText->SetText(VersionText());
}

}  // namespace app
