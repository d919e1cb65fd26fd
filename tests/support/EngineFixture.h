#pragma once
// A headless engine per test, with a log recorder. Frames are exactly 1/60 s unless a test says
// otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tumstest {

class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    bool Contains(const std::string& text) const;
    int Count(const std::string& text) const;
    std::vector<std::string> lines;

private:
    int id_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    engine::Engine& eng() { return *engine_; }
    void Step(int frames = 1) { engine_->Step(frames); }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<LogRecorder> log_;
};

}  // namespace tumstest
