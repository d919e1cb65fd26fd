/*
 * Drains SDL's event queue and passes what it finds to Input, Application, Screen and the Engine.
 * Attach stores the engine pointer and hooks Pump into the BeginFrame phase; it must come before
 * Pump, because the pause and focus cases use that pointer unchecked. The helpers translate SDL's
 * key codes, button numbers, finger ids and top-left coordinates into the engine's forms on the
 * way.
 */
#include "engine/platform/SdlEventPump.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

// The three range checks work by offset, so KeyCode must list its letters, digits and function
// keys consecutively, as SDL does: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2. A key with no
// match becomes None, which Pump still hands to Input.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        // The Android back button arrives as AC_BACK and so acts like Escape.
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_MENU: return KeyCode::Menu;
        default: return KeyCode::None;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3, whereas here right comes before middle. Other
// buttons give -1, which is passed on to Input as well.
int MapButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// SDL counts y from the top: with a height of 720, y = 700 becomes 20.
Vector2 FromWindow(int x, int y) { return {static_cast<float>(x), static_cast<float>(Screen::height - y)}; }

// SDL gives touches as fractions of the window with y downwards. On an 800x600 screen (0.25, 0.1)
// becomes (200, 540).
Vector2 FromTouch(float nx, float ny) {
    return {nx * static_cast<float>(Screen::width), static_cast<float>(Screen::height) * (1.0f - ny)};
}

// Keeps the low 31 bits, so the 64-bit id fits an int and is not negative.
int FingerId(SDL_FingerID id) { return static_cast<int>(id & 0x7fffffff); }

}  // namespace

void SdlEventPump::Attach(Engine& engine, int order) {
    engine_ = &engine;
    // The callback captures this, so the pump must stay alive and at the same address for as long
    // as the engine may run it.
    engine.AddSystem(Engine::Phase::BeginFrame, [this] { Pump(); }, order);
}

void SdlEventPump::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // The position goes first, so the button change is registered with the pointer
                // already where the click happened.
                Input::FeedMousePosition(FromWindow(e.button.x, e.button.y));
                Input::FeedMouseButton(MapButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::FeedMousePosition(FromWindow(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL: Input::FeedScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}); break;
            case SDL_FINGERDOWN: Input::FeedTouchDown(FingerId(e.tfinger.fingerId), FromTouch(e.tfinger.x, e.tfinger.y)); break;
            case SDL_FINGERMOTION: Input::FeedTouchMove(FingerId(e.tfinger.fingerId), FromTouch(e.tfinger.x, e.tfinger.y)); break;
            case SDL_FINGERUP: Input::FeedTouchUp(FingerId(e.tfinger.fingerId), FromTouch(e.tfinger.x, e.tfinger.y)); break;
            case SDL_KEYDOWN:
                // A held key makes SDL send further KEYDOWN events marked as repeats; letting them
                // through would report new presses.
                if (!e.key.repeat) Input::FeedKey(MapKey(e.key.keysym.sym), true);
                break;
            case SDL_KEYUP: Input::FeedKey(MapKey(e.key.keysym.sym), false); break;
            case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
            case SDL_APP_WILLENTERBACKGROUND: engine_->SetPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: engine_->SetPaused(false); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Application::SetFocused(true);
                        engine_->SetFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Application::SetFocused(false);
                        engine_->SetFocused(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED: engine_->SetPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED: engine_->SetPaused(false); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Screen is updated before the callback, so onResize can already read the
                        // new size there.
                        Screen::SetSize(e.window.data1, e.window.data2);
                        if (onResize) onResize(e.window.data1, e.window.data2);
                        break;
                    default: break;
                }
                break;
            default: break;
        }
    }
}

}  // namespace engine
