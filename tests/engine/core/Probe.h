/*
 * Lets tests check the order of engine callbacks: probes append to one journal, and the lookup
 * helpers read it back. The journal is shared by every test in the program, so a fixture has to
 * clear it before it makes its probes.
 */
#pragma once
// A component that writes every lifecycle call into a shared journal as "name:Call".
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace tumstest {

inline std::vector<std::string> journal;

inline bool Journaled(const std::string& entry) {
    for (auto& e : journal)
        if (e == entry) return true;
    return false;
}
// Gives the first match, or -1 if there is none, so "A before B" also holds when A was never
// written; check A with Journaled first.
inline int IndexOf(const std::string& entry) {
    for (size_t i = 0; i < journal.size(); ++i)
        if (journal[i] == entry) return static_cast<int>(i);
    return -1;
}

class Probe : public engine::Behaviour {
public:
    std::string id;
    bool logUpdates = true;
    int updates = 0;
    std::function<void()> onUpdate;
    // MakeProbe sets id only after AddComponent returns; calls noted before that use the object's
    // name, which is the same text.
    void Note(const char* what) { journal.push_back((id.empty() ? gameObject()->name() : id) + ":" + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        if (logUpdates) Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

inline Probe* MakeProbe(const std::string& id, engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create(id, parent);
    auto* p = go->AddComponent<Probe>();
    p->id = id;
    return p;
}

}  // namespace tumstest
