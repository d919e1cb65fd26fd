/*
 * Gathers body chunks into batches and hands them to a FileWriter. Begin creates the writer for a
 * status below 400; otherwise ignoreBody_ makes the later calls succeed without a file. Finish
 * passes on the last partial batch, and FinishResult then polls the writer for its outcome.
 */
#include "engine/net/DownloadHandlerFile.h"

#include "engine/net/FileWriter.h"

namespace engine {

namespace {
constexpr size_t kMaxQueuedBytes = 4u * 1024 * 1024;
constexpr size_t kBatchBytes = 256u * 1024;
}  // namespace

DownloadHandlerFile::DownloadHandlerFile(std::filesystem::path target, bool syncBeforeRename)
    : target_(std::move(target)), part_(target_.string() + ".part"), syncBeforeRename_(syncBeforeRename) {}

// Cancels a download that is still open. After a success or an earlier Discard writer_ is null, so
// nothing is cancelled.
DownloadHandlerFile::~DownloadHandlerFile() { Discard(); }

Result<void> DownloadHandlerFile::Begin(long status, int64_t contentLength) {
    ignoreBody_ = status >= 400;
    if (!ignoreBody_) writer_ = std::make_unique<FileWriter>(part_, target_, syncBeforeRename_, kMaxQueuedBytes, contentLength);
    return Ok();
}

bool DownloadHandlerFile::HasRoom(size_t bytes) const {
    // A chunk that keeps staging below one batch needs no room in the writer, as Write only stores
    // it here. With 200 KiB staged, 40 KiB more is accepted at once, while 60 KiB more depends on
    // the writer.
    return !writer_ || staging_.size() + bytes < kBatchBytes || writer_->HasRoom(staging_.size() + bytes);
}

Result<void> DownloadHandlerFile::Write(std::span<const uint8_t> bytes) {
    if (ignoreBody_) return Ok();
    if (!writer_) return Error{"Download file " + part_.string() + " is not open"};
    if (staging_.capacity() < kBatchBytes) staging_.reserve(kBatchBytes);
    staging_.insert(staging_.end(), bytes.begin(), bytes.end());
    if (staging_.size() < kBatchBytes) return Ok();
    auto written = writer_->Write(staging_);
    staging_.reserve(kBatchBytes);
    return written;
}

void DownloadHandlerFile::Finish() {
    if (!writer_) return;
    if (!staging_.empty()) {
        if (auto written = writer_->Write(staging_); !written) return;  // the outcome carries the error
    }
    staging_ = {};
    writer_->Finish();
}

std::optional<Result<void>> DownloadHandlerFile::FinishResult() {
    if (ignoreBody_) return Result<void>(Ok());
    if (!writer_) return Result<void>(Error{"Download file " + part_.string() + " was never written"});
    // No outcome yet is passed on as nullopt, so the caller polls again. A failed outcome leaves
    // writer_ set for Discard to cancel.
    auto outcome = writer_->TakeOutcome();
    if (outcome && outcome->ok()) writer_.reset();  // in place: nothing left to cancel
    return outcome;
}

void DownloadHandlerFile::Discard() {
    staging_ = {};
    if (writer_) {
        writer_->Cancel();
        writer_.reset();
    }
}

}  // namespace engine
