// The remote configuration fetch after each scene load, over the local content store.
#include "app/catalog/RemoteConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "app/localization/Localizer.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "tests/app/catalog/LoaderFixture.h"

using namespace app;
using namespace loadertest;

// Checks which address RemoteConfig reads after a scene load and what reaches the log. The
// Localizer gives the language folder and the loader gives the base address. The first test loads
// a scene twice, with the language changed in between. The second destroys the component before a
// load and expects no fetch.
class RemoteConfigTest : public LoaderTest {
protected:
    // The fields are filled inside the Instantiate callback, so they are in place before the
    // component wakes. The pointer gets out through the captured local.
    Localizer* MakeKeeper() {
        Localizer* keeper = nullptr;
        engine::Instantiate([&](engine::Transform* parent) {
            auto* go = engine::GameObject::Create("Localizer", parent);
            keeper = go->AddComponent<Localizer>();
            keeper->lockLanguage = true;
            keeper->defaultLanguage = engine::SystemLanguage::Swedish;
            for (const char* name : {"Swedish", "Finnish"}) keeper->texts.push_back({name, "GREETING:hej;"});
            return go;
        });
        return keeper;
    }
};

TEST_F(RemoteConfigTest, EverySceneLoadFetchesAndLogsTheLanguagesConfiguration) {
    WriteStoreFile("Config/swedish/appconfig.txt", "spotlight:on,notice:2");
    Localizer* keeper = MakeKeeper();
    keeper->ChangeLanguage(engine::SystemLanguage::Swedish);
    MakeLoader();
    engine::SceneManager::RegisterScene("Home", [](engine::Scene&) {
        engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    });
    const std::string address = "file://" + store.string() + "/Config/swedish/appconfig.txt";

    engine::SceneManager::LoadScene("Home");
    ASSERT_TRUE(PumpUntil([&] { return log_->Contains("spotlight:on,notice:2"); }));
    EXPECT_EQ(log_->Count("Getting configURI: " + address), 1);
    auto* config = engine::FindObjectOfType<RemoteConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->remotePath, address);

    // A UI language without content of its own (Finnish) keeps the content language's folder:
    // the store has no "finnish" one.
    keeper->ChangeLanguage(engine::SystemLanguage::Finnish);
    engine::SceneManager::LoadScene("Home");
    ASSERT_TRUE(PumpUntil([&] { return log_->Count("spotlight:on,notice:2") == 2; }));
    EXPECT_EQ(log_->Count("Getting configURI: " + address), 2);
    EXPECT_FALSE(log_->Contains("/Config/finnish/"));
}

TEST_F(RemoteConfigTest, TheLoadersBaseAddressIsUsedAndDestroyedConfigsFetchNothing) {
    auto* loader = MakeLoader();
    // The base must be set before the component is added, because remotePath is checked straight
    // afterwards, with no frame in between.
    loader->baseAWSPath = "file:///nowhere/base/";
    auto* config = engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    EXPECT_TRUE(config->remotePath.starts_with("file:///nowhere/base/Config/"));
    EXPECT_TRUE(config->remotePath.ends_with("/appconfig.txt"));

    engine::Object::Destroy(config->gameObject());
    // One frame lets the destruction take effect before the scene load that would trigger a fetch.
    Step();
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Empty");
    Step(3);
    EXPECT_FALSE(log_->Contains("Getting configURI: "));
}
