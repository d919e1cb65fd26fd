#pragma once
// FavoriteLister: tabs over three item browsers (the video, song and book rows on its own
// object), one shown at a time. When it wakes it finds the three browsers; when it starts it
// shows the videos. Showing a kind: the song and book browsers are switched on first (so each
// lists its kind the first time it is shown, not before); every cell of that browser's list is
// told "DownloadExist" (its download button looks again at what is on the device); its panel
// gets alpha 1, takes touches and blocks them, and its tab is not pressable; the other two
// panels get alpha 0 and neither take nor block touches, and their tabs are pressable.
// Thread: main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class CanvasGroup;
}  // namespace engine::ui

namespace app {

class BookBrowserController;
class MusicBrowserController;
class VideoBrowserController;

class FavoriteLister : public engine::Behaviour {
public:
    engine::Ref<VideoBrowserController> videoBrowser;
    engine::Ref<MusicBrowserController> musicBrowser;
    engine::Ref<BookBrowserController> bookBrowser;
    engine::Ref<engine::ui::CanvasGroup> videoBrowserController;
    engine::Ref<engine::ui::CanvasGroup> musicBrowserController;
    engine::Ref<engine::ui::CanvasGroup> bookBrowserController;
    engine::Ref<engine::ui::Button> videoButton;
    engine::Ref<engine::ui::Button> musicButton;
    engine::Ref<engine::ui::Button> bookButton;

    void ShowVideos();
    void ShowMusic();
    void ShowBooks();

    void Awake() override;
    void Start() override;

private:
    enum class Kind { Video, Music, Book };
    void Show(Kind kind);
};

}  // namespace app
