#include "Engine/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

LogSink& Sink()
{
    static LogSink sink;
    return sink;
}

const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Norm: return "INFO";
    case LogLevel::Warn: return "WARN";
    case LogLevel::Error: return "ERROR";
    }
    return "?";
}

// The save worker logs from its own thread; sinks need not be thread-safe themselves.
std::recursive_mutex& SinkLock()
{
    static std::recursive_mutex lock;
    return lock;
}

} // namespace

void Log(LogLevel level, std::string_view message) noexcept
{
    const std::lock_guard hold(SinkLock());
    try {
        if (Sink()) {
            Sink()(level, message);
            return;
        }
    } catch (...) {
        // A failing sink must not take the caller down; fall back to standard error.
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void SetLogSink(LogSink sink)
{
    const std::lock_guard hold(SinkLock());
    Sink() = std::move(sink);
}

} // namespace Engine
