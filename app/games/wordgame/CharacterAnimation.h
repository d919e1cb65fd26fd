#pragma once
// CharacterAnimation: runs "Ordlek_AnimScene". At start it reads the stored sound switch
// ("ordbildAnimationSound"), sets the scene up for the choices of BildLekData (the character
// by the index table, with its ride variants for Pimmi and Vivvi; the sentence from the verb
// word and the object phrase; the scenery; the objects standing in the world) and starts the
// sequence: the character's clip is triggered ("Eat_Apple", "Hug_TeddyBear", or the vehicle's
// name when riding), one second later the sentence is spoken — the phrase clip named after it
// (Pimmi_äter_bananen), else the first one — while its text fades in. The clip itself calls
// EnableObject / DisableObject and the zoom handler's operations at its key frames.
// The sound switch here silences everything (the listener's volume); leaving the scene gives
// the volume back, so the menu's clicks always sound.
// Thread: main thread. One per scene, reachable through instance().
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/games/wordgame/BildLekData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace app {

// Marks an object of the word game with the kind of thing it is.
class BildlekObject : public engine::Behaviour {
public:
    BildLekObjects objectType = BildLekObjects::Apple;
};

class CharacterAnimation : public engine::Behaviour {
public:
    static constexpr const char* kSoundKey = "ordbildAnimationSound";
    static constexpr float kPhraseDelay = 1.0f;
    static constexpr float kTextFadeSpeed = 3.0f;

    static CharacterAnimation* instance() { return instance_.get(); }

    // Settings.
    std::vector<engine::Ref<engine::GameObject>> tumsarna;
    std::vector<engine::Ref<BildlekObject>> objectsWorld;
    engine::Ref<engine::ui::Text> verbText;
    std::vector<std::shared_ptr<engine::AudioClip>> phrases;
    engine::Ref<engine::GameObject> hugBackground, rideBackground, rocksMovingVFX, soundImage;
    bool useDebug = false;
    std::string debugTumsare;
    BildLekObjects debugObject = BildLekObjects::Apple;
    BildLekVerbs debugVerbs = BildLekVerbs::Eat;

    // State.
    int tumsarIndex = 0;
    VerbType verbType = VerbType::eat;
    std::vector<engine::Ref<BildlekObject>> objects;
    engine::Ref<engine::Animator> animator;
    BildLekObjects currentObject = BildLekObjects::Apple;
    std::shared_ptr<engine::AudioClip> currentPhrase;
    bool soundOn = true;
    std::string sentence;    // as built by Setup; the phrase clip is named after it
    std::string phraseName;  // the clip name looked up

    void Setup();
    void EnableObject();
    void DisableObject();
    void ReplaySound();
    void ReplayAnimation();
    void ToggleSound();
    void SetSound(int value);
    // The last clip named `name`, else the first clip (null without clips).
    static std::shared_ptr<engine::AudioClip> PhraseClip(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                                                         const std::string& name, bool* matched = nullptr);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Sequence();
    engine::Routine Phrase();
    std::string TriggerName() const;
    static inline engine::Ref<CharacterAnimation> instance_;
};

}  // namespace app
