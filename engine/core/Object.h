#pragma once
// Object: the base of every scene object and component. It carries a name, a unique instance
// id and the life token that `Ref<T>` handles watch, so a handle to a destroyed object reads
// null instead of pointing at freed memory.
// Thread: main thread only.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A component's name is its object's name.
    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string n) { name_ = std::move(n); }
    uint64_t GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

    // Destroyed objects are removed at the end of the frame (children and components too).
    static void Destroy(Object* object);
    static void Destroy(Object* object, float delaySeconds);
    static void DestroyImmediate(Object* object);
    bool IsDestroyPending() const { return destroyPending_; }

protected:
    std::string name_;
    bool destroyPending_ = false;
    friend class World;

private:
    uint64_t instanceId_;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
