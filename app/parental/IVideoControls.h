#pragma once
// IVideoControls: what the screen-time lock asks of a scene's video controls. When the lock
// falls due, TimeLock looks for a component implementing this in the loaded scenes and calls
// PauseVideo() on the first one found; with none, nothing is paused. The video player's controls
// (VideoControls) implement it next to their own panel base:
//   class VideoControls : public UIControl, public IVideoControls { void PauseVideo() override; };
// PauseVideo must be safe to call when nothing plays.
// Thread: main thread only.

namespace app {

class IVideoControls {
public:
    virtual ~IVideoControls() = default;
    virtual void PauseVideo() = 0;
};

}  // namespace app
