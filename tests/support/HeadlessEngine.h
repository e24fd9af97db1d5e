#pragma once
// A fixture that boots a headless engine for one test and shuts it down afterwards, capturing the
// log so tests can check what was reported.

#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testing_support {

class HeadlessEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEchoToStderr(false);
        eng::Log::SetCapture(true);
        auto host = std::make_unique<eng::HeadlessHost>();
        headless = host.get();
        engine = &eng::Engine::Boot(std::move(host), 1);
    }
    void TearDown() override {
        eng::Engine::Shutdown();
        eng::Log::SetCapture(false);
    }

    /// Errors logged since the last call.
    std::vector<std::string> TakeErrors() {
        std::vector<std::string> errors;
        for (auto& line : eng::Log::TakeCaptured())
            if (line.Level == eng::LogLevel::Error) errors.push_back(line.Text);
        return errors;
    }

    uint64_t Frame() const { return eng::Scheduler::Instance().Frame(); }

    eng::Engine* engine = nullptr;
    eng::HeadlessHost* headless = nullptr;
};

}  // namespace testing_support
