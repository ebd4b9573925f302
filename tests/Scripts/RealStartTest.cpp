// The program's own start path in a real window under Xvfb: through the loading scene and the
// platform flow into the main scene, the title shown, the music playing, nothing in the error log.
#include <gtest/gtest.h>

#include "FirstMainFrame.h"
#include "RootGuard.h"
#include "XvfbChild.h"

namespace {

TEST(RealStartTest, ReachesTheMainSceneWithMusicUnderXvfb)
{
    if (XvfbChild::IsChild()) GTEST_SKIP() << "already the child";
    if (!XvfbChild::Available()) GTEST_SKIP() << "xvfb-run is not installed";
    EXPECT_TRUE(XvfbChild::RunsAndPasses("RealStartTest.ChildRunsTheStartPath")) << "the start path under Xvfb";
}

TEST(RealStartTest, ChildRunsTheStartPath)
{
    if (!XvfbChild::IsChild()) GTEST_SKIP() << "runs only as the child under Xvfb";
    const RootGuard root(ShippedResources());
    const StartProbe::FirstMainFrame seen = StartProbe::RunToFirstMainFrame();
    ASSERT_TRUE(seen.reached) << "the main scene was never drawn";
    EXPECT_TRUE(seen.music) << "the music plays on the title screen";
    EXPECT_TRUE(seen.title) << "the start panel is shown";
    for (const auto& line : seen.errors) ADD_FAILURE() << "error logged: " << line;
}

} // namespace
