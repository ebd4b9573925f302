/*
 * Checks how TransformEx hands out rows of a list by index: an existing child is reused, a missing
 * one is copied from a sibling or built from a template, and surplus ones are hidden. Each test
 * starts from a fresh two-row form, so index 2 is the first missing row. Templates load from the
 * fixture resource root, which is swapped in before a test and put back after it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Code/View/TransformEx.h"
#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/TemplateLoader.h"

using Engine::GameObject;

namespace {

class TransformExTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousRoot_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/Code/View/Fixtures/res");
        Engine::Application::Reset();
        form = GameObject::Create("List");
        // Offsets the form from the origin so that world and local positions differ: Row0 lands at
        // (100, 50, 0) in the world.
        form->SetLocalPosition({100.0f, 0.0f, 0.0f});
        for (const char* name : {"Row0", "Row1"}) GameObject::Create(name, form);
        form->GetChild(0)->SetLocalPosition({0.0f, 50.0f, 0.0f});
        // A scale other than one shows that a copy gets its scale reset instead of inheriting 3.
        form->GetChild(0)->SetLocalScale({3.0f, 3.0f, 1.0f});
    }
    void TearDown() override
    {
        Engine::Application::Reset();
        Engine::Resources::SetRoot(previousRoot_);
    }

    GameObject* form = nullptr;

private:
    std::filesystem::path previousRoot_;
};

} // namespace

TEST_F(TransformExTest, GetChildReusesOrAppendsAtTheEnd)
{
    EXPECT_EQ(TransformEx::GetChildEx(*form, 2), nullptr);

    GameObject* copy = TransformEx::GetChildEx(*form, 5, 0);
    EXPECT_EQ(form->childCount(), 3);
    EXPECT_EQ(copy->GetSiblingIndex(), 2) << "appended at the end, not at the asked index";
    EXPECT_EQ(copy->name(), "Row0");
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->localScale(), (Engine::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(copy->position(), form->GetChild(0)->position()) << "placed where the copied row is";

    // Reuse through the copying overload also switches a hidden row back on, which the template
    // overload does not do.
    form->GetChild(0)->SetActive(false);
    EXPECT_EQ(TransformEx::GetChildEx(*form, 0, 0), form->GetChild(0));
    EXPECT_TRUE(form->GetChild(0)->activeSelf());
}

TEST_F(TransformExTest, TemplateOverloadLeavesActivityAlone)
{
    form->GetChild(0)->SetActive(false);
    EXPECT_EQ(TransformEx::GetChildEx(*form, 0, std::string("Prefab/TipsItem")), form->GetChild(0));
    EXPECT_FALSE(form->GetChild(0)->activeSelf());

    GameObject* item = TransformEx::GetChildEx(*form, 2, std::string("Prefab/TipsItem"));
    EXPECT_EQ(item->parent(), form);
    EXPECT_FALSE(item->activeSelf()) << "active as the template is";
    EXPECT_EQ(item->localScale(), (Engine::Vector3{1.0f, 1.0f, 1.0f}));
    // The form stands at x = 100, so keeping world x = 30 means a local x of -70; keeping the
    // template's local position would give 130 instead.
    EXPECT_EQ(item->position(), (Engine::Vector3{30.0f, 40.0f, 0.0f})) << "the template's place in the world";
    ASSERT_NE(item->FindChild("Text"), nullptr);
}

TEST_F(TransformExTest, HideAndErrors)
{
    TransformEx::HideChild(*form, 1);
    // With two rows, index 7 does not exist; hiding it must neither throw nor touch Row0.
    TransformEx::HideChild(*form, 7);
    EXPECT_TRUE(form->GetChild(0)->activeSelf());
    EXPECT_FALSE(form->GetChild(1)->activeSelf());
    TransformEx::HideChilds(*form);
    EXPECT_FALSE(form->GetChild(0)->activeSelf());
    TransformEx::HideChilds(*GameObject::Create("Empty"));

    EXPECT_THROW(TransformEx::GetChildEx(*form, -1), std::out_of_range);
    // Row 2 is missing, so the call has to copy, and the source index 9 is out of range too.
    EXPECT_THROW(TransformEx::GetChildEx(*form, 2, 9), std::out_of_range);
    EXPECT_THROW(TransformEx::GetChildEx(*form, 2, std::string("Prefab/Nothing")), Engine::TemplateError);
}
