/*
 * Decides whether a typed school name may be used. Screen applies the local rule, then asks the
 * word filter, directly on iOS and asynchronously elsewhere; both ways end in Decided, which turns
 * the code into hook calls.
 */
#include "Scripts/NameScreening.h"

#include "Code/Tool/PlatformTool.h"
#include "OtherSDK/LogTool.h"
#include "Scripts/SchoolNameRule.h"

void NameScreening::Screen(std::string_view typed, const std::string* current, std::weak_ptr<const void> alive)
{
    if (_checking) return;
    const std::string name(typed);
    const SchoolNameRule rule = SchoolNameRule::Check(name, current);
    if (rule.message) {
        _hooks.notice(rule.message);
        if (rule.clear) _hooks.clear();
        return;
    }
    WordControl* words = WordControl::Instance;
    if (!words) {
        // Without the filter no name can be screened; refusing beats letting anything through.
        LogTool::Error(_owner + ": no word filter in the scene");
        _hooks.notice("名称不可用！");
        return;
    }
    if constexpr (PlatformTool::IsIOS()) {
        Decided(name, words->CheckWord(name) ? WordErcode::ShieldWord : WordErcode::Success, false);
        return;
    }
    // Set before the call, so that an answer delivered at once would still leave the flag cleared.
    _checking = true;
    words->AsyncCheck(
        name,
        [this, name, alive = std::move(alive)](WordErcode code, bool web) {
            // Tested before any member is used, since this object lives inside the screen and goes
            // with it.
            if (alive.expired()) return;
            _checking = false;
            Decided(name, code, web);
        },
        true, 1);
}

void NameScreening::Decided(const std::string& name, WordErcode code, bool web)
{
    switch (code) {
    case WordErcode::Success: _hooks.accept(name, web); break;
    case WordErcode::ShieldWord:
        _hooks.notice("名称不可用！");
        _hooks.clear();
        break;
    // The typed name stays in the field, as the clock was at fault and the same name can be tried
    // again.
    case WordErcode::TimeWrong: _hooks.notice("手机时间异常，请调整为正确北京时间！"); break;
    }
}
