/*
 * Checks the path text takes through the SDL backend: markup parsed into styled runs, runs laid
 * out as lines, glyphs measured by a font, and finally geometry and pixels. The first tests need
 * no font, since they hand strings to ParseRichText and LayOut with metrics of a fixed width, so
 * the expected lines can be counted by hand. Those on MeasureTest work with real fonts and labels.
 * They compare FontCache with faces opened directly through SDL_ttf, or render a label and examine
 * what came out. Where a cache is involved, the order of calls is part of the test, as it decides
 * what the cache already holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

#include "Engine/GameObject.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/Sdl/FontCache.h"
#include "Engine/Sdl/FontSource.h"
#include "Engine/Sdl/GlyphCache.h"
#include "Engine/Sdl/Offscreen.h"
#include "Engine/Sdl/RichText.h"
#include "Engine/Sdl/TextDrawer.h"
#include "Engine/Sdl/TextLayout.h"
#include "Engine/Settings.h"
#include "Engine/Text.h"
#include "Engine/TextStyleSheet.h"
#include "SdlTestSupport.h"

namespace {

using namespace Engine::Sdl;

// Turns decoded code points back into bytes, so that expected values can be written as ordinary
// string literals.
std::string Utf8(const std::u32string& s)
{
    std::string out;
    for (char32_t c : s) AppendUtf8(out, c);
    return out;
}

TEST(RichTextTest, TagsSplitRunsAndUnknownOrStrayTagsStayAsText)
{
    TextStyle base;
    struct Case {
        const char* text;
        std::vector<std::string> runs; // text of each run, a "|"-marked one is styled differently from base
    };
    // Tags that are obeyed vanish and leave no empty runs: between </b> and <i> there is no text,
    // so only two runs come out. Tags that are not obeyed, including a colour that cannot be read
    // and a size of 0, stay in the text as they were typed.
    const Case cases[] = {
        {"普通文字", {"普通文字"}},
        {"花费<color=#FF0000>100</color>元", {"花费", "|100", "元"}},
        {"<b>粗</b><i>斜</i>", {"|粗", "|斜"}},
        {"<a href=privacy>《隐私政策》</a>", {"|《隐私政策》"}},
        {"a<u>b</u>", {"a<u>b</u>"}},
        {"x</color>y", {"x</color>y"}},
        {"<color=nothing>z</color>", {"<color=nothing>z</color>"}},
        {"<size=0>z", {"<size=0>z"}},
    };
    for (const auto& c : cases) {
        const auto runs = ParseRichText(c.text, base, true);
        std::vector<std::string> got;
        // The mark comes from comparing whole styles. In the second case 花费 and 元 equal base and
        // stay bare, while 100 differs by its colour and becomes "|100".
        for (const auto& r : runs) got.push_back((r.style == base ? "" : "|") + Utf8(r.text));
        EXPECT_EQ(got, c.runs) << c.text;
    }
    // Nested tags add up: no text stands between the two opening tags, so one run carries both the
    // link and the colour.
    const auto link = ParseRichText("<a href=service><color=#0000FF>条款</color></a>", base, true);
    ASSERT_EQ(link.size(), 1u);
    EXPECT_EQ(link[0].style.link, "service");
    EXPECT_EQ(link[0].style.color, (Engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(ParseRichText("<b>x</b>", base, false).size(), 1u) << "without rich text tags are plain";
    // E4 announces three bytes but only two follow the opening quote, and each of them becomes a
    // replacement character of its own.
    EXPECT_EQ(DecodeUtf8("\xE4\xB8"), U"\uFFFD\uFFFD") << "a cut sequence decodes without reading past the end";
}

// Every character is 10 wide, line height 20.
class FixedMetrics : public IGlyphMetrics {
public:
    // The same for every character and style, so a width of 30 holds exactly three characters.
    float Advance(char32_t, const TextStyle&) override { return 10.0f; }
    float LineHeight(std::int32_t) override { return 20.0f; }
};

std::vector<std::string> Lines(const TextBlock& b)
{
    std::vector<std::string> out;
    for (const auto& l : b.lines) {
        std::string s;
        // A line is a half-open range, first to end, into the block's one glyph array. An empty
        // line has first equal to end and gives an empty string.
        for (int i = l.first; i < l.end; ++i) AppendUtf8(s, b.glyphs[static_cast<std::size_t>(i)].cp);
        out.push_back(s);
    }
    return out;
}

TEST(TextLayoutTest, WrapsChineseAnywhereAndLatinWordsWhole)
{
    FixedMetrics m;
    TextStyle s;
    // Lays out a single run in the default style. A width of 0 sets no limit, so then only line
    // feeds break lines.
    auto lay = [&](const char* text, float width) { return LayOut({{DecodeUtf8(text), s}}, width, 1.0f, 30, m); };
    EXPECT_EQ(Lines(lay("一二三四五六七", 30)), (std::vector<std::string>{"一二三", "四五六", "七"}));
    // "ab cd " fills the 60 exactly, and efg would reach 90, so the word moves down whole. The
    // blank before it stays at the end of the line it closes.
    EXPECT_EQ(Lines(lay("ab cd efg", 60)), (std::vector<std::string>{"ab cd ", "efg"}));
    EXPECT_EQ(Lines(lay("abcdefgh", 30)), (std::vector<std::string>{"abc", "def", "gh"}))
        << "a word longer than a line breaks";
    EXPECT_EQ(Lines(lay("一\n\n二", 0)), (std::vector<std::string>{"一", "", "二"}));
    const TextBlock b = lay("ab   ", 0);
    EXPECT_FLOAT_EQ(b.width, 20.0f) << "trailing blanks take no width";
    EXPECT_FLOAT_EQ(lay("一\n二", 0).height, 40.0f);
    // Two lines of 20 at 1.5 make 60: the factor counts for each line, not just for the gap
    // between them, which would give 50.
    EXPECT_FLOAT_EQ(LayOut({{U"一\n二", s}}, 0, 1.5f, 30, m).height, 60.0f) << "line spacing";
}

// Lines seen wrong in play, and the rules behind them: closing punctuation never starts a line,
// opening punctuation never ends one, a number keeps its unit.
TEST(TextLayoutTest, ChineseLinesKeepPunctuationAndNumbersWithTheirNeighbours)
{
    FixedMetrics m;
    TextStyle s;
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // In the first case four characters fit, but 都没问题 would leave 。 to start the next line, so 题
    // goes down with it. In the second eleven fit and the first line stops at nine, because 50.4万
    // may not be split. In 请阅《隐私》 the 《 would end the first line, so it moves down, and then 私
    // moves down to stay with 》.
    const Case cases[] = {
        {"都没问题。我们只在本机", 40, {"都没问", "题。我们", "只在本机"}},
        {"总资产五十万，达到50.4万。", 110, {"总资产五十万，达到", "50.4万。"}},
        {"他笑着说，但话里话外", 40, {"他笑着", "说，但话", "里话外"}},
        {"共计7.3万元", 50, {"共计", "7.3万元"}},
        {"招生130人", 50, {"招生", "130人"}},
        {"还有3天", 30, {"还有", "3天"}},
        {"请阅《隐私》", 30, {"请阅", "《隐", "私》"}},
        {"一二三四五六", 30, {"一二三", "四五六"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(LayOut({{DecodeUtf8(c.text), s}}, c.width, 1.0f, 30, m)), c.lines) << c.text;
}

// Adds nothing to World; it gives the tests that need its set-up a suite name of their own.
class MeasureTest : public SdlTest::World {};

// A label takes body as its default and a named style's colour and size from the theme's sheet;
// an unknown name is logged and leaves the label as it was.
TEST_F(MeasureTest, LabelsTakeTheirStyleFromTheThemeSheet)
{
    // The expected values are read from the theme file itself, so a change of the theme's colours
    // or sizes does not break this test.
    const auto sheet = Engine::TextStyleSheet::Parse(
        SdlTest::ReadFile(std::filesystem::path(VELMORA_SOURCE_DIR) / "res/Theme/theme.json"));
    // The lookups with at() below rely on these three names being there.
    ASSERT_TRUE(sheet.contains("body") && sheet.contains("title") && sheet.contains("warning"));
    Engine::Text plain;
    EXPECT_EQ(plain.color, sheet.at("body").color);
    EXPECT_EQ(plain.fontSize, sheet.at("body").fontSize);
    const auto root = Engine::TemplateLoader::BuildTemplate(nlohmann::json::parse(R"({"name": "L", "children": [
        {"name": "Title", "components": [{"type": "Text", "fields": {"text": "标题", "style": "title"}}]},
        {"name": "Odd", "components": [{"type": "Text", "fields": {"text": "x", "style": "nothing", "fontSize": 12}}]}]})"),
                                                            "T");
    const auto* title = root->Find("Title")->GetComponent<Engine::Text>();
    EXPECT_EQ(title->color, sheet.at("title").color);
    EXPECT_EQ(title->fontSize, sheet.at("title").fontSize);
    EXPECT_EQ(root->Find("Odd")->GetComponent<Engine::Text>()->fontSize, 12);
    // Looks for the name in its quotes, so the message has to say which style was unknown.
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(),
                            [](const std::string& l) { return l.find("'nothing'") != std::string::npos; }));
}

// The player's setting first; else fontconfig's answer, remembered and reused while its file exists.
TEST_F(MeasureTest, FontComesFromTheSettingOrFontconfig)
{
    using Engine::Sdl::FontPathSetting;
    using Engine::Sdl::FoundFontSetting;
    const auto found = Engine::Sdl::FindCjkFont();
    ASSERT_TRUE(found.has_value()) << "a Chinese font is installed";
    // Both settings name files that do not exist, so ChooseFont has to pass over each of them
    // before it asks fontconfig.
    Engine::Settings::SetString(FontPathSetting, "/no/such/font.ttf");
    Engine::Settings::SetString(FoundFontSetting, "/no/such/either.ttf");
    EXPECT_EQ(Engine::Sdl::ChooseFont(), found) << "missing files fall back to fontconfig's";
    EXPECT_FALSE(logged.empty());
    // The remembered path that led nowhere has been replaced by the answer just found.
    EXPECT_EQ(Engine::Settings::GetString(FoundFontSetting), *found);
    const std::string other = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Needs a second font that differs from fontconfig's answer, or the two sources could not be
    // told apart; without it this part is left out.
    if (std::filesystem::exists(other)) {
        Engine::Settings::SetString(FoundFontSetting, other);
        EXPECT_EQ(Engine::Sdl::ChooseFont(), other) << "the remembered file is not asked for again";
        Engine::Settings::SetString(FontPathSetting, *found);
        EXPECT_EQ(Engine::Sdl::ChooseFont(), found) << "the setting comes before the remembered file";
    }
    // Removes both keys so that no font chosen here stays behind in the settings.
    Engine::Settings::DeleteKey(FontPathSetting);
    Engine::Settings::DeleteKey(FoundFontSetting);
}

// Widths read from the font's metrics are those SDL_ttf reports when it loads the glyph, at the
// sizes the game uses and for Latin, digits, punctuation, Chinese and a glyph the font lacks.
TEST_F(MeasureTest, GlyphWidthsAreThoseOfTheLoadedGlyphs)
{
    const std::string path = Engine::Sdl::Backend::Current()->fonts()->path();
    if (path.empty()) GTEST_SKIP() << "no font on this machine";
    Engine::Sdl::FontCache fonts(path);
    const std::u32string sample =
        U"AVWaimw01789.,:;!?()%+-/ "
        U"　，。、：；！？（）《》“”—…学校育才中学教师学生招聘图书馆宿舍操场高二班成绩预算\U0010FFFD";
    for (int size : {12, 18, 21, 22, 24, 25, 28, 30, 33, 36, 40, 48, 60, 72}) {
        // Asked for again at each size: the cache resizes one shared face, so a pointer kept from
        // an earlier turn would measure at the current size, not its own.
        TTF_Font* face = fonts.Face(size, false, false);
        ASSERT_NE(face, nullptr);
        for (char32_t cp : sample) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = -1;
            ASSERT_EQ(TTF_GlyphMetrics32(face, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance), 0);
            Engine::Sdl::TextStyle style;
            style.size = size;
            // Exact equality is meant: SDL_ttf reports whole pixels, which a float holds without
            // rounding at these sizes.
            EXPECT_EQ(fonts.Advance(cp, style), static_cast<float>(advance))
                << "U+" << std::hex << static_cast<std::uint32_t>(cp) << std::dec << " at " << size;
        }
    }
}

// One face per style serves every size: resized, it draws and measures as a face opened at that
// size does, whatever size it had before.
TEST_F(MeasureTest, AResizedFaceDrawsAsOneOpenedAtItsSize)
{
    const std::string path = Engine::Sdl::Backend::Current()->fonts()->path();
    if (path.empty()) GTEST_SKIP() << "no font on this machine";
    Engine::Sdl::FontCache fonts(path);
    // The sizes go up and down and come back to 30, so anything left over from an earlier size
    // would show.
    for (int size : {30, 18, 48, 30, 24}) {
        for (bool bold : {false, true}) {
            TTF_Font* shared = fonts.Face(size, bold, false);
            TTF_Font* own = TTF_OpenFont(path.c_str(), size);
            ASSERT_NE(shared, nullptr);
            ASSERT_NE(own, nullptr);
            TTF_SetFontStyle(own, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
            // Hinting changes the outlines, so the reference face needs the same light hinting as
            // the shared one for the pixels to match.
            TTF_SetFontHinting(own, TTF_HINTING_LIGHT);
            EXPECT_EQ(TTF_FontHeight(shared), TTF_FontHeight(own)) << size;
            EXPECT_EQ(TTF_FontAscent(shared), TTF_FontAscent(own)) << size;
            for (char32_t cp : std::u32string(U"W学g，")) {
                SDL_Surface* a = TTF_RenderGlyph32_Blended(shared, static_cast<Uint32>(cp), SDL_Color{20, 40, 60, 255});
                SDL_Surface* b = TTF_RenderGlyph32_Blended(own, static_cast<Uint32>(cp), SDL_Color{20, 40, 60, 255});
                ASSERT_TRUE(a && b);
                ASSERT_EQ(a->w, b->w) << size;
                ASSERT_EQ(a->h, b->h) << size;
                // Blended glyphs have four bytes per pixel. Only w * 4 bytes of each row are
                // compared, as the bytes from there up to the pitch are padding and not part of
                // the picture.
                bool same = a->pitch == b->pitch;
                for (int y = 0; same && y < a->h; ++y)
                    same = std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                                       static_cast<const char*>(b->pixels) + y * b->pitch,
                                       static_cast<std::size_t>(a->w) * 4) == 0;
                EXPECT_TRUE(same) << "U+" << std::hex << static_cast<std::uint32_t>(cp) << std::dec << " at " << size
                                  << (bold ? " bold" : "");
                SDL_FreeSurface(a);
                SDL_FreeSurface(b);
            }
            TTF_CloseFont(own);
        }
    }
}

TEST_F(MeasureTest, PreferredSizesComeFromTheFont)
{
    auto* text = Engine::GameObject::Create("Label")->AddComponent<Engine::Text>();
    text->fontSize = 30;
    text->SetText("中");
    const float one = text->preferredWidth();
    text->SetText("中中中中");
    EXPECT_NEAR(text->preferredWidth(), 4 * one, 0.01f);
    // Guards the comparisons around it, which would also hold if every width were 0.
    EXPECT_GT(one, 20.0f);
    text->SetText("<color=#FF0000>中中</color>中中");
    EXPECT_NEAR(text->preferredWidth(), 4 * one, 0.01f) << "tags take no room";
    text->fontSize = 0;
    EXPECT_NEAR(text->preferredWidth(), 4 * one, 0.01f) << "no size of its own: the theme's (30)";
    // Twice the size for one character and the normal size for the other make 3 * one. The wider
    // tolerance allows for advances rounded to whole pixels at each size.
    text->SetText("<size=60>中</size>中");
    EXPECT_NEAR(text->preferredWidth(), 3 * one, 0.5f) << "a size tag";
    text->fontSize = 30;
    // Room for two and a half characters, so two fit on a line and four make two lines.
    text->gameObject()->SetRectSize({one * 2.5f, 100});
    // Measured in the same rectangle, with a text that cannot wrap, before the longer text
    // replaces it.
    const float lineHeight = [&] {
        text->SetText("中");
        return text->preferredHeight();
    }();
    text->SetText("中中中中");
    EXPECT_NEAR(text->preferredHeight(), 2 * lineHeight, 0.01f) << "wraps at the rectangle";
}

// Records the geometry a label is given.
class GeometryProbe : public Engine::Text {
public:
    // One entry for each build, so its size tells how often the geometry was made.
    std::vector<Engine::TextGeometry> built;
    void OnGeometryBuilt(const Engine::TextGeometry& g) override { built.push_back(g); }
};

TEST_F(MeasureTest, GeometryHasFourVerticesPerDrawnCharacterAndIsRebuiltOnlyOnChange)
{
    auto* probe = Engine::GameObject::Create("Link")->AddComponent<GeometryProbe>();
    probe->gameObject()->SetRectSize({800, 100});
    probe->SetText("同意 <a href=privacy>隐私\n政策</a>!");
    Engine::Sdl::Offscreen target(540, 960);
    target.Render();
    // Nothing changed since the first frame, so this one must not build again.
    target.Render();
    ASSERT_EQ(probe->built.size(), 1u);
    // Four vertices per drawn character: 政 is the fifth, at index 4, so it starts at vertex 16. A
    // smaller y lies lower. The reference points into built and must not be used after another
    // build is recorded, since push_back may move the entries.
    const auto& v = probe->built[0].vertices;
    ASSERT_EQ(v.size(), 4u * 7u) << "同意隐私政策! - spaces, line feeds and tags draw none";
    // The first "政" starts the second line: below the first line, back at the left.
    EXPECT_LT(v[4 * 4].y, v[0].y);
    EXPECT_NEAR(v[4 * 4].x, v[0].x, 0.01f);
    EXPECT_LT(v[0].x, v[1].x) << "left to right";
    probe->SetText("改了");
    target.Render();
    EXPECT_EQ(probe->built.size(), 2u);
    EXPECT_EQ(probe->built[1].vertices.size(), 8u);
}

// A label made where a destroyed one was, with the same text and look, is a label of its own: it
// is given its geometry.
TEST_F(MeasureTest, ALabelMadeWhereAnotherWasGetsItsGeometry)
{
    // Every label gets the same name, size and text, so nothing but its identity tells it from the
    // one before.
    auto make = [] {
        auto* probe = Engine::GameObject::Create("Link")->AddComponent<GeometryProbe>();
        probe->gameObject()->SetRectSize({800, 100});
        probe->SetText("隐私政策");
        return probe;
    };
    Engine::Sdl::Offscreen target(540, 960);
    GeometryProbe* first = make();
    target.Render();
    ASSERT_EQ(first->built.size(), 1u);
    // Whether a new label lands at the old one's address is up to the allocator, so it is tried
    // several times.
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject::DestroyImmediate(first->gameObject());
        first = make();
        target.Render();
        // The count belongs to the new probe and starts at zero, so it reaches 1 only if this very
        // label was given geometry.
        EXPECT_EQ(first->built.size(), 1u) << "label " << i + 2;
    }
}

// Each size's ascent and line height are those of a face opened at that size, however the one
// shared face was sized before they were asked (sizes out of range are those of the nearest).
TEST_F(MeasureTest, LineMetricsAreThoseOfAFaceOpenedAtTheSize)
{
    const std::string path = Engine::Sdl::Backend::Current()->fonts()->path();
    if (path.empty()) GTEST_SKIP() << "no font on this machine";
    Engine::Sdl::FontCache fonts(path);
    // Pairs of the size asked for and the size it should be measured at: 2 is treated as 4 and 900
    // as 400.
    for (const auto& [size, opened] : {std::pair{30, 30}, {18, 18}, {48, 48}, {30, 30}, {2, 4}, {900, 400}}) {
        // Leaves the shared face at another size than the one asked next, so that its current
        // state cannot supply the right answer by chance.
        ASSERT_NE(fonts.Face(size == 18 ? 48 : 18, false, false), nullptr);
        TTF_Font* own = TTF_OpenFont(path.c_str(), opened);
        ASSERT_NE(own, nullptr);
        TTF_SetFontHinting(own, TTF_HINTING_LIGHT);
        EXPECT_EQ(fonts.Ascent(size), static_cast<float>(TTF_FontAscent(own))) << size;
        EXPECT_EQ(fonts.LineHeight(size), static_cast<float>(TTF_FontHeight(own))) << size;
        TTF_CloseFont(own);
    }
}

// A label keeps its glyphs' images between frames; once the glyph cache lets go of them, the
// label fetches them again and draws as before.
TEST_F(MeasureTest, ALabelDrawsAgainAfterTheGlyphCacheLetsGo)
{
    auto* label = Engine::GameObject::Create("Label")->AddComponent<Engine::Text>();
    label->gameObject()->SetRectSize({400, 60});
    label->color = {1, 1, 1, 1};
    label->SetText("育才 Yucai");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(surface && renderer);
    Engine::Sdl::FontCache& fonts = *Engine::Sdl::Backend::Current()->fonts();
    {
        // The inner block ends the glyph cache and the drawer before the renderer they draw with
        // is destroyed.
        Engine::Sdl::GlyphCache glyphs(renderer, fonts);
        Engine::Sdl::TextDrawer drawer(fonts, 30);
        // 400 x 200 design units at a scale of 0.5 fill the 200 x 100 pixels.
        const Engine::Sdl::ScreenMap map({400, 200}, 200, 100, 0.5f);
        Engine::Sdl::NodeBox box;
        box.node = label->gameObject();
        box.rect = {-200, -30, 400, 60};
        auto draw = [&](bool text) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            if (text) drawer.Draw(renderer, glyphs, *label, box, map, nullptr, {1, 1, 1, 1});
            // SDL may queue drawing commands; the flush carries them out before the surface's
            // memory is read.
            SDL_RenderFlush(renderer);
            const auto* p = static_cast<const char*>(surface->pixels);
            return std::string(p, p + static_cast<std::ptrdiff_t>(surface->pitch) * surface->h);
        };
        const std::string first = draw(true);
        const std::size_t fetched = glyphs.size();
        EXPECT_GT(fetched, 0u);
        // Compared inside EXPECT_TRUE, as EXPECT_NE would print both images on failure, 80,000
        // bytes or more each.
        EXPECT_TRUE(first != draw(false)) << "the label drew";
        glyphs.Clear();
        EXPECT_TRUE(draw(true) == first) << "drawn as before";
        EXPECT_EQ(glyphs.size(), fetched) << "its glyphs made again";
    }
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

} // namespace
