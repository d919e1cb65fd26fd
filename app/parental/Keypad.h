#pragma once
// Keypad: the app's on-screen number keypad, for short numeric input on devices with a
// touch-screen keyboard (KeyboardText creates it while its keypad routine runs). Number keys
// append their digit to `text`, Backspace removes the last character, OK marks the keypad
// inactive, which ends the field's input on its next frame. Every key plays `keyPressClip`
// once on `audioSource`. Keys outside 0..9 are ignored.
// Template() builds it: a lavender tray along the bottom of the screen with keys "Key0" ..
// "Key9", "KeyBackspace" and "KeyOk" (each 150 x 120 reference px).
// Thread: main thread only.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace app {

class Keypad : public engine::Behaviour {
public:
    std::string text;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> keyPressClip;

    void NumberButtonPressed(int input);
    void OkPressed();
    void BackspacePressed();
    bool isActive() const { return _isActive; }

    static engine::GameObject* Template(engine::Transform* parent);

private:
    void PlayKeySound();
    bool _isActive = true;
};

}  // namespace app
