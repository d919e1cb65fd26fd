#pragma once
// AutomationScript: the parsed form of a script for `tumsapp --headless --script FILE`.
//
// One command per line; blank lines and lines starting with '#' are ignored. Commands:
//   tap NAME | tap X Y          press and release on an object (centre of its rect or collider)
//                               or a screen point; NAME is the rest of the line, NAME#2 the
//                               second match. A tap by name fails the script when a finger
//                               there would miss the object: it is inactive, off screen, or
//                               something else is the topmost touchable thing at that point
//                               (a fade, a popup, the lock, a panel slid over it)
//   press X Y | release X Y     finger 0 down / up
//   drag X1 Y1 X2 Y2 SECONDS    finger 0 moved in a straight line over the time
//   drag NAME X2 Y2 SECONDS     the same from where a tap on NAME would press (and failing
//                               where that tap would), to the point X2 Y2
//   key NAME                    a key press ("Escape" is the back key)
//   type TEXT                   text typed in one frame
//   wait SECONDS
//   wait-scene NAME [TIMEOUT]
//   expect-log TEXT [TIMEOUT]
//   expect-object NAME [TIMEOUT]
//   expect-text NAME TEXT [TIMEOUT]
//   screenshot FILE
//   compare-screenshots A B PERCENT   fails when more than PERCENT % of the pixels of two
//                               screenshots (or other PNG/JPEG files) differ by more than 24 in
//                               some channel, or when their sizes differ
//   offline on|off              forces "internet not reachable"
//   pause | resume | quit
// Screen points are pixels from the TOP-LEFT corner, as in a screenshot. Arguments with spaces
// can be written in double quotes; a last word that is a number is the time-out in seconds
// (default 10), so a text that ends in a number must be quoted: expect-log "PLATFORM IS: 2" 5.
// Limits: 10,000 lines, 4,096 characters a line.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

struct ScriptCommand {
    enum class Kind {
        TapName, TapPoint, Press, Release, Drag, DragName, Key, Type, Wait, WaitScene, ExpectLog, ExpectObject,
        ExpectText, Screenshot, CompareScreenshots, Offline, Pause, Resume, Quit
    };
    Kind kind;
    int line = 0;
    std::string text;   // name, key, text, file, scene
    std::string text2;  // expect-text's text
    int occurrence = 1; // NAME#2
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double seconds = 0;  // wait, drag, time-outs; compare-screenshots' percent
    std::string source;  // the line as written
};

class AutomationScript {
public:
    static Result<AutomationScript> Parse(const std::string& text);
    static Result<AutomationScript> Load(const std::string& path);
    const std::vector<ScriptCommand>& commands() const { return commands_; }

    static constexpr double kDefaultTimeout = 10.0;

private:
    std::vector<ScriptCommand> commands_;
};

}  // namespace engine
