#pragma once
// IAndroidBackButtonHandler: something that takes the device's back key (Escape) while it is the
// newest handler registered with AndroidBackButtonListener — an open popup, a dialog, or the
// quitter at the bottom of the stack. Implementers are components; they register when they open
// or start and remove themselves when they close or are destroyed.
// Thread: main thread only.

namespace app {

class IAndroidBackButtonHandler {
public:
    virtual ~IAndroidBackButtonHandler() = default;
    virtual void HandleAndroidBackButton() = 0;
};

}  // namespace app
