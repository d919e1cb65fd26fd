/*
 * Records the never-sleep request in a static field, readable without a reference to this
 * component.
 */
#include "app/shell/AppInitilizer.h"

namespace app {

void AppInitilizer::Start() { sleepTimeout = SleepTimeout::NeverSleep; }

}  // namespace app
