#include "app/games/monster/MonsterLayout.h"

#include <array>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

using namespace engine;

namespace app {

namespace {
constexpr std::array<const char*, 4> kShapes{"circle", "triangle", "square", "star"};

template <typename Each>
void ForEachLine(const std::string& text, Each each) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        if (!each(line, number)) break;
    }
}
}  // namespace

bool MonsterLayout::IsKnownShape(const std::string& shape) {
    for (const char* s : kShapes)
        if (shape == s) return true;
    return false;
}

std::vector<MonsterLayout> MonsterLayout::ParseMonsters(const std::string& text) {
    std::vector<MonsterLayout> out;
    ForEachLine(text, [&](const std::string& line, int number) {
        if (static_cast<int>(out.size()) == kMaxMonsters) {
            Debug::LogWarning("MonsterGame: more than " + std::to_string(kMaxMonsters) + " monsters, the rest left out");
            return false;
        }
        std::istringstream words(line);
        MonsterLayout m;
        words >> m.name >> m.askedShape;
        for (std::string s; words >> s;) m.otherShapes.push_back(s);
        bool known = IsKnownShape(m.askedShape) && !m.otherShapes.empty() && Resources::IsSafePath(m.name);
        for (auto& s : m.otherShapes) known = known && IsKnownShape(s) && s != m.askedShape;
        if (!known) {
            Debug::LogWarning("MonsterGame: monster line " + std::to_string(number) + " not read: " + line);
            return true;
        }
        out.push_back(std::move(m));
        return true;
    });
    return out;
}

bool MonsterLayout::ParsePieces(const std::string& text, MonsterLayout& into) {
    ForEachLine(text, [&](const std::string& line, int number) {
        std::istringstream words(line);
        MonsterPieceLayout p;
        if (!(words >> p.name >> p.center.x >> p.center.y >> p.size.x >> p.size.y) || p.size.x <= 0 ||
            p.size.y <= 0 || !Resources::IsSafePath(p.name)) {
            Debug::LogWarning("MonsterGame: " + into.name + " layout line " + std::to_string(number) + " not read: " + line);
            return true;
        }
        if (p.name == "mouth") {
            into.mouth = p;
        } else if (p.name == "eyelids") {
            into.eyelids = p;
        } else if (static_cast<int>(into.pieces.size()) < kMaxPieces) {
            into.pieces.push_back(std::move(p));
        }
        return true;
    });
    return !into.pieces.empty();
}

std::vector<MonsterLayout> MonsterLayout::Load() {
    std::vector<MonsterLayout> out;
    auto list = Resources::LoadText("games/monster/monsters");
    if (!list) {
        Debug::LogWarning("MonsterGame: no monster list");
        return out;
    }
    for (auto& m : ParseMonsters(*list)) {
        auto layout = Resources::LoadText("games/monster/" + m.name + "/layout");
        if (!layout || !ParsePieces(*layout, m)) {
            Debug::LogWarning("MonsterGame: monster " + m.name + " has no pieces, left out");
            continue;
        }
        out.push_back(std::move(m));
    }
    return out;
}

}  // namespace app
