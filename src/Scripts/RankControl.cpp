/*
 * Fetches a ranking and shows it as a list. ShowData sends the request, OnRankCall receives the
 * answer, and ReadReply turns the text into plain rows before any part of the screen is touched.
 * Only then does ShowList fill the list; a missing host, a failed transfer, an unreadable reply or
 * a non-zero code leads to ShowFailure instead. The two display methods switch the list and
 * PromptText in opposite directions, so one replaces the other.
 */
#include "Scripts/RankControl.h"

#include <chrono>
#include <exception>

#include "Code/Tool/NetworkTool.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "OtherSDK/LogTool.h"
#include "SDK/ChnlControl.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Base/Utf.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/GameConfig.h"
#include "Scripts/ListControl.h"
#include "Scripts/TimeManager.h"

namespace {

using Velmora::Base::Member;
using Velmora::Base::Value;
using Velmora::Base::ValueError;

// The name within its cell: control characters become blanks (a line break would take it past its
// row as a long name would), a long name is cut.
std::string ShownName(const std::string& name)
{
    // Cut by code points, not bytes, so a multi-byte character is never split.
    std::vector<char32_t> chars = Velmora::Base::CodePoints(name);
    for (char32_t& c : chars)
        if (c < 0x20 || c == 0x7F) c = U' ';
    // With a limit of 16, a name of 16 characters stays whole, while one of 17 keeps its first 15
    // and gains the "…", which makes 16 again.
    if (chars.size() > RankControl::MaxNameChars) {
        chars.resize(RankControl::MaxNameChars - 1);
        chars.push_back(U'…');
    }
    return Velmora::Base::ToUtf8(chars);
}

} // namespace

void RankControl::Declare(Engine::FieldList& f)
{
    ListScreen::Declare(f);
    f.Add("PromptText", &RankControl::PromptText);
    f.Add("RankText", &RankControl::RankText);
    f.Add("RequestTimeout", &RankControl::RequestTimeout);
}

void RankControl::ShowData()
{
    // A reply to an earlier opening must not overwrite this one's.
    StopAllCoroutines();
    const std::string url = GameConfig::RankUrl();
    const Talvek::SDK::ChnlControl* chnl = Talvek::SDK::ChnlControl::Instance;
    // The channel object supplies two of the query's values, so without it no request can be
    // formed.
    if (url.empty() || !chnl) {
        LogTool::Norm("RankControl: no server host; no ranking");
        ShowFailure();
        return;
    }
    // The parameters start with "?", so the configured address must not carry a query of its own.
    // Only the user key needs encoding, since the other two values are numbers. The timeout turns
    // from seconds into milliseconds: 30.0 gives 30000.
    NetworkTool::AsyncGet(
        *this,
        url + "?plat_id=" + std::to_string(chnl->Plat()) + "&game_id=" + std::to_string(chnl->Game()) +
            "&user_key=" + NetworkTool::UrlEncode(GameConfig::UserKey()),
        [this](bool flag, std::string data) { OnRankCall(flag, data); },
        std::chrono::milliseconds(static_cast<long long>(RequestTimeout * 1000.0f)), MaxReplyBytes);
}

void RankControl::OnRankCall(bool flag, const std::string& data)
{
    // A failed transfer or another status: the request has logged it.
    if (!flag) {
        ShowFailure();
        return;
    }
    RankReply reply;
    try {
        reply = ReadReply(data);
    } catch (const std::exception& ex) {
        LogTool::Error(std::string("RankControl: ") + ex.what());
        ShowFailure();
        return;
    }
    // A non-zero code comes without rows, because ReadReply stops at it.
    if (reply.code != 0) {
        LogTool::Warn("RankControl: the server answered code " + std::to_string(reply.code));
        ShowFailure();
    } else if (!reply.rows.empty()) {
        ShowList(reply.rank, reply.rows);
    }
}

RankControl::RankReply RankControl::ReadReply(std::string_view data)
{
    // The request has the same limit, but this method is public and may be given text from
    // elsewhere.
    if (data.size() > MaxReplyBytes)
        throw ValueError("the ranking reply is longer than " + std::to_string(MaxReplyBytes) + " bytes");
    const Value reply = Velmora::Base::ParseReply(data);
    if (!reply.is_object()) throw ValueError("the ranking reply is not an object");
    RankReply out;
    out.code = Velmora::Base::ValueToInt32(Member(reply, "code", "the ranking reply"));
    // Returns before asking for "rank_list", so a reply that reports an error need not contain
    // one.
    if (out.code != 0) return out;
    const Value& list = Member(reply, "rank_list", "the ranking reply");
    if (!list.is_array()) throw ValueError("\"rank_list\" of the ranking reply is not an array");
    // An empty list likewise needs no "rank".
    if (list.empty()) return out;
    out.rank = Velmora::Base::ValueToInt32(Member(reply, "rank", "the ranking reply"));
    // Every row is read before anything is shown, so a bad one anywhere leaves no half list.
    out.rows.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) out.rows.push_back(ReadRow(list[i], i));
    return out;
}

RankControl::RankRow RankControl::ReadRow(const Value& row, std::size_t index)
{
    const std::string where = "ranking row " + std::to_string(index);
    if (!row.is_object()) throw ValueError(where + " is not an object");
    RankRow out;
    out.name = ShownName(Velmora::Base::ValueToText(Member(row, "name", where)));
    // Prestige serves only to find the level name and is not kept in the row; the score shown is
    // "record2".
    const std::int32_t prestige = Velmora::Base::ValueToInt32(Member(row, "record1", where));
    out.score = Velmora::Base::ValueToInt32(Member(row, "record2", where));
    TimeManager::DecodeTime(Velmora::Base::ValueToInt32(Member(row, "time", where)), out.year, out.month, out.day);
    const auto* level = Velmora::Conf::ConfManager::Instance().GetSchoolLevel(prestige);
    // One such row fails the whole reply, as the exception leaves ReadReply and ends in the
    // failure display.
    if (!level) throw ValueError(where + ": prestige " + std::to_string(prestige) + " lies below every school level");
    out.level = level->name;
    return out;
}

void RankControl::ShowFailure()
{
    // The same text as for a real rank, with "--" in place of the number.
    RankText->SetText(Velmora::Base::Format(Velmora::Conf::ConfManager::Instance().PromptKey("RankShow"), {"--"}));
    // Hides rows that an earlier successful reply may have left.
    ListControl->gameObject()->SetActive(false);
    PromptText->gameObject()->SetActive(true);
}

void RankControl::ShowList(std::int32_t rank, const std::vector<RankRow>& rows)
{
    // An earlier failure may have switched the list off, so it is switched on again before it is
    // filled.
    ListControl->gameObject()->SetActive(true);
    PromptText->gameObject()->SetActive(false);
    RankText->SetText(Velmora::Base::Format(Velmora::Conf::ConfManager::Instance().PromptKey("RankShow"), {rank}));
    ListControl->LoadData([&](std::int32_t& index, float& height) {
        for (const RankRow& row : rows) ShowItem(index, height, row);
    });
}

void RankControl::ShowItem(std::int32_t& index, float& height, const RankRow& row)
{
    Engine::GameObject* item = Row(index, "Prefab/RankItem");
    // The position comes from the order of the rows, not from the reply: index 0 shows as 1.
    SetCell(item, 0, std::to_string(index + 1));
    SetCell(item, 1, row.name);
    SetCell(item, 2, row.level);
    SetCell(item, 3, std::to_string(row.score));
    // The parts are not padded: year 2024, month 3, day 5 gives "2024-3-5".
    SetCell(item, 4, std::to_string(row.year) + "-" + std::to_string(row.month) + "-" + std::to_string(row.day));
    ShowRow(item, index, height);
}
