/*
 * Gives each object an increasing id and a life token, and passes destroy requests to the World,
 * ignoring them when the object is null or no World exists.
 */
#include "engine/core/Object.h"

#include "engine/core/World.h"

namespace engine {
namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), life_(std::make_shared<LifeToken>()) {}

// Holders share the token, so they can still read it after the object is gone.
Object::~Object() { life_->alive = false; }

void Object::Destroy(Object* object) {
    if (object && World::Exists()) World::Get().Destroy(object);
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (object && World::Exists()) World::Get().Destroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (object && World::Exists()) World::Get().DestroyImmediate(object);
}

}  // namespace engine
