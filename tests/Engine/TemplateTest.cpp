/*
 * Builds object trees from JSON descriptions and checks the fields, references, error messages and
 * scene changes that come out. Inline JSON goes straight to TemplateLoader under the name "T" or
 * "S", which then leads the expected message; stored templates come in through Prefab and stored
 * scenes through SceneManager. Linker, a component of the test support, has the reference, list
 * and number fields that many checks read. Messages are compared by their wording, so changing a
 * text in the loader means changing it here too.
 */
#include "EngineTestSupport.h"

#include "Engine/Button.h"
#include "Engine/Modal.h"
#include "Engine/Prefab.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/ScenePrefetch.h"
#include "Engine/TemplateLoader.h"

#include <fstream>
#include <unistd.h>

using namespace Engine;
using EngineTest::Linker;
using EngineTest::Recorder;
using Templates = EngineTest::World;

TEST_F(Templates, InstanceHasTreeFieldsAndResolvedReferences)
{
    GameObject* row = Prefab::Instantiate("Prefab/Row");
    ASSERT_EQ(row->childCount(), 2);
    EXPECT_EQ(row->RectSize(), (Vector2{600.0f, 80.0f}));
    const auto* name = row->GetChild(0)->GetComponent<Text>();
    EXPECT_EQ(name->text(), "名称");
    EXPECT_EQ(name->fontSize, 24);
    EXPECT_FLOAT_EQ(name->color.a, 128.0f / 255.0f);
    EXPECT_FALSE(row->GetChild(1)->activeSelf());
    EXPECT_FALSE(row->GetChild(1)->GetComponent<Button>()->interactable);

    // References must come out as pointers into this instance's own tree, either to a component
    // (Label, Target) or to the object itself (Self).
    const auto* linker = row->GetComponent<Linker>();
    EXPECT_EQ(linker->Label, name);
    EXPECT_EQ(linker->Target, row->Find("Action/Caption")->GetComponent<Text>());
    EXPECT_EQ(linker->Self, row);
    EXPECT_EQ(linker->Count, 3);

    // Every instance is its own copy, referring to its own nodes.
    GameObject* second = Prefab::Instantiate("Prefab/Row");
    EXPECT_EQ(second->GetComponent<Linker>()->Label, second->GetChild(0)->GetComponent<Text>());
}

TEST_F(Templates, NestedTemplateCanBeReferencedAndOverridden)
{
    GameObject* dialog = Prefab::Instantiate("Prefab/Dialog");
    GameObject* row = dialog->Find("Body/Row");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->rect().anchoredPosition, (Vector2{0.0f, -40.0f}));
    // The outer template refers to a text inside the nested one, so the nested nodes must exist by
    // the time the outer references are resolved.
    EXPECT_EQ(dialog->GetComponent<Linker>()->Label, row->GetChild(0)->GetComponent<Text>());
    EXPECT_EQ(row->GetComponent<Linker>()->Self, row) << "the inner template's references stay its own";
}

TEST_F(Templates, FailuresNameTemplateNodeAndField)
{
    // Runs a load and returns the message of the TemplateError it throws. A load that succeeds
    // gives "(no error)", which then shows up as a plain mismatch; an exception of another type is
    // not caught here.
    auto messageOf = [](auto&& load) -> std::string {
        try {
            load();
        } catch (const TemplateError& e) {
            return e.what();
        }
        return "(no error)";
    };
    EXPECT_EQ(messageOf([] { Prefab::Load("Prefab/BadRef"); }),
              "Prefab/BadRef: node 'Panel': field 'Linker.Label': reference 'Missing/Text' does not resolve");
    EXPECT_EQ(messageOf([] { Prefab::Load("Prefab/Nothing"); }), "Prefab/Nothing: no such template");
    // A template that nests itself has to end in an error, since expanding it would never finish.
    EXPECT_NE(messageOf([] { Prefab::Load("Prefab/Loop"); }).find("contains itself"), std::string::npos);

    // Each description has one mistake, and its message names the template, the node and, where
    // one is involved, the field as Component.field. The root is written as '.'. Values are not
    // converted to fit: the text "3" is refused for a number, and 2.5 is refused for a whole
    // number instead of being rounded.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"children": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "T: node 'A': unknown component type \"Nope\""},
        {R"({"components": [{"type": "Linker", "fields": {"Cuont": 1}}]})",
         "T: node '.': field 'Linker.Cuont' does not exist"},
        {R"({"components": [{"type": "Linker", "fields": {"Count": "3"}}]})",
         "T: node '.': field 'Linker.Count': expected a number, got \"3\""},
        {R"({"components": [{"type": "Linker", "fields": {"Count": 2.5}}]})",
         "T: node '.': field 'Linker.Count': expected a whole number in range, got 2.5"},
        {R"({"components": [{"type": "Linker", "fields": {"Label": "."}}]})",
         "T: node '.': field 'Linker.Label': reference '.' has no Engine::Text"},
        {R"({"rect": {"size": [1]}})", "T: node '.': \"size\": expected a list of 2 numbers, got [1]"},
        {R"({"colour": 1})", "T: node '.': unknown member \"colour\""},
        {R"({"components": [{"type": "Linker"}, {"type": "Button", "fields": {"onClick": [{"target": ".", "method": "Nope"}]}}]})",
         "T: node '.': field 'Button.onClick': no component on '.' has the operation 'Nope'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messageOf([&] { TemplateLoader::BuildTemplate(nlohmann::json::parse(c.json), "T"); }), c.message)
            << c.json;
    }
    // Optional members that are missing are looked up, never read past.
    for (const char* scene : {"{}", R"({"roots": 1})", "[]"}) {
        EXPECT_EQ(messageOf([&] { TemplateLoader::BuildScene(nlohmann::json::parse(scene), "S"); }),
                  "S: a scene is an object with a list \"roots\"")
            << scene;
    }
    EXPECT_EQ(messageOf([] { TemplateLoader::BuildTemplate(nlohmann::json::parse(R"({"components": [{}]})"), "T"); }),
              "T: node '.': a component needs a \"type\" text");
}

TEST_F(Templates, ListOfReferencesAndNullLoad)
{
    // The list names a child, the root and a deeper node, so comparing whole vectors also checks
    // that the order is kept. A null in the JSON means no reference and gives a null pointer,
    // unlike a path that does not resolve, which is an error.
    auto tree = TemplateLoader::BuildTemplate(nlohmann::json::parse(R"({
        "components": [{"type": "Linker", "fields": {"Items": ["A", ".", "A/B"], "Label": null}}],
        "children": [{"name": "A", "children": [{"name": "B"}]}]})"),
                                              "T");
    const auto* linker = tree->GetComponent<Linker>();
    EXPECT_EQ(linker->Items, (std::vector<GameObject*>{tree->Find("A"), tree.get(), tree->Find("A/B")}));
    EXPECT_EQ(linker->Label, nullptr);
}

TEST_F(Templates, SceneChangeKeepsPersistentObjectsOnly)
{
    Application::Init("load");
    EXPECT_EQ(SceneManager::ActiveScene().name(), "load");
    GameObject::DontDestroyOnLoad(GameObject::FindActive("SDK"));
    // Emptying the journal here means that an OnDestroy entry found below can only come from this
    // scene change.
    Journal().clear();

    SceneManager::LoadScene("main");
    EXPECT_EQ(SceneManager::ActiveScene().name(), "load") << "the load waits for the end of the frame";
    Step();
    EXPECT_EQ(SceneManager::ActiveScene().name(), "main");
    EXPECT_NE(GameObject::FindActive("SDK"), nullptr);
    EXPECT_EQ(GameObject::FindActive("Boot"), nullptr);
    // FindActive also gives null for an object that is merely inactive, so the journal is needed
    // to show that Boot was really destroyed.
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "Boot:OnDestroy"), Journal().end());
    EXPECT_EQ(std::find(Journal().begin(), Journal().end(), "SDK:OnDestroy"), Journal().end());

    // Scene references resolve from the scene's roots; find-by-name sees active objects only.
    GameObject* canvas = GameObject::FindActive("Canvas");
    EXPECT_EQ(canvas->GetComponent<Linker>()->Label->text(), "标题");
    EXPECT_EQ(GameObject::FindActive("Canvas/Title"), canvas->GetChild(0));
    EXPECT_EQ(GameObject::FindActive("Hidden"), nullptr);
}

TEST_F(Templates, FailedSceneLoadLeavesTheCurrentScene)
{
    Application::Init("load");
    // The new scene must be found before the current one is torn down; in the other order this
    // failure would leave no scene at all.
    EXPECT_THROW(SceneManager::LoadSceneNow("absent"), TemplateError);
    EXPECT_EQ(SceneManager::ActiveScene().name(), "load");
    EXPECT_NE(GameObject::FindActive("Boot"), nullptr);
}

// A scene read ahead, with the templates it names at any depth: each description is taken once
// (later loads read the file), and one the worker could not parse fails its load as before.
TEST_F(Templates, PrefetchedDescriptionsAreTakenOnceAndFailLikeUnprefetchedOnes)
{
    // The process id keeps test runs that share the temporary directory from overwriting each
    // other's files.
    const auto root = std::filesystem::temp_directory_path() / ("velmora-prefetch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Scene");
    std::filesystem::create_directories(root / "Prefab");
    auto write = [&root](const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the file is complete when
        // write returns.
        std::ofstream(root / (name + ".json")) << text;
    };
    // The text is pasted into the JSON without escaping, so it must not contain quotes or
    // backslashes.
    auto inner = [](const char* text) {
        return std::string(R"({"components": [{"type": "Text", "fields": {"text": ")") + text + R"("}}]})";
    };
    write("Scene/next", R"({"roots": [{"name": "Box", "template": "Prefab/Outer"}]})");
    write("Scene/broken", R"({"roots": [{"template": "Prefab/Bad"}]})");
    write("Prefab/Outer", R"({"children": [{"name": "In", "template": "Prefab/Inner"}]})");
    write("Prefab/Inner", inner("before"));
    write("Prefab/Bad", "{");
    Resources::SetRoot(root);

    ScenePrefetch::Start("next");
    // This uses up the scene's own description, so LoadSceneNow below has to read Scene/next from
    // its file, while the descriptions of Outer and Inner are still waiting to be taken.
    ASSERT_TRUE(ScenePrefetch::Take("Scene/next").has_value());
    EXPECT_FALSE(ScenePrefetch::Take("Scene/next").has_value()) << "taken once";
    // The file changes only after the read-ahead, so finding "before" in the loaded scene shows
    // that the prefetched description was used.
    write("Prefab/Inner", inner("after"));
    SceneManager::LoadSceneNow("next");
    EXPECT_EQ(GameObject::FindActive("Box/In")->GetComponent<Text>()->text(), "before")
        << "the nested template was read ahead";
    // Without the cache Inner must be loaded anew, and its prefetched description went into the
    // scene above, so the text now comes from the rewritten file.
    Prefab::ClearCache();
    EXPECT_EQ(Prefab::Instantiate("Prefab/Inner")->GetComponent<Text>()->text(), "after");

    // The message of a load without prefetch is recorded first and serves as the measure for the
    // prefetched load of the same scene.
    std::string unprefetched;
    try {
        SceneManager::LoadSceneNow("broken");
    } catch (const TemplateError& e) {
        unprefetched = e.what();
    }
    ASSERT_NE(unprefetched.find("Prefab/Bad: malformed JSON"), std::string::npos) << unprefetched;
    ScenePrefetch::Start("broken");
    // EXPECT_THROW checks only the type, so the inner try compares the message and then throws the
    // exception on.
    EXPECT_THROW(
        try { SceneManager::LoadSceneNow("broken"); } catch (const TemplateError& e) {
            EXPECT_EQ(e.what(), unprefetched);
            throw;
        },
        TemplateError);
    std::filesystem::remove_all(root);
}

TEST_F(Templates, WiredCallsFollowClonesAndSurviveListenerClearing)
{
    // The button sits on Go, yet its target "." is the root that carries Linker: paths in a
    // description start at the template's root, not at the node that uses them.
    auto tree = TemplateLoader::BuildTemplate(nlohmann::json::parse(R"({
        "components": [{"type": "Linker"}],
        "children": [{"name": "Go", "components": [{"type": "Button", "fields": {"onClick": [{"target": ".", "method": "Bump"}]}}]}]})"),
                                              "T");
    // Attach takes the tree over, so from here on it is reached only through the returned pointer.
    GameObject* original = GameObject::Attach(std::move(tree), nullptr);
    auto* button = original->GetChild(0)->GetComponent<Button>();
    int runtime = 0;
    button->onClick.AddListener([&] { ++runtime; });
    button->onClick.RemoveAllListeners();
    button->onClick.Invoke();
    EXPECT_EQ(original->GetComponent<Linker>()->Count, 1) << "clearing the listeners keeps the wired call";
    EXPECT_EQ(runtime, 0);

    // The clone starts with Count at 1, so one call brings it to 2. Had it kept the original's
    // target, the original would show 2 and the copy 1.
    GameObject* copy = GameObject::Instantiate(*original);
    copy->GetChild(0)->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(copy->GetComponent<Linker>()->Count, 2) << "the copy (cloned at 1) is the one called";
    EXPECT_EQ(original->GetComponent<Linker>()->Count, 1);
}
