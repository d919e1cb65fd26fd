#pragma once
// MockupImage: marks the preview of a just-saved painting.
#include "engine/core/Component.h"

namespace app {

class MockupImage : public engine::Component {};

}  // namespace app
