#include "OtherSDK/LogTool.h"

#include "Engine/Log.h"

namespace {

void Write(Engine::LogLevel level, std::string_view format, LogTool::Args args) noexcept
{
    try {
        Engine::Log(level, Velmora::Base::Format(format, args));
    } catch (...) {
        // Only running out of memory gets here; a log line is not worth failing the caller.
    }
}

} // namespace

void LogTool::Norm(std::string_view msg) noexcept { Engine::Log(Engine::LogLevel::Norm, msg); }
void LogTool::Norm(std::string_view format, Args args) noexcept { Write(Engine::LogLevel::Norm, format, args); }
void LogTool::Warn(std::string_view msg) noexcept { Engine::Log(Engine::LogLevel::Warn, msg); }
void LogTool::Warn(std::string_view format, Args args) noexcept { Write(Engine::LogLevel::Warn, format, args); }
void LogTool::Error(std::string_view msg) noexcept { Engine::Log(Engine::LogLevel::Error, msg); }
void LogTool::Error(std::string_view format, Args args) noexcept { Write(Engine::LogLevel::Error, format, args); }
