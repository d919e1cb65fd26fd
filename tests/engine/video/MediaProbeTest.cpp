// The quick check of stored media on real files: the clips of the video tests, words in a file
// named like a video, a cut-off file, an empty one, and a sound-only file.
#include "engine/video/MediaProbe.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/video/VideoTestSupport.h"

namespace engine {
namespace {

TEST(MediaProbeTest, OnlyAFileThatOpensWithTheWantedStreamPasses) {
    auto& clips = test::TestClips::Get();
    ASSERT_TRUE(clips.ok()) << "ffmpeg could not make the test clips";
    tumstest::TempDir dir("tums-media-probe");
    std::ofstream(dir.path / "empty.mp4").flush();
    const std::string tone = (dir.path / "tone.wav").string();
    ASSERT_TRUE(test::RunProgram({"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i",
                                  "sine=frequency=440:sample_rate=22050:duration=0.5", tone}));
    struct Case {
        std::string file;
        MediaKind kind;
        bool ok;
    };
    const Case cases[] = {
        {clips.Path("av.mp4"), MediaKind::Picture, true},
        {clips.Path("av.mp4"), MediaKind::Sound, true},
        {clips.Path("moov_at_end.mp4"), MediaKind::Picture, true},
        {clips.Path("silent.mp4"), MediaKind::Sound, false},
        {tone, MediaKind::Sound, true},
        {tone, MediaKind::Picture, false},
        {clips.Path("text.mp4"), MediaKind::Picture, false},
        {clips.Path("corrupt.mp4"), MediaKind::Picture, false},
        {(dir.path / "empty.mp4").string(), MediaKind::Picture, false},
        {(dir.path / "absent.mp4").string(), MediaKind::Picture, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto checked = MediaProbe::Check(c.file, c.kind);
        EXPECT_EQ(checked.ok(), c.ok) << (checked.ok() ? "" : checked.error());
        auto started = MediaProbe::Start(c.file, c.kind);
        while (!started->isDone()) std::this_thread::yield();
        EXPECT_EQ(started->result().ok(), c.ok);
    }
}

}  // namespace
}  // namespace engine
