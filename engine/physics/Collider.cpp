#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
std::vector<Collider*>& Enabled() {
    static std::vector<Collider*> list;
    return list;
}
}  // namespace

Collider::~Collider() { Unlist(); }

int Collider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

const std::vector<Collider*>& Collider::all() { return Enabled(); }

void Collider::OnEnable() {
    if (!listed_) Enabled().push_back(this);
    listed_ = true;
}

void Collider::OnDisable() { Unlist(); }

void Collider::Unlist() {
    if (listed_) std::erase(Enabled(), this);
    listed_ = false;
}

}  // namespace engine
