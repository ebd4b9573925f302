#pragma once
#include <functional>
#include <string_view>

namespace Engine {

enum class LogLevel { Norm, Warn, Error };

// The engine's log. Every layer writes through here; the sink is replaceable so that tests can
// capture lines and the shell can keep a log file.
using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view message) noexcept;
// Installs a sink; an empty sink restores the default (standard error).
void SetLogSink(LogSink sink);

} // namespace Engine
