/*
 * Opens the admission panel for a new school and checks that its rows come from the configuration
 * tables, so universities and admission classes nobody reached are listed too.
 */
#include "Scripts/AdmitControl.h"
#include "MainRoadFixture.h"

namespace {

class AdmitControlTest : public MainRoadTest::StageTest {};

TEST_F(AdmitControlTest, EveryUniversityAndAdmissionClassGetsARowAlsoWithNobody)
{
    NewSchool();
    bool closed = false;
    stage->AdmitPanel->GetComponent<AdmitControl>()->Show([&] { closed = true; });
    const auto& conf = Velmora::Conf::ConfManager::Instance();
    EXPECT_EQ(Text("AdmitPanel/Body/MsgText"), "参加高考人数为:0");
    const auto universities = Rows("AdmitPanel/Body/LeftView/Content");
    ASSERT_EQ(universities.size(), conf.StudentUnivs.size());
    // A row reads as name, bar, count; the first university and last admission class stand for
    // their lists.
    EXPECT_EQ(universities.front(), conf.StudentUnivs.begin()->second->name + "|0");
    const auto admits = Rows("AdmitPanel/Body/RightView/Content");
    ASSERT_EQ(admits.size(), conf.StudentAdmits.size());
    EXPECT_EQ(admits.back(), conf.StudentAdmits.back()->name + "|0");
    ASSERT_TRUE(Click("AdmitPanel/Body/CloseButton"));
    EXPECT_TRUE(closed);
}

} // namespace
