#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestManager.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
class Fetcher : public Behaviour {};
class NetRoutines : public tumstest::EngineTest {};
}  // namespace

// A routine waits for a request with `co_await request`, and the frame loop keeps running.
TEST_F(NetRoutines, RoutineAwaitsAWebRequest) {
    auto dir = std::filesystem::temp_directory_path() / ("tums-await-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "hello.txt") << "brand:tumsarna";
    eng().AddSystem(Engine::Phase::BeginFrame, [] { WebRequestManager::Poll(); });

    auto* f = GameObject::Create("fetcher")->AddComponent<Fetcher>();
    std::string got;
    // -1 means the routine has not resumed yet; `RunUntil` watches for it to change.
    int framesWaited = -1;
    // Captures nothing: the lambda object dies after this statement, while parameters live in the
    // coroutine frame.
    f->StartCoroutine([](std::string url, std::string& got, int& frames) -> Routine {
        int start = Time::frameCount;
        auto request = WebRequest::Get(url);
        request->Send();
        co_await request;
        frames = Time::frameCount - start;
        got = request->text();
    }("file://" + (dir / "hello.txt").string(), got, framesWaited));
    EXPECT_TRUE(eng().RunUntil([&] { return framesWaited >= 0; }, 600));
    EXPECT_EQ(got, "brand:tumsarna");
    EXPECT_GE(framesWaited, 1);
    std::filesystem::remove_all(dir);
}
