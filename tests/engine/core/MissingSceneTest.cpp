// Loads of names that are not registered: refused without a missing-scene builder, built by it
// (under the name asked for) with one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class MissingScenes : public tumstest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene("Home", [](Scene&) { GameObject::Create("HomeThing"); });
    }
    void UseFallback() {
        SceneManager::SetMissingSceneBuilder([this](Scene& scene) {
            built.push_back(scene.name());
            GameObject::Create("ComingSoonThing");
        });
    }
    static std::string Active() { return SceneManager::GetActiveScene().name(); }
    std::vector<std::string> built;
};

TEST_F(MissingScenes, WithoutABuilderAnUnknownNameLoadsNothing) {
    EXPECT_FALSE(SceneManager::CanLoadScene("Nowhere"));
    EXPECT_TRUE(SceneManager::CanLoadScene("Home"));
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    Step();
    EXPECT_EQ(Active(), "Untitled");
}

TEST_F(MissingScenes, TheBuilderAnswersUnknownNamesUnderTheirOwnName) {
    UseFallback();
    EXPECT_TRUE(SceneManager::CanLoadScene("BrandBrowser_Layered"));
    EXPECT_FALSE(SceneManager::HasScene("BrandBrowser_Layered"));
    SceneManager::LoadScene("BrandBrowser_Layered");
    Step();
    EXPECT_EQ(Active(), "BrandBrowser_Layered");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1);
    EXPECT_NE(GameObject::Find("ComingSoonThing"), nullptr);
    // Registered names still load their own scenes.
    SceneManager::LoadScene("Home");
    Step();
    EXPECT_EQ(Active(), "Home");
    EXPECT_EQ(GameObject::Find("ComingSoonThing"), nullptr);
    EXPECT_EQ(built, (std::vector<std::string>{"BrandBrowser_Layered"}));
}

TEST_F(MissingScenes, ABackgroundLoadOfAnUnknownNameWaitsForActivation) {
    UseFallback();
    auto op = SceneManager::LoadSceneAsync("GameBrowser");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    Step(3);
    EXPECT_EQ(Active(), "Untitled");
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(Active(), "GameBrowser");
}

TEST_F(MissingScenes, ClearingTheRegistryRemovesTheBuilder) {
    UseFallback();
    SceneManager::ClearRegistry();
    EXPECT_FALSE(SceneManager::CanLoadScene("GameBrowser"));
}

}  // namespace
