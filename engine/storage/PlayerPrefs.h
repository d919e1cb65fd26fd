#pragma once
// PlayerPrefs: the persistent preference store — int, float and string values by key, kept in
// "prefs.sqlite" (SQLite, WAL journal) in the private data directory.
//
// - Set*, Delete* change an in-memory copy only; Save() writes every change since the last Save
//   in one transaction and returns once it is on disk, so a saved value survives a kill -9 right
//   after. Unsaved changes are lost on a crash: the app saves when it pauses and quits.
// - A key holds one type. Reading it as another type returns the caller's default, and the
//   app's components rely on that (SetInt("a", 1); GetString("a", "x") is "x"). Setting a key
//   with another type replaces it.
// - A database that cannot be read (garbage, damage) is moved aside as
//   prefs.sqlite.corrupt-<YYYYMMDD-HHMMSS>, logged, and the store starts empty. If no database
//   can be opened at all the store still works in memory and Save() logs and returns false.
// - The store opens lazily in DataDirectory::Get() on first use; Open(dir) opens one elsewhere.
// Thread: main thread only.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits the changes durably; false (and a log line) when the database cannot be written.
    static bool Save();

    // Opens the store kept in `dir` (start-up, tests). The store open until now is closed
    // WITHOUT saving: its unsaved changes are dropped, as a crash would drop them.
    static void Open(const std::filesystem::path& dir);
    // Saves and closes; the next use opens the data directory's store again.
    static void Close();
    // The database file in use (empty while closed or memory-only).
    static std::filesystem::path FilePath();

    static constexpr const char* kFileName = "prefs.sqlite";
};

}  // namespace engine
