#pragma once
// BookViewer: the "BookPlayer" scene's reader. It fetches the chosen book package
// (DataManager::videoID), builds its pages side by side (`pageInterval` apart, "Cover" first)
// and shows one at a time by moving the camera; it reads each page aloud — the reader's own
// recording of the page when there is one, else the book's narration — and can read the whole
// book by itself (auto-read, on after a package load). Page triggers talk to it through the
// hub's book-trigger event: "nextpage" fades the screen and turns the page.
//
// - Location check: a location without the content language's capitalised English name is
//   rebuilt into the store address (CorrectPath). A downloaded copy ("file://" under
//   "Downloaded/Book/") that exists is opened from disk instead, so a book downloaded for the
//   road opens offline ("OPENING DOWNLOADED COPY: "); its sign button stays off. A book chosen
//   by its store address whose downloaded copy is on the device opens from that copy as well.
// - A package that cannot be fetched or read is logged; the loading overlay then says so in
//   friendly words and shows its back button, so the child is never stuck.
// - The reading: routine "PlaySound" (1 s, the page's clip and 1 s more, or 8 s without one;
//   with auto-read then 1 s and the next page). Only one runs: every start stops the last.
// - Recordings (the reader's voice, `recordTime` seconds at 44.1 kHz through the first listed
//   microphone) are WAV files at <data>/Books/<language>/<book>/<book>_<page>.wav; deleting
//   them asks first (the delete dialog). Without a microphone the record button does nothing
//   but log "NO MICROPHONE".
// - Sign clips: with signing on, each page's clip (SignVideos/<language>/<clip>) plays in the
//   scene's sign-clip player instead of the narration and hides the page's texts until it ends.
//   A green-screen book shows it keyed over the page by the overlay (`takkPlayer`, fading in
//   once the clip is ready and out from 85 % of it); any other book in the plain video screen,
//   which slides from where it stands at start to `videoScreenShowPosition`. A book without
//   clips (signAvaible false) or a downloaded copy keeps the sign button disabled. While the
//   scene has no sign-clip player (`videoPlayer`), a page with signing on is read aloud as usual.
// - Usage: the stopwatch starts with the viewer and on resume; "book" + the book's name is
//   reported when a scene load is asked for and when the app goes to the background.
// Thread: main thread only. Ownership: owns the read package for the scene's life; knows the
// scene's objects by Ref.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioClip;
class AudioSource;
class Sprite;
class TextMesh;
class VideoPlayer;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace app {

class Book;
class BookControls;
struct BookPackage;
class TakkPlayer;

class BookViewer : public engine::Behaviour {
public:
    static constexpr const char* kPlaySoundRoutine = "PlaySound";
    static constexpr const char* kRecordingFileRoutine = "GetAudioClip";
    static constexpr const char* kNextPage = "nextpage";
    static constexpr const char* kUsageType = "book";
    static constexpr float kNoClipSeconds = 8.0f;
    static constexpr int kRecordFrequency = 44100;
    static constexpr float kPageMoveSeconds = 0.5f;

    // --- Settings ---
    float pageInterval = 10;
    engine::Vector2 layoutOffset;
    float wideScreenSize = 5;
    float regularScreenSize = 7;
    float recordTime = 10;
    bool autoPlayBook = false;
    bool playPageTurnSound = false;
    bool useSubtitle = false;
    bool useTextTriggers = false;
    engine::Ref<engine::GameObject> bookParent;
    std::string signVideoBaseURL = "SignVideos/";

    // --- Scene objects ---
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> turnPageSound;
    engine::Ref<engine::ui::Button> signButton;
    engine::Ref<engine::ui::Image> soundButton;
    engine::Ref<engine::ui::Image> playButton;
    std::shared_ptr<engine::Sprite> soundOnIcon, soundOffIcon, playIcon, stopIcon, signButtonOn, signButtonOff;
    engine::Ref<engine::GameObject> restartButton;
    engine::Ref<engine::GameObject> quitButton;
    engine::Ref<engine::ui::Image> playFill;
    engine::Ref<engine::ui::Image> downLoadBar;
    engine::Ref<engine::GameObject> subtitleBox;
    engine::Ref<engine::ui::Text> subtitleText;
    engine::Ref<engine::ui::Image> recordIcon;
    engine::Ref<engine::GameObject> recordStopButton;
    engine::Ref<engine::ui::RectTransform> deleteDialog;
    engine::Ref<engine::ui::RectTransform> videoScreen;  // the plain video screen
    engine::Vector2 videoScreenShowPosition;
    engine::Ref<engine::VideoPlayer> videoPlayer;  // plays the sign clips
    engine::Ref<TakkPlayer> takkPlayer;            // the keyed signer over the page
    engine::Ref<BookControls> controls;
    // The loading overlay: a child "BackButton" (hidden while the book loads), a "DownloadBar"
    // image filled with the download, and a "LoadingFailed" message shown when it fails. The
    // catalog loader's preloadObject is used when it has one.
    engine::Prefab preloadObject;

    // --- State ---
    std::string bookURI;
    std::string bookName;
    std::vector<engine::Ref<engine::GameObject>> pagesList;
    int pageIndex = 0;
    engine::Ref<Book> book;
    std::filesystem::path soundPath;
    bool isAutoPlaying = false;
    bool soundIsOn = true;
    bool signingIsOn = false;
    bool videoDonePlaying = true;
    bool startFade = false;
    bool bookIsLoaded = false;
    std::vector<engine::Ref<engine::TextMesh>> textdisplays;
    bool signVideoExist = false;
    bool signClipsOnline = false;  // false for a downloaded copy: its clips are not on the device
    bool isRecording = false;
    float buttonFillAmount = 0;
    bool isDeleting = false;
    bool deleteSounds = false;

    // --- Bound to the scene's buttons ---
    void NextPage();
    void PreviousPage();
    void StartAutoRead();
    void StopAutoRead();
    void ToggleSound();
    void ToggleSignVideo();
    void PlayAudio();
    void PageDone() { NextPage(); }
    void GoToPage(int index);
    void RecordPageSound();
    void ClearSounds();
    void DeleteOK();
    void HideDeleteDialog();
    void Restart() { GoToPage(0); }

    // --- Called by other components ---
    void OnBookTrigger(const std::string& command);
    void UpdateSubtitle();
    void HideSubtitle();
    void ToggleText();
    void ShowTextDisplays(bool show);
    void PlaySignVideo();
    void ShowVideoScreen();
    void HideVideoScreen();
    void NextPageNoTween(bool usePageFlipSound);
    void PlayTurnPageSound();
    void SetPageSoundPath();
    void GetPageAudioClip();
    // Restarts the page routine "PlaySound" (stopping a running one).
    void RestartPageRoutine();
    std::string CorrectPath(const std::string& url) const;
    // The address of a page's sign clip; empty when the page has none or the book is a local copy.
    std::string SignClipAddress(int page) const;
    // The end fade of a green-screen clip begins once the played fraction is above 85 %.
    static bool EndFadeDue(int64_t frame, int64_t frameCount);
    bool usesGreenScreen() const;
    // The recording of a page: soundPath + bookName + "_" + page + ".wav".
    std::filesystem::path RecordingPath(int page) const;
    int pageCount() const { return static_cast<int>(pagesList.size()); }
    bool isLastPage() const { return pageIndex >= pageCount() - 1; }

    // --- Routines ---
    engine::Routine PlaySound();
    engine::Routine GetBookBundle(std::string location);
    engine::Routine GetDescription(std::string descAddress);
    engine::Routine StreamRecording(std::filesystem::path path);
    engine::Routine FadeAndTurnPage();
    engine::Routine RecordSound();
    engine::Routine DeleteDialog();

    // Sets up a book whose tree has been built (a placed book, or one from a package).
    void SetUpBook(engine::GameObject* root, bool fromPackage, bool downloaded);

    BookViewer();
    ~BookViewer() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void OrderPages(engine::GameObject* root);
    void CollectTexts(engine::GameObject* root);
    void MoveCamera(bool tween);
    void UpdateCameraSize();
    void ShowEndButtons(bool show);
    void LoadingFailed(const std::string& why);
    void OnLoadScene(const std::string& sceneName);
    std::string ContentLanguageFolder() const;
    // Signing that the scene can show: on, with a sign-clip player.
    bool signingShown() const { return signingIsOn && static_cast<bool>(videoPlayer); }
    void SetSignButtonSprite(bool on);
    void OnSignClipEnded();
    void UpdateEndFade();

    std::unique_ptr<BookPackage> package_;
    engine::Ref<engine::GameObject> overlay_;
    bool subscribed_ = false;
    engine::Vector2 videoScreenHidePosition_;
    engine::Ref<engine::VideoPlayer> endListenedTo_;
    int endListener_ = 0;
    bool deleteAnswered_ = false;
    std::string microphone_;
};

}  // namespace app
