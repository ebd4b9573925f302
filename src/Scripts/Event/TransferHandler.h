#pragma once
// The popups of the two transfer windows. Joiners are refused (Left) or taken in for their fees
// (Right); first-window leavers go when the player lets them (Middle, or by themselves after a
// while); second-window leavers are owed tuition back: Left lets them go unpaid, Right pays, and
// Middle opens the loan screen over the popup when the school cannot pay and may borrow. Every
// answer that ends the event restarts the transfer cooldown.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Scripts/Event/CommonHandler.h"

class LoanControl;

namespace Velmora::Event {

// What the four popups share: the movers read back from the event, the popup text and the
// change to the class.
class TransferHandler : public CommonHandler {
public:
    TransferHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                    const std::string& name, bool second);

protected:
    // Academic level -> movers, as the event carries them.
    std::map<std::int32_t, std::int32_t> Movers() const;
    // Title, text and the money figures that follow the movers in the text.
    void ShowText(const EventInfo& info, const std::vector<std::string>& money);
    // The event's money figure under key, as it stands: a negative fee adds nothing, and a negative
    // charge to pay back is refused like one the school cannot pay.
    std::int64_t Amount(const char* key) const;
    // Restarts the cooldown and moves the students in or out, then ends the event.
    void Settle(bool join);
    // Restarts the cooldown and ends the event; nobody moves.
    void Refuse();

private:
    bool _second;
};

class FirstTransferInHandler : public TransferHandler {
public:
    FirstTransferInHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);
    void OnEnrollClick();

protected:
    void OnHandle(EventInfo& info) override;
    void OnClick() override;
};

class FirstTransferOutHandler : public TransferHandler {
public:
    FirstTransferOutHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);

protected:
    void OnHandle(EventInfo& info) override;
    void OnClick() override;
};

class SecondTransferInHandler : public TransferHandler {
public:
    SecondTransferInHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);
    void OnEnrollClick();

protected:
    void OnHandle(EventInfo& info) override;
    void OnClick() override;
};

class SecondTransferOutHandler : public TransferHandler {
public:
    SecondTransferOutHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                             Engine::GameObject* loan_panel);
    void OnLoanClick();
    // Pays the tuition back, then lets the students go; a school that cannot pay keeps the popup.
    void OnBackClick();

protected:
    void OnHandle(EventInfo& info) override;
    void OnClick() override;

private:
    LoanControl* _loan_control;
};

} // namespace Velmora::Event
