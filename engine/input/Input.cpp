/*
 * Keeps one process-wide snapshot of mouse, touch, key and text input and answers queries from it.
 * Feeds change the snapshot and queries only read it, while BeginFrame clears what belongs to a
 * single frame: edges, scroll, typed text and finished touches. BeginFrame therefore has to run
 * before the frame's feeds, or it wipes their edges before a query sees them. Finger 0 also goes
 * through the mouse feeds, so code that reads only the mouse reacts to touch as well.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <map>

namespace engine {
namespace {

constexpr int kButtons = 3;
// Menu is the last enumerator, so its value plus one gives every code a slot. A KeyCode added
// after Menu would index past the array unless this line changes with it.
constexpr int kKeys = static_cast<int>(KeyCode::Menu) + 1;

// held lasts across frames, while down and up last until EndFrame. A press and release within one
// frame leave down and up both true and held false, so a quick tap is still seen.
struct EdgeState {
    bool held = false, down = false, up = false;
    void Press() {
        // Only a change from released raises the edge, so repeated press events for a held key do
        // not report down again.
        if (!held) down = true;
        held = true;
    }
    void Release() {
        if (held) up = true;
        held = false;
    }
    void EndFrame() { down = up = false; }
};

struct State {
    std::array<EdgeState, kButtons> buttons;
    std::array<EdgeState, kKeys> keys;
    Vector2 mouse;
    Vector2 scroll;
    std::string text;
    std::vector<Touch> touches;
};

State& S() {
    static State s;
    return s;
}

const std::map<std::string, KeyCode>& Names() {
    static const std::map<std::string, KeyCode> names = [] {
        std::map<std::string, KeyCode> m = {
            {"Escape", KeyCode::Escape}, {"Back", KeyCode::Escape}, {"Return", KeyCode::Return},
            {"Enter", KeyCode::Return}, {"Backspace", KeyCode::Backspace}, {"Space", KeyCode::Space},
            {"Tab", KeyCode::Tab}, {"Delete", KeyCode::Delete}, {"Left", KeyCode::LeftArrow},
            {"Right", KeyCode::RightArrow}, {"Up", KeyCode::UpArrow}, {"Down", KeyCode::DownArrow},
            {"LeftShift", KeyCode::LeftShift}, {"RightShift", KeyCode::RightShift},
            {"LeftControl", KeyCode::LeftControl}, {"RightControl", KeyCode::RightControl},
            {"Menu", KeyCode::Menu}};
        // Relies on A to Z being consecutive in KeyCode: i = 2 gives "C" and KeyCode::A + 2, which
        // is KeyCode::C. The digits and F keys below need the same.
        for (int i = 0; i < 26; ++i)
            m[std::string(1, static_cast<char>('A' + i))] = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
        for (int i = 0; i < 10; ++i)
            m[std::string(1, static_cast<char>('0' + i))] =
                static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i);
        for (int i = 0; i < 12; ++i)
            m["F" + std::to_string(i + 1)] = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i);
        return m;
    }();
    return names;
}

// Null for a button outside 0..2, which makes the queries return false and the feeds do nothing.
EdgeState* Button(int b) { return b >= 0 && b < kButtons ? &S().buttons[static_cast<size_t>(b)] : nullptr; }
// Has no range check, so k must be an enumerator. Callers filter out None, whose slot thus stays
// released and cannot trigger anyKeyDown.
EdgeState& Key(KeyCode k) { return S().keys[static_cast<size_t>(k)]; }

// The pointer goes into the touches vector, so it must not be kept across a push_back or erase.
Touch* FindTouch(int fingerId) {
    for (auto& t : S().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

}  // namespace

KeyCode KeyCodeFromName(const std::string& name) {
    auto& n = Names();
    auto it = n.find(name);
    if (it != n.end()) return it->second;
    // Only one-character names are retried in upper case: "a" finds A, while "escape" gives None.
    // The unsigned char cast is needed because toupper is undefined for negative values.
    if (name.size() == 1) {
        it = n.find(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])))));
        if (it != n.end()) return it->second;
    }
    return KeyCode::None;
}

// Searches in name order, so a code with two names gives the alphabetically first: KeyCode::Escape
// yields "Back". KeyCodeFromName maps either name to the same code.
std::string KeyCodeName(KeyCode key) {
    for (auto& [name, k] : Names())
        if (k == key) return name;
    return "None";
}

bool Input::GetMouseButtonDown(int b) { return Button(b) && Button(b)->down; }
bool Input::GetMouseButton(int b) { return Button(b) && Button(b)->held; }
bool Input::GetMouseButtonUp(int b) { return Button(b) && Button(b)->up; }
Vector2 Input::mousePosition() { return S().mouse; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetKeyDown(KeyCode k) { return k != KeyCode::None && Key(k).down; }
bool Input::GetKey(KeyCode k) { return k != KeyCode::None && Key(k).held; }
bool Input::GetKeyUp(KeyCode k) { return k != KeyCode::None && Key(k).up; }
// Counts mouse buttons too, and through button 0 also a touch by finger 0.
bool Input::anyKeyDown() {
    for (auto& k : S().keys)
        if (k.down) return true;
    for (auto& b : S().buttons)
        if (b.down) return true;
    return false;
}
const std::string& Input::inputString() { return S().text; }

void Input::BeginFrame() {
    auto& s = S();
    for (auto& b : s.buttons) b.EndFrame();
    for (auto& k : s.keys) k.EndFrame();
    s.text.clear();
    s.scroll = {};
    // Lifted fingers are gone; the others are stationary until they move again.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                    s.touches.end());
    // Moves add to deltaPosition during a frame, so it has to restart from zero here.
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void Input::FeedMouseButton(int b, bool down) {
    if (auto* e = Button(b)) down ? e->Press() : e->Release();
}
void Input::FeedMousePosition(Vector2 p) { S().mouse = p; }
// Adds up, because several scroll events can arrive in one frame.
void Input::FeedScroll(Vector2 d) { S().scroll += d; }
void Input::FeedKey(KeyCode k, bool down) {
    if (k != KeyCode::None) down ? Key(k).Press() : Key(k).Release();
}
void Input::FeedText(const std::string& text) { S().text += text; }

void Input::FeedTouchDown(int fingerId, Vector2 p) {
    // A finger that is still listed, such as one lifted earlier in this frame, reuses its entry,
    // so ids stay unique in the list.
    if (Touch* t = FindTouch(fingerId)) {
        t->position = p;
        t->phase = TouchPhase::Began;
    } else {
        S().touches.push_back({fingerId, p, {}, TouchPhase::Began, 1});
    }
    if (fingerId == 0) {
        FeedMousePosition(p);
        FeedMouseButton(0, true);
    }
}

void Input::FeedTouchMove(int fingerId, Vector2 p) {
    Touch* t = FindTouch(fingerId);
    if (!t) return;
    // Must come before the position is overwritten. Moves from x = 10 to 13 to 18 in one frame add
    // up to a delta of 8.
    t->deltaPosition += p - t->position;
    t->position = p;
    // A finger that lands and moves in the same frame stays Began, so queries do not miss the
    // start of the touch.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    if (fingerId == 0) FeedMousePosition(p);
}

void Input::FeedTouchUp(int fingerId, Vector2 p) {
    Touch* t = FindTouch(fingerId);
    if (!t) return;
    t->deltaPosition += p - t->position;
    t->position = p;
    // The entry stays listed until the next BeginFrame so that queries can see Ended.
    t->phase = TouchPhase::Ended;
    if (fingerId == 0) {
        FeedMousePosition(p);
        FeedMouseButton(0, false);
    }
}

// Held keys and buttons become released without an up edge.
void Input::Reset() { S() = State(); }

}  // namespace engine
