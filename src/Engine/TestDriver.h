#pragma once
// Drives the running game as a player would, for end-to-end tests: finds nodes by path from a
// root ("Canvas/StartPanel/StartButton", inactive nodes included), clicks them, types into
// inputs, picks dropdown options, steps the clock, and reads texts and active flags. Actions
// go through the same rules as real input: the target must be active, its control enabled and
// interactable, and not under the topmost modal panel; a refused action answers false and
// keeps the reason in refusal().
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;

class TestDriver {
public:
    explicit TestDriver(float frameSeconds = 1.0f / 30.0f) : frameSeconds_(frameSeconds) {}

    GameObject* Find(std::string_view path) const;
    // As Find, raising std::runtime_error naming the path when there is no such node.
    GameObject& Node(std::string_view path) const;

    // Clicks the nearest click handler at or above the node (a label's click reaches its button).
    bool Click(std::string_view path);
    // Focuses the input, replaces its text by typing text, and ends the edit.
    bool Type(std::string_view path, std::string_view text);
    bool Choose(std::string_view path, std::int32_t option);
    // Chooses the option with this text.
    bool Choose(std::string_view path, std::string_view optionText);

    void StepFrames(int frames);
    // Runs whole frames until at least this much game time has passed.
    void StepSeconds(float seconds);

    // The text shown by the node: its Text, else its input's value, else "" (raises when the
    // node does not exist).
    std::string TextOf(std::string_view path) const;
    bool IsActive(std::string_view path) const;

    const std::string& refusal() const { return refusal_; }

private:
    bool Refuse(std::string reason);
    bool Reachable(const GameObject& node, std::string_view path);

    float frameSeconds_;
    std::string refusal_;
};

} // namespace Engine
