// tumsapp: reads the settings and flags, starts the engine and loads build index 0.
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <optional>

#include "app/catalog/ContentSettings.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/ThumbnailFetch.h"
#include "app/scenes/SceneRegistry.h"
#include "app/tracking/UsageDatabase.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioEngine.h"
#include "engine/cloud/RealtimeDatabase.h"
#include "engine/cloud/RealtimeDatabaseTask.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequestManager.h"
#include "engine/platform/AutomationRunner.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Config.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebView.h"
#include "engine/render/Graphics.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UIQuery.h"

using namespace engine;

namespace {

void LoadSettings(const CommandLineOptions& options) {
    Config& config = Config::Global();
    // The embedded default: the demo content store generated into the build tree, for the local
    // store only (a bucket's files are read from the bucket).
    app::ContentSettings::SetEmbeddedDefaults(config);
    // Config reports a file or an override it cannot use itself (once, with what it falls back
    // to); the results only say whether it did.
    if (!options.configFile.empty()) {
        (void)config.LoadFile(options.configFile, true);
    } else if (auto file = Config::DefaultFile()) {
        (void)config.LoadFile(*file, false);
    }
    for (const auto& o : options.overrides) (void)config.ApplyOverride(o);
}

std::unique_ptr<AutomationRunner> MakeRunner(const CommandLineOptions& options) {
    if (options.script.empty()) return nullptr;
    auto script = AutomationScript::Load(options.script);
    if (!script) {
        Debug::LogError("Script: " + script.error());
        return nullptr;
    }
    AutomationHooks hooks;
    hooks.locate = [](GameObject* go) { return ui::UIQuery::ScreenCenterOf(go); };
    hooks.tapMiss = [](GameObject* go, Vector2& p) { return ui::UIQuery::TapMiss(go, p); };
    hooks.textOf = [](GameObject* go) { return ui::UIQuery::ShownText(go); };
    hooks.screenshot = [](const std::string& path) {
        // Written only when the file is: a picture that could not be saved fails the script.
        auto saved = std::make_shared<bool>(false);
        Graphics::CaptureScreenshot(path, [saved, path](const Result<void>& r) {
            if (!r) Debug::LogError("Screenshot failed: " + path + ": " + r.error());
            *saved = static_cast<bool>(r);
        });
        Graphics::RenderNow();
        return *saved;
    };
    hooks.setOffline = [](bool offline) { Reachability::SetForcedOffline(offline); };
    // Work the app waits on that runs beside the frames: requests, database writes, and pictures
    // being read from their stored copies and decoded.
    hooks.backgroundBusy = [] {
        return WebRequestManager::ActiveRequestCount() > 0 || RealtimeDatabaseTask::runningCount() > 0 ||
               app::ThumbnailFetch::InFlight() > 0;
    };
    return std::make_unique<AutomationRunner>(std::move(*script), std::move(hooks));
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Every decoding, network and audio thread would otherwise get a malloc arena of its own,
    // each keeping its freed pages; two arenas hold the app's few allocating threads well.
    mallopt(M_ARENA_MAX, 2);
#endif
    auto parsed = CommandLine::Parse(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "tumsapp: %s\n%s", parsed.error().c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    const CommandLineOptions& options = *parsed;
    if (options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (!options.logFile.empty() && !Debug::OpenFile(options.logFile))
        std::fprintf(stderr, "tumsapp: cannot open log file %s\n", options.logFile.c_str());
    if (!options.dataDir.empty()) DataDirectory::Set(options.dataDir);
    LoadSettings(options);
    Debug::Log(app::ContentSettings::FromConfig().Describe());
    // A run killed mid-save leaves its temporary files; nothing is writing yet.
    app::DataManager::RemoveUnfinishedWrites();
    UrlOpener::SetHeadless(options.headless);
    WebView::SetStandIn(options.headless);
    Reachability::SetForcedOffline(Config::Global().GetBool("network.offline"));
    // Usage totals: the hosted database when database.url is set, else the local file.
    app::UsageDatabase::StartFromSettings(Config::Global());
    Resources::SetRoot(TUMS_ASSETS_DIR);
    Resources::SetSvgScale(static_cast<float>(options.height) / 1080.0f);

    EngineOptions eo;
    eo.headless = options.headless;
    eo.width = options.width;
    eo.height = options.height;
    eo.fixedDt = options.fixedDt;
    eo.seed = options.seed;
    Engine engine(eo);

    if (auto r = Graphics::Init(options.headless, options.width, options.height, "Tumsapp"); !r) {
        Debug::LogError("Graphics: " + r.error());
        return 1;
    }
    AudioEngine audio;
    audio.Init(options.headless);
    audio.Attach(engine);
    engine.AddSystem(Engine::Phase::BeginFrame, [] { Input::BeginFrame(); }, -100);
    SdlEventPump pump;
    if (!options.headless) pump.Attach(engine, -50);
    engine.AddSystem(Engine::Phase::BeginFrame, [] { WebRequestManager::Poll(); }, -40);
    engine.AddSystem(Engine::Phase::BeginFrame, [] { RealtimeDatabase::PollAll(); }, -39);

    std::unique_ptr<AutomationRunner> runner = MakeRunner(options);
    if (!options.script.empty() && !runner) return 2;
    if (runner) runner->Attach(engine);

    app::RegisterScenes();
    // Pictures only the old scene used go before the next scene loads its own.
    SceneManager::sceneUnloaded().Add([](const std::string&) { Resources::UnloadUnused(); });
    SceneManager::LoadScene(0);
    while (!engine.quitRequested()) engine.Frame();

    engine.SetPaused(true);  // components save what they hold, as when the app goes to the background
    // The usage reports of that pause are written before the network layer goes away.
    app::UsageDatabase::FinishPending(5.0);
    RealtimeDatabase::Shutdown();
    PlayerPrefs::Save();
    Resources::UnloadAll();
    Graphics::Shutdown();
    audio.Shutdown();
    WebRequestManager::Shutdown();
    return runner ? runner->exitCode() : 0;
}
