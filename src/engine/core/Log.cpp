/*
 * Passes log lines from any thread through one state guarded by a mutex, which Write, the file
 * calls and the capture calls share. Each line goes to whichever of standard error, the file and
 * the capture buffer is switched on at that moment, and error lines are counted whatever the
 * outputs.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace eng {
namespace {

struct LogState {
    // Not recursive, so code that holds it must not log.
    std::mutex Mutex;
    std::FILE* File = nullptr;
    bool Echo = true;
    bool Capture = false;
    std::vector<LogLine> Captured;
    size_t Errors = 0;
};

LogState& State() {
    static LogState* state = new LogState;  // outlives every static destructor that may still log
    return *state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    if (level == LogLevel::Error) ++state.Errors;
    // The precision bounds the print because a string_view need not end in a null byte.
    if (state.Echo) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), int(text.size()), text.data());
    if (state.File) {
        std::fprintf(state.File, "[%s] %.*s\n", Prefix(level), int(text.size()), text.data());
        std::fflush(state.File);
    }
    if (state.Capture) state.Captured.push_back({level, std::string(text)});
}

// The rename sits between close and open because mode "w" empties a file still under that name. If
// the open fails, File is null and Write skips it.
void Log::OpenFile(const std::string& path) {
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    if (state.File) std::fclose(state.File);
    std::error_code ignored;
    std::filesystem::rename(path, path + ".1", ignored);
    state.File = std::fopen(path.c_str(), "w");
}

void Log::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    if (state.File) std::fclose(state.File);
    state.File = nullptr;
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(State().Mutex);
    State().Echo = echo;
}

// Switching capture off also drops lines not yet taken.
void Log::SetCapture(bool capture) {
    std::lock_guard lock(State().Mutex);
    State().Capture = capture;
    if (!capture) State().Captured.clear();
}

std::vector<LogLine> Log::TakeCaptured() {
    std::lock_guard lock(State().Mutex);
    std::vector<LogLine> lines;
    lines.swap(State().Captured);
    return lines;
}

size_t Log::ErrorCount() {
    std::lock_guard lock(State().Mutex);
    return State().Errors;
}

}  // namespace eng
