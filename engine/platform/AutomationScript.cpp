#include "engine/platform/AutomationScript.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

constexpr size_t kMaxLines = 10000;
constexpr size_t kMaxLineLength = 4096;

std::string Trim(std::string_view s) {
    // The carriage return is in the set because Load reads in binary mode, so lines of a CRLF file
    // still end in one.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

std::optional<double> Number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string must be consumed: "5" is a number, "5s" is not. Callers rely on this to
    // tell numbers from names.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Splits off the first argument: a quoted string or a word.
std::optional<std::string> TakeArg(std::string& rest) {
    rest = Trim(rest);
    if (rest.empty()) return std::nullopt;
    if (rest[0] == '"') {
        size_t end = rest.find('"', 1);
        // An opening quote without a closing one yields no argument, and rest keeps its trimmed
        // text.
        if (end == std::string::npos) return std::nullopt;
        std::string arg = rest.substr(1, end - 1);
        rest = rest.substr(end + 1);
        return arg;
    }
    size_t sp = rest.find_first_of(" \t");
    std::string arg = rest.substr(0, sp);
    // rest keeps the blank that ended the word; the type command counts on finding it there.
    rest = sp == std::string::npos ? std::string() : rest.substr(sp);
    return arg;
}

// "TEXT" [TIMEOUT] in quotes, or the whole rest as the text.
bool TakeTextAndTimeout(std::string rest, std::string& text, double& timeout) {
    rest = Trim(rest);
    timeout = AutomationScript::kDefaultTimeout;
    if (rest.empty()) return false;
    if (rest[0] == '"') {
        auto t = TakeArg(rest);
        if (!t) return false;
        text = *t;
        rest = Trim(rest);
        if (rest.empty()) return true;
        auto n = Number(rest);
        // After the closing quote only a time-out of zero or more may follow, so "PLATFORM IS: 2"
        // 5 gives that text and 5 seconds, while a second word is an error.
        if (!n || *n < 0) return false;
        timeout = *n;
        return true;
    }
    text = rest;
    return true;
}

// A text with an optional trailing time-out: a last word that is a number is the time-out, so a
// text that itself ends in a number is written in quotes.
bool TakeNameAndTimeout(std::string rest, std::string& name, double& timeout) {
    rest = Trim(rest);
    timeout = AutomationScript::kDefaultTimeout;
    if (!rest.empty() && rest[0] == '"') return TakeTextAndTimeout(rest, name, timeout);
    // "Main Menu 5" splits at the last blank into "Main Menu" and 5 seconds. A number standing
    // alone has no blank before it and is taken as the name.
    size_t sp = rest.find_last_of(" \t");
    if (sp != std::string::npos) {
        if (auto n = Number(rest.substr(sp + 1))) {
            name = Trim(rest.substr(0, sp));
            timeout = *n;
            return !name.empty() && *n >= 0;
        }
    }
    name = rest;
    return !name.empty();
}

// Turns "Button#2" into the text "Button" with occurrence 2. The last '#' decides, and a suffix
// that is not a whole number of at least 1, as in "A#0", "A#1.5" or "A#b", stays part of the name.
void SplitOccurrence(ScriptCommand& c) {
    size_t hash = c.text.rfind('#');
    if (hash == std::string::npos || hash + 1 >= c.text.size()) return;
    auto n = Number(c.text.substr(hash + 1));
    if (!n || *n < 1 || *n != static_cast<int>(*n)) return;
    c.occurrence = static_cast<int>(*n);
    c.text = c.text.substr(0, hash);
}

bool Numbers(std::string rest, std::vector<double>& out, size_t count) {
    std::istringstream in(rest);
    std::string tok;
    while (in >> tok) {
        auto n = Number(tok);
        if (!n) return false;
        out.push_back(*n);
    }
    // Too few and too many numbers are both refused. On failure out may already hold some values,
    // so callers must not use it then.
    return out.size() == count;
}

Result<ScriptCommand> ParseLine(const std::string& line, int number) {
    using K = ScriptCommand::Kind;
    ScriptCommand c{K::Quit};
    c.line = number;
    c.source = line;
    std::string rest = line;
    std::string verb = *TakeArg(rest);
    auto bad = [&](const std::string& why) { return Error{"line " + std::to_string(number) + ": " + why + ": " + line}; };
    std::vector<double> n;
    if (verb == "tap") {
        if (Numbers(rest, n, 2)) {
            c.kind = K::TapPoint;
            c.x1 = static_cast<float>(n[0]);
            c.y1 = static_cast<float>(n[1]);
            return c;
        }
        c.kind = K::TapName;
        c.text = Trim(rest);
        if (!c.text.empty() && c.text.front() == '"' && c.text.back() == '"' && c.text.size() >= 2)
            c.text = c.text.substr(1, c.text.size() - 2);
        if (c.text.empty()) return bad("tap needs a name or a point");
        SplitOccurrence(c);
        return c;
    }
    if (verb == "press" || verb == "release") {
        if (!Numbers(rest, n, 2)) return bad(verb + " needs X Y");
        c.kind = verb == "press" ? K::Press : K::Release;
        c.x1 = static_cast<float>(n[0]);
        c.y1 = static_cast<float>(n[1]);
        return c;
    }
    if (verb == "drag") {
        if (!Numbers(rest, n, 5)) {
            // drag NAME X2 Y2 SECONDS: from the object, found and checked as a tap finds it.
            std::string name = Trim(rest);
            std::string numbers;
            for (int i = 0; i < 3; ++i) {
                const auto cut = name.find_last_of(" \t");
                if (cut == std::string::npos) return bad("drag needs X1 Y1 X2 Y2 SECONDS or NAME X2 Y2 SECONDS");
                numbers = name.substr(cut + 1) + " " + numbers;
                name = Trim(name.substr(0, cut));
            }
            if (!Numbers(numbers, n, 3) || n[2] < 0 || name.empty())
                return bad("drag needs X1 Y1 X2 Y2 SECONDS or NAME X2 Y2 SECONDS");
            if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
            c.kind = K::DragName;
            c.text = name;
            SplitOccurrence(c);
            c.x2 = static_cast<float>(n[0]);
            c.y2 = static_cast<float>(n[1]);
            c.seconds = n[2];
            return c;
        }
        if (n[4] < 0) return bad("drag needs X1 Y1 X2 Y2 SECONDS");
        c.kind = K::Drag;
        c.x1 = static_cast<float>(n[0]);
        c.y1 = static_cast<float>(n[1]);
        c.x2 = static_cast<float>(n[2]);
        c.y2 = static_cast<float>(n[3]);
        c.seconds = n[4];
        return c;
    }
    if (verb == "key") {
        c.kind = K::Key;
        c.text = Trim(rest);
        if (c.text.empty()) return bad("key needs a name");
        return c;
    }
    if (verb == "type") {
        c.kind = K::Type;
        c.text = rest.empty() ? std::string() : rest.substr(1);  // keep the text's own spaces
        if (!c.text.empty() && c.text.front() == '"' && c.text.back() == '"' && c.text.size() >= 2)
            c.text = c.text.substr(1, c.text.size() - 2);
        return c;
    }
    if (verb == "wait") {
        if (!Numbers(rest, n, 1) || n[0] < 0) return bad("wait needs SECONDS");
        c.kind = K::Wait;
        c.seconds = n[0];
        return c;
    }
    if (verb == "wait-scene" || verb == "expect-object") {
        c.kind = verb == "wait-scene" ? K::WaitScene : K::ExpectObject;
        if (!TakeNameAndTimeout(rest, c.text, c.seconds)) return bad(verb + " needs a name");
        if (c.kind == K::ExpectObject) SplitOccurrence(c);
        return c;
    }
    if (verb == "expect-log") {
        c.kind = K::ExpectLog;
        if (!TakeNameAndTimeout(rest, c.text, c.seconds)) return bad("expect-log needs a text");
        return c;
    }
    if (verb == "expect-text") {
        c.kind = K::ExpectText;
        auto name = TakeArg(rest);
        if (!name || !TakeNameAndTimeout(rest, c.text2, c.seconds)) return bad("expect-text needs NAME TEXT");
        c.text = *name;
        SplitOccurrence(c);
        return c;
    }
    if (verb == "screenshot") {
        c.kind = K::Screenshot;
        c.text = Trim(rest);
        if (c.text.empty()) return bad("screenshot needs a file");
        return c;
    }
    if (verb == "compare-screenshots") {
        c.kind = K::CompareScreenshots;
        auto a = TakeArg(rest);
        auto b = TakeArg(rest);
        auto percent = Number(Trim(rest));
        if (!a || !b || !percent || *percent < 0 || *percent > 100) return bad("compare-screenshots needs A B PERCENT");
        c.text = *a;
        c.text2 = *b;
        c.seconds = *percent;
        return c;
    }
    if (verb == "offline") {
        c.kind = K::Offline;
        c.text = Trim(rest);
        if (c.text != "on" && c.text != "off") return bad("offline takes on or off");
        return c;
    }
    if (verb == "pause" || verb == "resume" || verb == "quit") {
        if (!Trim(rest).empty()) return bad(verb + " takes no arguments");
        c.kind = verb == "pause" ? K::Pause : verb == "resume" ? K::Resume : K::Quit;
        return c;
    }
    return bad("unknown command '" + verb + "'");
}

}  // namespace

Result<AutomationScript> AutomationScript::Parse(const std::string& text) {
    AutomationScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the numbers in error messages match the file, and
        // such lines also use up the line limit.
        ++number;
        if (static_cast<size_t>(number) > kMaxLines) return Error{"script is longer than 10000 lines"};
        if (line.size() > kMaxLineLength) return Error{"line " + std::to_string(number) + " is too long"};
        std::string t = Trim(line);
        // '#' starts a comment only at the beginning of a line; later in a line it belongs to the
        // argument.
        if (t.empty() || t[0] == '#') continue;
        auto cmd = ParseLine(t, number);
        if (!cmd) return Error{cmd.error()};
        script.commands_.push_back(std::move(*cmd));
    }
    return script;
}

Result<AutomationScript> AutomationScript::Load(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return Error{"cannot open script " + path};
    std::string text;
    char buf[65536];
    // The last, partly filled read sets the fail state, so gcount is tested as well or the end of
    // the file would be lost.
    while (f.read(buf, sizeof buf) || f.gcount() > 0) {
        text.append(buf, static_cast<size_t>(f.gcount()));
        // Checked after each chunk, so an oversized file is given up at most one buffer past
        // 10,000 × 4,096 = 40,960,000 bytes.
        if (text.size() > kMaxLines * kMaxLineLength) return Error{"script file is too large: " + path};
    }
    return Parse(text);
}

}  // namespace engine
