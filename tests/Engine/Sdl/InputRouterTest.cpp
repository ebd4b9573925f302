/*
 * Sends presses, moves, wheel turns and text to an input router and checks which control of a
 * sample screen answers. The router finds its targets in a layout, a snapshot of the node tree
 * that does not follow later changes. After anything is shown, hidden, scrolled or expanded, the
 * layout must be built again before the next event; the click helper does so after its release,
 * while tests that press and release on their own do it by hand. Delays pass only through
 * Application::Step.
 */
#include <gtest/gtest.h>

#include "Engine/Button.h"
#include "Engine/Dropdown.h"
#include "Engine/GameObject.h"
#include "Engine/InputField.h"
#include "Engine/ScrollRect.h"
#include "Engine/Sdl/InputRouter.h"
#include "Engine/Sdl/SceneLayout.h"
#include "SdlTestSupport.h"

namespace {

using Engine::PointerButton;
using Engine::Vector2;

class InputRouterTest : public SdlTest::World {
protected:
    void SetUp() override
    {
        World::SetUp();
        canvas = Sample();
        auto* start = canvas->Find("Panel/Start")->GetComponent<Engine::Button>();
        start->onClick.AddListener([this] { ++clicks; });
        Relayout();
    }
    // The option list comes second, on top of the fresh layout, and takes its first option from
    // the router's look, so router state flows back into what the next event can hit.
    void Relayout()
    {
        layout.Build(Engine::GameObject::RootSize());
        layout.BuildOptionList(64.0f, 8, router.look().optionFirst);
    }
    // Reads the last layout, so a hidden node or one changed since gives a failure or an old
    // place. A missing node fails the test but yields the origin, which avoids a null access.
    Vector2 Centre(const std::string& path)
    {
        const auto* b = layout.Find(canvas->Find(path));
        EXPECT_NE(b, nullptr) << path;
        return b ? Vector2{b->rect.x + b->rect.w / 2, b->rect.y + b->rect.h / 2} : Vector2{};
    }
    // Press and release see the same layout. What the click changes becomes visible to the next
    // event.
    void Click(Vector2 p, PointerButton button = PointerButton::Left)
    {
        router.PointerDown(p, button, layout);
        router.PointerUp(p, button, layout);
        Relayout();
    }

    Engine::GameObject* canvas = nullptr;
    Engine::Sdl::SceneLayout layout;
    Engine::Sdl::InputRouter router;
    int clicks = 0;
};

TEST_F(InputRouterTest, ClickReachesTheButtonThroughItsLabelOnRelease)
{
    // The label is a child of the button and lies on top of it, so the press has to be passed up
    // to the parent.
    const Vector2 at = Centre("Panel/Start/Label");
    router.PointerDown(at, PointerButton::Left, layout);
    EXPECT_EQ(router.look().pressed, canvas->Find("Panel/Start")) << "pressed look while held";
    EXPECT_EQ(clicks, 0);
    router.PointerUp(at, PointerButton::Left, layout);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(router.look().pressed, nullptr);

    // Released elsewhere, or with another button, or disabled: no click.
    router.PointerDown(at, PointerButton::Left, layout);
    router.PointerUp(Centre("Title"), PointerButton::Left, layout);
    // The left press was already released over the title, so this right click starts afresh. The
    // count stays at one through all three attempts.
    Click(at, PointerButton::Right);
    canvas->Find("Panel/Start")->GetComponent<Engine::Button>()->interactable = false;
    Click(at);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputRouterTest, ModalPanelTakesTheInput)
{
    canvas->Find("Modal")->SetActive(true);
    Relayout();
    int ok = 0;
    canvas->Find("Modal/Ok")->GetComponent<Engine::Button>()->onClick.AddListener([&] { ++ok; });
    Click(Centre("Panel/Start"));
    EXPECT_EQ(clicks, 0) << "the screen under the modal panel is blocked";
    Click(Centre("Modal/Ok"));
    EXPECT_EQ(ok, 0) << "a tap just as the panel appears is ignored";
    // Nine frames of 1/30 s make 0.3 s, enough for the panel's guard time to run out.
    for (int i = 0; i < 9; ++i) Engine::Application::Step(1.0f / 30.0f);
    Click(Centre("Modal/Ok"));
    EXPECT_EQ(ok, 1) << "after the guard the panel takes taps";
    // A press that began before the panel (shown again) appeared does not land on it.
    const Vector2 okAt = Centre("Modal/Ok");
    canvas->Find("Modal")->SetActive(false);
    Relayout();
    for (int i = 0; i < 9; ++i) Engine::Application::Step(1.0f / 30.0f);
    router.PointerDown(okAt, PointerButton::Left, layout);
    canvas->Find("Modal")->SetActive(true);
    Relayout();
    // The guard runs out again here, so it cannot be what stops the click. Only the press having
    // begun before the panel appeared can.
    for (int i = 0; i < 9; ++i) Engine::Application::Step(1.0f / 30.0f);
    router.PointerUp(okAt, PointerButton::Left, layout);
    EXPECT_EQ(ok, 1);
    canvas->Find("Modal")->SetActive(false);
    Relayout();
    Click(Centre("Panel/Start"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputRouterTest, DragAndWheelScrollTheListButShortMovesStayClicks)
{
    auto* scroll = canvas->Find("Panel/List")->GetComponent<Engine::ScrollRect>();
    auto* row = canvas->Find("Panel/List/Content/Row2");
    int rowClicks = 0;
    // With a button on the row, the same press could become a click or a drag, and the distance
    // moved decides.
    row->AddComponent<Engine::Button>()->onClick.AddListener([&] { ++rowClicks; });
    Relayout();
    const Vector2 at = Centre("Panel/List/Content/Row2");
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "starts at the top";

    router.PointerDown(at, PointerButton::Left, layout);
    router.PointerMove({at.x, at.y + 5}, layout);
    router.PointerUp({at.x, at.y + 5}, PointerButton::Left, layout);
    EXPECT_EQ(rowClicks, 1) << "a small wobble is still a click";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    Relayout();
    router.PointerDown(at, PointerButton::Left, layout);
    router.PointerMove({at.x, at.y + 100}, layout);
    // Adding to y pulls the list towards its end, so the position falls from 1, its top.
    router.PointerMove({at.x, at.y + 300}, layout);
    router.PointerUp({at.x, at.y + 300}, PointerButton::Left, layout);
    EXPECT_EQ(rowClicks, 1) << "a drag is no click";
    const float dragged = scroll->verticalNormalizedPosition();
    EXPECT_LT(dragged, 1.0f);

    Relayout();
    router.Wheel(at, -2.0f, layout); // towards the player: further down the list
    EXPECT_LT(scroll->verticalNormalizedPosition(), dragged);
    Relayout();
    // Far more than the list's length, to run into the upper limit.
    router.Wheel(at, 50.0f, layout);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "kept within the range";
}

TEST_F(InputRouterTest, DropdownOptionListChoosesAndClosesOnOutsidePress)
{
    auto* dd = canvas->Find("Panel/Dropdown")->GetComponent<Engine::Dropdown>();
    int changes = 0;
    dd->onValueChanged.AddListener([&](std::int32_t) { ++changes; });
    Click(Centre("Panel/Dropdown"));
    ASSERT_TRUE(dd->isExpanded());
    ASSERT_TRUE(layout.optionList().has_value());
    // A copy, since the click closes the list and rebuilds the layout it came from.
    const auto item = layout.optionList()->items[2];
    Click({item.x + 10, item.y + item.h / 2});
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(driver.TextOf("Canvas/Panel/Dropdown/Label"), "高三");

    Click(Centre("Panel/Dropdown"));
    ASSERT_TRUE(dd->isExpanded());
    Click(Centre("Panel/Start")); // outside the list: closes it and nothing else
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(clicks, 0);
    // Only the choice counted: closing the list by a press outside reports no change.
    EXPECT_EQ(changes, 1);
}

TEST_F(InputRouterTest, InputFieldTakesTypingCompositionAndPaste)
{
    auto* field = canvas->Find("Panel/Input")->GetComponent<Engine::InputField>();
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& v) { ended.push_back(v); });
    router.TextInput("ignored");
    EXPECT_EQ(field->text(), "") << "nothing is focused yet";

    Click(Centre("Panel/Input"));
    ASSERT_EQ(router.focused(), field);
    router.TextInput("育才");
    // Text being composed is kept apart from the field's text until the input method commits it.
    router.Composition("zhong");
    EXPECT_EQ(field->composition, "zhong");
    router.Backspace();
    EXPECT_EQ(field->text(), "育才") << "backspace belongs to the input method while composing";
    router.TextInput("中");
    EXPECT_EQ(field->text(), "育才中");
    EXPECT_EQ(field->composition, "");
    // The commit ended the composition, so this one does delete, and takes the whole last
    // character, several bytes in UTF-8.
    router.Backspace();
    // The line break is dropped in pasting, so the two characters join up on one line.
    router.Paste("学\r\n校");
    EXPECT_EQ(field->text(), "育才学校");

    Click(Centre("Title")); // pressing elsewhere ends the edit
    EXPECT_EQ(router.focused(), nullptr);
    EXPECT_EQ(ended, (std::vector<std::string>{"育才学校"}));

    Click(Centre("Panel/Input"));
    router.Submit();
    // The edit ended with unchanged text, and the listener is told all the same.
    EXPECT_EQ(ended.size(), 2u) << "Enter ends the edit too";
}

} // namespace
