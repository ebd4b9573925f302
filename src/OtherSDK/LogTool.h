#pragma once
// The toolkit's log at three levels. The format forms fill "{0}"-style placeholders; a format
// that names an argument beyond args, or does not suit its argument, or is malformed raises
// Velmora::Base::FormatError to the caller and logs nothing.
#include <initializer_list>
#include <string_view>

#include "Scripts/Base/TextFormat.h"

class LogTool {
public:
    LogTool() = delete;

    using Args = std::initializer_list<Velmora::Base::FormatArg>;

    static void Norm(std::string_view msg) noexcept;
    static void Norm(std::string_view format, Args args);
    static void Warn(std::string_view msg) noexcept;
    static void Warn(std::string_view format, Args args);
    static void Error(std::string_view msg) noexcept;
    static void Error(std::string_view format, Args args);
};
