/*
 * Drives the UI widgets through their own calls and checks the state a player would see: text,
 * active objects, positions and the notices sent to listeners. A test builds its objects under the
 * shared fixture, sets the widget's fields, then acts on it and reads back. Several tests keep one
 * widget through many steps, so the caret, value or scroll position left by one step is the start
 * of the next. Text limits count UTF-16 units while caret offsets count UTF-8 bytes, which is why
 * the samples mix Chinese, Latin and an emoji.
 */
#include "EngineTestSupport.h"

#include "Engine/CanvasScaler.h"
#include "Engine/Dropdown.h"
#include "Engine/InputField.h"
#include "Engine/ScrollRect.h"
#include "Engine/Toggle.h"
#include "Engine/ToggleGroup.h"
#include "Engine/VerticalLayoutGroup.h"

using namespace Engine;
using Widgets = EngineTest::World;

TEST_F(Widgets, ToggleGroupKeepsOneOn)
{
    GameObject* tabs = GameObject::Create("Tabs");
    auto* group = tabs->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        GameObject* t = GameObject::Create("T" + std::to_string(i), tabs);
        auto* toggle = t->AddComponent<Toggle>();
        toggle->graphic = GameObject::Create("Check", t);
        // Joining the group comes before the listener is added, so the record holds only changes
        // made from here on.
        toggle->SetGroup(group);
        // The index is captured by value because the loop variable is gone by the time a notice
        // arrives; the record outlives the toggles' use here and is captured by reference.
        toggle->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    toggles[0]->SetIsOn(true);
    toggles[2]->OnPointerClick({});
    // The order matters: the toggle being replaced reports off before the clicked one reports on,
    // so "0-" precedes "2+".
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);
    EXPECT_FALSE(toggles[0]->graphic->activeSelf());
    EXPECT_TRUE(toggles[2]->graphic->activeSelf());

    toggles[2]->OnPointerClick({});
    EXPECT_TRUE(toggles[2]->isOn()) << "a click cannot switch the group's last toggle off";
    group->allowSwitchOff = true;
    // The same click that was refused a moment ago now succeeds, which leaves the group with no
    // toggle on.
    toggles[2]->OnPointerClick({});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Widgets, InputFieldAppliesContentRuleAndLimit)
{
    GameObject* obj = GameObject::Create("Input");
    auto* input = obj->AddComponent<InputField>();
    input->textComponent = GameObject::Create("Shown", obj)->AddComponent<Text>();
    input->placeholder = GameObject::Create("Hint", obj);
    std::vector<std::string> ends;
    input->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    // A limit of 0 means no limit. In "-12a3-4" the leading minus stays while the letter and the
    // second minus are dropped, giving "-1234". With limit 3, "a" uses one unit and the emoji two,
    // so "b" no longer fits.
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* value;
    } cases[] = {
        {InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
        {InputField::ContentType::IntegerNumber, 3, "98765", "987"},
        {InputField::ContentType::Standard, 4, "学校名字很长", "学校名字"},
        {InputField::ContentType::Standard, 3, "a😀b", "a😀"}, // the emoji takes two UTF-16 units
        {InputField::ContentType::Standard, 0, "", ""},
    };
    for (const auto& c : cases) {
        input->contentType = c.type;
        input->characterLimit = c.limit;
        // The field is shared by the cases, so the old text is cleared before typing; otherwise
        // the insert would add to the previous case's value.
        input->SetText("");
        ASSERT_TRUE(input->Focus());
        input->Insert(c.typed);
        input->EndEdit();
        EXPECT_EQ(input->text(), c.value) << c.typed;
        EXPECT_EQ(input->textComponent->text(), c.value);
        // The hint shows exactly when the value is empty, which is tested by its first byte being
        // the terminator.
        EXPECT_EQ(input->placeholder->activeSelf(), *c.value == '\0');
        // Ending an edit reports even an empty text: without that notice the last case would still
        // find the emoji case's value here.
        EXPECT_EQ(ends.back(), c.value);
    }
    input->SetText("学a");
    input->Focus();
    // Focus puts the caret at the end, so this takes the one-byte "a" and leaves the three bytes
    // of the character before it whole.
    input->Backspace();
    EXPECT_EQ(input->text(), "学");
}

// Editing happens at the caret: moves by whole characters, inserts and deletes there, and the
// limit holds wherever the caret is.
TEST_F(Widgets, InputFieldEditsAtTheCaret)
{
    GameObject* obj = GameObject::Create("Input");
    auto* input = obj->AddComponent<InputField>();
    using Move = InputField::CaretMove;
    input->SetText("学校");
    ASSERT_TRUE(input->Focus());
    // The caret is a byte offset: two characters of three UTF-8 bytes each put it at 6.
    EXPECT_EQ(input->caret(), std::string("学校").size()) << "focusing puts the caret at the end";
    // One step left goes from byte 6 to byte 3, between the two characters, never into the middle
    // of one.
    input->MoveCaret(Move::Left);
    input->Insert("中");
    EXPECT_EQ(input->text(), "学中校");
    input->MoveCaret(Move::Home);
    // Already at the start, the caret stays at 0, so the next insert leads the text.
    input->MoveCaret(Move::Left);
    input->Insert("a");
    EXPECT_EQ(input->text(), "a学中校");
    // The insert left the caret behind "a", so the character removed is the one after it.
    input->Delete();
    EXPECT_EQ(input->text(), "a中校");
    input->MoveCaret(Move::End);
    // At the end there is nothing to delete and nowhere further right to go; only the Backspace
    // below changes the text.
    input->Delete();
    input->MoveCaret(Move::Right);
    input->Backspace();
    EXPECT_EQ(input->text(), "a中");
    input->SetCaret(1);
    input->Backspace();
    input->Backspace();
    EXPECT_EQ(input->text(), "中") << "Backspace at the start does nothing";
    input->characterLimit = 4;
    input->SetCaret(0);
    // One character is already there, so a limit of 4 leaves room for three; the fourth typed one
    // is dropped and the existing text after the caret is kept.
    input->Insert("韦尔莫拉");
    EXPECT_EQ(input->text(), "韦尔莫中") << "typing stops at the limit";
    EXPECT_EQ(input->caret(), std::string("韦尔莫").size());
    // An offset past the end is clamped to the text's byte length, here 12.
    input->SetCaret(99);
    EXPECT_EQ(input->caret(), input->text().size());
    input->contentType = InputField::ContentType::IntegerNumber;
    input->characterLimit = 0;
    input->SetText("12");
    input->SetCaret(1);
    input->Insert("-");
    EXPECT_EQ(input->text(), "12") << "a minus only leads";
    input->SetCaret(0);
    input->Insert("-");
    EXPECT_EQ(input->text(), "-12");
}

TEST_F(Widgets, DropdownClampsAndShowsTheChosenOption)
{
    GameObject* obj = GameObject::Create("Drop");
    auto* drop = obj->AddComponent<Dropdown>();
    drop->captionText = GameObject::Create("Label", obj)->AddComponent<Text>();
    std::vector<int> values;
    drop->onValueChanged.AddListener([&](int v) { values.push_back(v); });
    drop->AddOptions({"语文", "数学", "英语"});
    EXPECT_EQ(drop->captionText->text(), "语文");
    // Values are clamped to the option range before they are compared with the current one: 5
    // becomes 2 and is reported, 2 is then no change and stays silent, and -1 becomes 0 and is
    // reported.
    drop->SetValue(5);
    drop->SetValue(2);
    drop->SetValue(-1);
    EXPECT_EQ(values, (std::vector<int>{2, 0}));
    // Skipping the notice does not skip the caption, which still follows the value.
    drop->SetValueWithoutNotify(1);
    EXPECT_EQ(drop->captionText->text(), "数学");
    // Clearing resets the value and caption but sends no notice, so the record keeps its two
    // entries.
    drop->ClearOptions();
    EXPECT_EQ(drop->value(), 0);
    EXPECT_EQ(drop->captionText->text(), "");
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(Widgets, ScrollRectNormalizedPositionAndDragLimits)
{
    GameObject* view = GameObject::Create("View");
    view->SetRectSize({400.0f, 500.0f});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", view);
    // Pivot and anchors sit at the top centre, so the anchored y is 0 at the top and grows by the
    // distance scrolled.
    content->rect().pivot = {0.5f, 1.0f};
    content->rect().anchorMin = content->rect().anchorMax = {0.5f, 1.0f};
    content->SetRectSize({400.0f, 1500.0f});
    scroll->content = content;

    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "top of the content at the top of the view";
    // The range is content minus view, 1500 - 500 = 1000; position 0 is the bottom and puts y at
    // 1000.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->rect().anchoredPosition.y, 1000.0f);
    scroll->ScrollBy({0.0f, 300.0f});
    EXPECT_FLOAT_EQ(content->rect().anchoredPosition.y, 1000.0f) << "no scrolling past the end";
    // Scrolling back 250 leaves y at 750, and 1 - 750 / 1000 gives 0.25.
    scroll->ScrollBy({0.0f, -250.0f});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
    scroll->ScrollBy({50.0f, 0.0f});
    EXPECT_FLOAT_EQ(content->rect().anchoredPosition.x, 0.0f) << "horizontal scrolling is off";
}

TEST_F(Widgets, TextSizesWithoutTagsAndLayoutStacksRows)
{
    GameObject* obj = GameObject::Create("Label");
    auto* text = obj->AddComponent<Text>();
    text->fontSize = 20;
    text->SetText("<color=#FF0000>学校</color>ab\n<a href=privacy>隐私</a>");
    EXPECT_EQ(Text::StripTags(text->text()), "学校ab\n隐私");
    // The wider line decides: 60 is two ideographs of 20 and two letters of 10, with the tags
    // taking no width.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 60.0f);
    obj->SetRectSize({40.0f, 10.0f});
    // The second line fits in 40, so it adds one line to the two of the first.
    EXPECT_FLOAT_EQ(text->preferredHeight(), 20.0f * 3) << "the 60-wide first line wraps to two lines";
    // A bare "<" and a tag the text does not know are kept as ordinary characters.
    EXPECT_EQ(Text::StripTags("a < b <unknown>"), "a < b <unknown>");

    GameObject* list = GameObject::Create("List");
    list->SetRectSize({200.0f, 300.0f});
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10.0f;
    for (float h : {40.0f, 60.0f}) GameObject::Create("Row", list)->SetRectSize({200.0f, h});
    GameObject::Create("Hidden", list)->SetActive(false);
    // 40 + 10 + 60; the hidden child adds neither height nor spacing.
    EXPECT_FLOAT_EQ(layout->Arrange(), 110.0f);
    // The list's centre is y 0 and its top edge is 150, so a row's centre lies half its height
    // below its own top. The second row starts 40 + 10 further down, which puts its centre at 70.
    EXPECT_FLOAT_EQ(list->GetChild(0)->localPosition().y, 150.0f - 20.0f);
    EXPECT_FLOAT_EQ(list->GetChild(1)->localPosition().y, 150.0f - 50.0f - 30.0f);
}

TEST_F(Widgets, CanvasScaleMatchesWidthHeightOrBetween)
{
    auto* scaler = GameObject::Create("Canvas")->AddComponent<CanvasScaler>();
    EXPECT_FLOAT_EQ(scaler->ScaleFactor({2160.0f, 1920.0f}), 1.0f) << "constant pixel size";
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The results fit a reference size of 1080 by 1920: a 2160 by 1920 screen gives 2 by width and
    // 1 by height. Halfway between is the geometric mean, the square root of 2, not 1.5. An empty
    // screen gives 1.
    struct Case {
        float match;
        Vector2 screen;
        float scale;
    } cases[] = {
        {0.0f, {2160.0f, 1920.0f}, 2.0f},        {1.0f, {2160.0f, 1920.0f}, 1.0f},
        {0.5f, {2160.0f, 1920.0f}, 1.41421356f}, {0.0f, {1440.0f, 2560.0f}, 1.33333333f},
        {1.0f, {1440.0f, 2560.0f}, 1.33333333f}, {0.0f, {0.0f, 0.0f}, 1.0f},
    };
    for (const auto& c : cases) {
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->ScaleFactor(c.screen), c.scale, 1e-5f) << c.match << " " << c.screen.x;
    }
}
