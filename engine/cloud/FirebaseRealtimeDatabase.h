#pragma once
// FirebaseRealtimeDatabase: the hosted realtime database over its REST interface, used when
// `database.url` is configured. A path of encoded keys becomes <url>/<k1>/<k2>.json.
// - A transaction reads with "X-Firebase-ETag: true" (the answer carries the value's ETag),
//   computes the new value, and writes it with "if-match: <ETag>". When another writer came
//   first the server answers 412 Precondition Failed with the value and ETag it holds now; the
//   function runs again on those, up to maxAttempts reads in all, then the transaction fails.
// - Any other failure (401, 500, a broken connection, a time-out, a value that is not an
//   integer) ends the transaction at once: it is logged and not retried.
// - The token goes into the address as ?auth=<token> and into nothing else: every log line and
//   error text passes through Mask, which blanks it out (also in its percent-encoded form).
// - Transactions run side by side (each holds its own requests); the frame loop never waits.
// Thread: main thread. Everything advances inside WebRequestManager::Poll, where the
// transaction function and the tasks' callbacks run.
// Ownership: std::shared_ptr; a transaction keeps its own copy of the settings, so it finishes
// even when the database object goes away first.
// Limits: an answer larger than maxResponseBytes fails the operation (a total is a few bytes).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cloud/RealtimeDatabase.h"

namespace engine {

class FirebaseRealtimeDatabase final : public RealtimeDatabase {
    struct Token {};

public:
    struct Options {
        std::string url;   // "https://<project>.firebaseio.com"; a trailing '/' is fine
        std::string auth;  // the secret or token; empty: none is sent
        int maxAttempts = 25;
        double timeoutSeconds = 30;
        size_t maxResponseBytes = 64 * 1024;
    };

    // Refuses an address that is not http:// or https:// or carries a query or fragment.
    static Result<std::shared_ptr<FirebaseRealtimeDatabase>> Create(Options options);

    FirebaseRealtimeDatabase(Token, std::shared_ptr<const Options> options);

    const char* backendName() const override { return "firebase"; }
    // The address of a path without the token (for log lines and tests).
    std::string DisplayAddress(const std::vector<std::string>& keys) const;
    // `text` with the token blanked out.
    std::string Mask(std::string_view text) const;

private:
    void StartTransaction(std::vector<std::string> keys, RealtimeDatabaseReference::TransactionFunction fn,
                          std::shared_ptr<RealtimeDatabaseTask> task) override;
    void StartRead(std::vector<std::string> keys, std::shared_ptr<RealtimeDatabaseTask> task) override;

    std::shared_ptr<const Options> options_;
};

}  // namespace engine
