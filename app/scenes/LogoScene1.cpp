// The first logo scene: the maker's sun ball hops in with the two jump sounds, the word card
// opens with the jingle, each pop brings a letter (the last one the star over the "ı"), the
// balloon inflates with its own sound and floats, and the flowers grow with the glockenspiel.
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "app/audio/AdvancedAudioManager.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/shell/AppInitilizer.h"
#include "app/shell/LogoLogic.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/UITweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

struct Letter {
    const char* glyph;
    Color color;
};

// Each letter in one of the cast's colours. The "ı" has no dot: the star is its dot.
const std::array<Letter, 7> kWordMark = {{
    {"Z", {1.0f, 0x6B / 255.0f, 0x6B / 255.0f}},
    {"e", {1.0f, 0x9F / 255.0f, 0x43 / 255.0f}},
    {"m", {0x6C / 255.0f, 0xC0 / 255.0f, 0x4E / 255.0f}},
    {"b", {0x4D / 255.0f, 0x96 / 255.0f, 1.0f}},
    {"r", {0x9C / 255.0f, 0x7F / 255.0f, 0xD6 / 255.0f}},
    {"\xC4\xB1", {0x3C / 255.0f, 0xC4 / 255.0f, 0x9C / 255.0f}},
    {"o", {1.0f, 0x7A / 255.0f, 0xA6 / 255.0f}},
}};

constexpr int kLetterSize = 200;
constexpr Vector2 kCardPosition{110, 40};
constexpr Vector2 kBallHome{-700, -40};
constexpr Vector2 kBallStart{-1230, -120};
constexpr Vector2 kBallFirstHop{-950, -40};

RectTransform* Rect(Component* c) { return static_cast<RectTransform*>(c->transform()); }

void Hide(RectTransform* rt) { rt->SetLocalScale({0, 0, 1}); }

void PopIn(RectTransform* rt, float duration = 0.3f, float delay = 0.0f) {
    DOScale(rt, 1.0f, duration)->SetEase(Ease::OutBack)->SetDelay(delay);
}

// A letter: an ink shadow under the coloured face, in a group that pops as one. The word mark
// places the groups once every face knows its width.
struct LetterParts {
    RectTransform* group;
    ui::Text* face;
};

LetterParts MakeLetter(Transform* parent, const Letter& letter, int index) {
    RectTransform* group = kit::Group(parent, "Letter" + std::to_string(index), {0, -6}, {200, 300});
    ui::Text* parts[2] = {};
    int n = 0;
    for (auto [name, offset, color] : {std::tuple{"Shadow", Vector2{6, -8}, kit::palette::ink},
                                       std::tuple{"Face", Vector2{0, 0}, letter.color}}) {
        ui::Text* text = kit::Label(group, name, letter.glyph, kLetterSize, offset, {240, 300}, color);
        text->fontStyle = FontStyle::Bold;
        text->horizontalOverflow = HorizontalWrapMode::Overflow;
        parts[n++] = text;
    }
    Hide(group);
    return {group, parts[1]};
}

struct LogoArt {
    Ref<RectTransform> ball, card, balloon, star;
    std::vector<Ref<RectTransform>> letters;
    std::vector<Ref<RectTransform>> flowers;
};

void Hop(RectTransform* rt, Vector2 to, float height) {
    Vector2 from = rt->anchoredPosition();
    Vector3 end = rt->localPosition() + Vector3{to.x - from.x, to.y - from.y, 0};
    DOLocalJump(rt, end, height, 1, 0.36f)->SetEase(Ease::Linear);
    DOPunchScale(rt, {0.12f, -0.12f, 0}, 0.3f, 6)->SetDelay(0.34f);
}

void Sway(RectTransform* rt, float degrees, float seconds) {
    rt->SetLocalEulerAngles({0, 0, -degrees});
    DOLocalRotate(rt, {0, 0, degrees}, seconds)->SetEase(Ease::InOutQuad)->SetLoops(-1, LoopType::Yoyo);
}

// What each step of the sound sequence shows (LogoLogic::kSequence).
void ShowStep(const LogoArt& art, int step) {
    const int letter = step - 4;  // steps 4..10: one letter each
    if (letter >= 0 && letter < static_cast<int>(art.letters.size())) {
        if (auto* rt = art.letters[static_cast<size_t>(letter)].get()) PopIn(rt, 0.28f);
    }
    switch (step) {
        case 1:
            if (art.ball) Hop(art.ball.get(), kBallFirstHop, 150);
            break;
        case 2:
            if (art.ball) Hop(art.ball.get(), kBallHome, 110);
            break;
        case 3:
            if (art.card) PopIn(art.card.get(), 0.45f);
            if (art.ball) DOPunchScale(art.ball.get(), {0.18f, 0.18f, 0}, 0.6f, 5)->SetDelay(0.2f);
            break;
        case 5:
            if (auto* balloon = art.balloon.get()) {
                DOScale(balloon, 1.0f, 0.4f)->SetEase(Ease::OutBack);
                DOAnchorPosY(balloon, balloon->anchoredPosition().y + 14, 1.3f)
                    ->SetEase(Ease::InOutQuad)->SetDelay(0.4f)->SetLoops(-1, LoopType::Yoyo);
                Sway(balloon, 5, 1.7f);
            }
            break;
        case 11:
            if (auto* star = art.star.get()) {
                PopIn(star, 0.35f);
                DOLocalRotate(star, {0, 0, 360}, 0.5f)->SetEase(Ease::OutQuad);
            }
            break;
        case 12:
            for (size_t i = 0; i < art.flowers.size(); ++i)
                if (auto* flower = art.flowers[i].get()) {
                    PopIn(flower, 0.7f, 0.18f * static_cast<float>(i));
                    Sway(flower, 4, 1.4f + 0.3f * static_cast<float>(i));
                }
            for (size_t i = 0; i < art.letters.size(); ++i)
                if (auto* rt = art.letters[i].get())
                    DOPunchScale(rt, {0.12f, 0.12f, 0}, 0.4f, 4)->SetDelay(0.6f + 0.07f * static_cast<float>(i));
            break;
        default:
            break;
    }
}

}  // namespace

void BuildLogoScene1(Scene&) {
    kit::MainCamera();
    Transform* canvas = kit::ScreenCanvas("Canvas", 0, kit::Fit::WholeReference)->transform();
    kit::OutdoorBackdrop(canvas);

    LogoArt art;
    // Flowers stand on the hill (pinned to the bottom edge), their pivot at the stem's foot so
    // they grow from the ground.
    const std::array<std::pair<Vector2, float>, 2> flowerSpots = {{{{770, 70}, 1.0f}, {{560, 40}, 0.72f}}};
    for (size_t i = 0; i < flowerSpots.size(); ++i) {
        auto [spot, size] = flowerSpots[i];
        auto* flower = Rect(kit::Picture(canvas, "Flower" + std::to_string(i + 1), "Logo/Flower", spot,
                                         {240 * size, 360 * size}));
        flower->SetPivot({0.5f, 0.0f});
        kit::Pin(flower, {0.5f, 0.0f}, spot);
        Hide(flower);
        art.flowers.push_back(flower);
    }

    auto* card = Rect(kit::Picture(canvas, "WordCard", "Logo/WordCard", kCardPosition, {1100, 380}));
    Hide(card);
    art.card = card;
    std::vector<LetterParts> letters;
    float total = 0;
    for (size_t i = 0; i < kWordMark.size(); ++i) {
        letters.push_back(MakeLetter(card, kWordMark[i], static_cast<int>(i)));
        total += letters.back().face->preferredWidth();
    }
    float x = -total / 2;
    for (const LetterParts& l : letters) {
        const float width = l.face->preferredWidth();
        l.group->SetAnchoredPosition({x + width / 2, -6});
        art.letters.push_back(l.group);
        x += width;
    }
    // The star sits where the "ı" would have its dot.
    Vector2 dotless = art.letters[5]->anchoredPosition();
    auto* star = Rect(kit::Picture(card, "Star", "Logo/Star", {dotless.x + 4, 72}, {110, 110}));
    Hide(star);
    art.star = star;

    // The balloon is held by the ball: its pivot is the end of its string.
    auto* ball = Rect(kit::Picture(canvas, "MakerBall", "Logo/MakerBall", kBallStart, {260, 260}));
    art.ball = ball;
    auto* balloon = Rect(kit::Picture(canvas, "Balloon", "Logo/Balloon", {0, 0}, {200, 330}));
    balloon->SetPivot({0.52f, 0.0f});
    balloon->SetAnchoredPosition({kBallHome.x + 60, kBallHome.y + 100});
    Hide(balloon);
    art.balloon = balloon;

    // The audio manager starts before the first sound, so the stored effect and music levels
    // hold from the logo's first hop on (a level of 0 is silence from the start).
    AdvancedAudioManager::Instance();
    GameObject* logic = GameObject::Create("LogoLogic");
    logic->AddComponent<AppInitilizer>();
    logic->AddComponent<LogoLogic>()->onSoundStep = [art](int step) { ShowStep(art, step); };
}

}  // namespace app
