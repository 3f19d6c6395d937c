// The game's fast scan against the plain rule (support/PlainFillScan.h): the same candidates in
// the same order, the same fillings and the same callbacks in the same order, on boards grown
// figure by figure as in play, with fillings that age, finish and leave meanwhile.

#include "FillingFixture.h"

#include "support/PlainFillScan.h"

#include <cstdint>
#include <iterator>
#include <utility>

namespace {

// Everything a scan leaves that the game can see.
struct ScanResult {
    bool changed;
    std::vector<BoundingBox> candidates;
    std::vector<std::string> fillings;
    std::vector<std::string> reported;
};

// "left,top wxh" plus what the creation set: replacement, points, multiplier.
std::string fillText(const FillBlockBox& fill)
{
    return boxText(fill) + (fill.replacement ? " r" : "") + " p" + std::to_string(fill.points) + " x" +
           std::to_string(fill.multiplier);
}

// A small fixed-seed generator, the same sequence on every standard library.
class Random {
public:
    explicit Random(std::uint32_t seed) : mState(seed) {}
    int below(int n)
    {
        mState = mState * 1664525u + 1013904223u;
        return static_cast<int>((mState >> 8) % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t mState;
};

class FillScanOracle : public FillingTest {
protected:
    void SetUp() override
    {
        FillingTest::SetUp();
        plain = Filling::fillingNode();
        ASSERT_NE(plain, nullptr);
        plain->retain();
        eng::AutoreleasePool::shared().drain();
        plain->mBoard = board;
        plain->mCallback = &plainRecorder;
    }

    void TearDown() override
    {
        plain->release();
        FillingTest::TearDown();
    }

    static ScanResult resultOf(Filling* scanned, FillingRecorder& calls, bool changed)
    {
        ScanResult result{changed, scanned->mCandidates, {}, {}};
        for (const FillBlockBox& fill : scanned->mFillings)
            result.fillings.push_back(fillText(fill));
        for (const FillBlockBox& made : calls.created)
            result.reported.push_back(fillText(made));
        calls.created.clear();
        return result;
    }

    // Scans with both and expects the same; false (with the failure recorded) when they differ.
    bool scansAgree(const std::string& where)
    {
        const bool fastChanged = filling->checkFilling();
        const bool plainChanged = testsupport::PlainFillScan(*plain).checkFilling();
        const ScanResult fast = resultOf(filling, recorder, fastChanged);
        const ScanResult slow = resultOf(plain, plainRecorder, plainChanged);
        EXPECT_EQ(fast.changed, slow.changed) << where;
        EXPECT_EQ(fast.candidates, slow.candidates) << where;
        EXPECT_EQ(fast.fillings, slow.fillings) << where;
        EXPECT_EQ(fast.reported, slow.reported) << where;
        return fast.changed == slow.changed && fast.candidates == slow.candidates && fast.fillings == slow.fillings &&
               fast.reported == slow.reported;
    }

    // Time passes between figures: each filling may begin to grow or finish, and a finished one
    // may be taken by the walking line, its cells free again. Both lists change alike.
    void agePlainAndFast(Random& random)
    {
        auto fast = filling->mFillings.begin();
        auto slow = plain->mFillings.begin();
        while (fast != filling->mFillings.end() && slow != plain->mFillings.end()) {
            const int roll = random.below(10);
            if (roll < 3 && fast->currentHeight == 0.0f) {
                fast->currentHeight = slow->currentHeight = 1.0f;
            } else if (roll < 5) {
                fast->growing = slow->growing = false;
                fast->currentHeight = slow->currentHeight = fast->targetHeight;
            } else if (roll == 5 && !fast->growing) {
                for (int x = fast->left; x <= fast->right; ++x)
                    for (int y = fast->top; y <= fast->bottom; ++y)
                        board->mTileStates[x][y] = TILE_FREE;
                fast = filling->mFillings.erase(fast);
                slow = plain->mFillings.erase(slow);
                continue;
            }
            ++fast;
            ++slow;
        }
    }

    // A figure of two to six free tiles, each next to one before it, turned into blocks. False
    // when the board has no free tile left.
    bool placeFigure(Random& random)
    {
        std::vector<std::pair<int, int>> free;
        for (int x = 0; x < board->mWidth; ++x)
            for (int y = 0; y < board->mHeight; ++y)
                if (board->mTileStates[x][y] == TILE_FREE)
                    free.emplace_back(x, y);
        if (free.empty())
            return false;
        std::vector<std::pair<int, int>> figure{free[random.below(static_cast<int>(free.size()))]};
        board->mTileStates[figure[0].first][figure[0].second] = TILE_BLOCK;
        const int size = 2 + random.below(5);
        for (int tries = 0; static_cast<int>(figure.size()) < size && tries < 40; ++tries) {
            const auto [x, y] = figure[random.below(static_cast<int>(figure.size()))];
            const int dir = random.below(4);
            const int nx = x + (dir == 0) - (dir == 1);
            const int ny = y + (dir == 2) - (dir == 3);
            if (nx < 0 || ny < 0 || nx >= board->mWidth || ny >= board->mHeight ||
                board->mTileStates[nx][ny] != TILE_FREE)
                continue;
            board->mTileStates[nx][ny] = TILE_BLOCK;
            figure.emplace_back(nx, ny);
        }
        return true;
    }

    Filling* plain = nullptr;
    FillingRecorder plainRecorder;
};

TEST_F(FillScanOracle, agrees_with_the_plain_rule_on_boards_grown_figure_by_figure)
{
    Random random(20261224u);
    int scans = 0;
    int changedScans = 0;
    for (int round = 0; round < 1500; ++round) {
        const int width = 4 + random.below(13);
        const int height = 4 + random.below(10);
        board->setBoardDimensions(width, height);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                board->mTileStates[x][y] = random.below(12) == 0 ? TILE_NONE : TILE_FREE;
        filling->mFillings.clear();
        plain->mFillings.clear();
        GameContainer::singleton()->multiplier = 1 + random.below(4);

        for (int figure = 0; figure < 80 && placeFigure(random); ++figure) {
            const std::string where = "round " + std::to_string(round) + ", figure " + std::to_string(figure);
            ASSERT_TRUE(scansAgree(where));
            ++scans;
            changedScans += filling->mFillingChanged ? 1 : 0;
            agePlainAndFast(random);
        }
    }
    // The boards reached what matters: many scans, and many that made or replaced fillings.
    EXPECT_GT(scans, 10000);
    EXPECT_GT(changedScans, 1000);
}

TEST_F(FillScanOracle, agrees_on_full_boards_with_fillings_kept_and_partly_overlapped)
{
    // A full board, scanned twice as the game does: the second scan keeps the fillings of the
    // first. Then fillings the board was given by hand, overlapping in ways play rarely makes.
    draw({
        "XXXXXXXXX",
        "XXXXXXXXX",
        "XXXXoXXXX",
        "XXXXXXXXX",
        "XXXXXXXXX",
        "XXXXXXXXX",
    });
    ASSERT_TRUE(scansAgree("first scan"));
    ASSERT_TRUE(scansAgree("fillings kept"));

    for (auto* list : {&filling->mFillings, &plain->mFillings}) {
        list->clear();
        list->emplace_back(BoundingBox::fromSize(0, 0, 3, 3), board);
        list->emplace_back(BoundingBox::fromSize(2, 2, 3, 3), board); // overlaps the first
        list->emplace_back(BoundingBox::fromSize(0, 0, 3, 3), board); // a second copy
        list->emplace_back(BoundingBox::fromSize(5, 3, 4, 3), board);
        list->back().currentHeight = 10.0f;
    }
    ASSERT_TRUE(scansAgree("hand-made fillings"));
}

} // namespace
