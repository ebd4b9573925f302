/*
 * Fills a ListControl in a viewport of 600 by 500 and checks the size and place of its content,
 * the reuse of its rows and the error for a row without a button. SetUp builds viewport, content
 * and list; Fill then requests rows through the list's callback, and the tests read the outcome
 * from the content's children. Successive fills act on the same rows, so their order within a test
 * matters.
 */
#include <stdexcept>
#include <string>

#include "StageFixture.h"

#include "Engine/Text.h"
#include "Scripts/ListControl.h"
#include "Scripts/ListScreen.h"

namespace StageTest {
namespace {

class ListControlTest : public StageTestBase {
protected:
    void SetUp() override
    {
        StageTestBase::SetUp();
        Engine::GameObject* viewport = Engine::GameObject::Create("Viewport");
        viewport->SetRectSize({600.0f, 500.0f});
        content = Engine::GameObject::Create("Content", viewport);
        content->SetRectSize({600.0f, 500.0f});
        list = content->AddComponent<ListControl>();
    }

    // Fills count rows labelled by their element.
    void Fill(int count)
    {
        // The callback advances both references itself: index names the next row to request, and
        // height sums the rows for the content's size. Eight rows of 100 make 800.
        list->LoadData([&](std::int32_t& index, float& height) {
            for (int element = 0; element < count; ++element) {
                Engine::GameObject* row = list->GetChild(index, "Prefab/TestRow");
                row->GetChild(0)->GetComponent<Engine::Text>()->SetText("row " + std::to_string(element));
                // A row hidden by a shorter fill may come back inactive, so it is switched on each
                // time.
                row->SetActive(true);
                height += row->RectSize().y;
                ++index;
            }
        });
    }
    int Active() const
    {
        int n = 0;
        for (int i = 0; i < content->childCount(); ++i) n += content->GetChild(i)->activeSelf() ? 1 : 0;
        return n;
    }

    Engine::GameObject* content = nullptr;
    ListControl* list = nullptr;
};

TEST_F(ListControlTest, ContentFitsTheRowsAndStartsAtTheTop)
{
    const struct {
        int rows;
        float height;
        float y;
    } cases[] = {
        {0, 500.0f, 0.0f},    // nothing to show: the viewport's height, centred
        {3, 500.0f, 0.0f},    // shorter than the viewport: no scrolling
        {8, 800.0f, -150.0f}, // longer: the first row at the top of the viewport
    };
    for (const auto& c : cases) {
        Fill(c.rows);
        EXPECT_EQ(Active(), c.rows) << c.rows;
        EXPECT_FLOAT_EQ(content->RectSize().y, c.height) << c.rows;
        EXPECT_FLOAT_EQ(content->RectSize().x, 600.0f);
        // The expected -150 is (500 - 800) / 2: lowering the centred content by that much brings
        // its top edge, 400 above its middle, level with the viewport's at 250.
        EXPECT_FLOAT_EQ(content->localPosition().y, c.y) << c.rows;
    }
}

TEST_F(ListControlTest, RowsArePooledByPosition)
{
    Fill(8);
    Engine::GameObject* third = content->GetChild(2);
    Fill(2);
    EXPECT_EQ(content->childCount(), 8) << "surplus rows are hidden, not destroyed";
    EXPECT_FALSE(third->activeSelf());
    // Five rows take positions 0 to 4 again, so the third object returns with a new label.
    Fill(5);
    EXPECT_EQ(content->childCount(), 8);
    EXPECT_EQ(content->GetChild(2), third);
    EXPECT_TRUE(third->activeSelf());
    EXPECT_EQ(third->GetChild(0)->GetComponent<Engine::Text>()->text(), "row 2");
    EXPECT_EQ(third->localScale().x, 1.0f);
}

// A row template without the button a screen binds fails naming the row and its template, instead
// of the screen dereferencing nothing.
TEST_F(ListControlTest, ARowWithoutItsButtonFailsNamingTheTemplate)
{
    Engine::GameObject* row = ListRows::Row(*list, 0, "Prefab/TestRow");
    try {
        ListRows::ButtonOf(row->GetChild(0));
        ADD_FAILURE() << "a text node passed for a button";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("TestRow0"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace StageTest
