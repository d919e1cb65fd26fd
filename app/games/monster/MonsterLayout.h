#pragma once
// MonsterLayout: the monster groups as the art generator lays them out, read from the assets:
// "games/monster/monsters.txt" lists the monsters in visiting order with the shape each asks
// for and the wrong shapes it offers; "games/monster/<name>/layout.txt" places each puzzle
// piece (centre and size in world units from the monster's middle, y up), the mouth and the
// eyelids.
// Lines starting with '#' and blank lines are skipped. A line that does not read (missing
// numbers, a size of zero or less, an unknown shape) is logged and left out; a monster without
// pieces is left out. Input is bounded (64 monsters, 32 pieces each).
// Thread: any. Ownership: plain records.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace app {

struct MonsterPieceLayout {
    std::string name;
    engine::Vector2 center;
    engine::Vector2 size;
};

struct MonsterLayout {
    std::string name;
    std::string askedShape;
    std::vector<std::string> otherShapes;
    std::vector<MonsterPieceLayout> pieces;
    std::optional<MonsterPieceLayout> mouth;
    std::optional<MonsterPieceLayout> eyelids;

    static constexpr int kMaxMonsters = 64;
    static constexpr int kMaxPieces = 32;

    static bool IsKnownShape(const std::string& shape);
    // Parses the two kinds of text (no file access), logging what it leaves out.
    static std::vector<MonsterLayout> ParseMonsters(const std::string& text);
    static bool ParsePieces(const std::string& text, MonsterLayout& into);
    // Everything from the assets: the monsters with their pieces.
    static std::vector<MonsterLayout> Load();
};

}  // namespace app
