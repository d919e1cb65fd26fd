#pragma once
// NetworkChecker: the one place a lost network is reported to. The app notices a lost network
// only when a request fails; whoever saw it calls ReportConnectionLost(). The checker then
// shows its blocking dialog (once, however many failures follow), marks the connection lost
// (`connectionAvaible`, read every frame by network-only buttons), re-checks every
// `checkInterval` seconds of fixed steps with a ping, and offers the downloaded items instead.
//
// - A completed ping marks the connection available again, but the dialog stays until the
//   child uses one of its controls. A ping that fails (or the forced-offline setting) leaves
//   the connection lost; the next expiry of the timer checks again.
// - One checker for the run: the first takes its place when it wakes and keeps its object
//   (with its dialog) across scene loads; a later one destroys its own object.
// - Template() builds the checker with its dialog: a full-screen blocker, a card with the
//   message and three buttons ("ReconnectButton", "DownloadedBrowser", "CloseButton").
// Thread: main thread only; the ping advances inside WebRequestManager::Poll.
#include <memory>
#include <string>

#include "app/shell/UIControl.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace app {

class NetworkChecker : public engine::Behaviour {
public:
    // --- Settings ---
    engine::Ref<UIControl> errorDialog;
    engine::Ref<engine::ui::Image> blocker;
    float checkInterval = 30.0f;
    std::string pingAddress;  // a numeric address; from network.ping_address when empty
    double pingTimeoutSeconds = 2.0;

    // --- State ---
    bool connectionAvaible = true;
    bool timerIsRunning = false;
    float timeRemaining = 30.0f;
    engine::Coroutine onlineChecker;

    static NetworkChecker* instance();
    // OnConnectionLost on the checker in use, if there is one.
    static void ReportConnectionLost();

    void OnConnectionLost();
    // The dialog's controls.
    void OnConnection();
    void CloseErrorDialog();
    void LoadDownloadedBrowser();

    // The checker's object tree (see above), for scene builders.
    static engine::GameObject* Template(engine::Transform* parent = nullptr);

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Routine CheckOnline();
    bool replaced_ = false;
};

}  // namespace app
