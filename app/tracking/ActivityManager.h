#pragma once
// ActivityManager: the local use counts of activities, kept in the preference "ActivityData" as,
// for each activity in list order, fileName + "," + timesUsed + ";" ("paint,2;train,1;").
// - One manager for the run: the first that wakes becomes `instance()`, loads the saved counts
//   and survives scene changes; a later one destroys its own scene object when it wakes.
// - Loading skips empty pieces; a piece without a count, or with a count that is not a 32-bit
//   integer, is skipped with a warning (the others still load).
// - AddActivity counts one use and saves at once (the store is committed, so a count survives
//   a crash). A name holding ',' or ';' cannot be stored in that form: it is refused with a
//   warning. Counts stop at the 32-bit maximum.
// Thread: main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tracking/Activity.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class ActivityManager : public engine::Behaviour {
public:
    static ActivityManager* instance() { return instance_.get(); }

    std::vector<Activity> activityList;
    // The stored text as last loaded.
    std::string dataString;

    void Awake() override;
    void OnDestroy() override;

    void AddActivity(std::string_view fileName);
    // The last activity with exactly that name.
    std::optional<Activity> GetSavedActivity(std::string_view fileName) const;
    void SaveActivityData();
    void LoadSavedActivityData();

    // The stored form, and back (problems found while reading are appended to `problems`).
    static std::string Format(const std::vector<Activity>& activities);
    static std::vector<Activity> Parse(std::string_view text, std::vector<std::string>* problems = nullptr);

private:
    Activity* FindLast(std::string_view fileName);

    static inline engine::Ref<ActivityManager> instance_;
};

}  // namespace app
