#pragma once

// One run of the real game through the headless driver, as a player starts it: a window of a
// device's size, the saved settings of a data folder, boot through the splash to the main menu.
// A new run on the same folder behaves like the next start of the program: the store is opened
// again, the container reads its saved fields again, and the resource set is chosen again.

#include "app/DisplayGlobals.h"
#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "driver/Driver.h"
#include "driver/ProgramStart.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/host/InputRecorder.h"
#include "engine/nodes/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "model/TileBlock.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct Device {
    int width;
    int height;
    float diagonalInches;
};
inline constexpr Device kPhoneSmall{480, 320, 3.5f};
inline constexpr Device kPhone{800, 480, 4.0f};
inline constexpr Device kPhoneHd{1280, 720, 4.7f};
inline constexpr Device kTabletHd{2048, 1536, 9.7f};

// The screen of type T on show (a layer of the running scene), or null.
template <class T>
T* screenOnStage()
{
    eng::Scene* scene = eng::Director::shared().runningScene();
    if (!scene)
        return nullptr;
    for (eng::Node* child : scene->children())
        if (T* screen = dynamic_cast<T*>(child))
            return screen;
    return nullptr;
}

class GameRun {
public:
    // A fresh data folder of its own per name.
    explicit GameRun(const std::string& name = "game-run") : mDataDir(scratchDir(name)) {}
    ~GameRun() { stop(); }

    // Ends the running program (if any) and starts it again on the same data folder, up to the
    // main menu.
    void start(Device device = kPhone, bool drawEveryFrame = false)
    {
        prepare(device, drawEveryFrame);
        std::string error;
        ASSERT_TRUE(mDriver->boot(error)) << error;
    }

    // The same, but the program starts only when the first script line that needs it runs, as
    // a script given to `tessarix --headless` does (a recording's first lines set the window).
    void prepare(Device device = kPhone, bool drawEveryFrame = false)
    {
        stop();
        driver::ProgramStart::prepare(mDataDir, device.diagonalInches);

        driver::Driver::Options options;
        options.width = device.width;
        options.height = device.height;
        options.out = &mOut;
        options.drawEveryFrame = drawEveryFrame;
        options.recorder = mRecorder;
        mDriver = std::make_unique<driver::Driver>(options);
    }

    // What the next start records into (--record); null for no recording.
    void recordInto(eng::InputRecorder* recorder) { mRecorder = recorder; }

    void stop()
    {
        if (!mDriver)
            return;
        mDriver.reset();
        eng::KeyValueStore::shared().close();
    }

    // Runs script lines; a bad one fails the test with its message.
    void run(const std::string& script)
    {
        const driver::RunResult result = mDriver->run(script);
        ASSERT_TRUE(result.ok) << "line " << result.line << ": " << result.message << "\nin:\n" << script;
    }
    // The boot's splash and preloading, then the fade into the main menu.
    void toMainMenu() { run("seconds 1"); }
    // Taps an item and lets the fade to the next screen finish.
    void tap(const std::string& text) { run("tap " + text + "\nseconds 0.6"); }

    nlohmann::json dump() { return mDriver->dump(); }
    std::string scene()
    {
        const nlohmann::json name = dump().at("scene");
        return name.is_null() ? "" : name.get<std::string>();
    }

    // Texts of the visible menu items, in drawing order; enabled ones only when asked.
    std::vector<std::string> items(bool enabledOnly = false)
    {
        std::vector<std::string> texts;
        const nlohmann::json state = dump();
        for (const nlohmann::json& item : state.at("menuItems"))
            if (!enabledOnly || item.at("enabled").get<bool>())
                texts.push_back(item.at("text"));
        return texts;
    }
    bool showsItem(const std::string& text, bool enabledOnly = false)
    {
        const std::vector<std::string> all = items(enabledOnly);
        return std::find(all.begin(), all.end(), text) != all.end();
    }

    // The names of the audio calls since the journal was last cleared.
    std::vector<std::string> audioCalls()
    {
        std::vector<std::string> calls;
        for (const eng::AudioJournalEntry& entry : eng::AudioEngine::shared().journal())
            calls.push_back(entry.call);
        return calls;
    }
    static std::size_t count(const std::vector<std::string>& calls, const std::string& call)
    {
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
    }
    void clearAudio() { eng::AudioEngine::shared().clearJournal(); }
    // How often an effect of the resource set (its path within the set) was played.
    static int plays(const char* relativePath)
    {
        const std::string path = eng::FileUtils::shared().fullPathForFilename(relativePath);
        int count = 0;
        for (const eng::AudioJournalEntry& entry : eng::AudioEngine::shared().journal())
            count += entry.call == "playEffect" && entry.path == path;
        return count;
    }

    driver::Driver& driver() { return *mDriver; }
    const std::string& dataDir() const { return mDataDir; }
    GameContainer* game() { return GameContainer::singleton(); }

private:
    std::string mDataDir;
    std::ostringstream mOut;
    std::unique_ptr<driver::Driver> mDriver;
    eng::InputRecorder* mRecorder = nullptr;
};

} // namespace testsupport
