/*
 * Loads one description: the key is trimmed and checked, its encoded form is appended to the base,
 * and the reply is parsed into the caller's vector.
 */
#include "app/catalog/DescriptionFetch.h"

#include "app/catalog/AWSHandler.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/DescriptionFile.h"
#include "engine/cloud/ObjectStoreLog.h"
#include "engine/cloud/SigV4Signer.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

using namespace engine;

namespace app {

// The strings are taken by value because the routine lives on after it suspends; `entries` is a
// bare pointer and must stay valid until the routine ends.
Routine DescriptionFetch::Fetch(std::string base, std::string key, std::optional<std::vector<std::string>>* entries,
                                float timeoutSeconds) {
    // Emptied first, so that no early return leaves old entries behind.
    entries->reset();
    key = std::string(CatalogText::Trim(key));
    if (!AWSHandler::IsUsableKey(key)) {
        Debug::LogWarning("Description key refused: " + ObjectStoreLog::Printable(key));
        co_return;
    }
    auto request = WebRequest::Get(base + SigV4Signer::EncodePath(key));
    request->SetTimeout(timeoutSeconds);
    request->SetMaxBytes(DescriptionFile::kMaxBytes);
    request->Send();
    co_await request;
    if (request->result() != WebRequestResult::Success) {
        Debug::LogWarning(request->error());
        co_return;
    }
    auto parsed = DescriptionFile::Parse(request->text());
    if (!parsed) {
        Debug::LogWarning("Description not read: " + parsed.error());
        co_return;
    }
    *entries = std::move(*parsed);
}

}  // namespace app
