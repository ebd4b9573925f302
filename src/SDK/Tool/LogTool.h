#pragma once
// The platform services layer's own log, kept apart from the toolkit's so that the layer can be
// lifted into another game unchanged. The format forms fill "{0}"-style placeholders and never
// throw.
#include <initializer_list>
#include <string_view>

#include "Scripts/Base/TextFormat.h"

namespace Talvek::SDK {

class LogTool {
public:
    LogTool() = delete;

    using Args = std::initializer_list<Velmora::Base::FormatArg>;

    static void Norm(std::string_view msg) noexcept;
    static void Norm(std::string_view format, Args args) noexcept;
    static void Warn(std::string_view msg) noexcept;
    static void Warn(std::string_view format, Args args) noexcept;
    static void Error(std::string_view msg) noexcept;
    static void Error(std::string_view format, Args args) noexcept;
};

} // namespace Talvek::SDK
