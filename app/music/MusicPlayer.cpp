#include "app/music/MusicPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/catalog/AWSHandler.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/DescriptionFile.h"
#include "app/core/EventHandler.h"
#include "app/localization/Localizer.h"
#include "app/music/Karaoke.h"
#include "app/music/SoundWaveVisualizer.h"
#include "app/music/StreamingAudioHandler.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/cloud/SigV4Signer.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Locale.h"
#include "engine/storage/DataDirectory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {
namespace {

constexpr size_t kMaxLyricsBytes = KaraokeData::kMaxTextBytes;
constexpr double kLyricsTimeoutSeconds = 6.0;
constexpr double kAudioStallSeconds = 20.0;
constexpr float kKaraokeDrift = 0.25f;

// The address a request is made to: below the content base the key has its reserved characters
// escaped, so a name with a space still reaches the store; other addresses go as they are.
std::string RequestAddress(const std::string& address) {
    AWSHandler* loader = AWSHandler::instance();
    const std::string& base = loader ? loader->baseAWSPath : std::string();
    if (base.empty() || !address.starts_with(base)) return address;
    return base + SigV4Signer::EncodePath(std::string_view(address).substr(base.size()));
}

std::string ClipName(std::string_view address) {
    const size_t slash = address.find_last_of('/');
    std::string name(slash == std::string_view::npos ? address : address.substr(slash + 1));
    if (name.ends_with(".wav")) name.resize(name.size() - 4);
    return name;
}

std::string MinutesSeconds(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const int whole = static_cast<int>(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

}  // namespace

// --- Start-up and frames ---

void MusicPlayer::Start() {
    localizer = Localizer::instance();
    EventHandler::onDescriptionDowloaded.Subscribe(this, &MusicPlayer::OnDownloadedDescription);
    awsHandler = AWSHandler::instance();
    infoBox = GameObject::Find("InfoBox");
    if (!_audioSource) _audioSource = GetComponent<AudioSource>();
    ShowWaveType(0);
    musicPath = DataManager::musicID;
    Debug::Log("Downloading image from disk: " + std::string(CatalogText::Trim(DataManager::thumbPath)));
    if (songThumb && DataManager::thumbImage) songThumb->texture = DataManager::thumbImage;
    StartDownload();
    if (titleText) titleText->SetText(DataManager::title);
    listIndex = awsHandler ? awsHandler->GetIndexOfSongData(musicPath) : -1;
    EventHandler::onLoadScene.Subscribe(this, &MusicPlayer::OnLoadScene);
    subscribed_ = true;
}

void MusicPlayer::Update() {
    if (Input::GetKeyDown(KeyCode::K)) PlaySong();
    FollowPlayback();
    if (!_audioSource || !_audioSource->isPlaying()) return;
    MoveBars();
    if (totalLenght > 0 && _audioSource->time() >= totalLenght - kEndLead) NextSong();
}

void MusicPlayer::MoveBars() {
    const float t = std::clamp(lerpSpeed * Time::deltaTime, 0.0f, 1.0f);
    for (size_t i = 0; i < allBars.size() && i < waveNr.size(); ++i) {
        SoundWaveVisualizer* bar = allBars[i].get();
        if (!bar) continue;
        const float y = bar->transform()->localScale().y;
        const float target = std::clamp(waveNr[i], bar->min, std::max(bar->min, bar->max));
        bar->transform()->SetLocalScale({1, y + (target - y) * t, 1});
    }
}

// The slider, the time label and the karaoke clock follow the play position.
void MusicPlayer::FollowPlayback() {
    AudioSource* source = _audioSource.get();
    const bool playing = source && source->isPlaying();
    const float at = source && source->clip() ? source->time() : 0.0f;
    if (scrubberSlider && !isScrubbing && !scrubberSlider->isDragging()) {
        const float length = std::max(totalLenght, 0.01f);
        if (scrubberSlider->maxValue() != length) scrubberSlider->SetMaxValue(length);
        scrubberSlider->SetValueWithoutNotify(at);
    }
    if (timeDisplay) timeDisplay->SetText(MinutesSeconds(at));
    if (Karaoke* lyrics = karaoke.get()) {
        lyrics->isPlaying = playing;
        if (std::fabs(lyrics->currentTime - at) > kKaraokeDrift) lyrics->currentTime = at;
    }
}

void MusicPlayer::OnDestroy() {
    if (subscribed_) {
        EventHandler::onDescriptionDowloaded.Unsubscribe(this, &MusicPlayer::OnDownloadedDescription);
        EventHandler::onLoadScene.Unsubscribe(this, &MusicPlayer::OnLoadScene);
        subscribed_ = false;
    }
    ReleaseDownload();
    if (songThumb) songThumb->texture = nullptr;
    // A scene replaced without a change request (a direct load) still reports what was heard.
    EndListening();
}

void MusicPlayer::OnApplicationPause(bool paused) {
    if (paused) {
        Debug::Log("Application OnPause SendEndAnalytics");
        EndListening();
        return;
    }
    Debug::Log("Application OnResumed SendEndAnalytics");
    if (clipGiven_) DataManager::LogStartTime();
}

void MusicPlayer::OnLoadScene(const std::string&) { EndListening(); }

// A start is reported once, so that a next followed by a scene change before the new song
// plays does not count the same seconds twice.
void MusicPlayer::EndListening() { DataManager::SendEndAnalyticsOnce(kUsageType, DataManager::title, ""); }

// --- Fetching and playing ---

void MusicPlayer::StartDownload() {
    StopCoroutine(kDownloadRoutine);
    StartCoroutine(kDownloadRoutine, DownloadAudio());
    StopCoroutine(kLyricsRoutine);
    if (Karaoke* lyrics = karaoke.get()) {
        lyrics->LoadLyrics("");
        lyrics->gameObject()->SetActive(false);
        StartCoroutine(kLyricsRoutine, GetLyrics(LyricsAddress(musicPath)));
    }
}

void MusicPlayer::ReleaseDownload() {
    if (www && !www->isDone()) www->Abort();
    www.reset();
    dha = nullptr;
    clipGiven_ = false;
}

Routine MusicPlayer::DownloadAudio() {
    Debug::Log("DOWNLOAD AUDIO: " + musicPath);
    ReleaseDownload();
    ++song_;
    soundHeard_ = false;
    auto handler = std::make_unique<StreamingAudioHandler>(ClipName(musicPath));
    dha = handler.get();
    std::shared_ptr<WebRequest> request = WebRequest::Get(RequestAddress(std::string(CatalogText::Trim(musicPath))));
    request->SetDownloadHandler(std::move(handler));
    request->SetStallTimeout(kAudioStallSeconds);
    Ref<MusicPlayer> self(this);
    const std::int64_t song = song_;
    request->SetOnComplete([self, song](WebRequest& done) {
        if (self && self->song_ == song) self->OnStreamEnded(done);
    });
    www = request;
    request->Send();
    while (request->downloadProgress() < kStartFraction && !request->isDone()) co_await WaitForSeconds(kCheckSeconds);
    // A very small file can pass its tenth before its header is in.
    while (!request->isDone() && dha && !dha->headerReady()) co_await WaitForSeconds(kCheckSeconds);
    const bool failed = request->isDone() && request->result() != WebRequestResult::Success;
    if (!failed && dha && dha->headerReady() && _audioSource) {
        std::shared_ptr<AudioClip> clip = dha->clip();
        _audioSource->SetClip(clip);
        totalLenght = clip->length();
        clipGiven_ = true;
        DataManager::LogStartTime();
        PlaySong();
    } else {
        Debug::Log("Error playing music: " + (failed ? request->error() : std::string("no sound in the file")));
    }
    Debug::Log("Done");
}

// The rest of a song that already plays failed to arrive: say so, and let the song end where
// its sound ends.
void MusicPlayer::OnStreamEnded(WebRequest& request) {
    if (!clipGiven_ || request.result() == WebRequestResult::Success) return;
    Debug::Log("Error playing music: " + request.error());
    if (!_audioSource || !_audioSource->clip()) return;
    const AudioClip& clip = *_audioSource->clip();
    if (clip.frequency() > 0)
        totalLenght = std::min(totalLenght, static_cast<float>(clip.availableSamples()) / clip.frequency());
}

void MusicPlayer::PlaySong() {
    AudioSource* source = _audioSource.get();
    if (source && source->clip()) {
        // Play starts a voice afresh; a paused song goes on from where it stood.
        const float at = source->isPlaying() ? 0.0f : source->time();
        source->Stop();
        source->SetTime(at);
        source->Play();
        ShowPlaying(true);
    }
    // Without a clip (still coming, or failed) the button keeps showing play.
    StopCoroutine(kSamplingRoutine);
    StartCoroutine(kSamplingRoutine, StartWaveVisualizer());
}

void MusicPlayer::ShowPlaying(bool playing) {
    if (playButton) playButton->sprite = playing ? pauseSprite : playSprite;
}

void MusicPlayer::TogglePlay() {
    if (_audioSource && _audioSource->isPlaying()) {
        _audioSource->Pause();
        ShowPlaying(false);
        return;
    }
    PlaySong();
}

Routine MusicPlayer::StartWaveVisualizer() {
    samples.assign(allBars.size(), 0.0f);
    for (;;) {
        std::fill(waveNr.begin(), waveNr.end(), 0.0f);
        if (samples.size() != allBars.size()) samples.assign(allBars.size(), 0.0f);
        window_.assign(samples.size() * kSampleStride, 0.0f);
        if (_audioSource) _audioSource->GetOutputData(window_, 0);
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = window_[i * kSampleStride];
        float loudest = 0;
        for (size_t i = 0; i < samples.size() && i < waveNr.size(); ++i) {
            waveNr[i] = (samples[i] + extraOffset) * 0.5f;
            loudest = std::max(loudest, std::fabs(samples[i]));
        }
        if (!soundHeard_ && loudest > kSilence) {
            soundHeard_ = true;
            char level[32];
            std::snprintf(level, sizeof level, "%.2f", loudest);
            Debug::Log(std::string("MUSIC OUTPUT: ") + level + " " + ClipName(musicPath));
        }
        co_await WaitForSeconds(kCheckSeconds);
    }
}

// --- Moving through the list ---

void MusicPlayer::NextSong() {
    const int count = awsHandler ? static_cast<int>(awsHandler->songData.size()) : 0;
    listIndex = listIndex + 1 >= count ? 0 : listIndex + 1;
    EndListening();
    LoadSongAtIndex();
}

void MusicPlayer::PreviousSong() {
    const int count = awsHandler ? static_cast<int>(awsHandler->songData.size()) : 0;
    listIndex = listIndex - 1 < 0 ? count - 1 : listIndex - 1;
    LoadSongAtIndex();
}

void MusicPlayer::LoadSongAtIndex() {
    AWSHandler* loader = awsHandler.get();
    if (!loader || listIndex < 0 || listIndex >= static_cast<int>(loader->songData.size())) {
        Debug::LogWarning("MusicPlayer: no song to move to");
        listIndex = -1;
        return;
    }
    const SongData& r = loader->songData[static_cast<size_t>(listIndex)];
    musicPath = loader->baseAWSPath + r.url;
    Debug::Log("musicPath: " + r.url);
    const std::string descPath = CatalogText::ReplaceAll(r.imageUrl, "_thumb.jpg", "_desc.txt");
    if (musicPath.find("Downloaded") != std::string::npos) {
        musicPath = "file://" + std::string(CatalogText::Trim(r.url));
        loader->StartGetDescriptionLocal(CatalogText::ReplaceAll(musicPath, ".wav", "_desc.txt"));
        Debug::Log("ImagePath: " + r.imageUrl);
        const std::filesystem::path image = DataDirectory::Get() / std::string(CatalogText::Trim(r.imageUrl));
        StopCoroutine(kThumbnailRoutine);
        StartCoroutine(kThumbnailRoutine, GetImageFromDisk(image.string()));
    } else {
        loader->StartGetDescription(descPath);
        StopCoroutine(kThumbnailRoutine);
        StartCoroutine(kThumbnailRoutine, GetThumbnail(loader->baseAWSPath + r.imageUrl, r.imageUrl));
    }
    if (_audioSource) {
        _audioSource->Stop();
        _audioSource->SetClip(nullptr);
    }
    ShowPlaying(false);
    StartDownload();
}

// --- Pictures ---

void MusicPlayer::LoadThumbnailImageFromDisk(const std::string& imagePath) {
    Debug::Log("Downloading image from disk: " + imagePath);
    if (songThumb && DataManager::thumbImage) songThumb->texture = DataManager::thumbImage;
}

Routine MusicPlayer::GetImageFromDisk(std::string path) {
    if (!path.starts_with("/")) path = "/" + path;
    auto request = WebRequest::GetTexture("file://" + path)->Send();
    co_await request;
    if (request->result() != WebRequestResult::Success) {
        Debug::Log(request->error());
        co_return;
    }
    if (songThumb) songThumb->texture = request->texture();
}

Routine MusicPlayer::GetThumbnail(std::string address, std::string imageKey) {
    Debug::Log("IMAGE: " + address);
    auto request = WebRequest::GetTexture(RequestAddress(address))->Send();
    co_await request;
    if (request->result() != WebRequestResult::Success) {
        Debug::Log(request->error());
        co_return;
    }
    if (std::shared_ptr<Texture2D> texture = request->texture()) {
        if (songThumb) songThumb->texture = texture;
        (void)DataManager::SaveImage(imageKey, *texture);
    }
}

// --- Title and lyrics ---

void MusicPlayer::OnDownloadedDescription(const std::vector<std::string>& descData) {
    const SystemLanguage language = localizer ? localizer->currentLanguage : Locale::Selected();
    const std::string marker(DescriptionFile::TitleKey(SystemLanguageName(language)));
    if (marker.empty()) return;
    for (const std::string& entry : descData) {
        if (entry.find(marker) == std::string::npos) continue;
        const std::string title = CatalogText::ReplaceAll(entry, marker, "");
        if (titleText) titleText->SetText(title);
        Debug::Log("NEW TITLE: " + title);
    }
}

std::string MusicPlayer::LyricsAddress(const std::string& songAddress) {
    std::string address(CatalogText::Trim(songAddress));
    if (!address.ends_with(".wav")) return {};
    address.resize(address.size() - 4);
    return address + "_lyrics.txt";
}

Routine MusicPlayer::GetLyrics(std::string address) {
    if (address.empty()) co_return;
    auto request = WebRequest::Get(RequestAddress(address));
    request->SetTimeout(kLyricsTimeoutSeconds).SetMaxBytes(kMaxLyricsBytes);
    request->Send();
    co_await request;
    // Most songs have no lyrics: a missing file is the usual answer, not a fault.
    if (request->result() != WebRequestResult::Success) co_return;
    Karaoke* lyrics = karaoke.get();
    if (!lyrics) co_return;
    lyrics->LoadLyrics(request->text());
    if (lyrics->dataList.empty()) co_return;
    Debug::Log("LYRICS: " + std::to_string(lyrics->dataList.size()) + " lines");
    lyrics->gameObject()->SetActive(true);
}

// --- Position and styles ---

void MusicPlayer::SetPosition(float seconds) {
    if (!_audioSource || !_audioSource->clip()) return;
    _audioSource->SetTime(std::clamp(seconds, 0.0f, std::max(0.0f, totalLenght)));
}

void MusicPlayer::SkipForward() {
    if (_audioSource) SetPosition(_audioSource->time() + kSkipSeconds);
}

void MusicPlayer::Rewind() {
    if (_audioSource) SetPosition(_audioSource->time() - kSkipSeconds);
}

void MusicPlayer::JumpTo(float time) { SetPosition(time); }

void MusicPlayer::StartScrubbing() { isScrubbing = true; }

void MusicPlayer::StopScrubbing() {
    if (scrubberSlider) SetPosition(scrubberSlider->value());
    isScrubbing = false;
}

void MusicPlayer::ShowCredits() {}

void MusicPlayer::ShowWaveType(int index) {
    for (const Ref<GameObject>& panel : waveTypes)
        if (panel) panel->SetActive(false);
    if (index >= 0 && index < static_cast<int>(waveTypes.size()) && waveTypes[static_cast<size_t>(index)])
        waveTypes[static_cast<size_t>(index)]->SetActive(true);
    CollectBars();
}

void MusicPlayer::CollectBars() {
    allBars.clear();
    for (SoundWaveVisualizer* bar : FindObjectsOfType<SoundWaveVisualizer>()) allBars.emplace_back(bar);
    waveNr.assign(allBars.size(), 0.0f);
}

void MusicPlayer::ChangeWaves() {
    wavesTypeIndex = (wavesTypeIndex + 1) % kWaveStyles;
    ShowWaveType(wavesTypeIndex);
    StopCoroutine(kSamplingRoutine);
    StartCoroutine(kSamplingRoutine, StartWaveVisualizer());
}

}  // namespace app
