/*
 * Sends messages to one logger that writes to stderr, and lets a capture keep the same messages in
 * memory. The logger is built on first use and shared by the whole process. Each capture adds its
 * own sink to it on construction and takes that sink out on destruction. Queries on a capture hold
 * the mutex its sink writes under, so they can run while another thread logs.
 */
#include "engine/core/Log.hpp"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace dv {

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<LogEntry> lines;

    void sink_it_(const spdlog::details::log_msg& msg) override {
        // Three levels cover all of spdlog's: anything below warn stays Info, and critical ranks
        // above err, so it becomes Error.
        LogLevel level = LogLevel::Info;
        if (msg.level == spdlog::level::warn) level = LogLevel::Warning;
        if (msg.level >= spdlog::level::err) level = LogLevel::Error;
        // The payload is a view valid only during this call, so its text is copied. It is the bare
        // message, without the console pattern's time and level.
        lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}

    // base_sink's mutex guards the sink calls; reads take the same lock.
    std::mutex& lock() { return mutex_; }
};

namespace {

struct Logger {
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
    std::shared_ptr<spdlog::logger> logger;

    Logger() {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger = std::make_shared<spdlog::logger>("dv", console);
        // Lower levels are dropped here, before any sink, captures included.
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::warn);
    }
};

Logger& logger() {
    static Logger instance;
    return instance;
}

}  // namespace

void Log::Info(std::string_view message) {
    logger().logger->info(message);
}
void Log::Warning(std::string_view message) {
    logger().logger->warn(message);
}
void Log::Error(std::string_view message) {
    logger().logger->error(message);
}

void Log::SetConsoleEnabled(bool enabled) {
    // Only this sink's threshold changes; with trace, the logger's own info level decides what is
    // printed.
    logger().console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    auto& sinks = logger().logger->sinks();
    sinks.push_back(sink_);
}

LogCapture::~LogCapture() {
    auto& sinks = logger().logger->sinks();
    // Matches by pointer identity, so other live captures stay attached.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard guard(sink_->lock());
    return sink_->lines;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard guard(sink_->lock());
    return std::any_of(sink_->lines.begin(), sink_->lines.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    std::lock_guard guard(sink_->lock());
    return std::any_of(sink_->lines.begin(), sink_->lines.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

int LogCapture::count(LogLevel level) const {
    std::lock_guard guard(sink_->lock());
    return static_cast<int>(std::count_if(sink_->lines.begin(), sink_->lines.end(),
                                          [&](const LogEntry& e) { return e.level == level; }));
}

int LogCapture::count(std::string_view text) const {
    std::lock_guard guard(sink_->lock());
    // Counts lines, not occurrences: a line holding the text twice adds one.
    return static_cast<int>(std::count_if(sink_->lines.begin(), sink_->lines.end(), [&](const LogEntry& e) {
        return e.message.find(text) != std::string::npos;
    }));
}

void LogCapture::clear() {
    std::lock_guard guard(sink_->lock());
    sink_->lines.clear();
}

}  // namespace dv
