#pragma once
// RecentIcon: one recently watched video on the favourites page. One frame after it starts it
// loads its picture (the stored thumbnail when there is one, else from the content host) and
// its description; the picture fades in over 5 seconds. A tap opens the video in the video
// player — also when the picture or description could not be fetched.
// The video is added to the catalog loader's video list when it is not in it, so the player
// finds what it was asked to play.
// Thread: main thread only.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class RawImage;
}
}  // namespace engine

namespace app {

class AWSItem;

class RecentIcon : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 5.0f;
    static constexpr float kThumbnailTimeoutSeconds = 30.0f;

    engine::Ref<engine::ui::RawImage> icon;
    std::string filePath;
    std::string imagePath;
    std::string descPath;
    std::vector<std::string> descriptionData;
    std::string awsBase;
    engine::Ref<AWSItem> awsItem;
    engine::Coroutine loading;

    void OpenItem();

    // The icon's object tree ("RecentIcon": a small card with the picture, the whole card a
    // button).
    static engine::GameObject* Template(engine::Transform* parent);

    void Awake() override;
    void Start() override;

private:
    engine::Routine Load();
};

}  // namespace app
