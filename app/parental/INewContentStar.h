#pragma once
// INewContentStar: what the remote notice needs of the home screen's new-content star. After
// every scene load the notice handler looks for a component with this interface, hands it
// itself (the star's tap opens the handler's notice box) and, when its last fetch brought a
// notice, shows it. The star is a component; it keeps the handler as a Ref, since the handler
// can be replaced by a newer one.
// Thread: main thread only.

namespace app {

class MessageHandler;

class INewContentStar {
public:
    virtual ~INewContentStar() = default;
    virtual void Initiate(MessageHandler* handler) = 0;
    virtual void ShowStar() = 0;
};

}  // namespace app
