#pragma once
// LocalizedResource: keeps one language-dependent object tree under its own object. On start
// and on every language change of the keyed string store it destroys the tree it made before
// and instantiates the template named resourcePath + resourcePrefix + the store's language
// ("Menus/Title_" + "Swedish"), or, when there is none, the one of the store's default
// language, as its child (local placement kept, not the world position).
// `templates` maps those names to templates; it is scene content (filled by the scene).
// Thread: main thread only. Ownership: the made tree belongs to the scene, held by Ref.
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace app {

class LocalizedResource : public engine::Behaviour {
public:
    std::string resourcePath;
    std::string resourcePrefix;
    std::map<std::string, engine::Prefab, std::less<>> templates;

    void UpdateLocalization();
    engine::GameObject* madeInstance() const { return instance_.get(); }

    void Start() override;
    void OnDestroy() override;

private:
    const engine::Prefab* FindTemplate() const;

    engine::Ref<engine::GameObject> instance_;
    int subscription_ = 0;
};

}  // namespace app
