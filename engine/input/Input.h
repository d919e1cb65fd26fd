#pragma once
// Input: the state of mouse, touches and keys for the current frame, fed by the SDL event pump
// (window runs) or by the automation script (headless runs) at the start of every frame.
//
// Coordinates are screen pixels with the origin at the BOTTOM-LEFT corner, y up (as the
// components and the UI expect). The event pump and the script runner convert from their
// top-left coordinates.
// A touch also presses mouse button 0 at the same place, as on a phone; a mouse does not make
// touches. Escape is the device back key.
// Thread: main thread only.
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class KeyCode {
    None, Escape, Return, Backspace, Space, Tab, Delete, LeftArrow, RightArrow, UpArrow, DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, Menu
};

// "Escape", "Return", "A", "0", "F12", ... as the automation script names keys.
KeyCode KeyCodeFromName(const std::string& name);
std::string KeyCodeName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();

    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Text typed this frame.
    static const std::string& inputString();

    // Feeding. BeginFrame ends the last frame's "down"/"up" edges; feeds then set this frame's.
    static void BeginFrame();
    static void FeedMouseButton(int button, bool down);
    static void FeedMousePosition(Vector2 position);
    static void FeedScroll(Vector2 delta);
    static void FeedKey(KeyCode key, bool down);
    static void FeedText(const std::string& text);
    // A finger: down (Began), moved, or lifted (Ended). Also drives mouse button 0 for finger 0.
    static void FeedTouchDown(int fingerId, Vector2 position);
    static void FeedTouchMove(int fingerId, Vector2 position);
    static void FeedTouchUp(int fingerId, Vector2 position);
    static void Reset();
};

}  // namespace engine
