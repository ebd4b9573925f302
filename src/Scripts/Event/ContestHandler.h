#pragma once
// The popups of a contest. The entry notice counts the students of the contest's skill in
// the classes it lists and closes by itself. The award announcement records the drawn awards in
// the classes not past their national examination when the player confirms it, which raises
// the contest prestige.
#include <cstdint>
#include <string>

#include "Scripts/Event/CommonHandler.h"

namespace Velmora::Conf {
class StudentCtest;
}

namespace Velmora::Event {

class ContestBeginHandler : public CommonHandler {
public:
    ContestBeginHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);

    // "，其中" and each listed class with entrants as "<class><n>名", joined by "、" (empty without
    // entrants); sum receives the entrants.
    std::string EntrantText(const Conf::StudentCtest& conf, std::int32_t& sum) const;

protected:
    void OnHandle(EventInfo& info) override;
};

class ContestEndHandler : public CommonHandler {
public:
    ContestEndHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);

protected:
    void OnHandle(EventInfo& info) override;
    void OnClick() override;
};

} // namespace Velmora::Event
