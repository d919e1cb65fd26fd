// A song streamed by a web request plays while it arrives: the request's chunks feed a streaming
// WAV clip, and a source plays it as soon as the header is in.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/StreamingWavClip.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestManager.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

class StreamingRequest : public tumstest::EngineTest {};

TEST_F(StreamingRequest, PlaysWhileTheFileArrives) {
    AudioEngine audio;
    audio.Init(true);
    audio.Attach(eng());
    eng().AddSystem(Engine::Phase::BeginFrame, [] { WebRequestManager::Poll(); });

    StreamingWavClip stream("Song");
    const std::string url = std::string("file://") + TUMS_SOURCE_DIR + "/assets/Logo/Sounds/Zembrio.wav";
    auto request = WebRequest::GetStream(url, [&](std::span<const uint8_t> bytes) { (void)stream.AppendBytes(bytes); });
    request->Send();

    auto* source = GameObject::Create("Player")->AddComponent<AudioSource>();
    float loudest = 0;
    ASSERT_TRUE(eng().RunUntil(
        [&] {
            if (stream.headerReady() && !source->isPlaying() && !source->clip()) {
                source->SetClip(stream.clip());
                source->Play();
            }
            std::vector<float> out(256);
            source->GetOutputData(out, 0);
            for (float v : out) loudest = std::max(loudest, std::fabs(v));
            return request->isDone() && source->clip() && !source->isPlaying();
        },
        600));
    stream.Finish();
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_TRUE(stream.isComplete());
    EXPECT_GT(loudest, 0.1f);  // it was heard
    audio.Shutdown();
}
