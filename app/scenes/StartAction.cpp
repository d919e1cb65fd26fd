// StartAction is header-only (StartAction.h).
#include "app/scenes/StartAction.h"
