/*
 * Checks small UI components for scaling, sprite animation, timed hiding, clicks and vertex
 * colours, together with the button and toggle helpers. The fixture resets the engine around every
 * test and gathers log lines. Time comes from Step() for what runs by frames and from a replaced
 * device clock for multiple clicks. Components that read their fields on waking are built on an
 * inactive object and activated once filled in. The last test builds the same kinds of component
 * from a JSON template.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Code/Effect/GradientEffect.h"
#include "Code/Effect/ScaleAnimate.h"
#include "Code/View/ButtonEx.h"
#include "Code/View/FrameAnima.h"
#include "Code/View/ObjectTimer.h"
#include "Code/View/UIExtdClick.h"
#include "Code/View/UIMultiClick.h"
#include "Code/View/UiComponents.h"
#include "Engine/Application.h"
#include "Engine/Button.h"
#include "Engine/Device.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Log.h"
#include "Engine/TemplateLoader.h"
#include "Engine/Toggle.h"

namespace {

using Engine::GameObject;

class SmallUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Application::Reset();
        Engine::SetLogSink([this](Engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override
    {
        Engine::Application::Reset();
        // The clock set by MultiClickTest reads a member of the fixture, so it has to go before
        // the fixture does.
        Engine::Device::SetClock({});
        Engine::SetLogSink({});
    }
    static void Step(float s) { Engine::Application::Step(s); }
    std::vector<std::string> logged;
};

TEST_F(SmallUiTest, ScaleAnimateLandsOnItsBoundsAndTurns)
{
    GameObject* obj = GameObject::Create("Pulse");
    auto* pulse = obj->AddComponent<ScaleAnimate>();
    // Growing by 0.02 would give 1.21, so the scale is cut to the upper bound of 1.2 and the
    // direction turns in the same frame.
    obj->SetLocalScale({1.19f, 1.19f, 1.19f});
    Step(0.1f); // step 0.02
    EXPECT_EQ(obj->localScale(), (Engine::Vector3{1.2f, 1.2f, 1.2f}));
    EXPECT_FALSE(pulse->growing());
    Step(0.1f);
    EXPECT_FLOAT_EQ(obj->localScale().x, 1.18f);
    // Now shrinking: 0.81 less 0.02 would be 0.79, so it lands on the lower bound of 0.8 and turns
    // again.
    obj->SetLocalScale({0.81f, 0.81f, 0.81f});
    Step(0.1f);
    EXPECT_FLOAT_EQ(obj->localScale().y, 0.8f);
    EXPECT_TRUE(pulse->growing());
    pulse->OpenState = false;
    Step(0.1f);
    EXPECT_FLOAT_EQ(obj->localScale().z, 0.8f) << "stands still while closed";
}

class FrameAnimaTest : public SmallUiTest {
protected:
    // Built inactive so the fields are in place before it wakes, as a template sets them.
    FrameAnima* Make(bool loop, std::vector<std::int32_t> time, std::vector<std::int32_t> show)
    {
        GameObject* obj = GameObject::Create("Anima");
        obj->SetActive(false);
        // The picture sits on a child object, so hiding it leaves the object with the animation
        // active and its cycle running.
        image = GameObject::Create("Picture", obj)->AddComponent<Engine::Image>();
        auto* anima = obj->AddComponent<FrameAnima>();
        anima->LoopFlag = loop;
        anima->FrameTime = 0.1f;
        anima->ShowImage = image;
        anima->ShowSprites = {"a", "b"};
        anima->randomTime = std::move(time);
        anima->randomShow = std::move(show);
        obj->SetActive(true);
        return anima;
    }
    // Sprite shown after each frame of 0.15 s ("-" while hidden).
    std::string Play(int frames)
    {
        std::string out;
        // Each step is longer than FrameTime (0.1 s) and moves on by one sprite, so one character
        // stands for one sprite change.
        for (int i = 0; i < frames; ++i) {
            Step(0.15f);
            out += image->gameObject()->activeSelf() ? image->sprite : "-";
        }
        return out;
    }
    Engine::Image* image = nullptr;
};

TEST_F(FrameAnimaTest, WithoutLoopPlaysOnceThenHidesForGood)
{
    auto* anima = Make(false, {}, {});
    anima->Show();
    // Show() sets the first sprite at once, before any frame; that is why the played text begins
    // with b.
    EXPECT_EQ(image->sprite, "a");
    EXPECT_EQ(Play(5), "b----");
}

TEST_F(FrameAnimaTest, LoopsWithoutDrawForever)
{
    auto* anima = Make(true, {}, {});
    anima->Show();
    EXPECT_EQ(Play(6), "bababa");
}

TEST_F(FrameAnimaTest, LoopDrawHidesForAPauseAndEveryAppearancePlaysItsLoops)
{
    // The upper bound is left out of the draw, so {1, 2} can give only 1 and the test does not
    // depend on chance.
    auto* anima = Make(true, {1, 2}, {1, 2}); // pause 1 s, showNumber 1
    EXPECT_FALSE(image->gameObject()->activeSelf()) << "hidden at creation";
    EXPECT_EQ(anima->loopsToShow(), 1);
    // Shows after the pause, plays a,b,a,b (two completed loops exceed the draw of 1), hides.
    const std::string first = Play(14);
    // The pause of 1 s takes about seven frames and the appearance four, so 14 frames hold a whole
    // appearance. Searching for the pattern leaves its exact start open.
    EXPECT_NE(first.find("-abab-"), std::string::npos) << first;
    const std::string second = Play(14);
    EXPECT_NE(second.find("abab-"), std::string::npos) << "the next appearance plays as long: " << second;
}

TEST_F(FrameAnimaTest, ShortBoundsStopTheCycleWithAnError)
{
    // The pause bounds hold one value where a draw needs two.
    Make(true, {1}, {1, 2});
    EXPECT_FALSE(image->gameObject()->activeSelf());
    EXPECT_FALSE(logged.empty()) << "the error is raised at the hide and logged";
    // 20 frames are 3 s, well past the pause that other bounds would have drawn.
    EXPECT_EQ(Play(20), std::string(20, '-'));
}

TEST_F(SmallUiTest, ObjectTimerHidesAfterEachActivation)
{
    GameObject* obj = GameObject::Create("Tip");
    obj->AddComponent<ObjectTimer>();
    // The second round shows that activation starts the count afresh; time carried over would hide
    // the object too early.
    for (int round = 0; round < 2; ++round) {
        // Four steps reach exactly 2 s, which is not yet over the limit; the fifth, at 2.5 s,
        // hides the object.
        for (int i = 0; i < 4; ++i) Step(0.5f);
        EXPECT_TRUE(obj->activeSelf()) << "2 s exactly is still shown";
        Step(0.5f);
        EXPECT_FALSE(obj->activeSelf());
        obj->SetActive(true);
    }
}

TEST_F(SmallUiTest, ExtendedClickRunsTheEventOfTheButtonPressed)
{
    auto* click = GameObject::Create("Area")->AddComponent<UIExtdClick>();
    std::string got;
    click->onLeft.AddListener([&] { got += "L"; });
    click->onMiddle.AddListener([&] { got += "M"; });
    click->onRight.AddListener([&] { got += "R"; });
    for (auto b : {Engine::PointerButton::Right, Engine::PointerButton::Left, Engine::PointerButton::Middle}) {
        Engine::PointerEvent e;
        e.button = b;
        click->OnPointerClick(e);
    }
    // The text keeps the order of the calls, so a wrong event or an extra one would show.
    EXPECT_EQ(got, "RLM");
}

class MultiClickTest : public SmallUiTest {
protected:
    void SetUp() override
    {
        // The base class resets the engine and sets the log sink first; after that, time moves
        // only when a test changes now.
        SmallUiTest::SetUp();
        Engine::Device::SetClock([this] { return now; });
    }
    UIMultiClick* Make(std::int32_t count, bool withButton = true)
    {
        GameObject* obj = GameObject::Create("Logo");
        obj->SetActive(false);
        // Without this, button keeps its earlier value, so Clicks() is only for objects made with
        // a button.
        if (withButton) button = obj->AddComponent<Engine::Button>();
        auto* multi = obj->AddComponent<UIMultiClick>();
        multi->ClickCount = count;
        multi->OnMultiClick.AddListener([this] { ++fired; });
        obj->SetActive(true);
        return multi;
    }
    // Clicks after the given gaps in milliseconds.
    void Clicks(std::initializer_list<int> gaps)
    {
        for (int gap : gaps) {
            // The clock moves before the click, so each gap is the time since the click before it.
            now += std::chrono::milliseconds(gap);
            button->onClick.Invoke();
        }
    }
    Engine::Device::Clock::time_point now{std::chrono::seconds(1000000)};
    Engine::Button* button = nullptr;
    int fired = 0;
};

TEST_F(MultiClickTest, QuickClicksFireOnceAndRestart)
{
    auto* multi = Make(5);
    // The fifth click reaches ClickCount, fires and sets the count back to 0.
    Clicks({100, 100, 100, 500, 100});
    EXPECT_EQ(fired, 1) << "a gap of exactly 0.5 s still counts as quick";
    EXPECT_EQ(multi->clicksCounted(), 0);
    // The count goes 1, 2, then back to 1 after 501 ms, then 2.
    Clicks({100, 100, 501, 100});
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(multi->clicksCounted(), 2) << "a pause restarts the count at 1";
}

TEST_F(MultiClickTest, CountsOfZeroOrOneFireOnEveryClick)
{
    for (int count : {0, 1}) {
        fired = 0;
        // Each round makes a new object and points button at it, while fired is shared and so
        // cleared first.
        Make(count);
        // Gaps of 2 s are too long to build up a count, so each of these clicks fires by itself.
        Clicks({2000, 2000, 10});
        EXPECT_EQ(fired, 3) << count;
    }
}

TEST_F(MultiClickTest, WithoutButtonOnlyOutsideCallsCount)
{
    // With no button to listen to, the component counts direct calls to OnButtonClick() by the
    // same rule.
    auto* multi = Make(2, false);
    multi->OnButtonClick();
    now += std::chrono::milliseconds(100);
    multi->OnButtonClick();
    EXPECT_EQ(fired, 1);
}

// Stands for a screen whose close operation a template wires to the button.
class Screen : public Engine::Component {
public:
    int closed = 0;
};

TEST_F(SmallUiTest, ButtonAndToggleHelpersManageRunTimeListenersOnly)
{
    GameObject* obj = GameObject::Create("Close");
    auto* btn = obj->AddComponent<Engine::Button>();
    auto* screen = obj->AddComponent<Screen>();
    // Static because the wired call is given its address, which must stay valid as long as the
    // button may use it.
    static const Engine::MethodInfo close{"OnCloseClick",
                                          [](Engine::Component& c) { ++static_cast<Screen&>(c).closed; }};
    btn->onClick.AddPersistent({screen, screen->AliveToken(), &close});
    std::string got;
    ButtonEx::Append(*btn, [&] { got += "a"; });
    ButtonEx::Append(*btn, [&] { got += "b"; });
    // Setup replaces a and b with c but leaves the call wired by AddPersistent in place.
    ButtonEx::Setup(*btn, [&] { got += "c"; });
    // Click runs the listeners even on a button that is not interactable.
    btn->interactable = false;
    ButtonEx::Click(*btn);
    EXPECT_EQ(got, "c") << "Setup dropped the earlier run-time listeners";
    EXPECT_EQ(screen->closed, 1) << "the wired call stays and Click runs it";
    ButtonEx::Clear(*btn);
    // After Clear only the wired call is left, so closed rises to 2 and got does not change.
    ButtonEx::Click(*btn);
    EXPECT_EQ(got, "c");
    EXPECT_EQ(screen->closed, 2);

    auto* tg = GameObject::Create("Switch")->AddComponent<Engine::Toggle>();
    std::vector<bool> seen;
    // Records the opposite value, so if Setup failed to drop this listener a false would appear in
    // seen.
    ToggleEx::Append(*tg, [&](bool v) { seen.push_back(!v); });
    ToggleEx::Setup(*tg, [&](bool v) { seen.push_back(v); });
    tg->SetIsOn(true);
    ToggleEx::Clear(*tg);
    // With the listeners cleared this change is recorded nowhere, which leaves the single true.
    tg->SetIsOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{true}));
}

// Two triangles forming a rectangle 100 wide: corners 0, 4 and 5 are at the bottom, 1 to 3 at the
// top. The starting colour is an odd one, so untouched vertices can be told apart.
std::vector<Engine::UIVertex> Quad(float bottom, float top)
{
    auto v = [](float x, float y) { return Engine::UIVertex{{x, y, 0}, {10, 20, 30, 40}, {}}; };
    return {v(-50, bottom), v(-50, top), v(50, top), v(50, top), v(50, bottom), v(-50, bottom)};
}

TEST_F(SmallUiTest, GradientRecoloursByHeight)
{
    auto* g = GameObject::Create("Bar")->AddComponent<GradientEffect>();
    auto mesh = Quad(-50, 50);
    // No colours are set yet, so this shows the defaults.
    g->ModifyMesh(mesh);
    ASSERT_EQ(mesh.size(), 6u);
    EXPECT_EQ(mesh[1].color, (Engine::Color32{255, 255, 255, 255})) << "top white";
    EXPECT_EQ(mesh[0].color, (Engine::Color32{0, 0, 0, 255})) << "bottom black";

    g->topColor = {255, 0, 0, 255};
    g->bottomColor = {0, 0, 255, 0};
    // The middle vertex is half way up: 255 * 0.5 = 127.5, cut to 127. Alpha is blended in the
    // same way as the colour channels.
    std::vector<Engine::UIVertex> mid{{{0, -50, 0}, {}, {}}, {{0, 0, 0}, {}, {}}, {{0, 50, 0}, {}, {}}};
    g->ModifyVertices(mid);
    EXPECT_EQ(mid[1].color, (Engine::Color32{127, 0, 127, 127})) << "half way, fractions cut off";

    // Top and bottom are equal here, so there is no height to divide by.
    auto flat = Quad(10, 10);
    g->ModifyMesh(flat);
    EXPECT_EQ(flat[2].color, g->bottomColor) << "no height: the bottom colour";

    // A disabled effect leaves the mesh as it was, so the quad's own colour remains.
    g->SetEnabled(false);
    auto untouched = Quad(-50, 50);
    g->ModifyMesh(untouched);
    EXPECT_EQ(untouched[1].color, (Engine::Color32{10, 20, 30, 40}));
}

TEST_F(SmallUiTest, TemplatesPlaceTheComponentsWithTheirFields)
{
    // The types must be registered before the build, which finds components by the names in the
    // JSON.
    RegisterUiComponents();
    const auto tree = Engine::TemplateLoader::BuildTemplate(Engine::TemplateLoader::Parse(R"({
        "name": "Logo",
        "components": [
          { "type": "Image" },
          { "type": "GradientEffect", "fields": { "topColor": "#FF000080", "bottomColor": [0, 0, 1] } },
          { "type": "ScaleAnimate", "fields": { "MaximumSize": 1.5, "OpenState": false } },
          { "type": "FrameAnima", "fields": { "ShowImage": ".", "ShowSprites": ["Image/a", "Image/b"], "randomShow": [1, 3] } },
          { "type": "UIMultiClick", "fields": { "ClickCount": 5 } },
          { "type": "ObjectTimer", "fields": { "ShowTime": 3 } } ] })",
                                                                                          "Logo"),
                                                            "Logo");
    const auto* g = tree->GetComponent<GradientEffect>();
    ASSERT_NE(g, nullptr);
    // The last two hex digits are the alpha: 80 is 128.
    EXPECT_EQ(g->topColor, (Engine::Color32{255, 0, 0, 128}));
    // Array colours run from 0 to 1, so 1 becomes 255, and a missing fourth value means full
    // alpha.
    EXPECT_EQ(g->bottomColor, (Engine::Color32{0, 0, 255, 255}));
    EXPECT_FLOAT_EQ(tree->GetComponent<ScaleAnimate>()->MaximumSize, 1.5f);
    EXPECT_FALSE(tree->GetComponent<ScaleAnimate>()->OpenState);
    const auto* anima = tree->GetComponent<FrameAnima>();
    // The path "." means the object itself, so the field is bound to the Image beside the
    // animation.
    EXPECT_EQ(anima->ShowImage, tree->GetComponent<Engine::Image>());
    EXPECT_EQ(anima->ShowSprites.size(), 2u);
    EXPECT_EQ(tree->GetComponent<UIMultiClick>()->ClickCount, 5);
    EXPECT_FLOAT_EQ(tree->GetComponent<ObjectTimer>()->ShowTime, 3.0f);
}

} // namespace
