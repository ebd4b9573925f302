/*
 * Passes messages to the engine's log at three levels; plain text goes through untouched, while
 * the overloads with arguments share Write for formatting.
 */
#include "SDK/Tool/LogTool.h"

#include <exception>
#include <string>

#include "Engine/Log.h"

namespace Talvek::SDK {
namespace {

// Being noexcept, it would end the program if an exception escaped, hence the catch. The fallback
// logs the format with its placeholders unfilled, which loses the arguments but keeps the message.
void Write(Engine::LogLevel level, std::string_view format, LogTool::Args args) noexcept
{
    try {
        Engine::Log(level, Velmora::Base::Format(format, args));
    } catch (const std::exception&) {
        // Formatting only fails when memory runs out; the raw text still says what happened.
        Engine::Log(level, format);
    }
}

} // namespace

void LogTool::Norm(std::string_view msg) noexcept { Engine::Log(Engine::LogLevel::Norm, msg); }
void LogTool::Norm(std::string_view format, Args args) noexcept { Write(Engine::LogLevel::Norm, format, args); }
void LogTool::Warn(std::string_view msg) noexcept { Engine::Log(Engine::LogLevel::Warn, msg); }
void LogTool::Warn(std::string_view format, Args args) noexcept { Write(Engine::LogLevel::Warn, format, args); }
void LogTool::Error(std::string_view msg) noexcept { Engine::Log(Engine::LogLevel::Error, msg); }
void LogTool::Error(std::string_view format, Args args) noexcept { Write(Engine::LogLevel::Error, format, args); }

} // namespace Talvek::SDK
