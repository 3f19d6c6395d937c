/*
 * Keeps the player's switches, totals, level results, unlocks and running-game record in the
 * key-value store, and plays the sounds that hang on the switches. Values are read back clamped.
 * The stage methods only set values; the public saves combine them and end in one flush, so
 * related changes are committed together. Level data is found by a text key built from the level's
 * key index, mode and seconds, so reader and writer must build the same key.
 */
#include "app/GameContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/ResourcePath.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "levels/LevelsContainer.h"
#include "levels/LevelsLoader.h"
#include "model/SaturatingMath.h"

namespace {

// These strings are the stored format: changing one makes data saved under it unreachable. The
// prefixes ending in an underscore are completed by levelKey(); the others are used whole.
const char* const KEY_OVERALL_TIME = "KEY_OVERALL_TIME";
const char* const KEY_OVERALL_SCORE = "KEY_OVERALL_SCORE";
const char* const KEY_OVERALL_COVER = "KEY_OVERALL_COVER";
const char* const KEY_MUSIC = "KEY_MUSIC";
const char* const KEY_EFFECTS = "KEY_EFFECTS";
const char* const LVL_SCORE = "LVL_SCORE_";
const char* const LVL_COVER = "LVL_COVER_";
const char* const LVL_UNLOCKED = "LVL_UNLOCKED_";
const char* const LVL_TIME_LAST_UNLOCK_ID = "LVL_TIME_LAST_UNLOCK_ID";
const char* const LVL_TIME_LAST_UNLOCK_INDEX = "LVL_TIME_LAST_UNLOCK_INDEX";
const char* const KEY_SAVED_GAME = "KEY_SAVED_GAME";

// prefix + "INDEX_<key index>_TYPE_<type>_SEC_<seconds>", the suffix cut at 63 characters.
std::string levelKey(const char* prefix, unsigned int keyIndex, int type, int seconds)
{
    // Key index 5, type 1 and 120 seconds with the score prefix give
    // LVL_SCORE_INDEX_5_TYPE_1_SEC_120. Three ints of full length still fit the buffer.
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "INDEX_%d_TYPE_%d_SEC_%d", static_cast<int>(keyIndex), type, seconds);
    return std::string(prefix) + suffix;
}

eng::KeyValueStore& store()
{
    return eng::KeyValueStore::shared();
}

template <class T>
T clampTo(T value, T low, T high)
{
    // Needs low <= high. A NaN would pass through unchanged, since its comparisons are all false;
    // saneSeconds() therefore tests for it first.
    return std::min(std::max(value, low), high);
}

// The total play time stored: finite and within a century; NaN is no time at all.
double saneSeconds(double seconds)
{
    if (std::isnan(seconds))
        return 0.0;
    // Minus infinity and negative times become 0; plus infinity becomes the upper bound of
    // 3,153,600,000 seconds.
    return clampTo(seconds, 0.0, GameContainer::kMaxOverallSeconds);
}

std::string fullPath(const char* relativePath)
{
    return eng::FileUtils::shared().fullPathForFilename(relativePath);
}

} // namespace

GameContainer* GameContainer::singleton()
{
    // Constructed on the first call. Nothing the constructor runs may call singleton(), as that
    // would re-enter the unfinished initialisation.
    static GameContainer instance;
    return &instance;
}

GameContainer::GameContainer()
{
    loadFromDisk();
    resetCurrentGameProgress();
}

void GameContainer::loadFromDisk()
{
    overallTime = saneSeconds(store().getDoubleForKey(KEY_OVERALL_TIME, 0.0));
    // The type is spelled out because the literal 0 is an int and the other arguments are 64-bit,
    // so it could not be deduced.
    overallScore = clampTo<std::int64_t>(store().getInteger64ForKey(KEY_OVERALL_SCORE, 0), 0, kMaxOverallTotal);
    overallCover = clampTo<std::int64_t>(store().getInteger64ForKey(KEY_OVERALL_COVER, 0), 0, kMaxOverallTotal);
    // With nothing stored, both switches come up on, whatever the field initialisers say.
    musicOn = store().getBoolForKey(KEY_MUSIC, true);
    effectsOn = store().getBoolForKey(KEY_EFFECTS, true);
}

void GameContainer::saveToDisk()
{
    stageOverall();
    store().flush();
}

void GameContainer::stageOverall()
{
    store().setDoubleForKey(KEY_OVERALL_TIME, overallTime);
    store().setInteger64ForKey(KEY_OVERALL_SCORE, overallScore);
    store().setInteger64ForKey(KEY_OVERALL_COVER, overallCover);
    store().setBoolForKey(KEY_MUSIC, musicOn);
    store().setBoolForKey(KEY_EFFECTS, effectsOn);
}

// Both results are zeroed before the null check, so a caller can use them even without a level.
void GameContainer::getLevelScore(LevelsLoader const* level, int seconds, GAME_TYPE type, int& levelScore, int& cover)
{
    levelScore = 0;
    cover = 0;
    if (!level)
        return;
    if (type == GAME_TYPE_ZEN)
        seconds = 0;
    levelScore =
        clampTo(store().getIntegerForKey(levelKey(LVL_SCORE, level->mKeyIndex, type, seconds), 0), 0, kMaxLevelResult);
    cover =
        clampTo(store().getIntegerForKey(levelKey(LVL_COVER, level->mKeyIndex, type, seconds), 0), 0, kMaxLevelResult);
}

void GameContainer::saveLevelScore(bool force)
{
    // The level result is only staged here; the flush inside saveToDisk() commits it along with
    // the totals.
    stageLevelScore(force);
    saveToDisk();
}

void GameContainer::saveGameEnd()
{
    stageLevelScore(false);
    stageOverall();
    // The removal must come before the flush to belong to the same commit as the result; otherwise
    // a finished game could still be resumed.
    if (hasSavedGame())
        store().removeValueForKey(KEY_SAVED_GAME);
    store().flush();
}

void GameContainer::stageLevelScore(bool force)
{
    // Without a level there is no result to keep; the overall statistics still count.
    if (currentLevel) {
        // Fractions of a second are dropped: 90.9 is filed under 90. Zen is mapped to 0 here as
        // well as in getLevelScore(), because the keys written below use this value directly.
        const int seconds = gameType == GAME_TYPE_ZEN ? 0 : static_cast<int>(gameTime);
        int storedScore = 0;
        int storedCover = 0;
        getLevelScore(currentLevel, seconds, gameType, storedScore, storedCover);

        // Results only ever improve; equal values are not rewritten. Beating the saved score is
        // what the summary calls a high score.
        if (score > storedScore)
            newHighScore = true;
        // With force set, a lower score replaces a higher one, yet newHighScore stays tied to a
        // real improvement. Score and coverage are judged separately, so the stored pair may come
        // from two different games.
        if (force || score > storedScore)
            store().setIntegerForKey(levelKey(LVL_SCORE, currentLevel->mKeyIndex, gameType, seconds), score);
        const int cover = saturating::add(clearedCoverage, boardCoverage);
        if (force || cover > storedCover)
            store().setIntegerForKey(levelKey(LVL_COVER, currentLevel->mKeyIndex, gameType, seconds), cover);
    }
}

void GameContainer::unlockLevel(LevelsLoader const* level, GAME_TYPE type)
{
    if (!level)
        return;
    // Seconds are 0 here and in isLevelUnlocked(), so an unlock holds for the mode whatever time
    // is chosen.
    store().setBoolForKey(levelKey(LVL_UNLOCKED, level->mKeyIndex, type, 0), true);
    if (type == GAME_TYPE_TIME_ATTACK) {
        store().setIntegerForKey(LVL_TIME_LAST_UNLOCK_ID, static_cast<int>(level->mKeyIndex));
        store().setIntegerForKey(LVL_TIME_LAST_UNLOCK_INDEX, static_cast<int>(level->mId));
    }
    store().flush();
}

bool GameContainer::isLevelUnlocked(LevelsLoader const* level, GAME_TYPE type)
{
    if (!level)
        return false;
    // Hunger and zen share one unlock.
    const int keyType = type == GAME_TYPE_HUNGER ? GAME_TYPE_ZEN : type;
    return store().getBoolForKey(levelKey(LVL_UNLOCKED, level->mKeyIndex, keyType, 0), false);
}

LevelsLoader* GameContainer::getNextLevel()
{
    // Without a level the catalogue is not needed, and is not built this early.
    if (!currentLevel)
        return nullptr;
    return LevelsContainer::singleton()->nextLevel(currentLevel);
}

void GameContainer::saveGameRecord(const std::string& record)
{
    // Written often during play: a sync per record would cost frames, and a kill cannot take a
    // committed record back.
    store().commitStringWithoutSync(KEY_SAVED_GAME, record);
}

std::string GameContainer::savedGameRecord()
{
    return store().getStringForKey(KEY_SAVED_GAME, "");
}

std::size_t GameContainer::savedGameRecordSize()
{
    return store().stringSizeForKey(KEY_SAVED_GAME);
}

bool GameContainer::hasSavedGame()
{
    return savedGameRecordSize() > 0;
}

void GameContainer::removeSavedGame()
{
    if (!hasSavedGame())
        return;
    store().removeValueForKey(KEY_SAVED_GAME);
    store().flush();
}

// Does not measure the record: the caller must already have decided, for instance by
// savedGameRecordSize(), that it is to go.
void GameContainer::removeOversizedSavedGame()
{
    store().removeValueForKey(KEY_SAVED_GAME);
    store().compact();
}

void GameContainer::switchMusic()
{
    // The flipped switch is saved before the audio call, and the totals are written with it, since
    // saveToDisk() stages both.
    musicOn = !musicOn;
    saveToDisk();
    if (!musicOn)
        eng::AudioEngine::shared().stopBackgroundMusic();
    else
        eng::AudioEngine::shared().playBackgroundMusic(fullPath(ResourcePath::get()->music), true);
}

void GameContainer::switchEffects()
{
    effectsOn = !effectsOn;
    saveToDisk();
    if (!effectsOn)
        eng::AudioEngine::shared().stopAllEffects();
}

void GameContainer::playMenuClickEffect()
{
    if (effectsOn)
        eng::AudioEngine::shared().playEffect(fullPath(ResourcePath::get()->soundMenuClick), false);
}
