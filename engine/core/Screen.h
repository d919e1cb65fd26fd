#pragma once
// Screen: the size of the drawing surface in pixels (the window's or the offscreen target's).
// The platform layer updates it when the window is resized.
// Thread: main thread only.

namespace engine {

class Screen {
public:
    static int width;
    static int height;
    static float dpi;
    static void SetSize(int w, int h) {
        width = w;
        height = h;
    }
};

}  // namespace engine
