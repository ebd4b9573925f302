/*
 * Checks that the component shows one of two child objects according to the device's model name.
 * The model source is replaced for each case and the choice is made when the root becomes active,
 * so the source and both fields have to be set before activation. Teardown removes the source,
 * which is shared by the whole process.
 */
#include <gtest/gtest.h>

#include "Engine/Application.h"
#include "Engine/Device.h"
#include "Engine/GameObject.h"
#include "OtherSDK/ShowIpad.h"

namespace {

class ShowIpadTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::Reset(); }
    void TearDown() override
    {
        Engine::Application::Reset();
        Engine::Device::SetModelSource({});
    }
};

TEST_F(ShowIpadTest, ModelNamePicksTheVariant)
{
    struct Case {
        const char* model;
        bool tablet;
    };
    // Case and leading blanks do not matter, but the whole word must be there: "ipa" and an empty
    // name count as phones.
    for (const Case c : {Case{"iPad8,1", true}, Case{"IPAD Pro", true}, Case{"  \tipad mini ", true},
                         Case{"iPhone14,2", false}, Case{"ThinkPad X1", false}, Case{"", false}, Case{"ipa", false}}) {
        Engine::Device::SetModelSource([&] { return std::string(c.model); });
        Engine::GameObject* root = Engine::GameObject::Create("Cover");
        // An inactive root holds the component back until both of its fields are filled.
        root->SetActive(false);
        Engine::GameObject* ipad = Engine::GameObject::Create("Ipad", root);
        Engine::GameObject* iphone = Engine::GameObject::Create("Iphone", root);
        auto* show = root->AddComponent<ShowIpad>();
        show->Ipad = ipad;
        show->Iphone = iphone;
        root->SetActive(true);
        EXPECT_EQ(ipad->activeSelf(), c.tablet) << "'" << c.model << "'";
        EXPECT_EQ(iphone->activeSelf(), !c.tablet) << "'" << c.model << "'";
        Engine::GameObject::DestroyImmediate(root);
    }
}

TEST_F(ShowIpadTest, MissingVariantIsSkipped)
{
    Engine::Device::SetModelSource([] { return std::string("iPad"); });
    Engine::GameObject* root = Engine::GameObject::Create("Cover");
    root->SetActive(false);
    // Only the phone variant is set. A tablet model must still hide it, without needing the other
    // object.
    root->AddComponent<ShowIpad>()->Iphone = Engine::GameObject::Create("Iphone", root);
    root->SetActive(true);
    EXPECT_FALSE(root->Find("Iphone")->activeSelf());
}

} // namespace
