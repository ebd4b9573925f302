/*
 * Simulates player input on the live scene: a path is looked up among all the roots, the node is
 * checked for being active and not blocked by a modal panel, and then the click, text or option
 * goes to the component that handles it. Refused actions return false through one helper that
 * stores the reason, while the text and active queries throw when the node is missing. Time moves
 * only when one of the step methods runs application frames.
 */
#include "Engine/TestDriver.h"

#include <stdexcept>

#include "Engine/Application.h"
#include "Engine/ClickHandler.h"
#include "Engine/Dropdown.h"
#include "Engine/GameObject.h"
#include "Engine/InputField.h"
#include "Engine/Modal.h"
#include "Engine/Quit.h"
#include "Engine/SceneManager.h"
#include "Engine/Text.h"
#include "Engine/Time.h"

namespace Engine {
namespace {

// Returns the first component, in component order, that implements the click interface, or null.
IClickHandler* HandlerOf(const GameObject& node)
{
    for (const auto& c : node.components())
        if (auto* h = dynamic_cast<IClickHandler*>(c.get())) return h;
    return nullptr;
}

} // namespace

GameObject* TestDriver::Find(std::string_view path) const
{
    const auto slash = path.find('/');
    const auto rootName = path.substr(0, slash);
    for (GameObject* root : SceneManager::AllRoots()) {
        if (root->name() != rootName) continue;
        GameObject* node = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
        // Several roots may share a name, so a root without the rest of the path does not end the
        // search.
        if (node) return node;
    }
    return nullptr;
}

GameObject& TestDriver::Node(std::string_view path) const
{
    if (GameObject* node = Find(path)) return *node;
    throw std::runtime_error("no node '" + std::string(path) + "'");
}

// Returns false so that callers can return its result directly. A later success does not clear the
// reason, so it is meaningful only right after a refusal.
bool TestDriver::Refuse(std::string reason)
{
    refusal_ = std::move(reason);
    return false;
}

bool TestDriver::Reachable(const GameObject& node, std::string_view path)
{
    if (!node.activeInHierarchy()) return Refuse("'" + std::string(path) + "' is not active");
    if (!Modal::AcceptsInput(node))
        return Refuse("'" + std::string(path) + "' is under the modal panel '" + Modal::Topmost()->Path() + "'");
    return true;
}

bool TestDriver::Click(std::string_view path)
{
    GameObject* node = Find(path);
    if (!node) return Refuse("no node '" + std::string(path) + "'");
    if (!Reachable(*node, path)) return false;
    // Climbs from the node towards its root and stops at the first handler. If that one does not
    // accept the click, the action is refused and handlers further up are not tried.
    for (GameObject* at = node; at; at = at->parent()) {
        IClickHandler* handler = HandlerOf(*at);
        if (!handler) continue;
        if (!handler->AcceptsClick()) return Refuse("'" + at->Path() + "' is not interactable");
        handler->OnPointerClick({});
        return true;
    }
    return Refuse("nothing on '" + std::string(path) + "' takes a click");
}

bool TestDriver::Type(std::string_view path, std::string_view text)
{
    GameObject* node = Find(path);
    if (!node) return Refuse("no node '" + std::string(path) + "'");
    auto* input = node->GetComponent<InputField>();
    if (!input) return Refuse("'" + std::string(path) + "' has no input field");
    if (!Reachable(*node, path)) return false;
    // Focus comes before any editing, and its failure leaves the old text untouched.
    if (!input->Focus()) return Refuse("'" + std::string(path) + "' is not interactable");
    while (!input->text().empty()) input->Backspace();
    input->Insert(text);
    input->EndEdit();
    return true;
}

bool TestDriver::Choose(std::string_view path, std::int32_t option)
{
    GameObject* node = Find(path);
    if (!node) return Refuse("no node '" + std::string(path) + "'");
    auto* dropdown = node->GetComponent<Dropdown>();
    if (!dropdown) return Refuse("'" + std::string(path) + "' has no dropdown");
    if (!Reachable(*node, path)) return false;
    if (!dropdown->AcceptsClick()) return Refuse("'" + std::string(path) + "' is not interactable");
    // With three options, 0 to 2 are accepted; -1 and 3 are refused before the list is shown.
    if (option < 0 || option >= static_cast<std::int32_t>(dropdown->options().size()))
        return Refuse("'" + std::string(path) + "' has no option " + std::to_string(option));
    dropdown->Show();
    dropdown->Choose(option);
    return true;
}

bool TestDriver::Choose(std::string_view path, std::string_view optionText)
{
    GameObject* node = Find(path);
    auto* dropdown = node ? node->GetComponent<Dropdown>() : nullptr;
    if (!dropdown) return Refuse("'" + std::string(path) + "' has no dropdown");
    const auto& options = dropdown->options();
    // When options share a text, the first one is chosen; the overload by index makes the
    // remaining checks.
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i] == optionText) return Choose(path, static_cast<std::int32_t>(i));
    return Refuse("'" + std::string(path) + "' has no option \"" + std::string(optionText) + "\"");
}

void TestDriver::StepFrames(int frames) { Application::Run(frames, frameSeconds_); }

// At 1/30 s a frame, 0.05 s takes two frames. A requested quit ends the loop early, so less time
// may have passed on return.
void TestDriver::StepSeconds(float seconds)
{
    // Margin for the rounding of summed frame times, as the scheduler allows.
    const double until = Time::time() + static_cast<double>(seconds) - 1e-6;
    while (Time::time() < until && !Quit::Requested()) Application::Step(frameSeconds_);
}

std::string TestDriver::TextOf(std::string_view path) const
{
    const GameObject& node = Node(path);
    if (const auto* text = node.GetComponent<Text>()) return text->text();
    if (const auto* input = node.GetComponent<InputField>()) return input->text();
    return {};
}

bool TestDriver::IsActive(std::string_view path) const { return Node(path).activeInHierarchy(); }

} // namespace Engine
