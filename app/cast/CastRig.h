#pragma once
// CastRig: how one view of a cast character is put together — the parts it is drawn from and
// where each sits — read from assets/cast/<Name>/<View>/Rig.txt (written by the cast generator
// with the parts' SVGs beside it).
// Units: the character's height is 1, y up, the character's middle at (0, 0). A part's
// `position` is where its pivot sits; `size` is its drawn size; `pivot` is normalised within
// the part (y up); `order` is its drawing order within the character; `rotation` its resting
// z angle in degrees.
// Limits: at most kMaxParts parts and kMaxBytes of text; numbers must be finite, sizes positive
// and below 4. A broken file gives an error naming its line; Load logs it and gives nullopt.
// Thread: main thread (Load reads assets); Parse is pure.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/math/Vector.h"

namespace app {

enum class CastView { Front, Side };

struct CastPart {
    std::string name;  // "Body", "LeftPupil", "RightPupil", "LeftLid", "RightLid", "Mouth", "LeftArm", "RightArm"
    std::string file;  // the SVG beside the rig file, without extension
    engine::Vector2 position;
    engine::Vector2 size;
    engine::Vector2 pivot{0.5f, 0.5f};
    int order = 0;
    float rotation = 0;
};

struct CastRig {
    static constexpr size_t kMaxParts = 32;
    static constexpr size_t kMaxBytes = 16 * 1024;

    float width = 1.0f;       // the character's width
    float eyeRadius = 0.04f;  // how far a pupil may leave its rest position
    float mouthRest = 0.35f;  // the mouth's y scale at rest
    std::vector<CastPart> parts;

    const CastPart* Find(std::string_view partName) const;

    static engine::Result<CastRig> Parse(std::string_view text);
    // The rig of `character` ("Pimmi") in `view`; logs "Cast: no rig for <character> <view>: <why>"
    // and gives nullopt when the file is missing or broken.
    static std::optional<CastRig> Load(const std::string& character, CastView view);
    // "cast/Pimmi/Front": the folder of a view's parts under assets/.
    static std::string Folder(const std::string& character, CastView view);
};

const char* CastViewName(CastView view);

}  // namespace app
