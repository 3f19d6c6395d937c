/*
 * Draws the report rows as a bar chart by running a small engine application for a single frame
 * and saving a screenshot of it. write() gives the driver a factory for that application, whose
 * launch callback builds the whole scene from the rows. The layout is in pixels of a fixed window
 * with y growing upwards, and both axes are scaled to the data before a bar is placed.
 */
#include "BalanceChart.h"

#include "driver/Driver.h"
#include "engine/base/Application.h"
#include "engine/director/Director.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"

#include <algorithm>
#include <sstream>

namespace balance {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr const char* kFont = "fonts_60px/monstro20.fnt";
// A mode's index here also picks its colour, its legend entry and its place within a level's slot,
// so the arrays and the legend must keep the same order.
const char* const kModes[] = {"hunger", "zen", "time"};
const eng::RgbColor kModeColors[] = {{253, 115, 26}, {87, 160, 8}, {64, 160, 255}};

// An application whose only screen is the chart.
class ChartApp : public eng::Application {
public:
    ChartApp(const std::vector<ReportRow>& rows, int runs) : mRows(rows), mRuns(runs) {}

    bool applicationDidFinishLaunching() override
    {
        eng::Scene* scene = eng::Scene::create();
        if (!scene)
            return false;
        scene->addChild(eng::LayerColor::create(eng::RgbaColor(eng::RgbColor{16, 24, 48}, 255), kWidth, kHeight));
        const float left = 90, right = kWidth - 30, bottom = 90, top = kHeight - 110;
        // Starting at 1 keeps the divisions by maxScore valid when there are no rows or every
        // score is 0.
        double maxScore = 1;
        int levels = 0;
        for (const ReportRow& row : mRows) {
            // The scale covers the mean plus one deviation: 800 ± 200 gives a scale of 1000, so
            // that bar takes 416 of the plot's 520 pixels.
            maxScore = std::max(maxScore, row.score.mean + row.score.deviation);
            levels = std::max(levels, row.level);
        }
        addLabel(*scene, "MEAN SCORE PER LEVEL, " + std::to_string(mRuns) + " AUTOPLAYED GAMES EACH", kWidth / 2.0f,
                 kHeight - 40.0f);
        for (int m = 0; m < 3; ++m) {
            const float x = kWidth / 2.0f - 300 + m * 250;
            scene->addChild(box(x, kHeight - 85.0f, 18, 18, kModeColors[m]));
            addLabel(*scene, m == 2 ? "TIME ATTACK 4 MIN" : (m == 0 ? "HUNGER" : "ZEN"), x + 28, kHeight - 76.0f,
                     eng::Point(0.0f, 0.5f));
        }
        scene->addChild(box(left, bottom, right - left, 2, {200, 200, 220}));
        const float slot = levels ? (right - left) / levels : 1;
        const float barWidth = slot / 4;
        for (const ReportRow& row : mRows) {
            const int m =
                static_cast<int>(std::find(std::begin(kModes), std::end(kModes), row.mode) - std::begin(kModes));
            // A mode that is not in kModes has no colour or place, so its row is not drawn.
            if (m >= 3)
                continue;
            // A slot is four bar widths: three bars and half a width of margin at either side.
            // With 20 levels a slot is 58 pixels and a bar 14.5, so level 1's bars start at 97.25,
            // 111.75 and 126.25.
            const float x = left + (row.level - 1) * slot + barWidth * (0.5f + m);
            const float height = static_cast<float>((top - bottom) * row.score.mean / maxScore);
            // The bar stands on the 2 pixel axis line, and a mean of 0 still shows as 1 pixel.
            scene->addChild(box(x, bottom + 2, barWidth - 2, std::max(1.0f, height), kModeColors[m]));
            // The spread as a thin line above and below the mean.
            const float spread = static_cast<float>((top - bottom) * row.score.deviation / maxScore);
            scene->addChild(box(x + barWidth / 2 - 2, bottom + 2 + std::max(0.0f, height - spread), 3,
                                std::max(1.0f, 2 * spread), {235, 235, 245}));
            // Zen is the middle bar, so the level number is printed once, centred in the slot.
            if (m == 1)
                addLabel(*scene, std::to_string(row.level), x + barWidth / 2, bottom - 25);
        }
        std::ostringstream scale;
        scale << static_cast<long>(maxScore);
        addLabel(*scene, scale.str(), left - 45, top);
        addLabel(*scene, "0", left - 20, bottom);
        addLabel(*scene, "LEVEL", kWidth / 2.0f, 25);
        eng::Director::shared().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    static eng::LayerColor* box(float x, float y, float w, float h, const eng::RgbColor& color)
    {
        eng::LayerColor* layer = eng::LayerColor::create(eng::RgbaColor(color, 255), w, h);
        if (layer)
            layer->setPosition(x, y);
        return layer;
    }
    static void addLabel(eng::Scene& scene, const std::string& text, float x, float y,
                         const eng::Point& anchor = eng::Point(0.5f, 0.5f))
    {
        if (eng::LabelBitmap* label = eng::LabelBitmap::create(text, kFont)) {
            label->setAnchorPoint(anchor);
            label->setPosition(x, y);
            scene.addChild(label);
        }
    }

    // A copy, so the application does not depend on the caller's vector after construction.
    std::vector<ReportRow> mRows;
    int mRuns;
};

} // namespace

std::string BalanceChart::write(const std::vector<ReportRow>& rows, int runs, const std::string& path)
{
    driver::Driver::Options options;
    options.width = kWidth;
    options.height = kHeight;
    // The factory refers to rows without copying them, so it must not run after write() has
    // returned.
    options.boot.createApplication = [&rows, runs] { return new ChartApp(rows, runs); };
    driver::Driver driver(options);
    std::string error;
    if (!driver.boot(error))
        return error;
    // Nothing in the chart moves, so one frame is enough before the screenshot.
    driver.advanceFrames(1);
    return driver.screenshot(path);
}

} // namespace balance
