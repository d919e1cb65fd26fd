/*
 * Keeps one shared list of enabled raycasters in enabling order, with listed_ preventing double
 * entries.
 */
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

namespace engine::ui {
namespace {
std::vector<BaseRaycaster*>& Enabled() {
    static std::vector<BaseRaycaster*> list;
    return list;
}
}  // namespace

BaseRaycaster::~BaseRaycaster() {
    // Destruction without a prior OnDisable would otherwise leave a dangling pointer in the list.
    if (listed_) std::erase(Enabled(), this);
}

const std::vector<BaseRaycaster*>& BaseRaycaster::all() { return Enabled(); }

void BaseRaycaster::OnEnable() {
    if (!listed_) Enabled().push_back(this);
    listed_ = true;
}

void BaseRaycaster::OnDisable() {
    if (listed_) std::erase(Enabled(), this);
    listed_ = false;
}

}  // namespace engine::ui
