#pragma once
// The popups of the national examination and its awards. The begin and end notices start and
// end the examination; the score and result popups open their screens and end when those close;
// the award popups offer paid publicity and a bonus, list the elite admissions and pay the
// education authority's bonus.
#include <cstdint>
#include <functional>
#include <string>

#include "Scripts/Event/CommonHandler.h"
#include "Scripts/Event/PaidOfferHandler.h"

class AdmitControl;
class BudgetControl;
class ScoreControl;

namespace Velmora::Event {

class HighTestBeginHandler : public CommonHandler {
public:
    HighTestBeginHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);

    // Students of the class under grade (0 when it is missing or past its examination), with
    // those at the two singled-out levels.
    std::int32_t CalcCount(std::int32_t grade, std::int32_t& scount, std::int32_t& acount) const;

protected:
    void OnHandle(EventInfo& info) override;
    void OnClick() override;
};

class HighTestEndHandler : public CommonHandler {
public:
    HighTestEndHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);

protected:
    void OnHandle(EventInfo& info) override;
    void OnClick() override;
};

class HighTestScoreHandler : public CommonHandler {
public:
    HighTestScoreHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                         Engine::GameObject* score_panel);

protected:
    void OnHandle(EventInfo& info) override;
    void OnClick() override;

private:
    ScoreControl* _score_control;
};

class HighTestResultHandler : public CommonHandler {
public:
    HighTestResultHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                          Engine::GameObject* admit_panel);

protected:
    void OnHandle(EventInfo& info) override;
    void OnClick() override;
    virtual void Callback();

private:
    AdmitControl* _admit_control;
};

class HighTestFirstHandler : public PaidOfferHandler {
public:
    HighTestFirstHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                         Engine::GameObject* budget_panel);
    // Reads the school level's row again when pressed.
    void OnSpreadClick();

protected:
    void OnHandle(EventInfo& info) override;
};

class HighTestEliteHandler : public CommonHandler {
public:
    HighTestEliteHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);
    // "<university><n>人" for each university that took someone, in table order, joined by "，".
    std::string GetAdmitMsg() const;

protected:
    void OnHandle(EventInfo& info) override;
};

class HighTestBonusHandler : public PaidOfferHandler {
public:
    HighTestBonusHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                         Engine::GameObject* budget_panel);
    void OnGrantClick(std::int64_t money, std::int32_t stu_feel, std::int32_t tea_feel);
    void OnNGrantClick(std::int32_t stu_feel, std::int32_t tea_feel);

protected:
    void OnHandle(EventInfo& info) override;
};

class HighTestSpreadHandler : public PaidOfferHandler {
public:
    HighTestSpreadHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                          Engine::GameObject* budget_panel);
    void OnSpreadClick(std::int64_t money, std::int32_t repute);

protected:
    void OnHandle(EventInfo& info) override;
};

class OrganBonusHandler : public CommonHandler {
public:
    OrganBonusHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);
    void OnBonusClick(std::int64_t money);

protected:
    void OnHandle(EventInfo& info) override;
};

} // namespace Velmora::Event
