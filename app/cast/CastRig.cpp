#include "app/cast/CastRig.h"

#include <cmath>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

using namespace engine;

namespace app {

namespace {

bool Finite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

Error LineError(int line, const std::string& why) { return Error{"line " + std::to_string(line) + ": " + why}; }

}  // namespace

const char* CastViewName(CastView view) { return view == CastView::Front ? "Front" : "Side"; }

const CastPart* CastRig::Find(std::string_view partName) const {
    for (const CastPart& p : parts)
        if (p.name == partName) return &p;
    return nullptr;
}

Result<CastRig> CastRig::Parse(std::string_view text) {
    if (text.size() > kMaxBytes) return Error{"rig file too large"};
    CastRig rig;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "part") {
            CastPart p;
            words >> p.name >> p.file >> p.position.x >> p.position.y >> p.size.x >> p.size.y >> p.pivot.x >>
                p.pivot.y >> p.order >> p.rotation;
            if (words.fail()) return LineError(number, "a part needs name, file and eight numbers");
            if (!Finite({p.position.x, p.position.y, p.size.x, p.size.y, p.pivot.x, p.pivot.y, p.rotation}) ||
                p.size.x <= 0 || p.size.y <= 0 || p.size.x > 4 || p.size.y > 4)
                return LineError(number, "part " + p.name + " has an impossible size or position");
            if (!Resources::IsSafePath(p.file) || p.file.find('/') != std::string::npos)
                return LineError(number, "part " + p.name + " names a file outside its folder");
            if (rig.parts.size() >= kMaxParts) return LineError(number, "too many parts");
            rig.parts.push_back(std::move(p));
        } else if (key == "width" || key == "eye_radius" || key == "mouth_rest") {
            float v = 0;
            words >> v;
            if (words.fail() || !std::isfinite(v) || v <= 0 || v > 4) return LineError(number, "bad " + key);
            (key == "width" ? rig.width : key == "eye_radius" ? rig.eyeRadius : rig.mouthRest) = v;
        } else {
            return LineError(number, "unknown entry '" + key + "'");
        }
    }
    if (rig.parts.empty()) return Error{"no parts"};
    return rig;
}

std::string CastRig::Folder(const std::string& character, CastView view) {
    return "cast/" + character + "/" + CastViewName(view);
}

std::optional<CastRig> CastRig::Load(const std::string& character, CastView view) {
    const std::string where = character + " " + CastViewName(view);
    if (!Resources::IsSafePath(character) || character.find('/') != std::string::npos) {
        Debug::LogWarning("Cast: no rig for " + where + ": not a character name");
        return std::nullopt;
    }
    std::optional<std::string> text = Resources::LoadText(Folder(character, view) + "/Rig");
    if (!text) {
        Debug::LogWarning("Cast: no rig for " + where + ": missing");
        return std::nullopt;
    }
    Result<CastRig> rig = Parse(*text);
    if (!rig) {
        Debug::LogWarning("Cast: no rig for " + where + ": " + rig.error());
        return std::nullopt;
    }
    return std::move(rig.value());
}

}  // namespace app
