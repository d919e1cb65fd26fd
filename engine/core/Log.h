#pragma once
// Debug log: every line goes to standard error and, once OpenFile was called, to the log file.
// Thread: any thread may log; lines are written whole. Listeners (the automation runner's
// expect-log, tests) see each line on the thread that logged it.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Adds a file that receives every later line; returns false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    // Listeners see every line as written (without level prefix). Returns an id for removal.
    using Listener = std::function<void(LogLevel, const std::string&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Silences standard error (tests that produce many lines on purpose); files still receive.
    static void SetQuiet(bool quiet);
};

}  // namespace engine
