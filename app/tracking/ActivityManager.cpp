/*
 * Keeps use counts in memory and mirrors them to one preference string. Awake claims the single
 * instance and fills the list through LoadSavedActivityData and Parse; after that AddActivity
 * changes the list and writes the whole of it back through Format. Lookups run from the back of
 * the list, so when the stored text repeats a name, the last entry is both the one read and the
 * one counted up.
 */
#include "app/tracking/ActivityManager.h"

#include <charconv>
#include <limits>

#include "app/catalog/CatalogText.h"
#include "app/catalog/PreferenceKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"

using namespace engine;

namespace app {

namespace {

// Accepts a count only if the whole text is a number: "12x" stops before the end and "3000000000"
// is out of range, so both give nullopt. A minus sign is accepted, a plus sign is not.
std::optional<int32_t> ParseCount(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

void ActivityManager::Awake() {
    // A duplicate leaves before touching the list or the preference, and the check in OnDestroy
    // keeps its destruction from clearing the real instance.
    if (instance_ && instance_.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    activityList.clear();
    LoadSavedActivityData();
    SceneManager::DontDestroyOnLoad(gameObject());
}

void ActivityManager::OnDestroy() {
    if (instance_.get() == this) instance_ = Ref<ActivityManager>();
}

// The pointer refers into activityList, so it is valid only until the list grows or is cleared.
Activity* ActivityManager::FindLast(std::string_view fileName) {
    for (auto it = activityList.rbegin(); it != activityList.rend(); ++it)
        if (it->fileName == fileName) return &*it;
    return nullptr;
}

std::optional<Activity> ActivityManager::GetSavedActivity(std::string_view fileName) const {
    for (auto it = activityList.rbegin(); it != activityList.rend(); ++it)
        if (it->fileName == fileName) return *it;
    return std::nullopt;
}

void ActivityManager::AddActivity(std::string_view fileName) {
    Debug::Log("ADD ACTIVITY " + std::string(fileName));
    if (fileName.find_first_of(",;") != std::string_view::npos) {
        Debug::LogWarning("ADD ACTIVITY: a name with ',' or ';' cannot be stored: " + std::string(fileName));
        return;
    }
    if (Activity* known = FindLast(fileName)) {
        if (known->timesUsed < std::numeric_limits<int32_t>::max()) ++known->timesUsed;
    } else {
        activityList.push_back(Activity{std::string(fileName), 1});
    }
    SaveActivityData();
}

void ActivityManager::SaveActivityData() {
    PlayerPrefs::SetString(PreferenceKeys::kActivityData, Format(activityList));
    PlayerPrefs::Save();
    Debug::Log("Saved ActivityData");
}

void ActivityManager::LoadSavedActivityData() {
    if (!PlayerPrefs::HasKey(PreferenceKeys::kActivityData)) return;
    dataString = PlayerPrefs::GetString(PreferenceKeys::kActivityData);
    std::vector<std::string> problems;
    // Entries are appended, so calling this again without clearing the list first, as Awake does,
    // would duplicate them.
    for (auto& activity : Parse(dataString, &problems)) activityList.push_back(std::move(activity));
    for (const auto& problem : problems) Debug::LogWarning("ActivityData: " + problem);
    Debug::Log("Loaded Saved ActivityData");
}

std::string ActivityManager::Format(const std::vector<Activity>& activities) {
    std::string text;
    for (const auto& a : activities) text += a.fileName + "," + std::to_string(a.timesUsed) + ";";
    return text;
}

std::vector<Activity> ActivityManager::Parse(std::string_view text, std::vector<std::string>* problems) {
    std::vector<Activity> out;
    size_t begin = 0;
    // For "paint,2;" (8 characters) the second round starts at 8, finds an empty piece and skips
    // it, then begin becomes 9 and the loop ends. Text without a final ';' still yields its last
    // piece.
    while (begin <= text.size()) {
        size_t end = text.find(';', begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(begin, end - begin);
        begin = end + 1;
        if (CatalogText::Trim(piece).empty()) continue;
        const size_t comma = piece.find(',');
        std::optional<int32_t> count;
        if (comma != std::string_view::npos) {
            // "paint,2,x" therefore loads as a count of 2.
            std::string_view countText = piece.substr(comma + 1);
            countText = countText.substr(0, countText.find(','));  // the second part only
            count = ParseCount(CatalogText::Trim(countText));
        }
        if (!count) {
            if (problems) problems->push_back("skipped a piece without a count: \"" + std::string(piece) + "\"");
            continue;
        }
        out.push_back(Activity{std::string(CatalogText::Trim(piece.substr(0, comma))), *count});
    }
    return out;
}

}  // namespace app
