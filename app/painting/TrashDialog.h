#pragma once
// TrashDialog: marks the studio's confirmation panel (clear the canvas / delete an album entry).
#include "engine/core/Component.h"

namespace app {

class TrashDialog : public engine::Component {};

}  // namespace app
