#pragma once
// Asks the host for its runtime permissions one at a time, from the end of the list: a permission
// the host already holds is dropped, one it lacks is requested and the chain waits for the
// host's answer (whatever its code) before asking the next. The desktop host holds every
// permission, so there the chain ends at once.
#include <string>
#include <vector>

#include "Engine/Component.h"

class PermitControl : public Engine::Component {
public:
    static PermitControl* Instance;

    std::vector<std::string> RequestExternalStorages;

    // Starts the request chain.
    void Init();
    // The host's answer after each request.
    void ExternalCall(const std::string& errCode);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RequestExternal();
};
