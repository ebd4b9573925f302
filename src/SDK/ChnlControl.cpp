/*
 * Turns a channel table into attached services and answers for them to the rest of the game. The
 * first Init keeps the table and its ids; the second picks a service's entry, attaches the handler
 * class it names and records it in servs, where Call and the getters find it. A service that was
 * not started yields empty text, false or an immediate callback, so callers need no check of their
 * own. The order of starts matters, because an attached "pos" service supplies the country by
 * which later entries are chosen.
 */
#include "SDK/ChnlControl.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "Engine/ComponentType.h"
#include "Engine/Device.h"
#include "Engine/GameObject.h"
#include "SDK/Base/AdsHandler.h"
#include "SDK/Base/AgrtHandler.h"
#include "SDK/Base/CtrlHandler.h"
#include "SDK/Base/LoginHandler.h"
#include "SDK/Base/NetHandler.h"
#include "SDK/Base/PbzHandler.h"
#include "SDK/Base/PosHandler.h"
#include "SDK/Base/StatHandler.h"
#include "SDK/SdkError.h"
#include "SDK/Tool/LogTool.h"

namespace Talvek::SDK {
namespace {

// A missing value and one that does not convert end in the same error: the empty catch lets
// control fall through to the throw.
std::int32_t IdOf(const Velmora::Base::Table& table, const char* key)
{
    const Velmora::Base::Value* value = Velmora::Base::Find(table, key);
    try {
        if (value) return Velmora::Base::ValueToInt32(*value);
    } catch (const Velmora::Base::ValueError&) {
    }
    throw SdkError(std::string("sdk.chnl: \"") + key + "\" is missing or not an integer");
}

std::string Lower(std::string text)
{
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

ChnlControl* ChnlControl::Instance = nullptr;

void ChnlControl::Awake()
{
    Instance = this;
    servs.clear();
}

// Each call makes a new budget; a holder of the earlier one keeps its own share of it.
void ChnlControl::OpenStartupBudget() { startup_budget = std::make_shared<FetchBudget>(NetHandler::StartupBound); }

void ChnlControl::OnDestroy()
{
    // Only the current instance clears the pointer, so destroying an older object after a newer
    // one has awoken leaves the newer one reachable.
    if (Instance == this) Instance = nullptr;
}

void ChnlControl::Init(const Velmora::Base::Table& table)
{
    args = table;
    // All three ids are required, and the first one missing or malformed raises SdkError.
    plat = IdOf(args, "plat");
    chnl = IdOf(args, "chnl");
    game = IdOf(args, "game");
}

void ChnlControl::Init(const std::string& service, ServCallback back)
{
    // For "ads" with country "CN" the key is "ads_cn"; without such an entry plain "ads" is used.
    // With neither, the callback runs at once and nothing is attached, so an absent service does
    // not stall a start sequence.
    std::string key = service + "_" + Lower(Cnty());
    if (!Velmora::Base::Find(args, key)) {
        if (!Velmora::Base::Find(args, service)) {
            if (back) back();
            return;
        }
        key = service;
    }
    const Velmora::Base::Table& entry = args[key];
    const Velmora::Base::Value* hdlr = Velmora::Base::Find(entry, "hdlr");
    // An entry without a text "hdlr" raises and the callback is not run, whereas an unknown class
    // name below is logged and completes.
    if (!hdlr || !hdlr->is_string()) throw SdkError("sdk.chnl: entry \"" + key + "\" has no \"hdlr\"");
    const std::string name = hdlr->get<std::string>();

    // Only the layer's own classes are reachable, and only service handlers are attached, so a
    // wrong "hdlr" can never put a stray component (a second registry, say) on the object.
    const Engine::ComponentType* type = Engine::ComponentRegistry::Find("Talvek.SDK." + name);
    // Create makes a throwaway object just for the cast, gone when the condition has been
    // evaluated. A handler's constructor therefore also runs for an object that is never attached
    // and must not rely on being so.
    if (!type || !dynamic_cast<ServHandler*>(type->Create().get())) {
        LogTool::Warn("[ChnlControl] --No serv class:" + name + " for " + service);
        if (back) back();
        return;
    }
    // The static cast holds because the test above tried an object of this same type.
    auto* handler = static_cast<ServHandler*>(gameObject()->AddComponent(*type));
    // Registered before the handler's Init, which may complete at once: its callback can then
    // already find the service through Get.
    servs[service] = handler;
    LogTool::Norm("[ChnlControl] --Add serv:" + service + "  name:" + name);
    handler->Init(this, entry, std::move(back));
}

void ChnlControl::Call(const std::string& service, ServCallback back)
{
    if (ServHandler* handler = Get(service)) {
        handler->Call(std::move(back));
    } else if (back) {
        // The callback runs even without a handler, so a caller waiting on it goes on.
        back();
    }
}

ServHandler* ChnlControl::Get(std::string_view service) const
{
    auto it = servs.find(service);
    return it == servs.end() ? nullptr : it->second;
}

std::string ChnlControl::Cnty() const
{
    // The switch comes when "pos" is registered, not when its reply arrives; from then on the
    // device's region is not consulted. On its first start "pos" itself is still chosen by that
    // region.
    if (auto* pos = Family<PosHandler>("pos")) return pos->PosData().Cnty();
    return Engine::Device::RegionCode();
}

std::string ChnlControl::PrivUrl() const
{
    auto* s = Family<AgrtHandler>("agrt");
    // A null from Family means no usable service, which this and the other text getters turn into
    // an empty text.
    return s ? s->PrivUrl() : "";
}
std::string ChnlControl::ServUrl() const
{
    auto* s = Family<AgrtHandler>("agrt");
    return s ? s->ServUrl() : "";
}
std::string ChnlControl::IP() const
{
    auto* s = Family<PosHandler>("pos");
    return s ? s->PosData().IP() : "";
}
std::string ChnlControl::City() const
{
    auto* s = Family<PosHandler>("pos");
    return s ? s->PosData().City() : "";
}
std::string ChnlControl::Area() const
{
    auto* s = Family<PosHandler>("pos");
    return s ? s->PosData().Area() : "";
}
std::string ChnlControl::UserName() const
{
    auto* s = Family<LoginHandler>("login");
    return s ? s->LoginData().Name() : "";
}
std::string ChnlControl::UserHead() const
{
    auto* s = Family<LoginHandler>("login");
    return s ? s->LoginData().Head() : "";
}
std::string ChnlControl::UserToken() const
{
    auto* s = Family<LoginHandler>("login");
    return s ? s->LoginData().Token() : "";
}
std::string ChnlControl::UserID() const
{
    auto* s = Family<LoginHandler>("login");
    return s ? s->LoginData().UserID() : "";
}
std::string ChnlControl::OpenID() const
{
    auto* s = Family<LoginHandler>("login");
    return s ? s->LoginData().OpenID() : "";
}
std::string ChnlControl::UnionID() const
{
    auto* s = Family<LoginHandler>("login");
    return s ? s->LoginData().UnionID() : "";
}
bool ChnlControl::CanPay() const
{
    auto* s = Family<CtrlHandler>("ctrl");
    // Without a "ctrl" service, paying, ads and sharing are all reported as off.
    return s && s->CtrlData().CanPay();
}
bool ChnlControl::CanAds() const
{
    auto* s = Family<CtrlHandler>("ctrl");
    return s && s->CtrlData().CanAds();
}
bool ChnlControl::CanShr() const
{
    auto* s = Family<CtrlHandler>("ctrl");
    return s && s->CtrlData().CanShr();
}

std::string ChnlControl::SaveUrl() const
{
    auto* s = Family<CtrlHandler>("ctrl");
    return s ? s->CtrlData().SaveUrl() : "";
}
std::string ChnlControl::RankUrl() const
{
    auto* s = Family<CtrlHandler>("ctrl");
    return s ? s->CtrlData().RankUrl() : "";
}

bool ChnlControl::CanInsert() const
{
    auto* s = Family<AdsHandler>("ads");
    // The question can have an effect although this method is const: VideoAdsHandler starts a load
    // when the kind is idle.
    return s && s->CanInsert();
}
bool ChnlControl::CanReward() const
{
    auto* s = Family<AdsHandler>("ads");
    return s && s->CanReward();
}

bool ChnlControl::ShowInsert(AdCallback call) const
{
    if (auto* s = Family<AdsHandler>("ads")) return s->ShowInsert(std::move(call));
    // The same answer VideoAdsHandler gives when no video is ready, None and false, so callers
    // handle one form of refusal.
    if (call) call(AdvertCode::None);
    return false;
}

bool ChnlControl::ShowReward(AdCallback call) const
{
    if (auto* s = Family<AdsHandler>("ads")) return s->ShowReward(std::move(call));
    if (call) call(AdvertCode::None);
    return false;
}

bool ChnlControl::CheckWord(const std::string& info, std::string& word) const
{
    if (auto* s = Family<PbzHandler>("pbz")) return s->CheckWord(info, word);
    // Cleared so that a reused string does not keep the word of an earlier check. Without the
    // service no text is found to hold a listed word.
    word.clear();
    return false;
}

void ChnlControl::AppendStat(const std::string& key) const
{
    // Without a "stat" service the event is dropped, not queued for a later start; the same goes
    // for the other statistics calls below.
    if (auto* s = Family<StatHandler>("stat")) s->AppendStat(key);
}
void ChnlControl::AppendStat(const std::string& key, int value) const
{
    if (auto* s = Family<StatHandler>("stat")) s->AppendStat(key, value);
}
void ChnlControl::AppendStat(const std::string& key, const std::string& value) const
{
    if (auto* s = Family<StatHandler>("stat")) s->AppendStat(key, value);
}
void ChnlControl::OpenPanel(const std::string& panel_name) const
{
    if (auto* s = Family<StatHandler>("stat")) s->OpenPanel(panel_name);
}
void ChnlControl::ClosePanel(const std::string& panel_name) const
{
    if (auto* s = Family<StatHandler>("stat")) s->ClosePanel(panel_name);
}

} // namespace Talvek::SDK
