#pragma once
// The engine's log: every line goes to standard error and to a rolling file in the data folder,
// and tests can capture what was written to assert on it.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel Level;
    std::string Text;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    template <class... A>
    static void Info(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
    }

    /// Starts appending to `path`; the previous file is kept once as `path` + ".1".
    static void OpenFile(const std::string& path);
    static void CloseFile();

    /// Standard error is on by default; headless tools and tests turn it off.
    static void SetEchoToStderr(bool echo);

    /// Lines written since the last call, for tests and for tools that report faults.
    static std::vector<LogLine> TakeCaptured();
    static void SetCapture(bool capture);
    static size_t ErrorCount();
};

}  // namespace eng
