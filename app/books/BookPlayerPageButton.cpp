#include "app/books/BookPlayerPageButton.h"

#include "app/books/BookPlayer.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace app {

void BookPlayerPageButton::Awake() {
    if (auto* button = gameObject()->GetComponent<ui::Button>()) button->onClick.Add(this, [this] { OnClicked(); });
}

void BookPlayerPageButton::OnClicked() {
    if (BookPlayer* player = FindObjectOfType<BookPlayer>()) player->GoToPage(pageTime);
}

}  // namespace app
