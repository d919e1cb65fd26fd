#include "app/books/BookPlayer.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "app/books/BookPlayerPageButton.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/DescriptionFile.h"
#include "app/catalog/LanguageType.h"
#include "app/localization/Localizer.h"
#include "engine/anim/TweenManager.h"
#include "engine/anim/UITweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"

using namespace engine;

namespace app {
namespace {

constexpr std::string_view kTimestamps = "timestamps:";

std::vector<std::string> Split(std::string_view text, char at) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t next = text.find(at, from);
        parts.emplace_back(text.substr(from, next == std::string_view::npos ? std::string_view::npos : next - from));
        if (next == std::string_view::npos) return parts;
        from = next + 1;
    }
}

std::optional<double> Number(std::string_view text) {
    const std::string_view t = CatalogText::Trim(text);
    double value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

}  // namespace

std::vector<double> BookPlayer::ParseTimestamps(const std::string& stamps) {
    std::vector<double> times;
    for (const std::string& stamp : Split(stamps, '/')) {
        if (CatalogText::Trim(stamp).empty()) continue;
        Debug::Log("timeStamps: " + stamp);
        const auto parts = Split(stamp, '-');
        const auto minutes = parts.size() == 3 ? Number(parts[1]) : std::nullopt;
        const auto seconds = parts.size() == 3 ? Number(parts[2]) : std::nullopt;
        if (!minutes || !seconds) {
            Debug::LogWarning("BAD TIMESTAMP: " + stamp);
            continue;
        }
        Debug::Log("Data: " + std::to_string(*minutes * 60) + " :" + std::string(CatalogText::Trim(parts[2])));
        times.push_back(*minutes * 60 + *seconds);
    }
    return times;
}

std::string BookPlayer::LanguageFolder() const {
    const Localizer* localizer = Localizer::instance();
    const AWSHandler* loader = AWSHandler::instance();
    const SystemLanguage language = localizer ? localizer->currentLanguage : Locale::Selected();
    const LanguageType current = loader ? loader->languageType : kFirstContentLanguage;
    return std::string(app::LanguageFolder(NextContentLanguage(SystemLanguageName(language), current)));
}

void BookPlayer::Start() {
    if (controlPanel) panelOriginalPosition = controlPanel->anchoredPosition();
    if (videoPlayer) {
        listenedTo_ = videoPlayer;
        preparedListener_ = videoPlayer->prepareCompleted.Add(this, [this](VideoPlayer& player) {
            maxTime = player.frameRate() > 0 ? static_cast<double>(player.frameCount()) / player.frameRate() : 0;
            PlayBook();
        });
    }
    pages.clear();
    ShowPanel();

    const AWSHandler* loader = AWSHandler::instance();
    const std::string base = (loader ? loader->baseAWSPath : std::string()) + "BooksDebug/" + LanguageFolder() + "/" + bookPath;
    activeBookPath = base + ".mp4";
    Debug::Log("Downloading: " + activeBookPath);
    StartCoroutine("Download", Download(base + "_desc.txt"));
}

Routine BookPlayer::Download(std::string descAddress) {
    auto request = WebRequest::Get(descAddress);
    request->SetTimeout(6.0);
    request->SetMaxBytes(DescriptionFile::kMaxBytes);
    request->Send();
    Debug::Log("Downloading: " + descAddress);
    co_await request;
    if (request->result() != WebRequestResult::Success) {
        Debug::LogWarning("WWW ERROR: " + (request->error().empty() ? std::string(ToString(request->result())) : request->error()));
        co_return;
    }
    SetupPages(request->text());
}

void BookPlayer::SetupPages(const std::string& text) {
    auto entries = DescriptionFile::Parse(text);
    if (!entries) {
        Debug::LogWarning("WWW ERROR: " + entries.error());
        return;
    }
    std::string stamps;
    bool found = false;
    for (const std::string& entry : *entries) {
        Debug::Log(entry);
        if (entry.find(kTimestamps) == std::string::npos) continue;
        stamps = CatalogText::ReplaceAll(entry, std::string(kTimestamps), "");
        found = true;
    }
    if (!found) Debug::LogWarning("NO TIMESTAMPS: the book plays without page buttons");
    for (double time : ParseTimestamps(stamps)) {
        pages.push_back(time);
        GameObject* icon = Instantiate(pageIconTemplate, pageLayoutParent ? pageLayoutParent->transform() : nullptr);
        if (!icon) continue;
        icon->transform()->SetLocalScale({1, 1, 1});
        icon->SetName("Page " + std::to_string(pages.size()));
        auto* button = icon->AddComponent<BookPlayerPageButton>();
        button->pageTime = time;
    }
    if (!videoPlayer) return;
    videoPlayer->url = activeBookPath;
    videoPlayer->Prepare();
}

void BookPlayer::Update() {
    if (!videoPlayer) return;
    if (progressImage && maxTime > 0)
        progressImage->fillAmount = static_cast<float>(std::clamp(videoPlayer->time() / maxTime, 0.0, 1.0));
    if (playButton) {
        const auto& wanted = videoPlayer->isPlaying() && !videoPlayer->isPaused() ? pauseSprite : playSprite;
        if (wanted && playButton->sprite != wanted) playButton->sprite = wanted;
    }
}

void BookPlayer::TogglePlay() {
    if (videoPlayer && videoPlayer->isPlaying() && !videoPlayer->isPaused()) PauseBook();
    else PlayBook();
}

void BookPlayer::PlayBook() {
    if (videoPlayer) videoPlayer->Play();
}

void BookPlayer::PauseBook() {
    if (videoPlayer) videoPlayer->Pause();
}

void BookPlayer::GoToPage(double time) {
    Debug::Log("GO TO PAGE: " + std::to_string(time));
    PauseBook();
    if (videoPlayer) videoPlayer->SetTime(time);
    PlayBook();
}

void BookPlayer::ToggleControlPanel() {
    if (panelIsShowing) HidePanel();
    else ShowPanel();
}

void BookPlayer::ShowPanel() {
    if (controlPanel) {
        DOKill(controlPanel.get());
        DOAnchorPos(controlPanel.get(), panelOriginalPosition, kPanelSeconds, true);
    }
    if (tabArrow) tabArrow->SetLocalScale({1, -1, 1});
    panelIsShowing = true;
}

void BookPlayer::HidePanel() {
    if (controlPanel) {
        DOKill(controlPanel.get());
        DOAnchorPos(controlPanel.get(), panelHidePosition, kPanelSeconds, true);
    }
    if (tabArrow) tabArrow->SetLocalScale({1, 1, 1});
    panelIsShowing = false;
}

void BookPlayer::OnDestroy() {
    if (listenedTo_ && preparedListener_) listenedTo_->prepareCompleted.Remove(preparedListener_);
    preparedListener_ = 0;
}

}  // namespace app
