/*
 * Names the executable and saved game a recording starts from, and compares those names again on
 * replay. lines() writes the text that checkVersion() and checkSavedGame() later receive as
 * `recorded`, so both sides go through version() and savedGameDigest(). An empty answer from a
 * check means a match.
 */
#include "driver/RecordingOrigin.h"

#include "app/GameContainer.h"
#include "savegame/SavedGameCodec.h"

#include <cstdio>

namespace driver {

std::string RecordingOrigin::version()
{
    return TESSARIX_VERSION;
}

std::string RecordingOrigin::savedGameDigest()
{
    // One longer than any saved game is dropped unread at the start, as if there were none.
    GameContainer& game = *GameContainer::singleton();
    const std::size_t size = game.savedGameRecordSize();
    if (size == 0 || size > SavedGameCodec::kMaxTextSize)
        return "none";
    const std::string record = game.savedGameRecord();
    // Eight hex digits and the terminator. The zero padding keeps the width fixed, so a CRC of
    // 0x1a2b becomes "00001a2b" and digests can be compared as plain strings.
    char digest[9];
    std::snprintf(digest, sizeof digest, "%08x",
                  static_cast<unsigned>(
                      SavedGameCodec::crc32(reinterpret_cast<const unsigned char*>(record.data()), record.size())));
    return digest;
}

std::vector<std::string> RecordingOrigin::lines()
{
    return {"version " + version(), "saved-game " + savedGameDigest()};
}

std::string RecordingOrigin::checkVersion(const std::string& recorded)
{
    // An exact text comparison: any difference counts as another version, with no ordering between
    // them.
    if (recorded == version())
        return {};
    return "the recording was made by tessarix " + recorded + " and this is tessarix " + version() +
           ", whose game may play it otherwise; replay it with that version, or give --force to play it anyway";
}

std::string RecordingOrigin::checkSavedGame(const std::string& recorded)
{
    const std::string here = savedGameDigest();
    if (recorded == here)
        return {};
    const std::string began = recorded == "none" ? "without a saved game" : "with a saved game (" + recorded + ")";
    // Equal values have returned above, so "none" here means a digest was recorded. Recorded
    // "none" against 00001a2b reads "one (00001a2b)"; two different digests read "another (...)".
    const std::string holds = here == "none"       ? "none"
                              : recorded == "none" ? "one (" + here + ")"
                                                   : "another (" + here + ")";
    return "the recording began on a data folder " + began + " and this one holds " + holds +
           ", so its touches would land on another game; replay it on a copy of the folder it began on, or "
           "give --force to play it anyway";
}

} // namespace driver
