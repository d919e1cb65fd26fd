#include "app/video/TVPlayer.h"

#include <algorithm>
#include <optional>

#include "app/catalog/AWSHandler.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/ContentSettings.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/DescriptionFile.h"
#include "app/catalog/LanguageType.h"
#include "app/core/EventHandler.h"
#include "app/localization/Localizer.h"
#include "app/shell/TransitionManager.h"
#include "app/shell/UIControl.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/cloud/SigV4Signer.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {

namespace {

constexpr const char* kUsageType = "tv";
constexpr std::string_view kPlaylistKey = "playlist:";
constexpr std::string_view kVideosFolder = "Videos/";

// Keeps empty pieces: "a,,b" gives three entries and an empty text gives one. Callers that mind
// must skip them, as ParsePlaylist does.
std::vector<std::string> SplitTrimmed(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        out.emplace_back(CatalogText::Trim(text.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

// "https://host/Videos/swedish/pimmi_hops.mp4" -> "pimmi_hops".
std::string BareName(std::string_view address) {
    // The query goes first because it may hold slashes and dots of its own; the folder goes before
    // the extension so that a dot in the host or a folder name is not taken for one.
    if (const auto cut = address.find_first_of("?#"); cut != std::string_view::npos) address = address.substr(0, cut);
    if (const auto slash = address.find_last_of('/'); slash != std::string_view::npos) address = address.substr(slash + 1);
    if (const auto dot = address.rfind('.'); dot != std::string_view::npos) address = address.substr(0, dot);
    return std::string(address);
}

// Returns the request already sent; the caller awaits it and checks the result. The size and time
// limits must be set before Send.
std::shared_ptr<WebRequest> FetchText(const std::string& address, std::size_t maxBytes) {
    auto request = WebRequest::Get(address);
    request->SetTimeout(TVPlayer::kFetchTimeoutSeconds);
    request->SetMaxBytes(maxBytes);
    request->Send();
    return request;
}

}  // namespace

// --- Playlist file ---

std::string TVPlayer::PlaylistPathOf(int number) { return "Playlists/playlist_" + std::to_string(number) + ".txt"; }

// Splits the text at commas, takes the part holding the playlist key and splits that at asterisks.
// With the folder "swedish", "Spring, playlist:Videos/a.mp4*Videos/b.mp4" gives base +
// "Videos/swedish/a.mp4" and base + "Videos/swedish/b.mp4". If several parts hold the key, the
// last one wins; without one the result is empty.
std::vector<std::string> TVPlayer::ParsePlaylist(std::string_view text, std::string_view languageFolder,
                                                 const std::string& base, std::vector<std::string>* sections) {
    std::vector<std::string> parts = SplitTrimmed(text, ',');
    const std::string* list = nullptr;
    for (const std::string& part : parts)
        if (part.find(kPlaylistKey) != std::string::npos) list = &part;
    std::vector<std::string> addresses;
    if (list) {
        const std::string folder = std::string(kVideosFolder) + std::string(languageFolder) + "/";
        for (const std::string& path : SplitTrimmed(CatalogText::ReplaceAll(*list, kPlaylistKey, ""), '*')) {
            if (path.empty()) continue;  // "a*b*" ends in an empty piece
            addresses.push_back(base + SigV4Signer::EncodePath(CatalogText::ReplaceAll(path, kVideosFolder, folder)));
        }
    }
    // Moved out only now, because `list` points into `parts` and the loop above still reads it.
    if (sections) *sections = std::move(parts);
    return addresses;
}

// --- Start-up and frames ---

void TVPlayer::Start() {
    // The home screen may open on its activity view, which covers the television.
    covered_ = DataManager::mainMenuOpen;
    EventHandler::onActivityBarOpened.Subscribe(this, &TVPlayer::OnViewCovered);
    EventHandler::onActivityBarClosed.Subscribe(this, &TVPlayer::OnViewShown);
    // A playlist already running (the child comes back to the home screen) goes on; only a
    // first start picks one at random.
    if (DataManager::currentPlaylist.empty()) {
        const int total = DataManager::totalAvaiblePlaylists;
        DataManager::playlistInList = total > 0 ? Random::Range(0, total) : 0;
    }
    playlistPath = PlaylistPathOf(DataManager::playlistInList);
    if (!transitionManager) transitionManager = TransitionManager::instance();
    if (!localizer) localizer = Localizer::instance();
    if (!awsHandler) awsHandler = AWSHandler::instance();
    if (!videoPlayer) videoPlayer = gameObject()->GetComponentInChildren<VideoPlayer>(true);
    if (!videoPlayer) videoPlayer = FindObjectOfType<VideoPlayer>();
    if (VideoPlayer* player = videoPlayer.get()) {
        player->playOnAwake = false;
        player->isLooping = false;
        endListener_ = player->loopPointReached.Add(this, [this](VideoPlayer& p) {
            p.Stop();
            NextVideo();
        });
        preparedListener_ = player->prepareCompleted.Add(this, [this](VideoPlayer& p) {
            failedInRow_ = 0;
            if (screenImage) screenImage->gameObject()->SetActive(true);
            p.SetTime(DataManager::currentVideoTime);
        });
        errorListener_ = player->errorReceived.Add(this, [this](VideoPlayer&, const std::string&) {
            tracking_ = false;
            OnVideoFailed();
        });
    }
    if (autoStart) {
        Invoke("StartTV", kStartDelaySeconds, [this] { StartTV(); });
        descriptionDatas = DataManager::listDescriptionData;
    }
}

void TVPlayer::Update() {
    VideoPlayer* player = videoPlayer.get();
    const bool playing = player && player->isPlaying();
    // Remembered while playing, so OnDestroy can save the position even when the player is already
    // gone.
    if (playing) lastTime_ = player->time();
    if (backButton) {
        if (Input::GetMouseButtonDown(0)) {
            // Each press refills the countdown, so the controls stay up for kShowSeconds after the
            // last press.
            showTimer = kShowSeconds;
            backButton->Show();
            if (videoControlBar) videoControlBar->Show();
        }
        if (backButton->isShowing) {
            // One timer serves both panels; the bar has none of its own and follows the back
            // button.
            showTimer -= Time::deltaTime;
            if (showTimer <= 0.0f) {
                backButton->Hide();
                if (videoControlBar) videoControlBar->Hide();
            }
        }
    }
    if (playButtonImage) {
        const auto& icon = playing ? pauseIcon : playIcon;
        // Without an icon for the current state the button keeps the picture it has.
        if (icon) playButtonImage->sprite = icon;
    }
}

void TVPlayer::OnDestroy() {
    EventHandler::onActivityBarOpened.Unsubscribe(this, &TVPlayer::OnViewCovered);
    EventHandler::onActivityBarClosed.Unsubscribe(this, &TVPlayer::OnViewShown);
    // The player may have been destroyed first; its listeners are then not touched.
    if (VideoPlayer* player = videoPlayer.get()) {
        player->loopPointReached.Remove(endListener_);
        player->prepareCompleted.Remove(preparedListener_);
        player->errorReceived.Remove(errorListener_);
    }
    // Coming back to the home screen continues this video where it was.
    if (tracking_ && lastTime_ >= 0) DataManager::currentVideoTime = static_cast<float>(lastTime_);
    // Must come after the position is saved, because it clears tracking_, which that test reads. A
    // paused video has tracking_ off already, and PauseOrPlay has stored its position.
    EndUsage();
}

// --- The playlist ---

std::string TVPlayer::Base() const {
    if (awsHandler) return awsHandler->baseAWSPath;
    return ContentSettings::FromConfig().baseUrl;
}

std::string TVPlayer::LanguageFolderName() const {
    return std::string(LanguageFolder(awsHandler ? awsHandler->languageType : kFirstContentLanguage));
}

void TVPlayer::StartTV() {
    // Stopping the old routine first leaves a single one running, so a playlist or brand fetch
    // still under way cannot overwrite the lists of the new one.
    StopCoroutine(kPlaylistRoutine);
    StartCoroutine(kPlaylistRoutine, PlaylistRoutine());
}

Routine TVPlayer::PlaylistRoutine() {
    // Asked again here because the handler may not have existed yet when Start ran.
    if (!awsHandler) awsHandler = AWSHandler::instance();
    if (!DataManager::currentPlaylist.empty()) {
        playlist = DataManager::currentPlaylist;
        // Playback starts before the brand keys are fetched, so the picture does not wait for one
        // request per video.
        PlayVideo();
        // The brand keys of a playlist whose fetch was cut short are fetched again.
        if (descriptionDatas.size() != playlist.size()) co_await FetchBrandKeys(playlist);
        co_return;
    }
    const std::string base = Base();
    auto request = FetchText(base + SigV4Signer::EncodePath(playlistPath), kMaxPlaylistBytes);
    co_await request;
    // On failure currentPlaylist stays empty, so a later StartTV tries the fetch again.
    if (request->result() != WebRequestResult::Success) {
        Debug::LogWarning(request->error());
        co_return;
    }
    playlist = ParsePlaylist(request->text(), LanguageFolderName(), base, &playlistData);
    // Must be stored before PlayVideo, which reads the shared list and not the member.
    DataManager::currentPlaylist = playlist;
    if (playlist.empty()) {
        Debug::LogWarning("TV playlist without videos: " + playlistPath);
        co_return;
    }
    PlayVideo();
    co_await FetchBrandKeys(playlist);
}

// Takes its own copy of the addresses, since NextVideo clears `playlist` and the routine is
// suspended during each request. Requests run one after another, in playlist order.
Routine TVPlayer::FetchBrandKeys(std::vector<std::string> addresses) {
    const std::string base = Base();
    const std::string folder = LanguageFolderName();
    std::vector<std::string> brands;
    brands.reserve(addresses.size());
    for (const std::string& address : addresses) {
        // The description sits beside the video under its bare name: "pimmi_hops.mp4" in the
        // folder "swedish" leads to "Videos/swedish/pimmi_hops_desc.txt".
        const std::string descAddress = base + "Videos/" + folder + "/" + BareName(address) + "_desc.txt";
        Debug::Log("PATH: " + descAddress);
        auto request = FetchText(descAddress, DescriptionFile::kMaxBytes);
        co_await request;
        // Stays empty in three cases that are treated alike: the request failed, the text did not
        // parse, or it has no brand key.
        std::optional<std::string> brand;
        if (request->result() == WebRequestResult::Success)
            if (auto entries = DescriptionFile::Parse(request->text()))
                brand = DescriptionFile::Find(*entries, DescriptionFile::kBrandKey);
        if (brand) {
            brands.emplace_back(CatalogText::Trim(*brand));
        } else {
            // One key per video, so the list stays in step with the playlist.
            brands.emplace_back(kNotAssignedBrand);
            Debug::LogWarning("Brand not assiged missing description data");
        }
    }
    // Published only when the whole list is ready. If the routine is stopped halfway, the old list
    // stays, and a size that differs from the playlist makes PlaylistRoutine fetch again.
    descriptionDatas = brands;
    DataManager::listDescriptionData = std::move(brands);
}

std::string TVPlayer::BrandOf(int index) const {
    // An index outside the list gives an empty string, which also covers the time before the brand
    // keys have arrived.
    if (index < 0 || index >= static_cast<int>(descriptionDatas.size())) return {};
    return descriptionDatas[static_cast<size_t>(index)];
}

// --- Playing ---

void TVPlayer::OnViewCovered() {
    covered_ = true;
    VideoPlayer* player = videoPlayer.get();
    if (player && player->isPlaying()) {
        // The player is playing, so this takes the pausing branch: position saved, stretch
        // reported.
        PauseOrPlay();
        // Set only if something was playing, so a video the viewer had paused stays paused when
        // the view returns.
        playWhenShown_ = true;
    }
}

void TVPlayer::OnVideoFailed() {
    if (stopped_) return;
    ++failedInRow_;
    const int count = static_cast<int>(DataManager::currentPlaylist.size());
    if (failedInRow_ >= count) {
        // A whole playlist that does not play (no network, a broken store): no endless
        // round of requests and log lines; the TV waits until its view is shown again.
        stopped_ = true;
        Debug::LogWarning("TV stopped: no video of the playlist plays (" + std::to_string(failedInRow_) + " failed)");
        return;
    }
    Debug::LogWarning("TV video does not play, skipping to the next: " + playingAddress_);
    // After the player's own notice has finished, not inside it.
    Invoke(kSkipInvoke, 0.0f, [this] { NextVideo(); });
}

void TVPlayer::OnViewShown() {
    covered_ = false;
    if (stopped_) {
        // Shown again: the child may be back on a network; try the playlist once more.
        stopped_ = false;
        failedInRow_ = 0;
        PlayVideo();
        return;
    }
    if (!playWhenShown_) return;
    playWhenShown_ = false;
    PlayVideo();
}

void TVPlayer::PlayVideo() {
    VideoPlayer* player = videoPlayer.get();
    const auto& list = DataManager::currentPlaylist;
    if (!player || list.empty() || stopped_) return;
    if (covered_) {
        playWhenShown_ = true;
        return;
    }
    int& index = DataManager::currentPlaylistIndex;
    if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
    EndUsage();
    DataManager::LogStartTime();
    tracking_ = true;
    playingIndex_ = index;
    playingAddress_ = std::string(CatalogText::Trim(list[static_cast<size_t>(index)]));
    player->path.clear();
    player->url = playingAddress_;
    player->Play();
}

void TVPlayer::EndUsage() {
    // Makes repeated calls harmless: NextVideo ends the stretch, PlayVideo calls this again, and
    // one report is sent.
    if (!tracking_) return;
    tracking_ = false;
    // A brand not known yet is reported as such, never as the video player's last brand.
    std::string brand = BrandOf(playingIndex_);
    if (brand.empty()) brand = kNotAssignedBrand;
    DataManager::SendEndAnalytics(kUsageType, playingAddress_, brand);
}

// Callers end the open stretch first. The time is zeroed before PlayVideo because the prepare
// handler seeks to it.
void TVPlayer::RestartAt(int index) {
    DataManager::currentPlaylistIndex = index;
    DataManager::currentVideoTime = 0.0f;
    // Negative means no position known; OnDestroy then does not save the old video's time for the
    // new one.
    lastTime_ = -1;
    if (videoPlayer) videoPlayer->Stop();
    PlayVideo();
}

void TVPlayer::NextVideo() {
    EndUsage();
    // With three videos, index 1 moves to 2; from 2 the next would be 3, which is past the end, so
    // the playlist is over.
    const int next = DataManager::currentPlaylistIndex + 1;
    if (next < static_cast<int>(DataManager::currentPlaylist.size())) {
        RestartAt(next);
        return;
    }
    // The playlist is over: the next one starts at its beginning.
    DataManager::currentPlaylistIndex = 0;
    DataManager::currentVideoTime = 0.0f;
    lastTime_ = -1;
    // Emptying the shared list is what makes PlaylistRoutine fetch the new playlist instead of
    // replaying the old one.
    DataManager::currentPlaylist.clear();
    playlist.clear();
    // The brand keys go with it, or they would be matched by index to videos of the next playlist.
    descriptionDatas.clear();
    DataManager::listDescriptionData.clear();
    const int number = DataManager::playlistInList;
    // Counts up to kLastCycledPlaylist and then wraps to 0; a negative number also restarts at 0.
    DataManager::playlistInList = number >= kLastCycledPlaylist || number < 0 ? 0 : number + 1;
    playlistPath = PlaylistPathOf(DataManager::playlistInList);
    StartTV();
}

void TVPlayer::PreviousVideo() {
    EndUsage();
    const int count = static_cast<int>(DataManager::currentPlaylist.size());
    int previous = DataManager::currentPlaylistIndex - 1;
    // Wraps to the last video: from index 0 of three it goes to 2. With an empty list this is -1,
    // which the max below lifts to 0, and PlayVideo then returns without playing.
    if (previous < 0) previous = count - 1;
    RestartAt(std::max(previous, 0));
}

void TVPlayer::PauseOrPlay() {
    VideoPlayer* player = videoPlayer.get();
    if (!player) return;
    if (player->isPlaying()) {
        // Saved before pausing because resuming goes through PlayVideo, which loads the video anew
        // and relies on this time to get back.
        DataManager::currentVideoTime = static_cast<float>(player->time());
        player->Pause();
        EndUsage();
    } else {
        PlayVideo();
    }
}

void TVPlayer::OnExitLargeView() {
    const std::string brand = BrandOf(DataManager::currentPlaylistIndex);
    // An unknown brand leaves the previous brandName in place.
    if (!brand.empty()) DataManager::brandName = brand;
    // A paused video has had its stretch closed by PauseOrPlay.
    if (videoPlayer && videoPlayer->isPlaying()) EndUsage();
}

// --- The television's inside ---

namespace {

// The cast is unchecked: pass only objects whose transform is a RectTransform, such as those from
// ui::CreateUIObject.
RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A round picture button at a point of its parent.
ui::Button* RoundButton(Transform* parent, const std::string& name, const std::string& asset, Vector2 anchor,
                        Vector2 position, float diameter, std::function<void()> onClick) {
    GameObject* go = ui::CreateUIObject(name, parent);
    RectTransform* rt = Rect(go);
    // Both anchors on one point keep the button at a fixed size, so the size delta is its
    // diameter.
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta({diameter, diameter});
    rt->SetAnchoredPosition(position);
    auto* image = go->AddComponent<ui::Image>();
    image->sprite = Resources::LoadSprite(asset, static_cast<int>(diameter));
    image->preserveAspect = true;
    auto* button = go->AddComponent<ui::Button>();
    if (onClick) button->onClick.Add(std::move(onClick));
    return button;
}

}  // namespace

// Builds the whole television under `parent` and returns its component. `onBack` may be empty; it
// runs after the television's own exit step.
TVPlayer* TVPlayer::Template(Transform* parent, std::function<void()> onBack) {
    GameObject* root = ui::CreateUIObject("TV", parent);
    Rect(root)->StretchToParent();
    root->AddComponent<ui::RectMask2D>();  // the controls slide in from behind the screen's edges
    auto* tv = root->AddComponent<TVPlayer>();
    tv->autoStart = true;
    // The button handlers capture this reference and test it, because a click may arrive after the
    // television is gone.
    Ref<TVPlayer> self(tv);

    // The store's videos are 640 x 360; others are scaled to that picture (a bounded size
    // whatever the source).
    auto texture = Texture2D::Create(kPictureWidth, kPictureHeight);
    GameObject* picture = ui::CreateUIObject("TVPicture", root->transform());
    Rect(picture)->StretchToParent();
    auto* screen = picture->AddComponent<ui::RawImage>();
    // The same texture is the player's target below, which is how decoded frames reach the screen.
    screen->texture = texture;
    screen->raycastTarget = false;
    picture->SetActive(false);  // the quiet night of the set shows until the first picture
    tv->screenImage = screen;

    auto* player = GameObject::Create("TVVideo", root->transform())->AddComponent<VideoPlayer>();
    player->playOnAwake = false;
    player->renderMode = VideoRenderMode::TargetTexture;
    player->targetTexture = texture;
    player->aspectRatio = VideoAspectRatio::FitInside;
    // Given here, so Start skips its search and cannot pick up another player in the scene.
    tv->videoPlayer = player;

    // The back button, top left; hidden above the top edge.
    constexpr Vector2 kBackShown{90, -90};
    // Measured from the top left corner, so a positive y lies above the screen; showing the button
    // moves it 200 units down.
    constexpr Vector2 kBackHidden{90, 110};
    ui::Button* back = RoundButton(root->transform(), "TVBackButton", "UI/BackButton", {0, 1}, kBackHidden, 120,
                                   [self, onBack] {
                                       // Runs before onBack, so the brand is stored and the time
                                       // reported before the caller leaves the screen.
                                       if (self) self->OnExitLargeView();
                                       if (onBack) onBack();
                                   });
    auto* backPanel = back->gameObject()->AddComponent<UIControl>();
    backPanel->smoothShow = true;
    backPanel->anchoredShowPosition = {kBackShown.x, kBackShown.y, 0};
    tv->backButton = backPanel;

    // The control bar along the bottom; hidden below the bottom edge.
    constexpr Vector2 kBarSize{600, 160};
    constexpr float kBarShownY = 110;
    // Measured from the bottom edge: the bar starts 110 below it and slides up 220 to its shown
    // place.
    constexpr float kBarHiddenY = -110;
    GameObject* bar = ui::CreateUIObject("TVControlBar", root->transform());
    RectTransform* barRect = Rect(bar);
    barRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    barRect->SetSizeDelta(kBarSize);
    barRect->SetAnchoredPosition({0, kBarHiddenY});
    auto* barImage = bar->AddComponent<ui::Image>();
    barImage->sprite = Resources::LoadSprite("video/TVControlBar", static_cast<int>(kBarSize.y));
    auto* barPanel = bar->AddComponent<UIControl>();
    barPanel->smoothShow = true;
    barPanel->anchoredShowPosition = {0, kBarShownY, 0};
    tv->videoControlBar = barPanel;

    // 120 px buttons, 60 px apart.
    const auto call = [self](void (TVPlayer::*op)()) {
        return [self, op] {
            if (self) (self.get()->*op)();
        };
    };
    // Centres lie 120 + 60 = 180 apart. The row is 2 * 180 + 120 = 480 wide, which leaves 60 at
    // each end of the 600 bar.
    RoundButton(bar->transform(), "PreviousButton", "video/Previous", {0.5f, 0.5f}, {-180, 4}, 120,
                call(&TVPlayer::PreviousVideo));
    ui::Button* play = RoundButton(bar->transform(), "PlayButton", "video/Play", {0.5f, 0.5f}, {0, 4}, 120,
                                   call(&TVPlayer::PauseOrPlay));
    RoundButton(bar->transform(), "NextButton", "video/Next", {0.5f, 0.5f}, {180, 4}, 120, call(&TVPlayer::NextVideo));
    // Update swaps this image between the two icons below, so the button follows the player's
    // state however playback was started or stopped.
    tv->playButtonImage = play->GetComponent<ui::Image>();
    tv->playIcon = Resources::LoadSprite("video/Play", 120);
    tv->pauseIcon = Resources::LoadSprite("video/Pause", 120);
    return tv;
}

}  // namespace app
