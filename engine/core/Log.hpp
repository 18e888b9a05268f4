#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

enum class LogLevel { Info, Warning, Error };

// The platform log at three levels. Everything goes through spdlog's default logger;
// tests attach a LogCapture to read back exactly what was written.
class Log {
  public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    // Quiet the console (the capturing sinks still see everything).
    static void SetConsoleEnabled(bool enabled);
};

struct LogEntry {
    LogLevel level;
    std::string message;
};

// Collects every line logged while it is alive. Thread-safe: the HTTP worker may log.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    // True when some line at this level contains the text.
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    int count(LogLevel level) const;
    int count(std::string_view text) const;
    void clear();

    struct Sink;

  private:
    std::shared_ptr<Sink> sink_;
};

}  // namespace dv
