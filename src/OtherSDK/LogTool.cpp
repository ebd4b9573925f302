/*
 * Forwards each message to the engine log at the matching level; the plain forms pass their text
 * on unformatted.
 */
#include "OtherSDK/LogTool.h"

#include "Engine/Log.h"

void LogTool::Norm(std::string_view msg) noexcept { Engine::Log(Engine::LogLevel::Norm, msg); }
// Not noexcept, because FormatStrict may throw and the exception has to reach the caller instead
// of ending the program.
void LogTool::Norm(std::string_view format, Args args)
{
    Engine::Log(Engine::LogLevel::Norm, Velmora::Base::FormatStrict(format, args));
}
void LogTool::Warn(std::string_view msg) noexcept { Engine::Log(Engine::LogLevel::Warn, msg); }
void LogTool::Warn(std::string_view format, Args args)
{
    Engine::Log(Engine::LogLevel::Warn, Velmora::Base::FormatStrict(format, args));
}
void LogTool::Error(std::string_view msg) noexcept { Engine::Log(Engine::LogLevel::Error, msg); }
void LogTool::Error(std::string_view format, Args args)
{
    Engine::Log(Engine::LogLevel::Error, Velmora::Base::FormatStrict(format, args));
}
