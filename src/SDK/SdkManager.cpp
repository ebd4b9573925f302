/*
 * Runs start-up as a chain of steps: Exec starts the services of one step, and the completion that
 * fills the step's count calls Exec for the next index. Init has to come first, since it fills
 * flow_args and creates the registry that steps reach through ChnlControl::Instance. Load and Work
 * both go through Run, which picks a list by name and begins at index 0. What a running step needs
 * lives in a shared StepRecord, so completions may arrive after the call has returned.
 */
#include "SDK/SdkManager.h"

#include <string>
#include <utility>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "SDK/ChnlControl.h"
#include "SDK/SdkError.h"
#include "SDK/Tool/LogTool.h"

namespace Talvek::SDK {
namespace {

Velmora::Base::Value ReadResource(const char* name)
{
    std::optional<std::string> text = Engine::Resources::LoadText(name);
    if (!text) throw SdkError(std::string("platform resource \"") + name + "\" is missing");
    try {
        return Velmora::Base::ParseJson(*text);
    } catch (const Velmora::Base::ValueError&) {
        return nullptr; // reported by the caller as not an object
    }
}

// The completions received by one running step; completions are counted, not matched.
struct StepRecord {
    std::shared_ptr<const Velmora::Base::List> list;
    std::size_t index = 0;
    SdkManager::EndCallback end;
    SdkManager::FaultCallback fault;
    std::size_t serv_count = 0;
    std::size_t serv_index = 0;
};

} // namespace

SdkManager& SdkManager::Instance()
{
    static SdkManager instance;
    return instance;
}

void SdkManager::Init()
{
    Velmora::Base::Value flow = ReadResource("sdk.flow");
    if (!flow.is_object()) {
        LogTool::Error("流程配置错误");
        return;
    }
    // Stored before the channel table is read: if that one is bad, the flow is still known, and a
    // step then fails for want of a registry.
    flow_args = std::move(flow);

    Velmora::Base::Value chnl = ReadResource("sdk.chnl");
    if (!chnl.is_object()) {
        LogTool::Error("渠道配置错误");
        return;
    }
    Engine::GameObject* object = Engine::GameObject::Create("SDK");
    Engine::GameObject::DontDestroyOnLoad(object);
    chnl_ctrl_ = object->AddComponent<ChnlControl>();
    chnl_ctrl_->Init(chnl);
}

void SdkManager::Load(EndCallback end, FaultCallback fault)
{
    // A slow host must not hold the loading screen: the flow's fetches share one bound wait.
    if (ChnlControl::Instance) ChnlControl::Instance->OpenStartupBudget();
    Run(
        "load",
        [end = std::move(end)] {
            // Closed before end runs, so that fetches started by end do not fall under the
            // start-up wait.
            if (ChnlControl::Instance) ChnlControl::Instance->CloseStartupBudget();
            if (end) end();
        },
        std::move(fault));
}

void SdkManager::Work(EndCallback end, FaultCallback fault) { Run("work", std::move(end), std::move(fault)); }

void SdkManager::Run(const char* name, EndCallback end, FaultCallback fault)
{
    const Velmora::Base::Value* list = Velmora::Base::Find(flow_args, name);
    if (!list || !list->is_array()) throw SdkError(std::string("sdk.flow: \"") + name + "\" is missing or not a list");
    Exec(
        std::make_shared<const Velmora::Base::List>(*list), 0,
        [end = std::move(end)] {
            if (end) end();
        },
        std::move(fault));
}

void SdkManager::Exec(std::shared_ptr<const Velmora::Base::List> list, std::size_t index, EndCallback end,
                      FaultCallback fault)
{
    // Also the way an empty list finishes: end is called at once, without a registry being needed.
    if (index >= list->size()) {
        end();
        return;
    }
    const Velmora::Base::Value& step = (*list)[index];
    const std::string where = "sdk.flow: step " + std::to_string(index);
    if (!step.is_object()) throw SdkError(where + " is not an object");
    const Velmora::Base::Value* servs = Velmora::Base::Find(step, "servs");
    if (!servs || !servs->is_array()) throw SdkError(where + " has no \"servs\" list");
    // A step with no services would never complete and silently hold start-up for good.
    if (servs->empty()) throw SdkError(where + " names no service");
    const Velmora::Base::Value* kind = Velmora::Base::Find(step, "kind");
    std::int32_t type = 0;
    try {
        if (!kind) throw SdkError(where + " has no \"kind\"");
        type = Velmora::Base::ValueToInt32(*kind);
    } catch (const Velmora::Base::ValueError&) {
        throw SdkError(where + " has a \"kind\" that is not an integer");
    }
    if (!ChnlControl::Instance) throw SdkError(where + " cannot run: no channel registry");

    std::vector<std::string> names;
    for (const auto& serv : *servs) names.push_back(Velmora::Base::ValueToText(serv));

    auto record = std::make_shared<StepRecord>();
    record->list = std::move(list);
    record->index = index;
    record->end = std::move(end);
    record->fault = std::move(fault);
    // Must be set before the first service starts, because a service may complete inside its own
    // Init or Call.
    record->serv_count = names.size();
    auto completed = [this, record] {
        // With two services, the first completion makes 1 and returns, the second makes 2 and
        // starts the next step. A surplus third makes 3, which no longer matches, so the next step
        // is not started twice.
        if (++record->serv_index != record->serv_count) return;
        try {
            // When services complete at once, this runs nested inside the loop below, so a later
            // step's fault goes to the callback even while Load or Work is still on the stack.
            // After the last step this call runs end, so an SdkError raised there takes the same
            // path.
            Exec(record->list, record->index + 1, record->end, record->fault);
        } catch (const SdkError& ex) {
            if (!record->fault) throw;
            record->fault(ex.what());
        }
    };
    ChnlControl& ctrl = *ChnlControl::Instance;
    for (const auto& name : names) {
        if (type == static_cast<std::int32_t>(FlowType::Init)) ctrl.Init(name, completed);
        else ctrl.Call(name, completed);
    }
}

} // namespace Talvek::SDK
