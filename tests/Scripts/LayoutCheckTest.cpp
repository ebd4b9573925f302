// The guard against broken layouts: every template of res/Prefab loads, names only styles the
// theme has, and no label overflows its box at the design resolution with the longest content
// the game can put there (its own text, or for the labels the game fills, the longest table
// text or value that goes there).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/InputField.h"
#include "Engine/Prefab.h"
#include "Engine/Resources.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/Text.h"
#include "Engine/TextStyleSheet.h"
#include "RootGuard.h"
#include "Scripts/GameComponents.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The root comes from a macro fixed at build time, so the tables and templates are read from the
// source tree and not from a staged copy.
fs::path Res() { return fs::path(VELMORA_SOURCE_DIR) / "res"; }

// A file that cannot be opened gives the parser empty input, and the parser throws on that as it
// does on malformed text. A missing table therefore fails the test instead of passing as a table
// without rows.
Json ReadJson(const fs::path& p)
{
    std::ifstream in(p);
    return Json::parse(in);
}

// The longest texts of these columns of a table, with every "{n}" filled by a long value.
std::string Longest(const std::string& table, std::initializer_list<const char*> columns)
{
    // Matches digits between braces, such as "{0}" or "{12}"; other text in braces stays as it is.
    // Static, so the expression is compiled once for all calls.
    static const std::regex slot(R"(\{\d+\})");
    std::string longest;
    std::size_t most = 0;
    for (const auto& row : ReadJson(Res() / "Config" / (table + ".json")))
        for (const char* column : columns) {
            // The row is const, and reading an absent key of a const object with [] is undefined,
            // so contains has to be asked first. Cells that are not strings are passed over.
            if (!row.contains(column) || !row[column].is_string()) continue;
            const std::string text = std::regex_replace(row[column].get<std::string>(), slot, "-9999.9万");
            // Tags are left out of the length because they take no room on the screen, but the
            // text that is returned keeps them, as the label receives it.
            const std::size_t length = Engine::Text::StripTags(text).size();
            // Strictly greater, so the first of equally long texts is kept. When no row has a text
            // the result stays empty, and the test skips a label whose content is empty.
            if (length > most) {
                most = length;
                longest = text;
            }
        }
    return longest;
}

// One cell of a table, by the row's key.
std::string Cell(const std::string& table, const std::string& key, const char* column)
{
    // The first row with the key wins, and rows without a key compare as "". A row that lacks the
    // column gives an empty text, as does an unknown key.
    for (const auto& row : ReadJson(Res() / "Config" / (table + ".json")))
        if (row.value("key", "") == key) return row.value(column, "");
    return {};
}

// Compares the lengths without tags and returns the text with them; on a tie the first argument is
// returned.
std::string LongerOf(std::string a, std::string b)
{
    return Engine::Text::StripTags(b).size() > Engine::Text::StripTags(a).size() ? b : a;
}

// Labels the game fills: template, node path under the template's root, and what goes there.
struct Probe {
    // Compared with the template's file name without its extension.
    const char* prefab;
    // Must be spelled exactly as PathOf builds it, for example "Dialog/Left/Label", because the
    // two are matched as plain strings.
    const char* node;
    // A function and not a string, so that a table is read only when the test reaches the template
    // that needs it.
    std::function<std::string()> content;
};

const std::vector<Probe>& Probes()
{
    static const std::vector<Probe> probes = {
        {"TopBar", "Name", [] { return std::string("韦尔莫拉高中"); }},
        {"TopBar", "Money", [] { return std::string("-9999.9万"); }},
        {"TopBar", "Teacher", [] { return std::string("9999"); }},
        {"TopBar", "Student", [] { return std::string("99999"); }},
        {"TopBar", "School", [] { return std::string("示范高中（99999）"); }},
        {"TopBar", "Group", [] { return std::string("QQ群：1234567890 公众号：岚舟工作室"); }},
        {"PopupForm", "Dialog/Title", [] { return Longest("popup_msg", {"title"}); }},
        {"PopupForm", "Dialog/Content",
         [] { return LongerOf(Longest("popup_msg", {"content"}), Longest("thing_item", {"desc"})); }},
        {"PopupForm", "Dialog/Prompt", [] { return Cell("prompt_key", "MoneyLess", "value"); }},
        {"PopupForm", "Dialog/Close", [] { return std::string("99秒后自动关闭"); }},
        {"PopupForm", "Dialog/Left/Label",
         [] { return LongerOf(Longest("popup_msg", {"left"}), Longest("thing_item", {"handle_left"})); }},
        {"PopupForm", "Dialog/Middle/Label",
         [] { return LongerOf(Longest("popup_msg", {"middle"}), Longest("thing_item", {"handle_middle"})); }},
        {"PopupForm", "Dialog/Right/Label",
         [] { return LongerOf(Longest("popup_msg", {"right"}), Longest("thing_item", {"handle_right"})); }},
        {"GuideForm", "Box/Talk", [] { return Longest("guide_msg", {"msg"}); }},
        {"PromptForm", "Dialog/Content", [] { return Longest("prompt_info", {"content"}); }},
        {"PromptForm", "Dialog/Prompt", [] { return Cell("prompt_key", "MoneyLess", "value"); }},
        {"PromptForm", "Dialog/Title", [] { return Longest("prompt_info", {"title"}); }},
        {"PromptForm", "Dialog/Left/Label", [] { return Longest("prompt_info", {"left"}); }},
        {"PromptForm", "Dialog/Middle/Label", [] { return Longest("prompt_info", {"middle"}); }},
        {"PromptForm", "Dialog/Right/Label", [] { return Longest("prompt_info", {"right"}); }},
        {"RankPanel", "Body/RankText", [] { return std::string("我的排名：-2147483648"); }},
        {"RankItem", "Cell0", [] { return std::string("100"); }},
        {"RankItem", "Cell1", [] { return std::string("韦尔莫拉第一实验高中韦尔莫拉第…"); }},
        {"RankItem", "Cell2", [] { return Longest("school_level", {"name"}); }},
        {"RankItem", "Cell3", [] { return std::string("-2147483648"); }},
        {"RankItem", "Cell4", [] { return std::string("9999-12-31"); }},
    };
    return probes;
}

// Climbs from the node and puts each name in front, so the parts end up in order from the root
// down: Label, then "Left/Label", then "Dialog/Left/Label". The root's own name is left out, and
// the root itself gives an empty path.
std::string PathOf(const Engine::GameObject& node, const Engine::GameObject& root)
{
    std::string path;
    for (const Engine::GameObject* at = &node; at && at != &root; at = at->parent())
        path = path.empty() ? at->name() : at->name() + "/" + path;
    return path;
}

// Visits a parent before its children, in child order. Nothing here asks whether a node is active,
// so labels that start hidden are visited too.
void EachNode(Engine::GameObject& node, const std::function<void(Engine::GameObject&)>& visit)
{
    visit(node);
    for (int i = 0; i < node.childCount(); ++i) EachNode(*node.GetChild(i), visit);
}

// What of the text does not fit: empty when it fits its box.
std::string Overflow(const Engine::Text& text)
{
    constexpr float slack = 1.0f; // rounding of the measured glyph advances
    const Engine::Vector2 box = text.gameObject()->RectSize();
    const float width = text.preferredWidth();
    // Only text that does not wrap can be too wide; wrapped text is judged by its height alone.
    // With the slack, a width of 201 passes in a box of 200 and 202 is reported. The width is
    // tested first, so a label yields one fault at most.
    if (!text.wrap && width > box.x + slack)
        return "is " + std::to_string(static_cast<int>(width)) + " wide in " + std::to_string(static_cast<int>(box.x));
    // Wrapped text needs the height of its lines, unwrapped text that of a single line. At font
    // size 30 and line spacing 1 that is 30, which passes in a box 29 high and is reported in one
    // 28 high.
    const float height = text.wrap ? text.preferredHeight() : static_cast<float>(text.fontSize) * text.lineSpacing;
    if (height > box.y + slack)
        return "is " + std::to_string(static_cast<int>(height)) + " high in " + std::to_string(static_cast<int>(box.y));
    return {};
}

class LayoutCheckTest : public ::testing::Test {
protected:
    // A member, so it is in place before SetUp runs and stays until after the test body has
    // finished.
    RootGuard root_guard{Res()};

    void SetUp() override
    {
        // The reset comes first, so that it cannot undo the registration and the backend start
        // that follow. All three are done before the test body builds its first template.
        Engine::Application::Reset();
        RegisterGameComponents();
        Engine::Sdl::Backend::Start({.audio = false});
    }
};

TEST_F(LayoutCheckTest, EveryTemplateLoadsAndItsLabelsFitWithTheLongestContent)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Res() / "Prefab"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // A directory is listed in no particular order; sorting gives the same order of faults on each
    // run.
    std::sort(files.begin(), files.end());
    // Without a template the loop would find no faults.
    ASSERT_FALSE(files.empty());
    // Faults are collected and reported together at the end, so one run shows the broken labels of
    // all templates and not just the first.
    std::vector<std::string> faults;
    int checked = 0;
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        // Under an inactive holder the template's scripts do not wake; sizes follow the design.
        Engine::GameObject* holder = Engine::GameObject::Create("Holder");
        holder->SetActive(false);
        Engine::GameObject* root = nullptr;
        try {
            root = Engine::Prefab::Instantiate("Prefab/" + name, holder);
        } catch (const std::exception& e) {
            faults.push_back(name + ": does not load: " + e.what());
            continue;
        }
        // Only the probes of this template are evaluated, keyed by node path for the lookup below.
        std::map<std::string, std::string> filled;
        for (const Probe& p : Probes())
            if (name == p.prefab) filled[p.node] = p.content();
        EachNode(*root, [&](Engine::GameObject& node) {
            const std::string path = PathOf(node, *root);
            auto* text = node.GetComponent<Engine::Text>();
            if (!text) return;
            // An empty style name is allowed; only a name that is set has to exist in the sheet.
            if (!text->style.empty() && !Engine::TextStyleSheet::Find(text->style))
                faults.push_back(name + ": " + path + ": names the unknown style '" + text->style + "'");
            // A field's value scrolls inside it; what must fit is a value at the field's limit.
            const Engine::InputField* field = nullptr;
            // Looks for the field on the node itself and then on its parent, no higher. The
            // comparison with textComponent picks out the text that holds the value, so another
            // label beside it, such as a hint, is still measured with its own text.
            for (Engine::GameObject* at = &node; at && !field; at = at == &node ? at->parent() : nullptr)
                if (auto* f = at->GetComponent<Engine::InputField>(); f && f->textComponent == text) field = f;
            std::string content = text->text();
            // A limit of 3 is measured as three full-width characters. A field without a limit
            // gets an empty content and is skipped below.
            if (field)
                content = field->characterLimit > 0 ? [&] {
                std::string s;
                for (int i = 0; i < field->characterLimit; ++i) s += "韦";
                return s;
            }() : std::string();
            // A probe takes precedence over the label's own text and over the field's value.
            if (const auto it = filled.find(path); it != filled.end()) content = it->second;
            if (content.empty()) return;
            // Overflow measures what the label currently holds, so the content has to be set
            // before it is called.
            text->SetText(content);
            ++checked;
            if (const std::string over = Overflow(*text); !over.empty())
                faults.push_back(name + ": " + path + ": \"" + content + "\" " + over);
        });
        Engine::GameObject::DestroyImmediate(holder);
    }
    std::ostringstream all;
    for (const auto& f : faults) all << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:" << all.str();
    // Labels without content are not counted. A run that skipped nearly everything would report no
    // faults either, and this floor makes it fail.
    EXPECT_GT(checked, 100) << "the labels of every template are checked";
}

} // namespace
