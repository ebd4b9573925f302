/*
 * Plays a small interface through TestDriver, addressing objects by path, and checks which actions
 * it carries out and which it refuses. A refused action returns false, and refusal() then tells
 * the reason.
 */
#include "EngineTestSupport.h"

#include "Engine/Button.h"
#include "Engine/Dropdown.h"
#include "Engine/InputField.h"
#include "Engine/Modal.h"
#include "Engine/TestDriver.h"

using namespace Engine;
using Driver = EngineTest::World;

namespace {

// The order of creation matters: Popup comes after Start and before Toast, so its modal panel
// covers Start but not Toast. The listeners capture this, so a Screen must stay in place and
// outlive the clicks.
struct Screen {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* start = GameObject::Create("Start", canvas);
    GameObject* popup = GameObject::Create("Popup", canvas);
    GameObject* toast = GameObject::Create("Toast", canvas);
    int starts = 0;
    int oks = 0;
    int toasts = 0;

    Screen()
    {
        Button* b = GameObject::Create("Go", start)->AddComponent<Button>();
        b->onClick.AddListener([this] { ++starts; });
        GameObject::Create("Label", b->gameObject())->AddComponent<Text>()->SetText("开始");
        popup->AddComponent<Modal>();
        GameObject::Create("Ok", popup)->AddComponent<Button>()->onClick.AddListener([this] { ++oks; });
        toast->AddComponent<Button>()->onClick.AddListener([this] { ++toasts; });
        popup->SetActive(false);
    }
};

} // namespace

TEST_F(Driver, ModalPanelTakesInputUntilItCloses)
{
    Screen s;
    TestDriver d;
    EXPECT_TRUE(d.Click("Canvas/Start/Go/Label")) << "a label's click reaches its button";
    EXPECT_FALSE(d.Click("Canvas/Popup/Ok"));
    EXPECT_EQ(d.refusal(), "'Canvas/Popup/Ok' is not active");

    s.popup->SetActive(true);
    EXPECT_FALSE(d.Click("Canvas/Start/Go"));
    EXPECT_EQ(d.refusal(), "'Canvas/Start/Go' is under the modal panel 'Canvas/Popup'");
    EXPECT_TRUE(d.Click("Canvas/Popup/Ok"));
    EXPECT_TRUE(d.Click("Canvas/Toast")) << "what is drawn over the modal panel still takes input";

    s.popup->SetActive(false);
    EXPECT_TRUE(d.Click("Canvas/Start/Go"));
    // One click came through the label before the panel opened and one after it closed; the
    // refused one in between must not count.
    EXPECT_EQ(s.starts, 2);
    EXPECT_EQ(s.oks, 1);
    EXPECT_EQ(s.toasts, 1);
}

TEST_F(Driver, RefusesWhatAPlayerCouldNotDo)
{
    Screen s;
    TestDriver d;
    s.start->GetChild(0)->GetComponent<Button>()->interactable = false;
    EXPECT_FALSE(d.Click("Canvas/Start/Go"));
    EXPECT_EQ(d.refusal(), "'Canvas/Start/Go' is not interactable");
    EXPECT_FALSE(d.Click("Canvas/Start"));
    EXPECT_EQ(d.refusal(), "nothing on 'Canvas/Start' takes a click");
    EXPECT_FALSE(d.Click("Canvas/Nowhere"));
    EXPECT_EQ(s.starts, 0);
    EXPECT_THROW(d.TextOf("Canvas/Nowhere"), std::runtime_error);
    EXPECT_EQ(d.TextOf("Canvas/Start/Go/Label"), "开始");
    // Ok itself was not switched off; it counts as inactive because its parent Popup is.
    EXPECT_FALSE(d.IsActive("Canvas/Popup/Ok"));
}

TEST_F(Driver, TypesChoosesAndSteps)
{
    GameObject* form = GameObject::Create("Form");
    auto* input = GameObject::Create("Name", form)->AddComponent<InputField>();
    input->SetText("旧");
    std::string ended;
    input->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    auto* drop = GameObject::Create("Speed", form)->AddComponent<Dropdown>();
    drop->AddOptions({"1倍", "2倍"});

    // A frame lasts 0.5 seconds, so StepSeconds(3.0f) takes 6 frames and the timer fires at 1, 2
    // and 3 seconds. Two more frames reach 4 seconds and the fourth tick.
    TestDriver d(0.5f);
    EXPECT_TRUE(d.Type("Form/Name", "新学校"));
    EXPECT_EQ(ended, "新学校");
    EXPECT_EQ(d.TextOf("Form/Name"), "新学校");
    EXPECT_TRUE(d.Choose("Form/Speed", "2倍"));
    EXPECT_EQ(drop->value(), 1);
    // Options are counted from 0, so index 2 is one past the last of the two.
    EXPECT_FALSE(d.Choose("Form/Speed", 2));
    EXPECT_FALSE(d.Type("Form/Speed", "x"));

    int ticks = 0;
    input->InvokeRepeating([&] { ++ticks; }, 1.0f, 1.0f);
    d.StepSeconds(3.0f);
    EXPECT_EQ(ticks, 3);
    d.StepFrames(2);
    EXPECT_EQ(ticks, 4);
}
