/*
 * Checks when component hooks run by comparing the recorder's journal after activation changes and
 * hand-stepped frames. Awake and OnEnable run at once when an object becomes active, Start waits
 * for the next frame, and Destroy takes effect at the end of the frame. Further tests cover weak
 * tokens to destroyed objects, a hook that throws, and components created by name.
 */
#include "EngineTestSupport.h"

#include <stdexcept>

using namespace Engine;
using EngineTest::Recorder;
using Lifecycle = EngineTest::World;
using Strings = std::vector<std::string>;

TEST_F(Lifecycle, HooksRunInOrderAcrossFramesActivationAndDestruction)
{
    GameObject* obj = GameObject::Create("A");
    obj->AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (Strings{"A:Awake", "A:OnEnable"}));
    Step();
    Step();
    obj->SetActive(false);
    obj->SetActive(true);
    GameObject::Destroy(obj);
    EXPECT_EQ(Journal().back(), "A:OnEnable") << "destruction waits for the end of the frame";
    Step();
    // The first step gives Start and Update, the second only Update. Switching off and on adds
    // OnDisable and OnEnable but no second Awake or Start. The last step still updates the doomed
    // object before taking it down.
    EXPECT_EQ(Journal(), (Strings{"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:Update", "A:OnDisable",
                                  "A:OnEnable", "A:Update", "A:OnDisable", "A:OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeOnlyWhenTheirWholeChainIsActive)
{
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>();
    GameObject* grandchild = GameObject::Create("G", child);
    // Its own flag is off, so it stays asleep when the top parent is switched on, although its
    // component is enabled.
    grandchild->SetActive(false);
    grandchild->AddComponent<Recorder>();
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"C:Awake", "C:OnEnable"}));
    EXPECT_FALSE(grandchild->activeInHierarchy());

    // Destroying a subtree destroys only what woke.
    GameObject::DestroyImmediate(parent);
    EXPECT_EQ(Journal(), (Strings{"C:Awake", "C:OnEnable", "C:OnDisable", "C:OnDestroy"}));
}

TEST_F(Lifecycle, DisabledComponentWakesButIsNotEnabledOrStarted)
{
    GameObject* obj = GameObject::Create("A");
    obj->SetActive(false);
    auto* r = obj->AddComponent<Recorder>();
    // Switched off before the object first becomes active. Awake depends on the object alone,
    // while OnEnable, Start and Update also need the component enabled.
    r->SetEnabled(false);
    obj->SetActive(true);
    Step();
    EXPECT_EQ(Journal(), (Strings{"A:Awake"}));
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(Journal(), (Strings{"A:Awake", "A:OnEnable", "A:Start", "A:Update"}));
}

TEST_F(Lifecycle, DestroyedObjectStaysUntilEndOfFrameThenItsTokensExpire)
{
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    auto* r = child->AddComponent<Recorder>();
    // The tokens do not keep anything alive. After the step below, child and r dangle, and only
    // the tokens may still be asked.
    const auto componentToken = r->AliveToken();
    const auto objectToken = child->AliveToken();
    GameObject::Destroy(child);
    // Until the frame ends the child is still counted, so code later in the same frame can meet
    // it.
    EXPECT_EQ(parent->childCount(), 1);
    EXPECT_FALSE(componentToken.expired());
    Step();
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_TRUE(componentToken.expired());
    EXPECT_TRUE(objectToken.expired());
}

namespace {

class Faulty : public Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

} // namespace

TEST_F(Lifecycle, FailingHookIsLoggedAndTheFrameGoesOn)
{
    GameObject* obj = GameObject::Create("A");
    // Added before the recorder, so that the recorder's Update shows the frame went on past the
    // failure.
    obj->AddComponent<Faulty>();
    obj->AddComponent<Recorder>();
    Step();
    EXPECT_EQ(Journal().back(), "A:Update");
    ASSERT_FALSE(logged.empty());
    // The log line names the object, the hook and the exception's text.
    EXPECT_NE(logged.front().find("'A': Update failed: boom"), std::string::npos) << logged.front();
}

TEST_F(Lifecycle, ComponentCreatedByRegisteredName)
{
    GameObject* obj = GameObject::Create("A");
    // Creation by name returns the base type, so the cast checks which type was really built. An
    // unknown name gives null instead of throwing.
    EXPECT_NE(dynamic_cast<Recorder*>(obj->AddComponent("Recorder")), nullptr);
    EXPECT_NE(dynamic_cast<Text*>(obj->AddComponent("Text")), nullptr);
    EXPECT_EQ(obj->AddComponent("NoSuchType"), nullptr);
    EXPECT_EQ(obj->GetComponent<Text>()->type().name(), "Text");
}
