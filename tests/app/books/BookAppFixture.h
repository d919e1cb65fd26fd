#pragma once
// The book reader's test bed: the video player's headless app bed (null audio device mixing and
// capturing, a fresh data directory, the scenes registered, a content store served over HTTP on
// loopback) with book packages written into the store and the "BookPlayer" scene opened on one
// as a book browser's cell does.
#include <gtest/gtest.h>

#include <string>

#include "app/books/Book.h"
#include "app/books/BookControls.h"
#include "app/books/BookViewer.h"
#include "engine/core/Find.h"
#include "tests/app/books/BookZip.h"
#include "tests/app/video/VideoAppFixture.h"

namespace booktest {

class BookAppTest : public videotest::VideoAppTest {
protected:
    static std::string BookKey(const std::string& name) { return "Books/swedish/pc/" + name + ".book"; }
    void WriteBook(const std::string& name, const Bytes& package) {
        WriteStoreFile(BookKey(name), Str(package));
        WriteStoreFile("Books/swedish/pc/" + name + "_desc.txt",
                       "title_swe:" + name + ",title_en:" + name + ",type:BOOK,brand:testbrand,credits:x,");
    }
    // Opens the reader on a location and waits until the book is set up (or the fetch ended).
    app::BookViewer* Open(const std::string& location, bool waitLoaded = true) {
        Loader()->baseAWSPath = base();
        app::DataManager::videoID = location;
        engine::SceneManager::LoadScene(app::kBookPlayerScene);
        Frame();
        Frame();
        if (waitLoaded) {
            const bool loaded = PumpUntil([] { return Viewer() && Viewer()->bookIsLoaded; }, 30);
            EXPECT_TRUE(loaded) << "the book did not load";
        }
        return Viewer();
    }
    app::BookViewer* OpenBook(const std::string& name) { return Open(base() + BookKey(name)); }
    static app::BookViewer* Viewer() { return engine::FindObjectOfType<app::BookViewer>(); }
    static std::vector<std::string> PageNames(const app::BookViewer& v) {
        std::vector<std::string> names;
        for (const auto& page : v.pagesList) names.push_back(page ? page->name() : "");
        return names;
    }
    // Frames until the reader shows another page; the seconds it took (or -1).
    double SecondsUntilPage(int page, double limit = 40) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (Viewer()->pageIndex == page) return i / 60.0;
            Frame();
        }
        return -1;
    }
};

// A book of `pages` pages ("Cover" first in the file order given), each with a narration tone of
// the given length ("" for none).
inline Bytes ToneBook(const std::vector<std::pair<std::string, double>>& pages, nlohmann::json record = {}) {
    nlohmann::json children = nlohmann::json::array();
    std::map<std::string, std::string> files;
    nlohmann::json clips = nlohmann::json::array();
    for (size_t i = 0; i < pages.size(); ++i) children.push_back(Page(pages[i].first));
    // Clips follow page order (Cover first), whatever the file order.
    std::vector<std::pair<std::string, double>> ordered;
    for (const auto& p : pages)
        if (p.first == "Cover") ordered.insert(ordered.begin(), p);
        else ordered.push_back(p);
    for (size_t i = 0; i < ordered.size(); ++i) {
        if (ordered[i].second <= 0) {
            clips.push_back("");
            continue;
        }
        const std::string name = "audio/" + std::to_string(i) + ".wav";
        files[name] = ToneWav(ordered[i].second);
        clips.push_back(name);
    }
    if (record.is_null()) record = nlohmann::json::object();
    record["pageClips"] = clips;
    return MakeBook(children, record, files);
}

}  // namespace booktest
