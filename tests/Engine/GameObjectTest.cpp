/*
 * Builds small trees of objects and checks what the tree operations leave behind: lookups and
 * sibling order, world positions after a change of parent, hooks caused by an inactive parent,
 * references inside a clone, and rectangles derived from anchors. The shared fixture resets the
 * application around each test, so the tests use plain pointers and do no cleanup.
 */
#include "EngineTestSupport.h"

#include "Engine/Button.h"

using namespace Engine;
using EngineTest::Linker;
using EngineTest::Recorder;
using Objects = EngineTest::World;

TEST_F(Objects, ChildrenByIndexNameAndPath)
{
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root);
    GameObject* b = GameObject::Create("B", root);
    GameObject* c = GameObject::Create("C", b);
    EXPECT_EQ(root->GetChild(1), b);
    // A bad index throws, while an unknown name or path below gives null.
    EXPECT_THROW(root->GetChild(2), std::out_of_range);
    EXPECT_THROW(root->GetChild(-1), std::out_of_range);
    EXPECT_EQ(root->FindChild("A"), a);
    // The path starts at the children of root, so root's own name is not part of it; Path does
    // include it.
    EXPECT_EQ(root->Find("B/C"), c);
    EXPECT_EQ(root->Find("B/X"), nullptr);
    EXPECT_EQ(c->Path(), "Root/B/C");

    b->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    b->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(1), b);
}

TEST_F(Objects, ReparentKeepsWorldPositionAndRefusesCycles)
{
    GameObject* left = GameObject::Create("L");
    left->SetLocalPosition({100.0f, 0.0f, 0.0f});
    left->SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject* right = GameObject::Create("R");
    right->SetLocalPosition({-50.0f, 20.0f, 0.0f});
    GameObject* item = GameObject::Create("I", left);
    item->SetLocalPosition({10.0f, 10.0f, 0.0f});
    // The parent's scale applies before its offset: 100 + 2 * 10 = 120 and 0 + 2 * 10 = 20.
    EXPECT_EQ(item->position(), (Vector3{120.0f, 20.0f, 0.0f}));

    ASSERT_TRUE(item->SetParent(right));
    EXPECT_EQ(item->parent(), right);
    // To stay at 120, 20 under a parent at -50, 20, the local position has to become 170, 0. The
    // inherited scale of 2 moves into the local scale, since the new parent has 1.
    EXPECT_EQ(item->position(), (Vector3{120.0f, 20.0f, 0.0f}));
    EXPECT_EQ(item->localScale(), (Vector3{2.0f, 2.0f, 1.0f}));

    // The item already hangs under right, so this would close a loop. A refusal returns false and
    // leaves the parent as it was.
    EXPECT_FALSE(right->SetParent(item));
    EXPECT_FALSE(right->SetParent(right));
    EXPECT_EQ(right->parent(), nullptr);
}

TEST_F(Objects, ReparentUnderInactiveParentDisablesAndBack)
{
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* shown = GameObject::Create("Shown");
    GameObject* item = GameObject::Create("Item", shown);
    item->AddComponent<Recorder>();
    item->SetParent(hidden);
    item->SetParent(shown);
    // Awake appears once: a move under an inactive parent only disables, and the move back only
    // enables.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Item:Awake", "Item:OnEnable", "Item:OnDisable", "Item:OnEnable"}));
}

TEST_F(Objects, CloneCopiesFieldsAndRemapsInnerReferences)
{
    GameObject* outside = GameObject::Create("Outside");
    auto* outsideText = outside->AddComponent<Text>();
    GameObject* row = GameObject::Create("Row");
    row->SetActive(false);
    GameObject* label = GameObject::Create("Label", row);
    auto* labelText = label->AddComponent<Text>();
    labelText->SetText("x");
    labelText->color = Color::White();
    auto* linker = row->AddComponent<Linker>();
    linker->Label = labelText;
    linker->Target = outsideText;
    linker->Self = row;
    // One entry lies inside the cloned tree and one outside it, so remapping must decide for each
    // element of the list.
    linker->Items = {label, outside};
    linker->Count = 7;
    linker->RuntimeOnly = 9;
    auto* button = row->AddComponent<Button>();
    button->onClick.AddListener([] {});

    // The clone is placed under the very object that Target and Items refer to; as it is not part
    // of the source tree, those references must stay.
    GameObject* copy = GameObject::Instantiate(*row, outside);
    ASSERT_EQ(copy->childCount(), 1);
    EXPECT_FALSE(copy->activeSelf());
    const auto* copied = copy->GetComponent<Linker>();
    const auto* copiedLabel = copy->GetChild(0)->GetComponent<Text>();
    EXPECT_EQ(copiedLabel->text(), "x");
    EXPECT_EQ(copiedLabel->color, Color::White());
    EXPECT_EQ(copied->Label, copiedLabel) << "inner references point at the copies";
    EXPECT_EQ(copied->Self, copy);
    EXPECT_EQ(copied->Target, outsideText) << "outer references are kept";
    EXPECT_EQ(copied->Items, (std::vector<GameObject*>{copy->GetChild(0), outside}));
    EXPECT_EQ(copied->Count, 7);
    EXPECT_EQ(copied->RuntimeOnly, 0);
    EXPECT_EQ(copy->GetComponent<Button>()->onClick.listenerCount(), 0) << "listeners added at run time are not copied";
}

TEST_F(Objects, RectangleFollowsAnchors)
{
    GameObject* panel = GameObject::Create("Panel");
    panel->SetRectSize({400.0f, 300.0f});
    GameObject* bar = GameObject::Create("Bar", panel);
    // Stretched across the top edge, 50 high.
    bar->rect().anchorMin = {0.0f, 1.0f};
    bar->rect().anchorMax = {1.0f, 1.0f};
    bar->rect().pivot = {0.5f, 1.0f};
    bar->rect().sizeDelta = {-20.0f, 50.0f};
    // The width is the anchor span times the panel's width plus the delta: 1 * 400 - 20 = 380. The
    // vertical span is 0, so the delta of 50 is the whole height.
    EXPECT_EQ(bar->RectSize(), (Vector2{380.0f, 50.0f}));
    // The pivot is the middle of the bar's top edge and sits on the panel's top, 300 / 2 = 150
    // above the centre.
    EXPECT_EQ(bar->localPosition(), (Vector3{0.0f, 150.0f, 0.0f}));
    panel->SetRectSize({600.0f, 300.0f});
    EXPECT_EQ(bar->RectSize(), (Vector2{580.0f, 50.0f}));
    bar->SetRectSize({100.0f, 60.0f});
    // Setting a size solves for the delta and leaves the anchors alone: 100 - 600 = -500 across,
    // 60 - 0 = 60 up.
    EXPECT_EQ(bar->rect().sizeDelta, (Vector2{-500.0f, 60.0f}));
}
