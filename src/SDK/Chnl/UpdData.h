#pragma once
// The version record of the update service: the oldest version allowed to play, the newest one,
// the running one and the download page.
#include <optional>
#include <string>
#include <string_view>

#include "Scripts/Base/TableValue.h"

namespace Talvek::SDK {

class UpdData {
public:
    // The record of a version document's "data" object; nothing when a member is missing or the
    // download page is neither empty nor an http(s) address (logged).
    static std::optional<UpdData> Parse(const Velmora::Base::Table& table);
    // True when a is older than b: both have at least three dotted parts, compared as integers in
    // order; further parts are ignored. A version whose first three parts are not all integers
    // is never older nor newer than another.
    static bool Older(std::string_view a, std::string_view b);

    UpdData(std::string min, std::string max, std::string url);

    bool CanUpd() const { return !upd_url.empty(); }
    const std::string& VerNew() const { return ver_max; }
    const std::string& VerNow() const { return ver_now; }
    const std::string& UpdUrl() const { return upd_url; }
    bool NeedUpd() const { return CanUpd() && Older(ver_now, ver_max); }
    bool ForceUpd() const { return CanUpd() && Older(ver_now, ver_min); }

private:
    std::string ver_min;
    std::string ver_max;
    std::string ver_now;
    std::string upd_url;
};

} // namespace Talvek::SDK
