#pragma once
// The word-picture game's shared record and its enumerations: the verb, character and object
// the child chose in the menu ("OrdBildLek"), where the three strips stood, and the verdict of
// the last sentence played. BildLekData lives for the whole run (it starts zeroed).
// The word tables the three scenes speak and show are here too, as plain functions.
// Thread: main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace app {

enum class BildLekVerbs : int32_t { Ride = 0, Eat = 1, Hug = 2, Paint = 3 };
enum class VerbType : int32_t { eat = 0, ride = 1, hug = 2, paint = 3 };
enum class BildLekObjects : int32_t {
    Apple = 0, Banana = 1, Cake = 2, IceCream = 3, Shovel = 4, SnowSled = 5,
    TeddyBear = 6, Truck = 7, Bike = 8, Guitar = 9, Skateboard = 10, Pineapple = 11,
};
inline constexpr int kBildLekObjectCount = 12;

struct BildLekData {
    static inline BildLekVerbs verb = BildLekVerbs::Ride;
    static inline std::string tumsare;
    static inline BildLekObjects bildLekObject = BildLekObjects::Apple;
    static inline bool hasOpened = false;
    static inline engine::Vector2 objectSwiperPos;
    static inline engine::Vector3 tumsarSwiperPos;
    static inline engine::Vector2 verbSwiperPos;
    static inline int32_t objectSwiperIndex = 0;
    static inline int32_t tumsarSwiperIndex = 0;
    static inline int32_t verbIndex = 0;
    static inline bool isWrong = false;

    static void Reset();  // back to the zeroed start (tests)
};

namespace wordgame {

// A strip index as a verb: anything outside 0..3 counts as Eat.
BildLekVerbs VerbFromIndex(int index);
VerbType VerbTypeOf(BildLekVerbs verb);
const char* VerbName(BildLekVerbs verb);         // "Ride", "Eat", "Hug", "Paint"
const char* ObjectName(BildLekObjects object);   // "Apple" ... "Pineapple"
std::optional<BildLekObjects> ObjectFromName(std::string_view name);
// The name read as an object; a name that is not one reads as Apple.
BildLekObjects ObjectOrApple(std::string_view name);
// The word the menu speaks for an object; empty for Pineapple (no word).
std::string MenuObjectWord(BildLekObjects object);
// The animation scene's object phrase (" bananen.") for the verb.
std::string AnimObjectPhrase(BildLekObjects object, BildLekVerbs verb);
// The drawing scene's word ("banan"); empty for Shovel, SnowSled and Skateboard.
std::string DrawingObjectWord(BildLekObjects object);
// The animation scene's verb word (" äter").
std::string AnimVerbWord(BildLekVerbs verb);

struct CharacterSlot {
    std::optional<int> index;  // none: the name is not one of the eight
    std::string displayName;
};
// "pimmi" → 0 (6 riding), "vivvi" → 1 (7 riding), "nanna" 2, "fimma" 3, "tullo" 4, "gukko" 5,
// "flakko" 8, "moppi" 9, in any case.
CharacterSlot CharacterIndex(std::string_view name, BildLekVerbs verb);
// The animation scene's sentence ("Pimmi äter bananen.") and the drawing scene's.
std::string AnimSentence(std::string_view character, BildLekVerbs verb, BildLekObjects object);
std::string DrawingSentence(const std::string& prefix, std::string_view character, BildLekObjects object);
// A sentence as a clip name: spaces become underscores, full stops go.
std::string PhraseClipName(std::string_view sentence);
std::string Lower(std::string_view s);  // ASCII and the Swedish letters å, ä, ö
// Rounds each coordinate to a whole number, halves to the even neighbour.
engine::Vector2 RoundEven(engine::Vector2 v);
engine::Vector3 RoundEven(engine::Vector3 v);

}  // namespace wordgame
}  // namespace app
