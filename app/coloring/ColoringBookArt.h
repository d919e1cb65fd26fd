#pragma once
// ColoringBookArt: the colouring book's pictures as the art describes them. A picture's parts
// list ("parts.txt") names each part with its centre and size on the picture (in the picture's
// pixels, y down) and its kind, back to front:
//     Body 400 354 272 272 colour
//     Face 400 357 142 93 ink
// "colour" parts are coloured by a tap; "ink" parts are lines laid over them. Lines that do not
// read (too few fields, a size that is not positive, an unknown kind) are skipped with a log line
// naming the picture and the line, so one bad line costs one part, not the picture.
// Thread: any.
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ColoringPart {
    std::string name;
    float x = 0, y = 0;  // centre, picture pixels from the top-left
    float width = 0, height = 0;
    bool colourable = true;
};

struct ColoringBookArt {
    static constexpr float kPictureWidth = 800;
    static constexpr float kPictureHeight = 600;

    static std::vector<ColoringPart> ParseParts(std::string_view text, std::string_view picture);
    // The picture names of a list file, one a line, blank lines and surrounding spaces dropped.
    static std::vector<std::string> ParseList(std::string_view text);
};

}  // namespace app
