/*
 * Checks how link tags in a text become pressable rectangles. Setting the text finds the links and
 * their character ranges; the geometry notice then turns those ranges into rectangles, so a test
 * sets the text first, supplies made-up quads second and clicks last. The ranges count only
 * characters that are drawn, and must agree with the quads.
 */
#include "SDK/Chnl/HyperLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/GameObject.h"

namespace {

using Talvek::SDK::HyperLink;

// Quads of `count` characters laid out on lines of `perLine` characters, 10 units wide and 20
// high, top line at y 0 (y grows upward).
Engine::TextGeometry Grid(int count, int perLine)
{
    Engine::TextGeometry g;
    for (int i = 0; i < count; ++i) {
        const float left = 10.0f * static_cast<float>(i % perLine);
        const float top = -20.0f * static_cast<float>(i / perLine);
        // Four corners per character, clockwise from the top left.
        g.vertices.insert(g.vertices.end(), {{left, top}, {left + 10, top}, {left + 10, top - 20}, {left, top - 20}});
    }
    return g;
}

class HyperLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Application::Reset();
        // The label belongs to the engine's object world, so the fixture holds a plain pointer
        // that the reset in teardown makes invalid.
        link = Engine::GameObject::Create("Label")->AddComponent<HyperLink>();
        link->OnLinkClick.Add([this](const std::string& name) { clicked.push_back(name); });
    }
    void TearDown() override { Engine::Application::Reset(); }
    void Click(float x, float y) { link->OnPointerClick({{x, y}}); }

    HyperLink* link = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(HyperLinkTest, CountsOnlyDrawnCharactersBeforeAndInsideLinks)
{
    // Blanks and line feeds draw nothing; only the colour tag's inner text of a label counts.
    link->SetText("我 已\n阅读<a href=privacy><color=#2D6CDF>《隐私》</color>尾</a>和<a href=service>条款</a>");
    link->OnGeometryBuilt(Grid(30, 30));
    ASSERT_EQ(link->infos().size(), 2u);
    EXPECT_EQ(link->infos()[0].name, "privacy");
    // Four drawn characters come before the first link and four are inside its colour tag, giving
    // 4 to 8 with the end left out. The character after the colour tag is not counted, so the one
    // between the links is 8 and the second link starts at 9.
    EXPECT_EQ(link->infos()[0].start, 4);
    EXPECT_EQ(link->infos()[0].end, 8);
    EXPECT_EQ(link->infos()[1].name, "service");
    EXPECT_EQ(link->infos()[1].start, 9);
    EXPECT_EQ(link->infos()[1].end, 11);
    // x 45 falls on character 4, inside the first link; x 95 falls on character 9, the start of
    // the second.
    Click(45, -10);
    Click(85, -10); // "和", between the links
    Click(95, -10);
    EXPECT_EQ(clicked, (std::vector<std::string>{"privacy", "service"}));
}

TEST_F(HyperLinkTest, WrappedLabelGetsOneRectanglePerLine)
{
    link->SetText("abc<a href=x>defg</a>");
    link->OnGeometryBuilt(Grid(7, 5)); // "abcde" / "fg"
    ASSERT_EQ(link->infos().size(), 1u);
    // "de" fills x 30 to 50 on the first line and "fg" x 0 to 20 on the second. One rectangle
    // around both would wrongly take the last click.
    ASSERT_EQ(link->infos()[0].rects.size(), 2u);
    Click(35, -5);
    Click(5, -25);
    Click(25, -25); // past "g"
    EXPECT_EQ(clicked, (std::vector<std::string>{"x", "x"}));
}

TEST_F(HyperLinkTest, LinksBeyondTheGeometryCannotBePressed)
{
    link->SetText("abcdef<a href=cut>gh</a>");
    // Only four quads exist, while the link starts at character 6, so it is still listed but gets
    // no rectangle.
    link->OnGeometryBuilt(Grid(4, 10));
    ASSERT_EQ(link->infos().size(), 1u);
    EXPECT_TRUE(link->infos()[0].rects.empty());
    for (float x = 0; x < 100; x += 5) Click(x, -10);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(HyperLinkTest, PlainTextHasNoLinksAndOverlapGoesToTheFirst)
{
    link->SetText("no links here");
    // The 11 quads match the letters without the two blanks.
    link->OnGeometryBuilt(Grid(11, 20));
    EXPECT_TRUE(link->infos().empty());
    Click(5, -5);
    EXPECT_TRUE(clicked.empty());

    link->SetText("<a href=one>ab</a><a href=two>cd</a>");
    // The second link's quads drawn over the first's.
    Engine::TextGeometry g = Grid(2, 10);
    const Engine::TextGeometry again = Grid(2, 10);
    g.vertices.insert(g.vertices.end(), again.vertices.begin(), again.vertices.end());
    link->OnGeometryBuilt(g);
    // The point lies in both links' first quads; only the earlier link reports.
    Click(5, -5);
    EXPECT_EQ(clicked, (std::vector<std::string>{"one"}));
}

} // namespace
