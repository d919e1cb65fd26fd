/*
 * Gives the screen a size and density to start with.
 */
#include "engine/core/Screen.h"

namespace engine {
int Screen::width = 1920;
int Screen::height = 1080;
float Screen::dpi = 96.0f;
}  // namespace engine
