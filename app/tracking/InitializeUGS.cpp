/*
 * Makes the single start-up call when its object starts, and only logs an error result.
 */
#include "app/tracking/InitializeUGS.h"

#include "app/tracking/AppServices.h"
#include "engine/core/Log.h"

namespace app {

void InitializeUGS::Start() {
    if (auto started = AppServices::Initialize(environment); !started)
        engine::Debug::LogWarning("InitializeUGS error: " + started.error());
}

}  // namespace app
