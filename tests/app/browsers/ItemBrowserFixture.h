#pragma once
// The item browsers' test bed, on the brand page's (BrandPageFixture.h: a headless engine whose
// frames poll the web requests, a fresh private data directory and preference store, a content
// store in a temp folder listed by the real local directory store, Swedish and "pc"): videos,
// songs and books written into the store with a chosen last-modified time, the browser scenes
// opened by name, their rows' cells, and "now" pinned for the new mark.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/browsers/BookBrowserController.h"
#include "app/browsers/ItemCellView.h"
#include "app/browsers/MusicBrowserController.h"
#include "app/browsers/VideoBrowserController.h"
#include "app/catalog/AWSItem.h"
#include "app/tracking/UsageClock.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "tests/app/browsers/BrandPageFixture.h"

namespace itemtest {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

// A local (wall-clock) time, as the new mark counts days.
inline Clock::time_point Local(int year, int month, int day, int hour, int minute = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&tm));
}

// "Now" for the new mark (and the usage stopwatch) from here on.
inline void PinNow(Clock::time_point now) {
    app::UsageClock::SetSource([now] { return app::UsageInstant{now, 0.0}; });
}

class ItemBrowserTest : public brandtest::BrandPageTest {
protected:
    void TearDown() override {
        app::UsageClock::SetSource({});
        BrandPageTest::TearDown();
    }

    // The media file's key for a kind and name in Swedish ("pc" books).
    static std::string KeyOf(app::AWS_ITEM_TYPE kind, const std::string& name) {
        switch (kind) {
            case app::AWS_ITEM_TYPE::MUSIC: return "Music/swedish/" + name + ".wav";
            case app::AWS_ITEM_TYPE::BOOK: return "Books/swedish/pc/" + name + ".book";
            default: return "Videos/swedish/" + name + ".mp4";
        }
    }
    static std::string Stem(const std::string& key) { return key.substr(0, key.find_last_of('.')); }

    // An item with its thumbnail and (unless `withDescription` is false) its description; the
    // media object's last-modified time is `modified` when given.
    std::string WriteItem(app::AWS_ITEM_TYPE kind, const std::string& name, const std::string& title,
                          std::optional<Clock::time_point> modified = std::nullopt, bool withDescription = true) {
        const std::string key = KeyOf(kind, name);
        const char* type = kind == app::AWS_ITEM_TYPE::MUSIC ? "MUSIC" : kind == app::AWS_ITEM_TYPE::BOOK ? "BOOK" : "VIDEO";
        WriteStoreFile(key, std::string("media of ") + name);
        if (withDescription)
            WriteStoreFile(Stem(key) + "_desc.txt",
                           "title_swe:" + title + ",title_en:" + title + " (en),type:" + type + ",brand:testbrand,");
        WriteStoreFile(Stem(key) + "_thumb.jpg", brandtest::Jpeg(32, 20, {240, 160, 80, 255}));
        if (modified) SetModified(key, *modified);
        return key;
    }
    void SetModified(const std::string& key, Clock::time_point when) {
        const auto sinceEpoch = when.time_since_epoch();
        const auto fileTime = fs::file_time_type::clock::now() +
                              std::chrono::duration_cast<fs::file_time_type::duration>(sinceEpoch -
                                                                                     Clock::now().time_since_epoch());
        fs::last_write_time(store / key, fileTime);
    }

    // Loads a scene by name and returns once it is built (its rows list in their Start).
    void OpenScene(const std::string& name) {
        engine::SceneManager::LoadScene(name);
        Frame();
    }
    bool WaitForScene(const std::string& name) {
        return PumpUntil([&] { return engine::SceneManager::GetActiveScene().name() == name; });
    }

    template <typename Cell, typename Row>
    static std::vector<Cell*> CellsOf(Row* row) {
        std::vector<Cell*> out;
        if (!row || !row->scroller) return out;
        for (auto* c : row->scroller->ActiveCellViews())
            if (auto* cell = dynamic_cast<Cell*>(c)) out.push_back(cell);
        return out;
    }
    // Every cell in view of the row has finished its two loads.
    template <typename Cell, typename Row>
    static bool Loaded(Row* row) {
        const auto cells = CellsOf<Cell>(row);
        if (cells.empty()) return false;
        for (Cell* cell : cells)
            if (!cell->_loadDescriptionCoroutine.isDone() || !cell->_loadImageCoroutine.isDone()) return false;
        return true;
    }
    template <typename Cell, typename Row>
    static Cell* CellFor(Row* row, const std::string& filePath) {
        for (Cell* cell : CellsOf<Cell>(row))
            if (cell->awsItem && cell->awsItem->path == filePath) return cell;
        return nullptr;
    }
};

}  // namespace itemtest
