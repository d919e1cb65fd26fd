/*
 * Builds the on-screen number keypad and turns its presses into edits of one string. The keys
 * change only `text` and the active flag; KeyboardText's routine polls both, takes the text and
 * destroys the object, so the keypad neither closes itself nor reports a result.
 */
#include "app/parental/Keypad.h"

#include <array>
#include <string>

#include "app/audio/MasterMixer.h"
#include "app/audio/SoundLoader.h"
#include "app/parental/KeyboardText.h"
#include "app/parental/ParentalKit.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {

void Keypad::PlayKeySound() {
    if (audioSource && keyPressClip) audioSource->PlayOneShot(keyPressClip);
}

void Keypad::NumberButtonPressed(int input) {
    if (input < 0 || input > 9) return;
    PlayKeySound();
    text += static_cast<char>('0' + input);
}

void Keypad::OkPressed() {
    PlayKeySound();
    // Only the flag falls here; the object and its text must outlive this call, because the
    // field's routine still reads the text.
    _isActive = false;
}

void Keypad::BackspacePressed() {
    PlayKeySound();
    KeyboardText::RemoveLastCharacter(text);
}

GameObject* Keypad::Template(Transform* parent) {
    using namespace parentalkit;
    GameObject* root = ui::CreateUIObject("Keypad", parent);
    auto* rt = static_cast<ui::RectTransform*>(root->transform());
    // Anchor and pivot both sit at the bottom centre, so the 600-high tray spans 16 to 616 units
    // above the parent's lower edge.
    rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rt->SetPivot({0.5f, 0.0f});
    rt->SetSizeDelta({560, 600});
    rt->SetAnchoredPosition({0, 16});
    auto* tray = root->AddComponent<ui::Image>();
    tray->sprite = Resources::LoadSprite("parental/Tray.svg", 600);
    tray->raycastTarget = true;  // a press between keys does not reach the window beneath

    auto* keypad = root->AddComponent<Keypad>();
    auto* source = root->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetOutputAudioMixerGroup(MasterMixer{}.FindGroup(MasterMixer::kSfxGroupPath));
    keypad->audioSource = source;
    keypad->keyPressClip = SoundLoader::LoadSound(SoundLoader::kMenuClickPath);

    constexpr Vector2 kKey{150, 120};
    constexpr float kColumn = 170, kRow = 136;
    // Columns 0, 1, 2 lie at x = -170, 0, 170 and rows 0 to 3 at y = 216, 80, -56, -192, measured
    // from the key's parent.
    auto at = [&](int column, int row) { return Vector2{(static_cast<float>(column) - 1) * kColumn, 216 - row * kRow}; };
    Ref<Keypad> self(keypad);
    // Telephone order: 1 2 3 on top, then backspace, 0 and OK along the bottom.
    for (int digit = 0; digit <= 9; ++digit) {
        // Digit 6 gives column 5 % 3 = 2 and row 5 / 3 = 1, so (170, 80); 0 has no place in that
        // formula and goes to the bottom middle.
        const Vector2 position = digit == 0 ? at(1, 3) : at((digit - 1) % 3, (digit - 1) / 3);
        ui::Button* key = Button(root->transform(), "Key" + std::to_string(digit), "parental/Key.svg", position, kKey,
                                 [self, digit] {
                                     if (self) self->NumberButtonPressed(digit);
                                 });
        Label(key->transform(), "Label", "", std::to_string(digit), 64, {0, 0}, kKey);
    }
    Button(root->transform(), "KeyBackspace", "parental/Backspace.svg", at(0, 3), kKey, [self] {
        if (self) self->BackspacePressed();
    });
    Button(root->transform(), "KeyOk", "parental/OkKey.svg", at(2, 3), kKey, [self] {
        if (self) self->OkPressed();
    });
    return root;
}

}  // namespace app
