#include "app/games/wordgame/BildLekData.h"

#include <array>
#include <cmath>
#include <utility>

namespace app {

void BildLekData::Reset() {
    verb = BildLekVerbs::Ride;
    tumsare.clear();
    bildLekObject = BildLekObjects::Apple;
    hasOpened = false;
    objectSwiperPos = {};
    tumsarSwiperPos = {};
    verbSwiperPos = {};
    objectSwiperIndex = tumsarSwiperIndex = verbIndex = 0;
    isWrong = false;
}

namespace wordgame {

namespace {
constexpr std::array<const char*, kBildLekObjectCount> kObjectNames = {
    "Apple", "Banana", "Cake", "IceCream", "Shovel", "SnowSled",
    "TeddyBear", "Truck", "Bike", "Guitar", "Skateboard", "Pineapple"};
float Even(float x) { return std::nearbyint(x); }  // the default rounding mode: halves to even
}  // namespace

BildLekVerbs VerbFromIndex(int index) {
    return index >= 0 && index <= 3 ? static_cast<BildLekVerbs>(index) : BildLekVerbs::Eat;
}

VerbType VerbTypeOf(BildLekVerbs verb) {
    switch (verb) {
        case BildLekVerbs::Ride: return VerbType::ride;
        case BildLekVerbs::Hug: return VerbType::hug;
        case BildLekVerbs::Paint: return VerbType::paint;
        case BildLekVerbs::Eat: break;
    }
    return VerbType::eat;
}

const char* VerbName(BildLekVerbs verb) {
    static constexpr std::array<const char*, 4> kNames = {"Ride", "Eat", "Hug", "Paint"};
    return kNames[static_cast<size_t>(VerbFromIndex(static_cast<int>(verb)))];
}

const char* ObjectName(BildLekObjects object) {
    const auto i = static_cast<int>(object);
    return i >= 0 && i < kBildLekObjectCount ? kObjectNames[static_cast<size_t>(i)] : "";
}

std::optional<BildLekObjects> ObjectFromName(std::string_view name) {
    for (size_t i = 0; i < kObjectNames.size(); ++i)
        if (name == kObjectNames[i]) return static_cast<BildLekObjects>(i);
    return std::nullopt;
}

BildLekObjects ObjectOrApple(std::string_view name) { return ObjectFromName(name).value_or(BildLekObjects::Apple); }

std::string MenuObjectWord(BildLekObjects object) {
    static constexpr std::array<const char*, kBildLekObjectCount> kWords = {
        "äpple", "banan", "tårta", "glass", "spade", "pulka", "nalle", "lastbil", "sparkcykel", "gitarr", "skateboard", ""};
    const auto i = static_cast<int>(object);
    return i >= 0 && i < kBildLekObjectCount ? kWords[static_cast<size_t>(i)] : "";
}

std::string AnimObjectPhrase(BildLekObjects object, BildLekVerbs verb) {
    switch (object) {
        case BildLekObjects::Apple: return " äpple.";
        case BildLekObjects::Banana: return " bananen.";
        case BildLekObjects::Cake: return " tårta.";
        case BildLekObjects::IceCream:
            return verb == BildLekVerbs::Eat || verb == BildLekVerbs::Hug ? " glassen." : " glass.";
        case BildLekObjects::Shovel: return " spade.";
        case BildLekObjects::SnowSled: return " pulka.";
        case BildLekObjects::TeddyBear: return " nallen.";
        case BildLekObjects::Truck: return " lastbil.";
        case BildLekObjects::Bike: return verb == BildLekVerbs::Hug ? " sparkcykeln." : " sparkcykel.";
        case BildLekObjects::Guitar: return " gitarr.";
        case BildLekObjects::Skateboard: return " skateboard.";
        case BildLekObjects::Pineapple: return verb == BildLekVerbs::Hug ? " ananasen." : " ananas.";
    }
    return "";
}

std::string DrawingObjectWord(BildLekObjects object) {
    switch (object) {
        case BildLekObjects::Shovel:
        case BildLekObjects::SnowSled:
        case BildLekObjects::Skateboard: return "";
        case BildLekObjects::Pineapple: return "ananas";
        default: return MenuObjectWord(object);
    }
}

std::string AnimVerbWord(BildLekVerbs verb) {
    switch (verb) {
        case BildLekVerbs::Ride: return " åker";
        case BildLekVerbs::Eat: return " äter";
        case BildLekVerbs::Hug: return " kramar";
        case BildLekVerbs::Paint: return " ritar";
    }
    return " äter";
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
        // Å Ä Ö are C3 85 / C3 84 / C3 96 in UTF-8; their small letters are 0x20 above.
        if (c == 0xC3 && i + 1 < out.size()) {
            const unsigned char d = static_cast<unsigned char>(out[i + 1]);
            if (d == 0x85 || d == 0x84 || d == 0x96) out[i + 1] = static_cast<char>(d + 0x20);
            ++i;
        }
    }
    return out;
}

CharacterSlot CharacterIndex(std::string_view name, BildLekVerbs verb) {
    static constexpr std::array<std::pair<const char*, int>, 8> kSlots = {{
        {"Pimmi", 0}, {"Vivvi", 1}, {"Nanna", 2}, {"Fimma", 3}, {"Tullo", 4}, {"Gukko", 5}, {"Flakko", 8}, {"Moppi", 9}}};
    const std::string lower = Lower(name);
    for (auto [display, index] : kSlots) {
        if (lower != Lower(display)) continue;
        int i = index;
        if (verb == BildLekVerbs::Ride && i < 2) i += 6;
        return {i, display};
    }
    return {};
}

std::string AnimSentence(std::string_view character, BildLekVerbs verb, BildLekObjects object) {
    return CharacterIndex(character, verb).displayName + AnimVerbWord(verb) + AnimObjectPhrase(object, verb);
}

std::string DrawingSentence(const std::string& prefix, std::string_view character, BildLekObjects object) {
    return prefix + std::string(character) + " ritar en " + DrawingObjectWord(object) + ".";
}

std::string PhraseClipName(std::string_view sentence) {
    std::string out;
    for (char c : sentence) {
        if (c == '.') continue;
        out += c == ' ' ? '_' : c;
    }
    return out;
}

engine::Vector2 RoundEven(engine::Vector2 v) { return {Even(v.x), Even(v.y)}; }
engine::Vector3 RoundEven(engine::Vector3 v) { return {Even(v.x), Even(v.y), Even(v.z)}; }

}  // namespace wordgame
}  // namespace app
