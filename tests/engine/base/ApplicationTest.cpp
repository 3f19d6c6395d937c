/*
 * Checks how an application object registers itself and in what order launching calls its
 * handlers. LoggedApp overrides the handlers to append a word each to a log, so one string
 * comparison proves both which ones ran and in what order.
 */
#include "engine/base/Application.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LoggedApp : public eng::Application {
public:
    // Passing false makes the preparation step fail.
    explicit LoggedApp(bool initSucceeds = true) : mInitSucceeds(initSucceeds) {}
    bool initInstance() override
    {
        log += "init ";
        return mInitSucceeds;
    }
    bool applicationDidFinishLaunching() override
    {
        log += "launched ";
        return true;
    }
    void applicationDidEnterBackground() override { log += "background "; }
    void applicationWillEnterForeground() override { log += "foreground "; }
    std::string log;

private:
    bool mInitSucceeds;
};

} // namespace

TEST(Application, the_live_instance_is_the_shared_one_until_it_goes)
{
    // Holds only while no other application object is alive in the test process.
    EXPECT_EQ(eng::Application::shared(), nullptr);
    {
        LoggedApp app;
        EXPECT_EQ(eng::Application::shared(), &app);
        eng::Application::shared()->applicationDidEnterBackground();
        eng::Application::shared()->applicationWillEnterForeground();
        EXPECT_EQ(app.log, "background foreground ");
    }
    EXPECT_EQ(eng::Application::shared(), nullptr);
}

TEST(Application, launch_prepares_the_instance_then_calls_the_launch_handler)
{
    LoggedApp app;
    EXPECT_TRUE(app.launch());
    EXPECT_EQ(app.log, "init launched ");
}

// The log ends after "init ", so the launch handler was never reached.
TEST(Application, a_failed_preparation_stops_the_launch)
{
    LoggedApp app(false);
    EXPECT_FALSE(app.launch());
    EXPECT_EQ(app.log, "init ");
}
