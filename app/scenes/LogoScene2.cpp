// The second logo scene: the app's title on a card with the six characters bouncing on the grass
// below, while LogoScene counts down to "Home". The characters' pictures are also kept by
// PreloadTumsarna for the rest of the run, and the interface-sound player starts here.
#include <array>
#include <string>

#include "app/audio/AudioTemplates.h"
#include "app/audio/IntroMusicFader.h"
#include "app/audio/MasterMixer.h"
#include "app/audio/SoundLoader.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/DownloadManager.h"
#include "app/catalog/NetworkChecker.h"
#include "app/catalog/RemoteConfig.h"
#include "app/catalog/VideoCacheHandler.h"
#include "app/localization/Localizer.h"
#include "app/parental/DeveloperConsole.h"
#include "app/parental/MessageHandler.h"
#include "app/parental/TimeLock.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/StartAction.h"
#include "app/shell/LogoScene.h"
#include "app/shell/PreloadTumsarna.h"
#include "app/shell/TransitionManager.h"
#include "app/tracking/ActivityManager.h"
#include "app/tracking/InitializeUGS.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/UITweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

constexpr std::array<const char*, 6> kCast = {"Pimmi", "Tullo", "Nanna", "Vivvi", "Gukko", "Fimma"};
constexpr Vector2 kCastSize{220, 257};
constexpr float kCastSpacing = 270;
constexpr float kCastY = 290;  // above the bottom edge: standing on the hills

std::string CastAsset(const char* name) { return std::string("Logo/Cast/") + name; }

// The start-up tune rises from silence with the title (IntroMusicFader) and plays on into Home
// until it ends; it is music, so it follows the stored music level.
void IntroMusic() {
    if (FindObjectOfType<IntroMusicFader>(true)) return;  // already playing from an earlier visit
    GameObject* go = GameObject::Create("IntroMusic");
    auto* source = go->AddComponent<AudioSource>();
    source->SetPlayOnAwake(true);  // when the scene wakes
    source->SetLoop(false);
    source->SetSpatialBlend(0.0f);
    source->SetVolume(0.0f);
    source->SetOutputAudioMixerGroup(MasterMixer{}.FindGroup(MasterMixer::kMusicGroup1Path));
    source->SetClip(SoundLoader::LoadSound("Sounds/Music/IntroTune"));
    go->AddComponent<IntroMusicFader>();
}

}  // namespace

void BuildLogoScene2(Scene&) {
    kit::MainCamera();
    Transform* canvas = kit::ScreenCanvas("Canvas", 0, kit::Fit::WholeReference)->transform();
    kit::OutdoorBackdrop(canvas);

    auto* card = static_cast<RectTransform*>(kit::Picture(canvas, "TitleCard", "Logo/WordCard", {0, 200}, {960, 332})->transform());
    auto* title = kit::Label(card, "Title", "Tumsarna", 150, {0, 0}, {900, 260});
    title->fontStyle = FontStyle::Bold;
    card->SetLocalScale({0.6f, 0.6f, 1});

    std::array<Ref<RectTransform>, kCast.size()> cast;
    for (size_t i = 0; i < kCast.size(); ++i) {
        const float x = (static_cast<float>(i) - 2.5f) * kCastSpacing;
        auto* rt = static_cast<RectTransform*>(
            kit::Picture(canvas, kCast[i], CastAsset(kCast[i]), {x, kCastY}, kCastSize)->transform());
        kit::Pin(rt, {0.5f, 0.0f}, {x, kCastY});
        cast[i] = rt;
    }

    auto* intro = GameObject::Create("Intro")->AddComponent<kit::StartAction>();
    intro->action = [card = Ref<RectTransform>(card), cast] {
        if (card) DOScale(card.get(), 1.0f, 0.5f)->SetEase(Ease::OutBack);
        for (size_t i = 0; i < cast.size(); ++i) {
            RectTransform* rt = cast[i].get();
            if (!rt) continue;
            // A hop each, one after the other, then on and on.
            DOAnchorPosY(rt, kCastY + 46, 0.32f)
                ->SetEase(Ease::OutQuad)
                ->SetDelay(0.3f + 0.14f * static_cast<float>(i))
                ->SetLoops(-1, LoopType::Yoyo);
        }
    };

    GameObject* preload = GameObject::Create("PreloadTumsarna");
    preload->AddComponent<PreloadTumsarna>();
    for (const char* name : kCast) {
        auto* keep = kit::Picture(preload->transform(), name, CastAsset(name), {0, 0}, kCastSize);
        keep->gameObject()->SetActive(false);
    }

    AudioTemplates::AudioPlayer(nullptr);
    // The managers that live for the whole run start here, before Home needs them.
    GameObject::Create("Localizer")->AddComponent<Localizer>();
    GameObject::Create("AWSHandler")->AddComponent<AWSHandler>()->preloadObjectVideo = kit::LoadingIndicator;
    GameObject::Create("DownloadManager")->AddComponent<DownloadManager>();
    GameObject::Create("VideoCacheHandler")->AddComponent<VideoCacheHandler>();
    NetworkChecker::Template();
    MessageHandler::Template();
    TimeLock::Template();
    GameObject::Create("ActivityManager")->AddComponent<ActivityManager>();
    // The per-language configuration text is fetched after every scene load from now on.
    if (!FindObjectOfType<RemoteConfig>(true)) {
        GameObject* config = GameObject::Create("RemoteConfig");
        config->AddComponent<RemoteConfig>();
        SceneManager::DontDestroyOnLoad(config);
    }
    GameObject::Create("InitializeUGS")->AddComponent<InitializeUGS>();
    DeveloperConsole::Install();  // hidden; the makers' key shows it
    IntroMusic();
    // Back never leads to the start-up again: this scene stays out of the history.
    kit::SceneTransitions()->entersHistory = false;
    GameObject::Create("LogoScene")->AddComponent<LogoScene>();
}

}  // namespace app
