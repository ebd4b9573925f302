#include "Engine/Log.h"

#include <cstdio>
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

} // namespace

void Log(LogLevel level, std::string_view message) noexcept
{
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

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

} // namespace Engine
