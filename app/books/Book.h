#pragma once
// Book: the record on a book's root object — the narration clip, sign-clip path and subtitle of
// each page (any of them may be shorter than the page count, or empty), whether the book has
// sign clips (and keys them over the page), and the fade when a trigger turns the page.
// Thread: main thread. Ownership: shares its clips with the viewer's reading source.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

namespace app {

class Book : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> pageClips;
    std::vector<std::string> signVideoPath;
    std::vector<std::string> subtitles;
    bool signAvaible = false;
    float fadePageTime = 0.5f;
    bool usesGreenScreen = false;
};

}  // namespace app
