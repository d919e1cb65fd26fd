#pragma once
// NewContentStar: the sun-yellow star of the home screen that says "there is something new".
// The remote notice's handler finds it after every scene load, hands itself over (Initiate)
// and shows it when its last fetch brought a notice; a tap opens the handler's notice box.
// Hidden until then.
// Thread: main thread only.
#include "app/parental/INewContentStar.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace app {

class MessageHandler;

class NewContentStar : public engine::Behaviour, public INewContentStar {
public:
    static constexpr float kSize = 96.0f;

    engine::Ref<engine::GameObject> starIcon;
    engine::Ref<MessageHandler> messageHandler;

    void Initiate(MessageHandler* mHandler) override;
    void ShowStar() override;
    void HideStar();
    void OnClicked();

    // The star's object tree ("NewContentStar", holding the hidden "StarIcon" button), pinned to
    // `anchor` of `parent` at `offset`.
    static NewContentStar* Template(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 offset);
};

}  // namespace app
