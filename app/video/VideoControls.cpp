#include "app/video/VideoControls.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/catalog/AWSHandler.h"
#include "app/catalog/AWSItem.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/DescriptionFile.h"
#include "app/catalog/VideoCacheHandler.h"
#include "app/core/EventHandler.h"
#include "app/video/VideoInfoBox.h"
#include "engine/cloud/SigV4Signer.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

using namespace engine;

namespace app {

namespace {

constexpr const char* kUsageType = "video";

// Characters, not bytes: credits are written in our languages (å, ö, ü, ...).
std::size_t CharacterCount(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a letter such as å
    // counts once: "Åsa" is 4 bytes but 3 characters, which falls below kMinCreditsLength.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, and a plain char above 127 may be
    // negative, hence the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The address a request is made to: the base as it is, the key with its reserved characters
// escaped (a name with a space still reaches the store).
std::string RequestAddress(const std::string& base, std::string_view key) {
    return base + SigV4Signer::EncodePath(key);
}

}  // namespace

// --- Start-up and frames ---

void VideoControls::Start() {
    UIControl::Start();
    // The listeners must be on the player before LoadVideo prepares anything, since PlayVideo is
    // reached through the prepared event.
    SetUpPlayer();
    EventHandler::onStreamVideo.Subscribe(this, &VideoControls::OnStreamVideo);
    EventHandler::onVideoDownloaded.Subscribe(this, &VideoControls::OnVideoDownloaded);
    EventHandler::onVideoCached.Subscribe(this, &VideoControls::OnVideoCached);
    subscribed_ = true;
    if (!awsHandler) awsHandler = AWSHandler::instance();
    if (!infoBox) infoBox = FindObjectOfType<VideoInfoBox>();
    if (unlockControl) unlockControl->SetActive(isLocked);
    ShowPlaySprite(false);
    SetupInfoBox();
    // Needs awsHandler, set above, and must come before LoadVideo, which does nothing while the
    // index is -1.
    FindCurrentIndex();
    LoadVideo();
    EventHandler::onLoadScene.Subscribe(this, &VideoControls::OnLoadScene);
}

void VideoControls::SetUpPlayer() {
    if (!videoPlayer) videoPlayer = FindObjectOfType<VideoPlayer>();
    VideoPlayer* player = videoPlayer.get();
    if (!player) {
        Debug::LogWarning("VideoControls: the scene has no video player");
        return;
    }
    player->playOnAwake = false;
    player->renderMode = VideoRenderMode::CameraFarPlane;
    if (!player->targetCamera) player->targetCamera = Camera::main();
    player->isLooping = true;
    preparedListener_ = player->prepareCompleted.Add(this, [this](VideoPlayer&) { PlayVideo(); });
    endListener_ = player->loopPointReached.Add(this, [this](VideoPlayer&) {
        // The video loops while the credits show; a short one may end again meanwhile.
        if (!IsRunningCoroutine(kCreditsRoutine)) StartCoroutine(kCreditsRoutine, ShowCreditsAndGoNext());
    });
    errorListener_ = player->errorReceived.Add(this, [this](VideoPlayer&, const std::string&) {
        // Nothing was watched: no seconds to report. The engine has logged the error.
        tracking_ = false;
        ShowPlaySprite(false);
        StreamInsteadOfBrokenCopy();
    });
}

// Leaves -1 for an empty id, a missing loader, or an item that is neither video nor book.
void VideoControls::FindCurrentIndex() {
    currentIndex = -1;
    const std::string id(CatalogText::Trim(DataManager::videoID));
    if (id.empty() || !awsHandler) return;
    const AWS_ITEM_TYPE kind = CurrentItemType();
    if (kind == AWS_ITEM_TYPE::VIDEO)
        currentIndex = awsHandler->GetIndexOfVideoData(id);
    else if (kind == AWS_ITEM_TYPE::BOOK)
        currentIndex = awsHandler->GetIndexOfBookData(id);
}

// A touch is looked at only while nothing is showing, so touching a visible panel does not
// lengthen its `hideTimer` seconds.
void VideoControls::Update() {
    UpdateTimeScrubber();
    if (isShowing) {
        timer += Time::deltaTime;
        if (timer > hideTimer) {
            Hide();
            if (backButton) backButton->Hide();
            timer = 0.0f;
        }
    } else if (Input::GetMouseButtonDown(0)) {
        ShowControlsOnTouch();
    }
}

void VideoControls::ShowControlsOnTouch() {
    if (!isLocked) Show();
    // Set by hand because Show is skipped while locked; without it Update would not count down and
    // the back-button panel would stay.
    isShowing = true;
    timer = 0.0f;
    if (backButton) backButton->Show();
}

void VideoControls::OnDestroy() {
    if (subscribed_) {
        EventHandler::onStreamVideo.Unsubscribe(this, &VideoControls::OnStreamVideo);
        EventHandler::onVideoDownloaded.Unsubscribe(this, &VideoControls::OnVideoDownloaded);
        EventHandler::onVideoCached.Unsubscribe(this, &VideoControls::OnVideoCached);
        EventHandler::onLoadScene.Unsubscribe(this, &VideoControls::OnLoadScene);
        subscribed_ = false;
    }
    if (VideoPlayer* player = videoPlayer.get()) {
        player->prepareCompleted.Remove(preparedListener_);
        player->loopPointReached.Remove(endListener_);
        player->errorReceived.Remove(errorListener_);
    }
    // A scene left without a change request (a direct load) still reports what was watched.
    EndUsage();
}

void VideoControls::OnApplicationPause(bool paused) {
    if (paused) {
        if (!tracking_) return;
        Debug::Log("Application OnPause SendEndAnalytics");
        EndUsage();
        return;
    }
    // Only a video still playing opens a new stretch; a paused one waits for PlayVideo. With 40 s
    // watched, a break in the background and 20 s more, two stretches are reported and the break
    // is in neither.
    if (tracking_ || !videoPlayer || !videoPlayer->isPlaying()) return;
    Debug::Log("Application OnResumed SendEndAnalytics");
    DataManager::LogStartTime();
    tracking_ = true;
}

// --- Choosing and loading a video ---

AWS_ITEM_TYPE VideoControls::CurrentItemType() {
    // The sources are tried in order, and a "type:" entry that ParseItemType cannot read falls
    // through to the extension. There the case and anything from "?" or "#" on are ignored, so
    // "Film.MP4?x=1" is a video.
    if (auto chosen = DataManager::currentAWSItem.data()) return chosen->itemType;
    if (auto type = DescriptionFile::Find(DataManager::descriptionData, DescriptionFile::kTypeKey))
        if (auto kind = ParseItemType(CatalogText::Trim(*type))) return *kind;
    std::string id = LowerAscii(CatalogText::Trim(DataManager::videoID));
    if (const auto cut = id.find_first_of("?#"); cut != std::string::npos) id.resize(cut);
    if (id.ends_with(".mp4")) return AWS_ITEM_TYPE::VIDEO;
    if (id.ends_with(".book")) return AWS_ITEM_TYPE::BOOK;
    if (id.ends_with(".wav")) return AWS_ITEM_TYPE::MUSIC;
    return AWS_ITEM_TYPE::CUSTOM;
}

void VideoControls::LoadVideo() {
    if (CurrentItemType() != AWS_ITEM_TYPE::VIDEO || currentIndex == -1) return;
    if (!awsHandler || currentIndex < 0 || currentIndex >= static_cast<int>(awsHandler->videoData.size())) return;
    const std::string key(CatalogText::Trim(awsHandler->videoData[static_cast<size_t>(currentIndex)].url));
    const std::string& base = awsHandler->baseAWSPath;
    const std::string address = base + key;
    streamAddress_ = RequestAddress(base, key);

    VideoCacheHandler* cache = VideoCacheHandler::instance();
    playingCopy_.clear();
    if (cache && cache->ExistInCache(address)) {
        Debug::Log("PlayingFromCache");
        playingCopy_ = cache->GetCachePath(address);
        StartVideo(playingCopy_);
    } else {
        Debug::Log("StreamingVideo");
        if (cache) cache->CacheVideo(streamAddress_);
        StreamVideo(streamAddress_);
    }
    StopCoroutine(kDescriptionRoutine);
    StartCoroutine(kDescriptionRoutine, GetDescription(CatalogText::ReplaceAll(streamAddress_, ".mp4", "_desc.txt")));
    DataManager::videoID = address;
}

void VideoControls::StreamInsteadOfBrokenCopy() {
    // Only a stored copy is given up on; a stream that fails stays failed (the host is at fault).
    if (playingCopy_.empty() || !videoPlayer || videoPlayer->path != playingCopy_) return;
    const std::string copy = std::exchange(playingCopy_, {});
    VideoCacheHandler* cache = VideoCacheHandler::instance();
    if (cache) cache->DiscardStoredCopy(copy);
    Debug::LogWarning("Stored copy does not play, streaming instead: " + streamAddress_);
    if (cache) cache->CacheVideo(streamAddress_);
    StreamVideo(streamAddress_);
}

void VideoControls::StartVideo(const std::string& path) {
    VideoPlayer* player = videoPlayer.get();
    if (!player) return;
    // StartVideo and StreamVideo each clear the other's field, so the player has one source, and
    // OnStreamVideo can tell from `url` what is being streamed.
    player->url.clear();
    player->path = path;
    player->Prepare();
}

void VideoControls::StreamVideo(const std::string& path) {
    VideoPlayer* player = videoPlayer.get();
    if (!player) return;
    player->path.clear();
    player->url = path;
    player->Prepare();
}

// Reached from the prepared event and from ToggleVideo. The stopwatch starts only once the player
// says it is playing, so a failed start is not counted as watching.
void VideoControls::PlayVideo() {
    VideoPlayer* player = videoPlayer.get();
    if (!player) return;
    player->Play();
    if (!player->isPlaying()) {  // it could not even begin (no source)
        ShowPlaySprite(false);
        return;
    }
    ShowPlaySprite(true);
    EndUsage();  // a stretch still open (the same video prepared again) is reported first
    DataManager::LogStartTime();
    tracking_ = true;
}

void VideoControls::PauseVideo() {
    // Safe with nothing playing: pausing an idle player would open its source.
    if (videoPlayer && videoPlayer->isPlaying()) videoPlayer->Pause();
    ShowPlaySprite(false);
    EndUsage();
}

void VideoControls::EndUsage() {
    if (!tracking_) return;
    // Cleared before sending, so that a pause followed by a scene change and OnDestroy gives one
    // report.
    tracking_ = false;
    DataManager::SendEndAnalytics(kUsageType, DataManager::videoID, "");
}

void VideoControls::ShowPlaySprite(bool playing) {
    if (!playButton) return;
    // The icon shows what a press will do: pause while playing, play while stopped. A sprite that
    // is not set leaves the current picture.
    const auto& sprite = playing ? pauseSprite : playSprite;
    if (sprite) playButton->sprite = sprite;
}

// --- Description and credits ---

Routine VideoControls::GetDescription(std::string descPath) {
    // The path is taken by value because the routine outlives the caller's temporary string. Each
    // early return leaves the description data and the credits panel as they were.
    Debug::Log("GetDescription: " + descPath);
    auto request = WebRequest::Get(descPath);
    request->SetTimeout(kDescriptionTimeoutSeconds);
    request->SetMaxBytes(DescriptionFile::kMaxBytes);
    request->Send();
    co_await request;
    if (request->result() != WebRequestResult::Success) {
        Debug::LogWarning(request->error().empty() ? std::string(ToString(request->result())) : request->error());
        co_return;
    }
    auto entries = DescriptionFile::Parse(request->text());
    if (!entries) {
        Debug::LogWarning("Description not read: " + entries.error());
        co_return;
    }
    DataManager::descriptionData = std::move(*entries);
    DataManager::brandName = DataManager::GetBrandName();
    SetupInfoBox();
}

void VideoControls::SetupInfoBox() {
    auto credits = DescriptionFile::FindCredits(DataManager::descriptionData);
    // Credits under 4 characters count as none. The kNotAssigned text is also the mark by which
    // ShowCreditsAndGoNext chooses the short wait.
    const std::string text = credits && CharacterCount(*credits) >= kMinCreditsLength ? *credits : kNotAssigned;
    if (infoBox) infoBox->SetCredits(text);
}

Routine VideoControls::ShowCreditsAndGoNext() {
    const bool hasCredits = infoBox && infoBox->credits() != kNotAssigned;
    if (hasCredits) {
        infoBox->Show();
        co_await WaitForSeconds(kCreditsSeconds);
    } else {
        co_await WaitForSeconds(kNoCreditsSeconds);
    }
    // NextVideo leads to MoveBy, which stops a waiting credits routine; the flag keeps this
    // routine from stopping itself. Nothing is awaited while it is set, so a touch cannot arrive
    // in between.
    inCredits_ = true;
    NextVideo();
    inCredits_ = false;
}

// --- Controls ---

void VideoControls::NextVideo() {
    if (infoBox) infoBox->Hide();
    MoveBy(1);
}

void VideoControls::PreviousVideo() { MoveBy(-1); }

void VideoControls::MoveBy(int step) {
    // A child who skips during the credits wait is not skipped a second time when it ends.
    if (!inCredits_ && IsRunningCoroutine(kCreditsRoutine)) {
        StopCoroutine(kCreditsRoutine);
        if (infoBox) infoBox->Hide();
    }
    // Must come before LoadVideo, which replaces DataManager::videoID; the seconds would otherwise
    // be reported for the next video.
    EndUsage();
    currentIndex += step;
    const AWS_ITEM_TYPE kind = CurrentItemType();
    if (kind == AWS_ITEM_TYPE::VIDEO || kind == AWS_ITEM_TYPE::BOOK) {
        int count = 0;
        if (awsHandler)
            count = static_cast<int>(kind == AWS_ITEM_TYPE::VIDEO ? awsHandler->videoData.size() : awsHandler->bookData.size());
        // With 5 records, 4 + 1 wraps to 0 and 0 - 1 to 4. From -1 (not found), next gives the
        // first record and previous the last. With an empty list the result is 0 or -1, and
        // LoadVideo turns both away.
        if (currentIndex >= count) currentIndex = 0;
        if (currentIndex < 0) currentIndex = count - 1;
        if (videoPlayer) videoPlayer->Stop();
    }
    LoadVideo();
}

void VideoControls::ToggleVideo() {
    if (!videoPlayer) return;
    if (videoPlayer->isPlaying()) {
        ShowPlaySprite(false);
        PauseVideo();
    } else {
        ShowPlaySprite(true);
        PlayVideo();
    }
}

void VideoControls::Rewind() {
    if (!videoPlayer || !videoPlayer->isPrepared()) return;
    // At 0.10 s the result would be -0.05, so it is held at 0.
    videoPlayer->SetTime(std::max(0.0, videoPlayer->time() - kRewindSeconds));
}

void VideoControls::JumpToFrame(std::int64_t frameValue) {
    if (!videoPlayer || !videoPlayer->isPrepared()) return;
    videoPlayer->SetFrame(std::max<std::int64_t>(0, frameValue));
}

// While this is set, UpdateTimeScrubber leaves the slider alone; otherwise playback would pull the
// knob from under the finger.
void VideoControls::OnStartingTimeScrub() { scrubberGrabbed = true; }

void VideoControls::OnTimeScrubberDropped() {
    if (timeScrubber && videoPlayer && videoPlayer->isPrepared()) {
        const double value = std::clamp(static_cast<double>(timeScrubber->value()), 0.0, 1.0);
        const auto frame = static_cast<std::int64_t>(value * static_cast<double>(videoPlayer->frameCount()));
        // The last frame is frameCount - 1: with 1500 frames, 0.5 gives 750, but 1.0 gives 1500
        // and is cut to 1499. A count of 0 gives frame 0.
        videoPlayer->SetFrame(std::min(frame, std::max<std::int64_t>(0, videoPlayer->frameCount() - 1)));
    }
    scrubberGrabbed = false;
}

void VideoControls::LockVideoControls() {
    // The same control works as a switch: a second call unlocks.
    if (isLocked) {
        UnlockVideoControls();
        return;
    }
    Hide();
    isLocked = true;
    timer = 0.0f;
    if (unlockControl) unlockControl->SetActive(true);
}

void VideoControls::UnlockVideoControls() {
    Show();
    isLocked = false;
    timer = 0.0f;
    if (unlockControl) unlockControl->SetActive(false);
}

void VideoControls::UpdateTimeScrubber() {
    VideoPlayer* player = videoPlayer.get();
    const double time = player ? player->time() : 0.0;
    if (timeText) {
        std::string shown = FormatTime(time);
        // The text is replaced only when its figures change, about once a second in normal play
        // rather than every frame.
        if (timeText->text() != shown) timeText->SetText(std::move(shown));
    }
    double fill = 0.0;
    // A count of 0 leaves the fill at 0 and avoids dividing by it; frame 300 of 1200 gives 0.25.
    if (player && player->frameCount() > 0)
        fill = std::clamp(static_cast<double>(player->frame()) / static_cast<double>(player->frameCount()), 0.0, 1.0);
    if (timelineImage) timelineImage->fillAmount = static_cast<float>(fill);
    // Set without notifying, so following the playback does not look like a change made by the
    // user.
    if (timeScrubber && !scrubberGrabbed) timeScrubber->SetValueWithoutNotify(static_cast<float>(fill));
    if (downloadProgress) {
        const VideoCacheHandler* cache = VideoCacheHandler::instance();
        downloadProgress->fillAmount = cache ? std::clamp(cache->currentProgress, 0.0f, 1.0f) : 0.0f;
    }
}

// Hours are dropped: 3725.9 is floored to 3725, leaves 125 within the hour and reads "02:05".
// Negative, infinite and NaN values read "00:00".
std::string VideoControls::FormatTime(double seconds) {
    // Within the hour first, so that no length of video can overflow the figures.
    const double inHour = std::isfinite(seconds) && seconds > 0 ? std::fmod(std::floor(seconds), 3600.0) : 0.0;
    const int whole = static_cast<int>(inHour);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

// --- Hub events ---

void VideoControls::OnLoadScene(const std::string& /*sceneName*/) {
    // PauseVideo closes the stretch here, so OnDestroy finds nothing left to report.
    if (videoPlayer && videoPlayer->isPlaying()) PauseVideo();
}

void VideoControls::OnStreamVideo(const std::string& videoPath) {
    // Only for the video now chosen; the cache may answer late for one the child left.
    if (videoPath != streamAddress_ && videoPath != DataManager::videoID) {
        Debug::Log("OnStreamVideo ignored, not the current video: " + videoPath);
        return;
    }
    // Preparing the same address again would interrupt the stream that LoadVideo has already
    // begun.
    if (videoPlayer && videoPlayer->url == videoPath) return;  // streaming it already
    StreamVideo(videoPath);
}

void VideoControls::OnVideoDownloaded(const std::string& videoPath) {
    Debug::Log("Video has been downloaded:" + videoPath);
}

void VideoControls::OnVideoCached(const std::string& /*videoPath*/) { Debug::Log("Video has been cached"); }

}  // namespace app
