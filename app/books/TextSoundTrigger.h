#pragma once
// TextSoundTrigger: a book text that replays the page's reading when touched. Every frame while
// the finger is down on the text (the pointer ray's x and y, at the text's depth, inside the
// text's box) it restarts the viewer's page routine — so the reading starts 1 s after the finger
// leaves; with signing on it also shows the page's subtitle and plays its sign clip.
// Added by the viewer to every text of a book when its useTextTriggers is set.
// Thread: main thread.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class TextMesh;
}

namespace app {

class BookViewer;

class TextSoundTrigger : public engine::Behaviour {
public:
    engine::Ref<BookViewer> viewer;
    engine::Ref<engine::TextMesh> mesh;

    void Start() override;
    void Update() override;
};

}  // namespace app
