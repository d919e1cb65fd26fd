#pragma once
// ChosenItem: the catalog entry the child chose (DataManager::currentAWSItem), for the player
// scene it opens. The entry loader that a browser cell hands on belongs to the browser's scene
// and is gone once the player's scene has loaded, so the keys and the kind are also kept as a
// record: `get()` is the live loader while it exists, `data()` the entry at the moment it was
// chosen, whatever became of the loader.
// Thread: main thread only.
#include <cstddef>
#include <optional>

#include "app/catalog/AWSData.h"
#include "engine/core/Ref.h"

namespace app {

class AWSItem;

class ChosenItem {
public:
    ChosenItem& operator=(AWSItem* item);
    ChosenItem& operator=(const engine::Ref<AWSItem>& item);
    ChosenItem& operator=(std::nullptr_t);

    // The loader itself, while its scene lives.
    AWSItem* get() const { return live_.get(); }
    AWSItem* operator->() const { return live_.get(); }
    explicit operator bool() const { return static_cast<bool>(live_); }

    // The chosen entry (kind and keys), also after its loader is gone; none when nothing was
    // chosen. While the loader lives its current keys are read.
    std::optional<AWSData> data() const;

private:
    engine::Ref<AWSItem> live_;
    std::optional<AWSData> chosen_;
};

}  // namespace app
