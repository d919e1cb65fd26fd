#include "app/coloring/StickerButton.h"

#include <charconv>

#include "app/coloring/Paint_Program1.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace app {

int StickerButton::NumberFromName(std::string_view name) {
    const auto underscore = name.rfind('_');
    if (underscore == std::string_view::npos) return -1;
    const std::string_view digits = name.substr(underscore + 1);
    int value = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < 0) return -1;
    return value;
}

void StickerButton::Start() {
    buttonNumber = NumberFromName(gameObject()->name());
    if (!program) program = engine::FindObjectOfType<Paint_Program1>();
    if (auto* button = gameObject()->GetComponent<engine::ui::Button>()) button->onClick.Add(this, [this] { OnClick(); });
}

void StickerButton::OnClick() {
    if (program && buttonNumber >= 0) program->SetStickerSelected(buttonNumber);
}

}  // namespace app
