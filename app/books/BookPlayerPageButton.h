#pragma once
// BookPlayerPageButton: one page of a book delivered as one video — a button that carries the
// time its page begins and, when pressed, has the scene's BookPlayer jump there and play.
// Thread: main thread only. Ownership: none; finds the player when pressed.
#include "engine/core/Behaviour.h"

namespace app {

class BookPlayerPageButton : public engine::Behaviour {
public:
    double pageTime = 0;

    void OnClicked();
    void Awake() override;
};

}  // namespace app
