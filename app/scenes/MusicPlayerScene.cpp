// "MusicPlayer": the chosen song on a cream card over the outdoor backdrop — its picture in a
// frame on the left, its title above the visualiser on the right, the lyrics line under it when
// the song has lyrics, and the position slider along the card's foot. Previous, play/pause and
// next sit under the card, the style button at its right; the back button is in the top-left
// corner. The favourite button sits at the card's top-right corner
// (FavoriteButton, following the song that plays).
// Two visualiser styles: "WaveBars", a row of bright bars standing on the card like an
// equaliser, and "WaveMirror", thinner bars that open up and down from a middle line.
#include <array>
#include <memory>
#include <string>

#include "app/browsers/FavoriteButton.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/DataManager.h"
#include "app/music/Karaoke.h"
#include "app/music/MusicPlayer.h"
#include "app/music/SoundWaveVisualizer.h"
#include "app/music/WaveSelectionButton.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/VideoBrowserKit.h"
#include "app/shell/BackButton.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

// Sizes at the 1080-px-high reference.
constexpr Vector2 kCardAt{0, 30};
constexpr Vector2 kCardSize{1560, 700};
constexpr Vector2 kThumbAt{-470, 40};
constexpr float kThumbSize = 380;
constexpr float kWavesX = 230;
constexpr Vector2 kWavesSize{900, 330};
constexpr float kWavesY = 35;
constexpr float kTitleY = 290;
constexpr float kLyricsY = -180;
constexpr float kSliderY = -265;
constexpr float kButtonRowY = -430;
constexpr float kButton = 130;
constexpr float kPlayButton = 160;
constexpr int kBars = 16;
constexpr int kMirrorBars = 28;

RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
RectTransform* Rect(Component* c) { return static_cast<RectTransform*>(c->transform()); }

const std::array<Color, 6> kBarColors{kit::palette::coral, kit::palette::sun, kit::palette::grass,
                                      kit::palette::mint,  kit::palette::sky, kit::palette::lavender};

// A press answers at once with a small punch, then runs the player's operation.
void Bind(ui::Button* button, Ref<MusicPlayer> player, void (MusicPlayer::*op)()) {
    Ref<Transform> t(button->transform());
    button->onClick.Add(button, [t, player, op] {
        if (t) {
            DOKill(t.get(), true);
            DOPunchScale(t.get(), {0.12f, 0.12f, 0}, 0.3f, 6);
        }
        if (player) (player.get()->*op)();
    });
}

SoundWaveVisualizer* Bar(Transform* panel, int i, Vector2 at, Vector2 size, Vector2 pivot, Color color, float min) {
    ui::Image* bar = kit::Picture(panel, "Bar" + std::to_string(i), "music/Bar", at, size);
    bar->color = color;
    RectTransform* rt = Rect(bar);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(at);
    auto* visual = bar->gameObject()->AddComponent<SoundWaveVisualizer>();
    visual->min = min;
    visual->image = bar;
    return visual;
}

// Style 0: bars standing on the panel's floor, in the palette's colours from left to right.
GameObject* BarsStyle(Transform* card) {
    RectTransform* panel = kit::Group(card, "WaveBars", {kWavesX, kWavesY}, kWavesSize);
    const float step = kWavesSize.x / kBars;
    for (int i = 0; i < kBars; ++i) {
        const float x = -kWavesSize.x / 2 + step * (i + 0.5f);
        const Color color = kBarColors[static_cast<size_t>(i) % kBarColors.size()];
        Bar(panel, i, {x, -kWavesSize.y / 2}, {step * 0.62f, kWavesSize.y}, {0.5f, 0}, color, 0.08f);
    }
    return panel->gameObject();
}

// Style 1: slim bars about a middle line, mint and sky in turn, like a drawn sound wave.
GameObject* MirrorStyle(Transform* card) {
    RectTransform* panel = kit::Group(card, "WaveMirror", {kWavesX, kWavesY}, kWavesSize);
    const float step = kWavesSize.x / kMirrorBars;
    for (int i = 0; i < kMirrorBars; ++i) {
        const float x = -kWavesSize.x / 2 + step * (i + 0.5f);
        Bar(panel, i, {x, 0}, {step * 0.55f, kWavesSize.y}, {0.5f, 0.5f},
            i % 2 == 0 ? kit::palette::mint : kit::palette::sky, 0.12f);
    }
    return panel->gameObject();
}

// The position slider: a track with its played fill and a knob on a 96-px touch strip.
ui::Slider* PositionSlider(Transform* card, MusicPlayer* player) {
    constexpr float width = 1100;
    RectTransform* line = kit::Group(card, "Position", {kWavesX - 90, kSliderY}, {width, 96});
    kit::Picture(line, "Track", "music/Track", {0, 0}, {width, 30});
    GameObject* scrub = ui::CreateUIObject("PositionSlider", line);
    Rect(scrub)->StretchToParent();
    auto* strip = scrub->AddComponent<ui::Image>();
    strip->color = Color::clear();
    GameObject* fillArea = ui::CreateUIObject("FillArea", scrub->transform());
    Rect(fillArea)->StretchToParent();
    ui::Image* fill = kit::Picture(fillArea->transform(), "Fill", "video/TimelineFill", {0, 0}, {0, 30});
    fill->color = kit::palette::grass;
    GameObject* area = ui::CreateUIObject("HandleSlideArea", scrub->transform());
    Rect(area)->StretchToParent();
    ui::Image* knob = kit::Picture(area->transform(), "Handle", "video/Knob", {0, 0}, {96, 96});
    knob->preserveAspect = true;
    auto* slider = scrub->AddComponent<ui::Slider>();
    slider->handleRect = Rect(knob);
    slider->fillRect = Rect(fill);
    Rect(knob)->SetSizeDelta({96, 0});
    Rect(fill)->SetSizeDelta({0, -66});
    slider->targetGraphic = strip;
    Ref<MusicPlayer> ref(player);
    slider->onBeginDrag.Add(slider, [ref](float) {
        if (ref) ref->StartScrubbing();
    });
    slider->onEndDrag.Add(slider, [ref](float) {
        if (ref) ref->StopScrubbing();
    });
    return slider;
}

void Lyrics(Transform* card, MusicPlayer* player) {
    RectTransform* group = kit::Group(card, "Karaoke", {kWavesX, kLyricsY}, {kWavesSize.x, 100});
    auto* karaoke = group->gameObject()->AddComponent<Karaoke>();
    ui::Text* line = kit::Label(group, "KaraokeLine", "", 44, {0, 8}, {kWavesSize.x, 64});
    line->fontStyle = FontStyle::Bold;
    line->resizeTextForBestFit = true;
    line->resizeTextMinSize = 28;
    line->resizeTextMaxSize = 44;
    karaoke->karaokeDisplay = line;
    karaoke->timeDebug = kit::Label(group, "KaraokeClock", "", 28, {kWavesSize.x / 2 - 70, -42}, {140, 36});
    group->gameObject()->SetActive(false);
    player->karaoke = karaoke;
}

void Card(Transform* canvas, MusicPlayer* player) {
    auto* card = Rect(kit::Picture(canvas, "Card", "UI/Card", kCardAt, kCardSize));
    kit::Picture(card, "ThumbFrame", "music/ThumbFrame", kThumbAt, {kThumbSize + 40, kThumbSize + 40});
    GameObject* thumb = ui::CreateUIObject("SongThumb", card);
    Rect(thumb)->SetSizeDelta({kThumbSize, kThumbSize});
    Rect(thumb)->SetAnchoredPosition(kThumbAt);
    auto* raw = thumb->AddComponent<ui::RawImage>();
    raw->color = Color::white();
    raw->raycastTarget = false;
    player->songThumb = raw;
    kit::Picture(card, "KindNote", "music/Note", {kThumbAt.x + kThumbSize / 2 - 10, kThumbAt.y + kThumbSize / 2 - 10},
                 {90, 90});

    ui::Text* title = kit::Label(card, "TitleText", DataManager::title, 48, {kWavesX - 40, kTitleY}, {980, 80});
    title->fontStyle = FontStyle::Bold;
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 32;
    title->resizeTextMaxSize = 48;
    player->titleText = title;
    // The heart at the card's top-right corner, for the song that plays now.
    FavoriteButton::Template(card, kCardSize.x / 2 - 100, kTitleY, 120,
                             FavoriteButton::ListItem(AWS_ITEM_TYPE::MUSIC, [ref = Ref<MusicPlayer>(player)]() -> FavoriteButton::ListPlace {
                                 AWSHandler* loader = ref ? ref->awsHandler.get() : nullptr;
                                 if (!loader || ref->listIndex < 0 || ref->listIndex >= static_cast<int>(loader->songData.size()))
                                     return {};
                                 return {ref->listIndex, loader->songData[static_cast<size_t>(ref->listIndex)].url,
                                         loader->baseAWSPath};
                             }));

    player->waveTypes = {Ref<GameObject>(BarsStyle(card)), Ref<GameObject>(MirrorStyle(card))};
    Lyrics(card, player);
    player->timeDisplay = kit::Label(card, "TimeText", "0:00", 36, {-690, kSliderY}, {140, 56});
    player->scrubberSlider = PositionSlider(card, player);
}

void Controls(Transform* canvas, MusicPlayer* player) {
    Ref<MusicPlayer> ref(player);
    Bind(kit::PictureButton(canvas, "PreviousButton", "video/Previous", {-220, kButtonRowY}, kButton, nullptr), ref,
         &MusicPlayer::PreviousSong);
    ui::Button* play = kit::PictureButton(canvas, "PlayButton", "video/Play", {0, kButtonRowY}, kPlayButton, nullptr);
    Bind(play, ref, &MusicPlayer::TogglePlay);
    Bind(kit::PictureButton(canvas, "NextButton", "video/Next", {220, kButtonRowY}, kButton, nullptr), ref,
         &MusicPlayer::NextSong);
    player->playButton = play->GetComponent<ui::Image>();
    player->playSprite = Resources::LoadSprite("video/Play", static_cast<int>(kPlayButton));
    player->pauseSprite = Resources::LoadSprite("video/Pause", static_cast<int>(kPlayButton));
    player->playButton->sprite = player->playSprite;

    ui::Button* style = kit::PictureButton(canvas, "WaveStyleButton", "music/WavesBars",
                                           {kCardSize.x / 2 - 60, kButtonRowY}, kButton, nullptr);
    Ref<Transform> t(style->transform());
    style->onClick.Add(style, [t] {
        if (t) {
            DOKill(t.get(), true);
            DOPunchScale(t.get(), {0.12f, 0.12f, 0}, 0.3f, 6);
        }
    });
    auto* selector = style->gameObject()->AddComponent<WaveSelectionButton>();
    selector->button = style;
    selector->musicPlayer = player;
    selector->buttonSprites = {Resources::LoadSprite("music/WavesBars", static_cast<int>(kButton)),
                               Resources::LoadSprite("music/WavesMirror", static_cast<int>(kButton))};
}

void Back(Transform* canvas) {
    BackButton* back = kit::BackButton(canvas);
    back->sceneToLoad = DataManager::lastScene.empty() ? std::string(kHomeScene) : DataManager::lastScene;
    kit::BackKeyPresses(back);
}

}  // namespace

void BuildMusicPlayer(Scene&) {
    itembrowser::EnsureRunManagers();
    kit::MainCamera(kit::palette::sky);
    Transform* canvas = kit::ScreenCanvas()->transform();
    kit::OutdoorBackdrop(canvas);

    GameObject* host = GameObject::Create("MusicPlayer");
    auto* source = host->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    auto* player = host->AddComponent<MusicPlayer>();
    player->_audioSource = source;

    Card(canvas, player);
    Controls(canvas, player);
    Back(canvas);
    kit::SceneTransitions();
}

}  // namespace app
