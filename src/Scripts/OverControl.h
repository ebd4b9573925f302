#pragma once
// The game-over panel of a bankrupt school: it stops the running game and sums up the school's
// history. Its only way out is the exit button, back to the start panel; the panel itself stays
// until the next game hides it.
#include <string>

#include "Engine/Component.h"

namespace Engine {
class FieldList;
class Text;
} // namespace Engine

class OverControl : public Engine::Component {
public:
    Engine::Text* ContentText = nullptr;

    void Show();
    void OnExitClick();

    // The summary of the running school on today's date, one line per fact.
    static std::string Summary();

    static void Declare(Engine::FieldList& fields);
};
