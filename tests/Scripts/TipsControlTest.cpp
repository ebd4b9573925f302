/*
 * Checks how queued toasts are released, moved and returned to a pool of child objects. Append
 * puts a text in a queue that frames empty one at a time, while Show starts a toast at once. A
 * finished item is hidden and used again, so the child count reveals whether pooling works.
 */
#include "Scripts/TipsControl.h"

#include <gtest/gtest.h>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"

namespace {

class TipsControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Application::Reset();
        root = Engine::GameObject::Create("Tips");
        Engine::GameObject* item = Engine::GameObject::Create("Item", root);
        Engine::GameObject::Create("Text", item)->AddComponent<Engine::Text>();
        tips = root->AddComponent<TipsControl>();
        tips->ShowInter = 0.5f;
        tips->MoveTime = 1.2f;
        tips->StartPos = {0, 0, 0};
        tips->StopPos = {0, 300, 0};
        Step(0.1f);
    }
    void TearDown() override { Engine::Application::Reset(); }
    static void Step(float seconds)
    {
        // Runs frames of 0.05 s. The small margin keeps rounding in the float sum from adding a
        // frame: 0.1 s is two frames.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) Engine::Application::Step(0.05f);
    }

    Engine::GameObject* root = nullptr;
    TipsControl* tips = nullptr;
};

TEST_F(TipsControlTest, ABurstIsSpreadOutAndItemsArePooled)
{
    EXPECT_FALSE(root->GetChild(0)->activeSelf());
    tips->Append("一");
    tips->Append("二");
    tips->Append("三");
    EXPECT_EQ(tips->Moving(), 0u);
    Step(0.1f);
    EXPECT_EQ(tips->Moving(), 1u);
    EXPECT_EQ(tips->Waiting(), 2u);
    // Starts lie 0.5 s apart and a move takes 1.2 s, so the first toast is still under way when
    // the third starts. Three items are then needed at once: the one from SetUp and two new ones.
    Step(0.5f);
    EXPECT_EQ(tips->Moving(), 2u);
    Step(0.5f);
    EXPECT_EQ(tips->Moving(), 3u);
    EXPECT_EQ(tips->Waiting(), 0u);
    EXPECT_EQ(root->childCount(), 3);
    Step(1.5f);
    EXPECT_EQ(tips->Moving(), 0u);
    for (int i = 0; i < root->childCount(); ++i) EXPECT_FALSE(root->GetChild(i)->activeSelf());
    // Later toasts reuse the hidden items.
    tips->Append("四");
    tips->Append("五");
    Step(0.7f);
    EXPECT_EQ(tips->Moving(), 2u);
    EXPECT_EQ(root->childCount(), 3);
}

TEST_F(TipsControlTest, ToastSlidesFromStartToStop)
{
    tips->Show("");
    Engine::GameObject* item = root->GetChild(0);
    EXPECT_TRUE(item->activeSelf());
    // Even an empty text leaves a width of 20; the longer text further down widens the item.
    EXPECT_FLOAT_EQ(item->RectSize().x, 20.0f);
    EXPECT_FLOAT_EQ(item->localPosition().y, 0.0f);
    // Halfway through the 1.2 s move. The next 0.8 s take it past the end, where the item is
    // hidden but stays at the stop position.
    Step(0.6f);
    EXPECT_GT(item->localPosition().y, 0.0f);
    EXPECT_LT(item->localPosition().y, 300.0f);
    Step(0.8f);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_FLOAT_EQ(item->localPosition().y, 300.0f);

    tips->Show("较长的一条提示");
    EXPECT_GT(item->RectSize().x, 20.0f);
}

TEST_F(TipsControlTest, ToastsShowAgainAfterTheObjectWasHidden)
{
    tips->Append("一");
    Step(0.3f);
    EXPECT_EQ(tips->Moving(), 1u);
    // Hides the parent with a toast in mid-move, so the move cannot finish by itself. The later
    // child count of 1 shows that its item was reused.
    root->SetActive(false);
    Step(0.5f);
    root->SetActive(true);
    // The toast cut short is back in the pool, and the queue runs again.
    EXPECT_EQ(tips->Moving(), 0u);
    tips->Append("二");
    Step(0.1f);
    EXPECT_EQ(tips->Moving(), 1u);
    EXPECT_EQ(root->childCount(), 1);
    Step(1.5f);
    EXPECT_EQ(tips->Moving(), 0u);
}

} // namespace
