#pragma once
// Boots a headless engine for each test and captures the log, so a test can assert on the errors
// a case logged.

#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {

class CoreTest : public ::testing::Test {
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

    /// The error lines logged since the last call.
    std::vector<std::string> TakeErrors() {
        std::vector<std::string> errors;
        for (auto& line : eng::Log::TakeCaptured())
            if (line.Level == eng::LogLevel::Error) errors.push_back(std::move(line.Text));
        return errors;
    }

    eng::Engine* engine = nullptr;
    eng::HeadlessHost* headless = nullptr;
};

}  // namespace game::testing
