#include "SoakPlayer.h"

#include "board/Board.h"
#include "engine/director/Director.h"
#include "game/GameScene.h"
#include "inspect/GameLaunch.h"
#include "inspect/RunningGame.h"
#include "inspect/StageInspector.h"

#include <cstdio>
#include <vector>

namespace soak {
namespace {

// The soak's fingers take ids 0 to 9, as a phone numbers its fingers.
constexpr int kFingerIds = 10;
constexpr int kMaxFingersDown = 3;

std::string place(int id, const eng::Point& point)
{
    char text[64];
    std::snprintf(text, sizeof text, " %d:%g,%g", id, static_cast<double>(point.x), static_cast<double>(point.y));
    return text;
}

} // namespace

SoakPlayer::SoakPlayer(unsigned long long seed, int width, int height) : mRandom(seed), mWidth(width), mHeight(height)
{}

int SoakPlayer::chance(int outOf)
{
    return std::uniform_int_distribution<int>(0, outOf - 1)(mRandom);
}

int SoakPlayer::between(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(mRandom);
}

void SoakPlayer::forgetFingers()
{
    mDown.clear();
    mInBackground = false;
}

eng::Point SoakPlayer::anywhere()
{
    const int where = chance(10);
    if (where == 0) {
        // Off the window, up to a finger's width beyond any side.
        return eng::Point(static_cast<float>(between(-64, mWidth + 64)),
                          static_cast<float>(between(-64, mHeight + 64)));
    }
    if (where == 1) {
        // Exactly on an edge or a corner, the last pixel in, or the first one out.
        const int xs[] = {0, mWidth - 1, mWidth, between(0, mWidth - 1)};
        const int ys[] = {0, mHeight - 1, mHeight, between(0, mHeight - 1)};
        return eng::Point(static_cast<float>(xs[chance(4)]), static_cast<float>(ys[chance(4)]));
    }
    return eng::Point(static_cast<float>(between(0, mWidth - 1)) + 0.5f * chance(2),
                      static_cast<float>(between(0, mHeight - 1)));
}

std::string SoakPlayer::next()
{
    if (mInBackground)
        return chance(3) == 0 ? lifecycle() : "frames " + std::to_string(between(1, 30));
    const int pick = chance(100);
    if (pick < 20)
        return menuTap();
    if (pick < 35)
        return trace();
    if (pick < 62)
        return fingers();
    if (pick < 67)
        return "pan " + std::to_string(between(-400, 400)) + " " + std::to_string(between(-400, 400));
    if (pick < 72)
        return chance(2) ? "key back" : "key menu";
    if (pick < 75)
        return lifecycle();
    if (pick < 76)
        return game();
    if (pick < 78)
        return "autoplay " + std::to_string(between(1, 4));
    if (pick < 79)
        return "frames " + std::to_string(between(100, 1000));
    return "frames " + std::to_string(between(1, 20));
}

std::string SoakPlayer::menuTap()
{
    eng::Director& director = eng::Director::shared();
    if (director.isInTransition())
        return "frames 5";
    inspect::StageInspector stage(director.runningScene());
    std::vector<inspect::StageInspector::ItemView> items;
    for (const inspect::StageInspector::ItemView& item : stage.menuItems())
        if (item.enabled)
            items.push_back(item);
    if (items.empty())
        return "frames 2";
    const inspect::StageInspector::ItemView& item = items[chance(static_cast<int>(items.size()))];
    // `tap` finds an item by its text as a script line holds it: trimmed, and with no comment in it.
    const std::string& text = item.text;
    const bool tappable =
        !text.empty() && text.front() != ' ' && text.back() != ' ' && text.find('#') == std::string::npos;
    if (tappable && chance(2))
        return "tap " + text;
    // A finger on the item itself: picture items have no text to tap by.
    int id = 0;
    while (mDown.count(id))
        ++id;
    if (id >= kFingerIds)
        return "frames 1";
    const eng::Point view = director.convertToUI(item.position);
    mDown[id] = view;
    return "touch began" + place(id, view);
}

std::string SoakPlayer::trace()
{
    GameScene* game = inspect::RunningGame::layer();
    if (!game || !game->mBoard || game->mBoard->mWidth <= 0)
        return fingers();
    // `trace` refuses a fading stage, as `tap` does; a finger of one's own still lands then.
    if (eng::Director::shared().isInTransition())
        return fingers();
    const int width = game->mBoard->mWidth;
    const int height = game->mBoard->mHeight;
    int column = between(-1, width);
    int row = between(-1, height);
    std::string line = "trace";
    const int tiles = between(1, 7);
    for (int i = 0; i < tiles; ++i) {
        line += " " + std::to_string(column) + "," + std::to_string(row);
        const int step = chance(5);
        // Mostly next to the last tile, sometimes back on it or a jump away.
        if (step == 0)
            ++column;
        else if (step == 1)
            --column;
        else if (step == 2)
            ++row;
        else if (step == 3)
            --row;
        else if (chance(3) == 0)
            column = between(-2, width + 1);
    }
    return line;
}

std::string SoakPlayer::fingers()
{
    const int action = chance(10);
    if (mDown.empty() || (action < 3 && static_cast<int>(mDown.size()) < kMaxFingersDown)) {
        const int count = between(1, kMaxFingersDown - static_cast<int>(mDown.size()));
        std::string line = "touch began";
        for (int n = 0, id = chance(kFingerIds); n < count; id = (id + 1) % kFingerIds) {
            if (mDown.count(id))
                continue;
            mDown[id] = anywhere();
            line += place(id, mDown[id]);
            ++n;
        }
        return line;
    }
    if (action < 7) {
        // Every finger down moves, as a phone reports it; together they make a pan or a pinch.
        const float dx = static_cast<float>(between(-60, 60));
        const float dy = static_cast<float>(between(-60, 60));
        std::string line = "touch moved";
        for (auto& [id, point] : mDown) {
            point = chance(4) == 0 ? anywhere() : eng::Point(point.x + dx, point.y + dy);
            line += place(id, point);
        }
        return line;
    }
    // One finger or all of them lift, or the system takes them away.
    const bool all = chance(3) == 0;
    std::string line = chance(6) == 0 ? "touch cancelled" : "touch ended";
    std::vector<int> lifted;
    for (const auto& [id, point] : mDown) {
        line += place(id, point);
        lifted.push_back(id);
        if (!all)
            break;
    }
    for (int id : lifted)
        mDown.erase(id);
    return line;
}

std::string SoakPlayer::lifecycle()
{
    if (mInBackground) {
        mInBackground = false;
        return "foreground";
    }
    // The desktop cancels the fingers down as the window loses focus; a phone may not.
    if (!mDown.empty() && chance(2)) {
        std::string line = "touch cancelled";
        for (const auto& [id, point] : mDown)
            line += place(id, point);
        mDown.clear();
        return line;
    }
    mInBackground = true;
    return "background";
}

std::string SoakPlayer::game()
{
    const char* modes[] = {"hunger", "zen", "time"};
    const int mode = chance(3);
    std::string line = "game " + std::to_string(between(1, inspect::GameLaunch::levelCount())) + " " + modes[mode];
    if (mode == 2)
        line += " " + std::to_string(4 + 2 * chance(3));
    return line;
}

} // namespace soak
