#pragma once
// The toolkit's log at three levels. The format forms fill "{0}"-style placeholders; a bad
// format never throws: its placeholders stay in the line and a warning is logged beside it.
#include <initializer_list>
#include <string_view>

#include "Scripts/Base/TextFormat.h"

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
