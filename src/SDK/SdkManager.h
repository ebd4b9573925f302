#pragma once
// The entry of the platform services layer: reads "sdk.flow" and "sdk.chnl", creates the
// persistent "SDK" object with the channel registry, and runs the flow's step lists ("load" while
// the loading scene shows, "work" each time the main scene starts). A step starts (kind 1) or
// invokes (any other kind) its named services in order, and the next step begins once every one
// of them has completed, at once or later. There is no time limit: a service that never completes
// holds the flow, which is how a forced update keeps the player out.
#include <functional>
#include <memory>
#include <string>

#include "Scripts/Base/TableValue.h"

namespace Talvek::SDK {

class ChnlControl;

class SdkManager {
public:
    enum class FlowType { Init = 1, Call = 2 };
    using EndCallback = std::function<void()>;
    // Takes the reason of a fault that a later step met: it begins inside a service's completion,
    // often long after Load or Work returned, where nobody else could stop start-up.
    using FaultCallback = std::function<void(const std::string& reason)>;

    static SdkManager& Instance();

    // A resource that is not a JSON object is logged ("流程配置错误", "渠道配置错误") and leaves
    // the layer without flow or registry; a missing resource raises SdkError.
    void Init();
    // SdkError for a flow fault: no flow table, a missing list, a malformed step, a step with no
    // services, no registry to run a step on, or a service that cannot run (its SdkError). A fault
    // of the first step is raised out of the call; one of a later step goes to fault, and is
    // raised out of the completion that began the step when there is none. The fetches of "load"
    // share one wait for their host until the list ends (ChnlControl::OpenStartupBudget); those
    // of "work" do not.
    void Load(EndCallback end, FaultCallback fault = {});
    void Work(EndCallback end, FaultCallback fault = {});
    void Exec(std::shared_ptr<const Velmora::Base::List> list, std::size_t index, EndCallback end, FaultCallback fault);

    ChnlControl* chnl_ctrl() const { return chnl_ctrl_; }

private:
    void Run(const char* name, EndCallback end, FaultCallback fault);

    Velmora::Base::Table flow_args;
    ChnlControl* chnl_ctrl_ = nullptr;
};

} // namespace Talvek::SDK
