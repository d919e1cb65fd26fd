#include "app/books/BookViewer.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/books/Book.h"
#include "app/books/BookBuilder.h"
#include "app/books/BookControls.h"
#include "app/books/BookPackage.h"
#include "app/books/TakkPlayer.h"
#include "app/books/TextSoundTrigger.h"
#include "app/books/WaveHandler.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/DescriptionFile.h"
#include "app/catalog/LanguageType.h"
#include "app/core/EventHandler.h"
#include "app/shell/TransitionManager.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/StreamingWavClip.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SafePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/ChromaKey.h"
#include "engine/video/VideoPlayer.h"

using namespace engine;

namespace app {
namespace {

std::string FileName(std::string_view location) {
    const std::string_view trimmed = CatalogText::Trim(location);
    const size_t slash = trimmed.find_last_of('/');
    return std::string(slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1));
}

std::string WithoutExtension(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void SetActive(const Ref<GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

GameObject* FindChild(GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    for (Transform* child : root->transform()->children()) {
        if (child->gameObject()->name() == name) return child->gameObject();
        if (GameObject* found = FindChild(child->gameObject(), name)) return found;
    }
    return nullptr;
}

}  // namespace

BookViewer::BookViewer() = default;
BookViewer::~BookViewer() = default;

// --- Opening ---

void BookViewer::Start() {
    soundIsOn = true;
    HideSubtitle();
    if (!controls) controls = FindObjectOfType<BookControls>();
    if (videoScreen) videoScreenHidePosition_ = videoScreen->anchoredPosition();
    if (videoPlayer) {
        endListenedTo_ = videoPlayer;
        endListener_ = videoPlayer->loopPointReached.Add(this, [this](VideoPlayer&) { OnSignClipEnded(); });
    }
    // A book always opens without a visible signer.
    HideVideoScreen();
    if (!audioSource) audioSource = gameObject()->GetComponent<AudioSource>();
    UpdateCameraSize();

    bookURI = DataManager::videoID;
    Debug::Log("BookURI:  " + bookURI);
    bookName = WithoutExtension(FileName(bookURI));

    if (!bookParent) {
        Debug::Log("BOOK URI: " + bookURI);
        StartCoroutine("GetBookBundle", GetBookBundle(std::string(CatalogText::Trim(bookURI))));
    } else {
        bookName = bookParent->name();
        SetUpBook(bookParent.get(), false, false);
        if (autoPlayBook) StartAutoRead();
    }
    if (bookIsLoaded) RestartPageRoutine();
    std::string desc = bookURI;
    if (const size_t at = desc.rfind(".book"); at != std::string::npos) desc.replace(at, 5, "_desc.txt");
    StartCoroutine("GetDescription", GetDescription(desc));

    EventHandler::onLoadScene.Subscribe(this, &BookViewer::OnLoadScene);
    EventHandler::onBookTrigger.Subscribe(this, &BookViewer::OnBookTrigger);
    subscribed_ = true;
    DataManager::LogStartTime();
}

std::string BookViewer::ContentLanguageFolder() const {
    AWSHandler* loader = AWSHandler::instance();
    return std::string(LanguageFolder(loader ? loader->languageType : LanguageType::SWEDISH));
}

std::string BookViewer::CorrectPath(const std::string& url) const {
    AWSHandler* loader = AWSHandler::instance();
    const std::string base = loader ? loader->baseAWSPath : std::string();
    return base + "Books/" + ContentLanguageFolder() + "/" + AWSHandler::GetPlatformType() + "/" + FileName(url);
}

Routine BookViewer::GetBookBundle(std::string location) {
    AWSHandler* loader = AWSHandler::instance();
    const Prefab& overlayTemplate = loader && loader->preloadObject ? loader->preloadObject : preloadObject;
    overlay_ = Instantiate(overlayTemplate);
    if (overlay_) {
        SetActive(Ref<GameObject>(FindChild(overlay_.get(), "BackButton")), false);
        SetActive(Ref<GameObject>(FindChild(overlay_.get(), "LoadingFailed")), false);
        if (GameObject* bar = FindChild(overlay_.get(), "DownloadBar")) downLoadBar = bar->GetComponent<ui::Image>();
    }
    Debug::Log("PATH GETBOOK BUNDLE: " + location);

    const std::string given = location;
    std::string language = ContentLanguageFolder();
    if (!language.empty()) language[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(language[0])));
    // A copy downloaded for the road is read from disk: rebuilding it into the store address
    // would leave a child without network with nothing to read.
    const std::string filePrefix = "file://";
    const bool downloaded = given.find("Downloaded") != std::string::npos;
    std::error_code ec;
    bool localCopy = downloaded && given.starts_with(filePrefix) &&
                     std::filesystem::is_regular_file(given.substr(filePrefix.size()), ec);
    // A book chosen in a browser that was downloaded before opens from its copy too.
    if (!localCopy) {
        auto copy = SafePath::UnderDataDir("Downloaded/Book/" + FileName(given));
        if (copy && std::filesystem::is_regular_file(*copy, ec)) {
            location = filePrefix + copy->string();
            localCopy = true;
        }
    }
    if (localCopy) {
        Debug::Log("OPENING DOWNLOADED COPY: " + location);
    } else if (location.find(language) == std::string::npos) {
        location = CorrectPath(location);
        Debug::Log("PathErrorCorrectedTo: " + location);
    }

    auto request = WebRequest::Get(location);
    request->SetMaxBytes(kBookPackageLimits.maxPackageBytes);
    request->Send();
    while (!request->isDone()) {
        if (downLoadBar) downLoadBar->fillAmount = request->downloadProgress();
        co_await NextFrame();
    }
    if (request->result() != WebRequestResult::Success) {
        const std::string why = request->error().empty() ? std::string(ToString(request->result())) : request->error();
        Debug::LogError(why);
        LoadingFailed(why);
        co_return;
    }
    auto read = BookPackage::Read(request->data());
    request.reset();
    if (!read) {
        Debug::LogError(read.error());
        LoadingFailed(read.error());
        co_return;
    }
    package_ = std::make_unique<BookPackage>(std::move(*read));
    bookName = WithoutExtension(FileName(given));

    Camera* camera = Camera::main();
    const float size = camera ? camera->orthographicSize : wideScreenSize;
    const float pixelsPerUnit = static_cast<float>(std::max(Screen::height, 1)) / (2.0f * std::max(size, 0.01f));
    GameObject* root = BookBuilder::Build(*package_, pixelsPerUnit);
    bookParent = root;
    if (downLoadBar) downLoadBar->fillAmount = 1;
    SetUpBook(root, true, downloaded);

    StartAutoRead();
    bookIsLoaded = true;
    if (downLoadBar) downLoadBar->fillAmount = 0;
    if (overlay_) Object::Destroy(overlay_.get());
}

void BookViewer::LoadingFailed(const std::string& why) {
    Debug::LogWarning("BOOK NOT LOADED: " + why);
    if (!overlay_) return;
    SetActive(Ref<GameObject>(FindChild(overlay_.get(), "BackButton")), true);
    SetActive(Ref<GameObject>(FindChild(overlay_.get(), "LoadingFailed")), true);
    SetActive(Ref<GameObject>(FindChild(overlay_.get(), "LoadingDots")), false);
}

void BookViewer::SetUpBook(GameObject* root, bool fromPackage, bool downloaded) {
    OrderPages(root);
    SetPageSoundPath();
    book = root->GetComponent<Book>();
    signVideoBaseURL = "SignVideos/" + ContentLanguageFolder();
    signVideoExist = book && book->signAvaible;
    Debug::Log(std::string("SIGN AVAIBLE: ") + (signVideoExist ? "True" : "False"));
    signClipsOnline = !downloaded;
    // Keying costs a pass over every new picture: only green-screen clips need it.
    if (videoPlayer)
        if (auto* key = videoPlayer->gameObject()->GetComponent<ChromaKey>()) key->SetEnabled(usesGreenScreen());
    if (signButton) signButton->SetInteractable(signVideoExist && signClipsOnline);
    CollectTexts(root);
    MoveCamera(false);
    if (!fromPackage) bookIsLoaded = true;
    if (DataManager::signOnStart && signVideoExist && signClipsOnline && !signingIsOn) ToggleSignVideo();
}

void BookViewer::OrderPages(GameObject* root) {
    pagesList.clear();
    for (Transform* child : std::vector(root->transform()->children())) {
        GameObject* page = child->gameObject();
        Debug::Log("BOOK CHILD NAME: " + page->name());
        if (page->name() == "Cover") pagesList.insert(pagesList.begin(), page);
        else pagesList.push_back(page);
    }
    for (size_t i = 0; i < pagesList.size(); ++i)
        if (pagesList[i])
            pagesList[i]->transform()->SetPosition(
                {layoutOffset.x + static_cast<float>(i) * pageInterval, layoutOffset.y, 0});
    if (controls) controls->SetBookPages(pageCount());
}

void BookViewer::CollectTexts(GameObject* root) {
    const auto texts = root->GetComponentsInChildren<TextMesh>(true);
    Debug::Log("ALLTEXTS: " + std::to_string(texts.size()));
    textdisplays.clear();
    for (TextMesh* text : texts) {
        if (useTextTriggers) text->gameObject()->AddComponent<TextSoundTrigger>()->viewer = this;
        Transform* parent = text->transform()->parent();
        if (parent && parent->gameObject()->name() != "Cover") textdisplays.push_back(text);
    }
}

// --- Frames ---

void BookViewer::UpdateCameraSize() {
    Camera* camera = Camera::main();
    if (!camera || Screen::height <= 0) return;
    const float aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    if (aspect > 1.4f) camera->orthographicSize = wideScreenSize;
    else if (aspect < 1.4f) camera->orthographicSize = regularScreenSize;
}

void BookViewer::Update() {
    UpdateCameraSize();
    if (bookIsLoaded && !isRecording) UpdateEndFade();
    if (bookIsLoaded && pageCount() > 0) {
        const float progress = static_cast<float>(pageIndex) / static_cast<float>(pageCount());
        if (playFill) playFill->fillAmount = progress;
        if (controls) controls->UpdateScrubber(progress);
    }
    if (isRecording) {
        buttonFillAmount += Time::deltaTime;
        if (recordIcon) recordIcon->fillAmount = buttonFillAmount / recordTime;
        if (buttonFillAmount >= recordTime) isRecording = false;
    }
    if (Input::GetKeyDown(KeyCode::K)) ToggleText();
    if (Input::GetKeyDown(KeyCode::I)) UpdateSubtitle();
}

void BookViewer::MoveCamera(bool tween) {
    Camera* camera = Camera::main();
    if (!camera) return;
    Transform* t = camera->transform();
    DOKill(t);
    const Vector3 target{pageInterval * static_cast<float>(pageIndex), 0, -10};
    if (tween) DOMove(t, target, kPageMoveSeconds)->SetEase(Ease::InOutQuad);
    else t->SetPosition(target);
}

// --- Page audio ---

std::string BookViewer::SignClipAddress(int page) const {
    if (!book || !signClipsOnline || page < 0 || page >= static_cast<int>(book->signVideoPath.size())) return {};
    std::string clip(CatalogText::Trim(book->signVideoPath[static_cast<size_t>(page)]));
    if (clip.empty()) return {};
    if (clip.find(".mp4") == std::string::npos) clip += ".mp4";
    AWSHandler* loader = AWSHandler::instance();
    const std::string base = (loader ? loader->baseAWSPath : std::string()) + signVideoBaseURL + "/";
    Debug::Log("SIGN VIDEO PATH: " + base + clip);
    return base + clip;
}

bool BookViewer::EndFadeDue(int64_t frame, int64_t frameCount) {
    return frameCount > 0 && static_cast<double>(frame) / static_cast<double>(frameCount) > 0.85;
}

bool BookViewer::usesGreenScreen() const { return book && book->usesGreenScreen; }

void BookViewer::UpdateEndFade() {
    if (!videoPlayer || !videoPlayer->isPlaying() || !usesGreenScreen() || startFade) return;
    if (!EndFadeDue(videoPlayer->frame(), videoPlayer->frameCount())) return;
    if (takkPlayer) takkPlayer->FadeOut();
    startFade = true;
}

void BookViewer::OnSignClipEnded() {
    videoDonePlaying = true;
    HideVideoScreen();
    if (!isAutoPlaying) ShowTextDisplays(true);
}

std::filesystem::path BookViewer::RecordingPath(int page) const {
    return soundPath / (bookName + "_" + std::to_string(page) + ".wav");
}

void BookViewer::SetPageSoundPath() {
    // The book's name comes from its address: only a plain name makes a folder of ours.
    auto folder = SafePath::UnderDataDir("Books/" + ContentLanguageFolder() + "/" + bookName);
    if (!folder) {
        Debug::LogWarning("No recording folder for this book: " + folder.error());
        soundPath.clear();
    } else {
        soundPath = *folder;
    }
    GetPageAudioClip();
}

void BookViewer::GetPageAudioClip() {
    const std::filesystem::path recording = soundPath.empty() ? std::filesystem::path() : RecordingPath(pageIndex);
    Debug::Log("DOES FILE EXIST: " + recording.string());
    std::error_code ec;
    if (!recording.empty() && std::filesystem::is_regular_file(recording, ec)) {
        StopCoroutine(kRecordingFileRoutine);
        Debug::Log("GETAUDIOCLIP: " + recording.string());
        StartCoroutine(kRecordingFileRoutine, StreamRecording(recording));
        return;
    }
    Debug::Log("USE LOCAL FILE");
    if (audioSource) {
        if (!book || book->pageClips.empty()) audioSource->SetClip(nullptr);
        else if (pageIndex < static_cast<int>(book->pageClips.size())) audioSource->SetClip(book->pageClips[static_cast<size_t>(pageIndex)]);
    }
    RestartPageRoutine();
}

Routine BookViewer::StreamRecording(std::filesystem::path path) {
    auto stream = std::make_shared<StreamingWavClip>(path.stem().string());
    auto failure = std::make_shared<std::string>();
    auto request = WebRequest::GetStream("file://" + path.string(), [stream, failure](std::span<const uint8_t> bytes) {
        if (auto ok = stream->AppendBytes(bytes); !ok && failure->empty()) *failure = ok.error();
    });
    request->Send();
    // Playing may start once a tenth of the file is in.
    while (!request->isDone() &&
           (!stream->headerReady() || stream->bytesReceived() * 10 < stream->expectedBytes()))
        co_await WaitForSeconds(0.1f);
    if (request->isDone()) stream->Finish();
    std::string error = *failure;
    if (request->isDone() && request->result() != WebRequestResult::Success) error = request->error();
    if (error.empty() && !stream->error().empty()) error = stream->error();
    if (!error.empty() || !stream->headerReady()) {
        Debug::LogWarning("NO LOCAL FILE");
        Debug::LogWarning(error.empty() ? "not a WAV file" : error);
    } else if (audioSource) {
        audioSource->SetClip(stream->clip());
    }
    RestartPageRoutine();
    // The stream keeps filling the clip until the file is read.
    while (!request->isDone()) co_await NextFrame();
    stream->Finish();
}

void BookViewer::RestartPageRoutine() {
    StopCoroutine(kPlaySoundRoutine);
    StartCoroutine(kPlaySoundRoutine, PlaySound());
}

Routine BookViewer::PlaySound() {
    co_await WaitForSeconds(1.0f);
    if (signingIsOn) PlaySignVideo();
    if (!soundIsOn) {
        co_await WaitForSeconds(kNoClipSeconds);
    } else if (!signingShown()) {
        auto clip = audioSource ? audioSource->clip() : nullptr;
        if (audioSource) audioSource->Play();
        co_await WaitForSeconds(clip ? clip->length() + 1.0f : kNoClipSeconds);
    } else {
        co_await WaitUntil([this] { return videoDonePlaying; });
    }
    if (isAutoPlaying) {
        co_await WaitForSeconds(1.0f);
        NextPage();
    }
    Debug::Log("Sound played finished");
}

// --- Reading by itself, sound, signing ---

void BookViewer::StartAutoRead() {
    if (isAutoPlaying) {
        StopAutoRead();
        return;
    }
    isAutoPlaying = true;
    if (playButton && stopIcon) playButton->sprite = stopIcon;
    SetPageSoundPath();
}

void BookViewer::StopAutoRead() {
    isAutoPlaying = false;
    if (playButton && playIcon) playButton->sprite = playIcon;
    if (audioSource) audioSource->Stop();
}

void BookViewer::PlayAudio() {
    if (signingIsOn) PlaySignVideo();
    else if (soundIsOn) RestartPageRoutine();
}

void BookViewer::ToggleSound() {
    if (soundIsOn) {
        if (soundButton && soundOffIcon) soundButton->sprite = soundOffIcon;
        soundIsOn = false;
        if (audioSource) audioSource->Stop();
    } else {
        if (soundButton && soundOnIcon) soundButton->sprite = soundOnIcon;
        soundIsOn = true;
    }
}

void BookViewer::SetSignButtonSprite(bool on) {
    if (signButton)
        if (auto* image = signButton->GetComponent<ui::Image>(); image && signButtonOn && signButtonOff)
            image->sprite = on ? signButtonOn : signButtonOff;
}

void BookViewer::ToggleSignVideo() {
    if (signingIsOn) {
        HideVideoScreen();
        SetSignButtonSprite(false);
        ShowTextDisplays(true);
        HideSubtitle();
        signingIsOn = false;
        Debug::Log("SIGNING IS OFF");
        // The page is read aloud again instead.
        if (bookIsLoaded && soundIsOn) RestartPageRoutine();
        return;
    }
    signingIsOn = true;
    Debug::Log("SIGNING IS ON");
    PlaySignVideo();
    if (usesGreenScreen() && !videoDonePlaying) ShowVideoScreen();
    SetSignButtonSprite(true);
}

void BookViewer::PlaySignVideo() {
    if (!book) {
        Debug::Log("BOOK OBJECT DOES NOT EXIST");
        return;
    }
    const std::string address = SignClipAddress(pageIndex);
    if (address.empty() || !videoPlayer) {
        HideVideoScreen();
        videoDonePlaying = true;
        return;
    }
    startFade = false;
    ShowVideoScreen();
    ShowTextDisplays(false);
    videoPlayer->url = address;
    videoPlayer->Play();
    videoDonePlaying = false;
    if (audioSource) audioSource->Stop();
    UpdateSubtitle();
}

void BookViewer::ShowVideoScreen() {
    if (usesGreenScreen()) {
        if (takkPlayer) {
            takkPlayer->FadeIn();
            takkPlayer->ShowScreen();
        }
    } else if (videoScreen) {
        videoScreen->SetAnchoredPosition(videoScreenShowPosition);
    }
    SetSignButtonSprite(true);
}

void BookViewer::HideVideoScreen() {
    if (videoScreen) videoScreen->SetAnchoredPosition(videoScreenHidePosition_);
    if (takkPlayer) {
        takkPlayer->HideScreen();
        takkPlayer->FadeOut();
    }
    if (videoPlayer) videoPlayer->Stop();
}

// --- Turning pages ---

void BookViewer::ShowEndButtons(bool show) {
    SetActive(restartButton, show);
    SetActive(quitButton, show);
}

void BookViewer::NextPage() {
    HideVideoScreen();
    HideSubtitle();
    if (!isAutoPlaying) ShowTextDisplays(true);
    if (isLastPage()) {
        if (isAutoPlaying) StopAutoRead();
        ShowEndButtons(true);
    } else {
        ++pageIndex;
        MoveCamera(true);
        SetPageSoundPath();
        PlayTurnPageSound();
        ShowEndButtons(isLastPage());
    }
    if (controls) controls->StartHiding();
}

void BookViewer::PreviousPage() {
    HideVideoScreen();
    HideSubtitle();
    ShowTextDisplays(true);
    pageIndex = std::max(0, pageIndex - 1);
    MoveCamera(true);
    SetPageSoundPath();
    PlayTurnPageSound();
    ShowEndButtons(false);
    if (controls) controls->StartHiding();
}

void BookViewer::GoToPage(int index) {
    pageIndex = std::clamp(index, 0, std::max(0, pageCount() - 1));
    StopAutoRead();
    ShowEndButtons(false);
    MoveCamera(true);
    SetPageSoundPath();
    PlayTurnPageSound();
}

void BookViewer::NextPageNoTween(bool usePageFlipSound) {
    if (isLastPage()) {
        if (isAutoPlaying) StopAutoRead();
    } else {
        ++pageIndex;
        MoveCamera(false);
        SetPageSoundPath();
        if (usePageFlipSound) PlayTurnPageSound();
    }
    ShowEndButtons(isLastPage());
}

void BookViewer::PlayTurnPageSound() {
    if (!playPageTurnSound || !turnPageSound) return;
    Camera* camera = Camera::main();
    AudioSource::PlayClipAtPoint(turnPageSound, camera ? camera->transform()->position() : Vector3{});
}

void BookViewer::OnBookTrigger(const std::string& command) {
    Debug::Log("BOOK TRIGGER: " + command);
    if (command == kNextPage) StartCoroutine("FadeAndTurnPage", FadeAndTurnPage());
}

Routine BookViewer::FadeAndTurnPage() {
    TransitionManager* fades = TransitionManager::instance();
    startFade = true;
    if (fades) fades->FadeScreenOut();
    co_await WaitForSeconds(book ? book->fadePageTime : 0.5f);
    NextPageNoTween(false);
    if (fades) fades->FadeScreenIn();
    startFade = false;
}

// --- Subtitles and texts ---

void BookViewer::UpdateSubtitle() {
    if (!useSubtitle) return;
    if (!book || book->subtitles.empty()) {
        Debug::Log("Book has no subtitles");
        return;
    }
    if (pageIndex >= static_cast<int>(book->subtitles.size())) return;
    SetActive(subtitleBox, true);
    if (subtitleText) subtitleText->SetText(book->subtitles[static_cast<size_t>(pageIndex)]);
}

void BookViewer::HideSubtitle() { SetActive(subtitleBox, false); }

void BookViewer::ShowTextDisplays(bool show) {
    for (const auto& text : textdisplays)
        if (text) text->gameObject()->SetActive(show);
}

void BookViewer::ToggleText() {
    if (textdisplays.empty() || !textdisplays.front()) return;
    ShowTextDisplays(!textdisplays.front()->gameObject()->activeSelf());
}

// --- The description ---

Routine BookViewer::GetDescription(std::string descAddress) {
    auto request = WebRequest::Get(descAddress);
    request->SetTimeout(6.0);
    request->SetMaxBytes(DescriptionFile::kMaxBytes);
    request->Send();
    co_await request;
    if (request->result() != WebRequestResult::Success) {
        Debug::Log("Book has no brand");
        DataManager::brandName = "not_assigned";
        Debug::LogWarning("Brand not assiged missing description data");
        co_return;
    }
    auto entries = DescriptionFile::Parse(request->text());
    if (!entries) co_return;
    for (const std::string& entry : *entries) {
        if (CatalogText::ToLower(entry).find("brand") == std::string::npos) continue;
        DataManager::brandName = CatalogText::ReplaceAll(entry, "brand:", "");
        Debug::Log("UpdatedBrandName: " + DataManager::brandName);
    }
}

// --- The reader's recordings ---

void BookViewer::RecordPageSound() {
    if (isRecording) {
        SetActive(recordStopButton, false);
        isRecording = false;
        return;
    }
    if (IsRunningCoroutine("RecordSound")) return;  // saving the last one
    const auto devices = Microphone::devices();
    if (devices.empty()) {
        Debug::LogWarning("NO MICROPHONE: the page cannot be recorded on this device");
        return;
    }
    if (soundPath.empty()) return;
    microphone_ = devices.front();
    if (isAutoPlaying) {
        if (audioSource) audioSource->Stop();
        StopAutoRead();
    }
    Debug::Log("CHECK IF DIRECTORY EXIST: " + soundPath.string());
    std::error_code ec;
    if (!std::filesystem::is_directory(soundPath, ec)) {
        Debug::Log("DID NOT EXIST CREATE: " + soundPath.string());
        std::filesystem::create_directories(soundPath, ec);
    }
    buttonFillAmount = 0;
    SetActive(recordStopButton, true);
    StartCoroutine("RecordSound", RecordSound());
}

Routine BookViewer::RecordSound() {
    StopCoroutine(kPlaySoundRoutine);
    isRecording = true;
    // The recording belongs to the page it was begun on, even if the reader turns meanwhile.
    const int page = pageIndex;
    auto clip = Microphone::Start(microphone_, true, static_cast<int>(recordTime), kRecordFrequency);
    if (audioSource) audioSource->SetClip(clip);
    co_await WaitUntil([this] { return !isRecording; });
    Microphone::End(microphone_);
    const std::filesystem::path path = RecordingPath(page);
    Debug::Log("Saved AudioFile to path: " + path.string());
    if (clip) {
        if (auto saved = WaveHandler::Save(path.string(), *clip); !saved) Debug::LogError("RECORDING NOT SAVED: " + saved.error());
        if (audioSource && pageIndex == page) {
            audioSource->SetClip(clip);
            audioSource->Play();
        }
    }
    buttonFillAmount = 0;
    if (recordIcon) recordIcon->fillAmount = 0;
    SetActive(recordStopButton, false);
}

void BookViewer::ClearSounds() {
    if (isDeleting) return;
    isDeleting = true;
    deleteSounds = false;
    deleteAnswered_ = false;
    if (deleteDialog) deleteDialog->SetAnchoredPosition({0, 0});
    StartCoroutine("DeleteDialog", DeleteDialog());
}

void BookViewer::DeleteOK() {
    if (!isDeleting) return;
    deleteSounds = true;
    deleteAnswered_ = true;
}

void BookViewer::HideDeleteDialog() {
    deleteAnswered_ = true;
    if (deleteDialog) deleteDialog->SetAnchoredPosition({0, 1000});
}

Routine BookViewer::DeleteDialog() {
    co_await WaitUntil([this] { return deleteAnswered_; });
    std::error_code ec;
    bool deleted = false;
    if (deleteSounds) {
        if (!soundPath.empty() && std::filesystem::is_directory(soundPath, ec)) {
            Debug::Log("PATH FOUND DELETING IT: " + soundPath.string());
            std::filesystem::remove_all(soundPath, ec);
            if (ec) Debug::LogError("RECORDINGS NOT DELETED: " + ec.message());
            deleted = true;
        }
    } else {
        Debug::Log("DONT DELETE");
    }
    if (deleteDialog) deleteDialog->SetAnchoredPosition({0, 1000});
    isDeleting = false;
    deleteSounds = false;
    // The page reads the book's own narration again.
    if (deleted && bookIsLoaded) GetPageAudioClip();
}

// --- Leaving ---

void BookViewer::OnLoadScene(const std::string&) {
    Debug::Log("OnLoad Scene");
    DataManager::SendEndAnalytics(kUsageType, bookName, "");
}

void BookViewer::OnApplicationPause(bool paused) {
    if (paused) {
        Debug::Log("Application OnPause SendEndAnalytics");
        DataManager::SendEndAnalytics(kUsageType, bookName, "");
    } else {
        Debug::Log("Application OnResumed SendEndAnalytics");
        DataManager::LogStartTime();
    }
}

void BookViewer::OnDestroy() {
    if (endListenedTo_ && endListener_) endListenedTo_->loopPointReached.Remove(endListener_);
    endListener_ = 0;
    if (subscribed_) {
        EventHandler::onLoadScene.Unsubscribe(this, &BookViewer::OnLoadScene);
        EventHandler::onBookTrigger.Unsubscribe(this, &BookViewer::OnBookTrigger);
        subscribed_ = false;
    }
    if (isRecording && !microphone_.empty()) Microphone::End(microphone_);
}

}  // namespace app
