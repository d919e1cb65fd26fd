#include "app/music/WaveSelectionButton.h"

#include "app/music/MusicPlayer.h"
#include "engine/core/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace app {

void WaveSelectionButton::Start() {
    if (!button) button = GetComponent<ui::Button>();
    if (button) {
        Ref<WaveSelectionButton> self(this);
        button->onClick.Add(this, [self] {
            if (self) self->Toggle();
        });
    }
    if (!musicPlayer) musicPlayer = FindObjectOfType<MusicPlayer>();
    ShowSprite();
}

void WaveSelectionButton::Toggle() {
    if (musicPlayer) musicPlayer->ChangeWaves();
    ShowSprite();
}

void WaveSelectionButton::ShowSprite() {
    if (!musicPlayer || !button) return;
    const auto index = static_cast<size_t>(musicPlayer->wavesTypeIndex);
    if (index >= buttonSprites.size()) return;
    if (auto* picture = button->GetComponent<ui::Image>()) picture->sprite = buttonSprites[index];
}

}  // namespace app
