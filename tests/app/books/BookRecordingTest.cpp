// The reader's own voice: WaveHandler's file byte for byte, recording a page through the
// microphone (the whole buffer is saved, also when stopped early, and then read instead of the
// narration), and deleting a book's recordings only when the question is answered yes.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "app/books/WaveHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/WavParser.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/books/BookAppFixture.h"
#include "tests/support/TempDir.h"

using namespace booktest;
using app::WaveHandler;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}
std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
std::int16_t S16(const std::vector<std::uint8_t>& b, size_t at) { return static_cast<std::int16_t>(U16(b, at)); }

TEST(WaveHandlerTest, WritesTheHeaderAndTruncatedSamplesByteForByte) {
    tumstest::TempDir dir;
    // Two channels, three frames: the values show the truncation toward zero and the clamp.
    auto clip = engine::AudioClip::Create("voice", 3, 2, 22050);
    ASSERT_NE(clip, nullptr);
    const std::vector<float> samples{0.5f, -0.5f, 1.0f, -1.0f, 0.99999f, 1.7f};
    ASSERT_TRUE(clip->SetData(samples, 0));
    // No ".wav" (any case) on the name: it is added; the folder is made.
    auto saved = WaveHandler::Save((dir.path / "Books" / "page_0").string(), *clip);
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(*saved, dir.path / "Books" / "page_0.wav");
    const auto b = FileBytes(*saved);
    ASSERT_EQ(b.size(), 44u + 3 * 2 * 2);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1);
    EXPECT_EQ(U16(b, 22), 2);
    EXPECT_EQ(U32(b, 24), 22050u);
    EXPECT_EQ(U32(b, 28), 22050u * 2 * 2);
    EXPECT_EQ(U16(b, 32), 4);
    EXPECT_EQ(U16(b, 34), 16);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(U32(b, 40), 12u);
    const std::int16_t expected[] = {16383, -16383, 32767, -32767, 32766, 32767};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(S16(b, 44 + 2 * i), expected[i]) << i;
    // The engine reads it back.
    auto back = engine::AudioClip::FromWav("back", b);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)->samples(), 3);

    // ".WAV" is kept as it is, and a second save replaces the file.
    auto upper = WaveHandler::Save((dir.path / "Books" / "PAGE.WAV").string(), *clip);
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->filename(), "PAGE.WAV");
    auto shorter = engine::AudioClip::Create("short", 1, 1, 8000);
    ASSERT_TRUE(WaveHandler::Save(saved->string(), *shorter));
    EXPECT_EQ(fs::file_size(*saved), 46u);
    EXPECT_FALSE(fs::exists(saved->string() + ".part"));
}

TEST(WaveHandlerTest, AFileSystemErrorComesBackAsTheError) {
    tumstest::TempDir dir;
    std::ofstream(dir.path / "file") << "x";  // a file where the folder should be
    auto clip = engine::AudioClip::Create("voice", 10, 1, 8000);
    auto saved = WaveHandler::Save((dir.path / "file" / "page.wav").string(), *clip);
    EXPECT_FALSE(saved);
}

class BookRecordingTest : public BookAppTest {
protected:
    void SetUp() override {
        BookAppTest::SetUp();
        engine::Microphone::AddTestDevice("Test microphone");
        WriteBook("voice", ToneBook({{"Cover", 0.5}, {"P1", 0.5}}));
        Serve();
    }
    void TearDown() override {
        engine::Microphone::ClearTestDevices();
        BookAppTest::TearDown();
    }
    fs::path Folder() const { return data / "Books" / "swedish" / "voice"; }
};

TEST_F(BookRecordingTest, StoppingEarlyStillSavesTheWholeBufferWhichThenReplacesTheNarration) {
    app::BookViewer* v = OpenBook("voice");
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->isAutoPlaying);
    v->GoToPage(1);
    v->RecordPageSound();
    EXPECT_FALSE(v->isAutoPlaying) << "recording stops reading by itself";
    EXPECT_TRUE(v->recordStopButton->activeSelf());
    EXPECT_TRUE(log_->Contains("DID NOT EXIST CREATE: " + Folder().string()));
    Frame();
    ASSERT_TRUE(v->isRecording);
    // Three seconds of a voice, then the reader stops.
    const std::vector<float> voice(441, 0.25f);
    for (int i = 0; i < 180; ++i) Frame([&] { engine::Microphone::InjectSamples(voice); });
    EXPECT_NEAR(v->recordIcon->fillAmount, 3.0f / v->recordTime, 0.01f);
    v->RecordPageSound();
    Frame();
    Frame();
    const fs::path file = Folder() / "voice_1.wav";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(log_->Contains("Saved AudioFile to path: " + file.string()));
    const auto bytes = FileBytes(file);
    const std::uint32_t dataBytes = 10u * 44100 * 1 * 2;
    ASSERT_EQ(bytes.size(), dataBytes + 44u) << "the whole 10 s buffer";
    EXPECT_EQ(U32(bytes, 40), dataBytes);
    EXPECT_EQ(S16(bytes, 44 + 2 * 1000), static_cast<std::int16_t>(0.25f * 32767)) << "what was said is in it";
    EXPECT_FALSE(v->recordStopButton->activeSelf());
    EXPECT_FLOAT_EQ(v->recordIcon->fillAmount, 0);

    // From now on the page reads the recording.
    v->GoToPage(0);
    v->GoToPage(1);
    ASSERT_TRUE(PumpUntil([&] { return v->audioSource->clip() && v->audioSource->clip()->frequency() == 44100; }, 5));
    EXPECT_TRUE(log_->Contains("GETAUDIOCLIP: " + file.string()));
}

TEST_F(BookRecordingTest, ARecordingRunsItsFullTimeWhenNotStopped) {
    app::BookViewer* v = OpenBook("voice");
    ASSERT_NE(v, nullptr);
    v->recordTime = 2;
    v->RecordPageSound();
    Frame();
    Seconds(2.2);
    EXPECT_FALSE(v->isRecording);
    const fs::path file = Folder() / "voice_0.wav";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 44u + 2u * 44100 * 2);
}

TEST_F(BookRecordingTest, WithoutAMicrophoneNothingIsRecorded) {
    engine::Microphone::ClearTestDevices();
    app::BookViewer* v = OpenBook("voice");
    ASSERT_NE(v, nullptr);
    v->RecordPageSound();
    Seconds(1);
    EXPECT_FALSE(v->isRecording);
    EXPECT_TRUE(log_->Contains("NO MICROPHONE"));
    EXPECT_FALSE(v->recordStopButton->activeSelf());
    EXPECT_FALSE(fs::exists(Folder()));
}

TEST_F(BookRecordingTest, DeletingAsksFirstAndACancelledSecondDeletionDeletesNothing) {
    app::BookViewer* v = OpenBook("voice");
    ASSERT_NE(v, nullptr);
    auto write = [&](const std::string& name) {
        fs::create_directories(Folder());
        std::ofstream(Folder() / name) << "RIFF";
    };
    write("voice_0.wav");
    write("voice_1.wav");
    v->ClearSounds();
    EXPECT_EQ(v->deleteDialog->anchoredPosition(), (engine::Vector2{0, 0})) << "the question comes up";
    v->ClearSounds();  // a second press while it is open changes nothing
    Seconds(0.5);
    EXPECT_TRUE(fs::exists(Folder())) << "nothing goes before the answer";
    v->DeleteOK();
    Frame();
    Frame();
    EXPECT_FALSE(fs::exists(Folder()));
    EXPECT_TRUE(log_->Contains("PATH FOUND DELETING IT: " + Folder().string()));
    EXPECT_EQ(v->deleteDialog->anchoredPosition(), (engine::Vector2{0, 1000}));
    EXPECT_FALSE(v->isDeleting);

    write("voice_0.wav");
    v->ClearSounds();
    Frame();
    v->HideDeleteDialog();
    Frame();
    Frame();
    EXPECT_TRUE(fs::exists(Folder() / "voice_0.wav"));
    EXPECT_TRUE(log_->Contains("DONT DELETE"));
    EXPECT_EQ(v->deleteDialog->anchoredPosition(), (engine::Vector2{0, 1000}));

    // No recordings at all: a confirmed deletion only closes the dialog.
    fs::remove_all(Folder());
    v->ClearSounds();
    v->DeleteOK();
    Frame();
    Frame();
    EXPECT_FALSE(v->isDeleting);
    EXPECT_EQ(log_->Count("PATH FOUND DELETING IT: "), 1);
}

TEST_F(BookRecordingTest, ARecordingBelongsToThePageItWasBegunOn) {
    app::BookViewer* v = OpenBook("voice");
    ASSERT_NE(v, nullptr);
    v->recordTime = 1;
    v->RecordPageSound();
    Frame();
    v->NextPage();  // the reader turns while speaking
    Seconds(1.2);
    EXPECT_TRUE(fs::exists(Folder() / "voice_0.wav"));
    EXPECT_FALSE(fs::exists(Folder() / "voice_1.wav"));
}

}  // namespace
