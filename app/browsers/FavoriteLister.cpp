#include "app/browsers/FavoriteLister.h"

#include "app/browsers/BookBrowserController.h"
#include "app/browsers/MusicBrowserController.h"
#include "app/browsers/VideoBrowserController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RecyclingList.h"

using namespace engine;

namespace app {
namespace {

void SetPanel(ui::CanvasGroup* panel, bool shown) {
    if (!panel) return;
    panel->alpha = shown ? 1.0f : 0.0f;
    panel->interactable = shown;
    panel->blocksRaycasts = shown;
}

void SetTab(ui::Button* tab, bool shown) {
    if (tab) tab->SetInteractable(!shown);
}

void TellCells(const Ref<ui::RecyclingList>& list) {
    if (list) list->gameObject()->BroadcastMessage("DownloadExist");
}

}  // namespace

void FavoriteLister::Awake() {
    if (!videoBrowser) videoBrowser = GetComponent<VideoBrowserController>();
    if (!musicBrowser) musicBrowser = GetComponent<MusicBrowserController>();
    if (!bookBrowser) bookBrowser = GetComponent<BookBrowserController>();
}

void FavoriteLister::Start() { ShowVideos(); }

void FavoriteLister::ShowVideos() { Show(Kind::Video); }
void FavoriteLister::ShowMusic() { Show(Kind::Music); }
void FavoriteLister::ShowBooks() { Show(Kind::Book); }

void FavoriteLister::Show(Kind kind) {
    if (kind == Kind::Music && musicBrowser) musicBrowser->SetEnabled(true);
    if (kind == Kind::Book && bookBrowser) bookBrowser->SetEnabled(true);
    if (kind == Kind::Video && videoBrowser) TellCells(videoBrowser->scroller);
    if (kind == Kind::Music && musicBrowser) TellCells(musicBrowser->scroller);
    if (kind == Kind::Book && bookBrowser) TellCells(bookBrowser->scroller);
    SetPanel(videoBrowserController.get(), kind == Kind::Video);
    SetPanel(musicBrowserController.get(), kind == Kind::Music);
    SetPanel(bookBrowserController.get(), kind == Kind::Book);
    SetTab(videoButton.get(), kind == Kind::Video);
    SetTab(musicButton.get(), kind == Kind::Music);
    SetTab(bookButton.get(), kind == Kind::Book);
}

}  // namespace app
