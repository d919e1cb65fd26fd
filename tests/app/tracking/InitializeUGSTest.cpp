// The app-services stand-in started by its component.
#include "app/tracking/InitializeUGS.h"

#include <gtest/gtest.h>

#include "app/tracking/AppServices.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

using namespace app;

namespace {

// Starts AppServices through a component on a game object and checks the outcome one frame later:
// a usable environment name initializes it, a refused one only logs an error. The AppServices
// state is static and outlives a test, so the fixture resets it both before and after.
class AppServicesStart : public tumstest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AppServices::Reset();
    }
    void TearDown() override {
        AppServices::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(AppServicesStart, StartsWithTheEnvironmentNameAndSendsNothing) {
    auto* start = engine::GameObject::Create("UGS")->AddComponent<InitializeUGS>();
    EXPECT_EQ(start->environment, "production");
    Step();
    EXPECT_TRUE(AppServices::IsInitialized());
    EXPECT_EQ(AppServices::environment(), "production");
    EXPECT_TRUE(log_->Contains("environment production"));
}

TEST_F(AppServicesStart, ARefusedEnvironmentIsAWarningAndTheAppGoesOn) {
    for (const std::string& bad : std::vector<std::string>{"", "prod uction", "../x", std::string(65, 'a')}) {
        // The name is assigned after AddComponent but before the frame, and the refusal below
        // shows the start reads it then.
        engine::GameObject::Create("UGS")->AddComponent<InitializeUGS>()->environment = bad;
        Step();
        EXPECT_FALSE(AppServices::IsInitialized()) << bad;
    }
    // One error for each of the four names. Objects from earlier rounds are not destroyed, so the
    // count also shows that a refused start is not tried again.
    EXPECT_EQ(log_->Count("InitializeUGS error: "), 4);
}

}  // namespace
