// The back-key handler interface has no code of its own (IAndroidBackButtonHandler.h).
#include "app/shell/IAndroidBackButtonHandler.h"
