/*
 * Turns a game state into one line of base64 text and back. Encoding writes the fields in a fixed
 * order into a byte string, puts a header with tag, version, length and checksum before it and
 * converts the whole to text. Decoding undoes these steps in reverse, testing the text's length,
 * the header and the checksum before it reads a field. Reading stops at its first failure and
 * keeps that reason, so the field code runs straight through and the outcome is tested at the end.
 * The writing and reading functions must list the same fields in the same order and widths.
 */
#include "savegame/SavedGameCodec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// Exactly four characters with no terminating zero, so sizeof kTag is the count decode compares
// and skips.
const char kTag[4] = {'T', 'S', 'X', 'G'};
// Tag, version, body length and checksum: 14 bytes ahead of the body.
constexpr std::size_t kHeaderSize = 4 + 2 + 4 + 4;
// Base64 turns each started group of 3 bytes into 4 characters: a 1-byte body makes 15 bytes with
// the header, (15 + 2) / 3 = 5 groups, 20 characters. With a smaller text limit decode would
// refuse the largest permitted record before looking at it.
static_assert(SavedGameCodec::kMaxTextSize == (kHeaderSize + SavedGameCodec::kMaxBodySize + 2) / 3 * 4,
              "the text limit is the body limit's base64");
// A filling covers at least 3 x 3 tiles and fillings do not overlap.
constexpr std::uint32_t kTilesPerFilling = 9;

// Appends values low byte first by shifting, so the record does not depend on the machine's byte
// order or on struct padding. For example u32(0x12345678) appends 78 56 34 12.
class Writer {
public:
    void u8(std::uint8_t v) { mBytes.push_back(static_cast<char>(v)); }
    void flag(bool v) { u8(v ? 1 : 0); }
    void u16(std::uint16_t v)
    {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        for (int shift = 0; shift < 32; shift += 8)
            u8(static_cast<std::uint8_t>(v >> shift));
    }
    // Negative values travel as their two's complement bits: -1, the "none" of several fields,
    // becomes four FF bytes, and Reader::i32 casts them back.
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void i64(std::int64_t v)
    {
        u32(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
        u32(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) >> 32));
    }
    // Copies the bit pattern instead of converting the number, so no rounding occurs.
    void f32(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    void color(const eng::RgbColor& c)
    {
        u8(c.r);
        u8(c.g);
        u8(c.b);
    }
    // A mutable reference, which lets sealed append a finished body behind the header fields.
    std::string& bytes() { return mBytes; }

private:
    std::string mBytes;
};

// Reads until the first failure; every later read yields zeros and the first failure is kept.
class Reader {
public:
    // Keeps only the pointer, so the buffer must outlive the reader. mPos stays at or below mSize,
    // which keeps the subtraction in count from wrapping.
    Reader(const unsigned char* bytes, std::size_t size) : mBytes(bytes), mSize(size) {}

    std::uint8_t u8()
    {
        if (mPos >= mSize) {
            fail("the record ends early");
            return 0;
        }
        return mBytes[mPos++];
    }
    // Accepts just the two values Writer::flag produces; a 7 is a failure and reads as false.
    bool flag()
    {
        const std::uint8_t v = u8();
        if (v > 1)
            fail("a yes/no field holds " + std::to_string(v));
        return v == 1;
    }
    std::uint16_t u16()
    {
        // The low byte gets its own statement because C++ leaves the order in which the two sides
        // of | are evaluated open; two reads in one expression could swap the bytes.
        const std::uint16_t low = u8();
        return static_cast<std::uint16_t>(low | (u8() << 8));
    }
    std::uint32_t u32()
    {
        std::uint32_t v = 0;
        for (int shift = 0; shift < 32; shift += 8)
            v |= static_cast<std::uint32_t>(u8()) << shift;
        return v;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::int64_t i64()
    {
        const std::uint64_t low = u32();
        return static_cast<std::int64_t>(low | static_cast<std::uint64_t>(u32()) << 32);
    }
    float f32()
    {
        const std::uint32_t bits = u32();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        // Refuses infinities and NaN, which would slip through later comparisons and arithmetic.
        // The value itself is still returned, so callers must look at ok() before using it.
        if (!std::isfinite(v))
            fail("a number is not finite");
        return v;
    }
    eng::RgbColor color()
    {
        // Red and green are read into locals first, since the order of evaluating constructor
        // arguments is unspecified. Only one read may stay in the call.
        const std::uint8_t r = u8();
        const std::uint8_t g = u8();
        return eng::RgbColor(r, g, u8());
    }
    // A count of items of at least `itemSize` bytes each, no more than `limit`.
    std::uint32_t count(std::uint32_t limit, std::size_t itemSize, const char* what)
    {
        // Tests the count against the limit and then against the bytes left, before the caller
        // sizes a vector by it. With 100 bytes left and 34-byte items, 2 passes and 3 (102 bytes)
        // fails. After a failure it returns 0, so the caller's loop has nothing to read.
        const std::uint32_t n = u32();
        if (n > limit || n * itemSize > mSize - mPos)
            fail(std::string("the number of ") + what + " is out of range");
        return ok() ? n : 0;
    }
    void fail(const std::string& why)
    {
        // Moving to the end makes the following reads fail too and return zeros; keeping the first
        // reason stops those follow-up failures from hiding the cause. It also makes atEnd() true,
        // so atEnd() means something only together with ok().
        if (mWhy.empty())
            mWhy = why;
        mPos = mSize;
    }
    bool ok() const { return mWhy.empty(); }
    bool atEnd() const { return mPos == mSize; }
    const std::string& why() const { return mWhy; }

private:
    const unsigned char* mBytes;
    std::size_t mSize;
    std::size_t mPos = 0;
    std::string mWhy;
};

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs 3 bytes into a 24-bit group and cuts it into four 6-bit indexes. In a short last group the
// absent bytes count as zero, and n bytes give n + 1 characters, the rest being "=": the single
// byte 0x54 has indexes 21 and 0 and becomes "VA==".
std::string toBase64(const std::string& bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            text.push_back(k <= n ? kBase64[(group >> (18 - 6 * k)) & 63] : '=');
    }
    return text;
}

// Strict inverse of toBase64: line breaks, spaces and missing padding are refused. Empty text
// succeeds with no bytes, and decode then rejects it for lack of a header.
bool fromBase64(const std::string& text, std::string& bytes)
{
    if (text.size() % 4 != 0)
        return false;
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // strchr also finds the terminating zero of kBase64, so a zero character in the text
            // would otherwise pass as index 64.
            const char* found = c ? std::strchr(kBase64, c) : nullptr;
            // Padding only at the very end, and at most two.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++padding;
                group <<= 6;
                continue;
            }
            // "=" is not in the alphabet, so one in a wrong place ends here, as does a letter
            // after padding, as in "AB=C".
            if (!found || padding)
                return false;
            group = group << 6 | static_cast<std::uint32_t>(found - kBase64);
        }
        // Each "=" drops one byte from the end of the group: "VA==" has padding 2 and yields only
        // the top byte, 0x54.
        for (int k = 0; k < 3 - padding; ++k)
            bytes.push_back(static_cast<char>((group >> (16 - 8 * k)) & 0xff));
    }
    return true;
}

// Each list is preceded by its count, which readBody checks before allocating. A field added,
// removed or widened here needs the same change in readBody, a new version number and, inside a
// list item, a new item size there. spriteColorsKept is not written; decode derives it from the
// version.
void writeBody(Writer& w, const SavedGame& g, std::uint16_t version)
{
    w.i32(g.levelIndex);
    w.i32(g.gameType);
    w.f32(g.gameTime);
    w.f32(g.windowWidth);
    w.f32(g.windowHeight);
    w.f32(g.tileSize);

    w.i32(g.multiplier);
    w.i32(g.maxMultiplier);
    w.i32(g.score);
    w.i32(g.clearedCoverage);
    w.i32(g.boardCoverage);
    w.flag(g.nextLevelUnlocked);
    w.flag(g.newHighScore);
    w.f32(g.playTime);
    w.i32(g.blocksCreated);
    w.i32(g.largestBlock);
    w.i32(g.figuresDrawn);
    w.i32(g.highestMultiplier);
    w.f32(g.lineSpeed);
    w.f32(g.fillTime);
    w.i64(g.restartedScore);
    w.i64(g.restartedCover);

    w.i32(g.figureIndex);
    w.color(g.figureColor);
    w.f32(g.timeLeft);
    w.flag(g.timerRunning);
    w.f32(g.figureTime);
    w.flag(g.blinking);
    for (std::uint16_t word : g.random)
        w.u16(word);

    w.i32(g.width);
    w.i32(g.height);
    w.f32(g.offsetX);
    w.f32(g.offsetY);
    w.i32(g.nextBlockId);
    w.u32(static_cast<std::uint32_t>(g.cells.size()));
    for (const SavedGame::Cell& c : g.cells) {
        w.u8(c.state);
        w.flag(c.covered);
        w.i32(c.block);
        if (version == 1)
            w.color(c.spriteColor);
    }
    w.u32(static_cast<std::uint32_t>(g.blocks.size()));
    for (const SavedGame::Block& b : g.blocks) {
        w.i32(b.id);
        w.i32(b.initialBlocks);
        w.i32(b.blocksCount);
        w.i32(b.lastLinePass);
        w.i32(b.age);
        w.flag(b.appearing);
        w.i32(b.appearedTiles);
        w.color(b.baseColor);
        w.color(b.color);
        w.color(b.paleColor);
    }
    w.u32(static_cast<std::uint32_t>(g.tracedCells.size()));
    for (std::int32_t cell : g.tracedCells)
        w.i32(cell);
    w.i32(g.strokes);

    w.u32(static_cast<std::uint32_t>(g.fillings.size()));
    for (const SavedGame::Fill& f : g.fillings) {
        w.i32(f.left);
        w.i32(f.top);
        w.i32(f.width);
        w.i32(f.height);
        w.f32(f.targetHeight);
        w.f32(f.currentHeight);
        w.f32(f.growDuration);
        w.f32(f.growElapsed);
        w.flag(f.growing);
        w.i32(f.lastLinePass);
        w.flag(f.flashing);
        w.f32(f.flashElapsed);
        w.flag(f.replacement);
        w.i32(f.points);
        w.i32(f.multiplier);
    }
    w.f32(g.lineX);
    w.i32(g.linePass);
    w.flag(g.lineFading);
    w.i32(g.lastAgedColumn);
    w.f32(g.walkSpeed);

    w.flag(g.lowTimeWarned);
    w.flag(g.progressSaved);
    w.flag(g.scrollTipShown);
    w.flag(g.tipShowing);
    w.flag(g.pauseOverlay);
}

// Fills the fields in writeBody's order, then checks that they fit together. It returns nothing:
// the result lies in the reader's ok(), and after a failure the game is only partly meaningful.
void readBody(Reader& r, SavedGame& g, std::uint16_t version)
{
    g.levelIndex = r.i32();
    g.gameType = r.i32();
    g.gameTime = r.f32();
    g.windowWidth = r.f32();
    g.windowHeight = r.f32();
    g.tileSize = r.f32();

    g.multiplier = r.i32();
    g.maxMultiplier = r.i32();
    g.score = r.i32();
    g.clearedCoverage = r.i32();
    g.boardCoverage = r.i32();
    g.nextLevelUnlocked = r.flag();
    g.newHighScore = r.flag();
    g.playTime = r.f32();
    g.blocksCreated = r.i32();
    g.largestBlock = r.i32();
    g.figuresDrawn = r.i32();
    g.highestMultiplier = r.i32();
    g.lineSpeed = r.f32();
    g.fillTime = r.f32();
    g.restartedScore = r.i64();
    g.restartedCover = r.i64();

    g.figureIndex = r.i32();
    g.figureColor = r.color();
    g.timeLeft = r.f32();
    g.timerRunning = r.flag();
    g.figureTime = r.f32();
    g.blinking = r.flag();
    for (std::uint16_t& word : g.random)
        word = r.u16();

    g.width = r.i32();
    g.height = r.i32();
    // Must come before the product of the sides is taken, as that product limits the counts of
    // cells, blocks, traced tiles and fillings.
    if (r.ok() &&
        (g.width < 1 || g.height < 1 || g.width > SavedGameCodec::kMaxSide || g.height > SavedGameCodec::kMaxSide))
        r.fail("the board size is out of range");
    g.offsetX = r.f32();
    g.offsetY = r.f32();
    g.nextBlockId = r.i32();
    // Only a board of a size in range has cells to count (its sides multiplied cannot overflow).
    const std::uint32_t cellCount =
        r.ok() ? static_cast<std::uint32_t>(g.width) * static_cast<std::uint32_t>(g.height) : 0;
    // Version 1 kept each cell's sprite tint as well (3 bytes more).
    const std::uint32_t cells = r.count(cellCount, version == 1 ? 9 : 6, "cells");
    // count only sets an upper bound, but a board needs exactly width * height cells: a 10 x 12
    // board with 119 cells is refused here.
    if (r.ok() && cells != cellCount)
        r.fail("the cells do not fill the board");
    g.cells.resize(cells);
    for (SavedGame::Cell& c : g.cells) {
        c.state = r.u8();
        c.covered = r.flag();
        c.block = r.i32();
        if (version == 1)
            c.spriteColor = r.color();
        if (c.state > 2)
            r.fail("a cell has the unknown state " + std::to_string(c.state));
    }
    // A block is 34 bytes: six 32-bit numbers, one flag and three colours of 3 bytes. There can be
    // no more blocks than cells, because the check below demands a tile for each block.
    const std::uint32_t blocks = r.count(cellCount, 34, "blocks");
    g.blocks.resize(blocks);
    for (SavedGame::Block& b : g.blocks) {
        b.id = r.i32();
        b.initialBlocks = r.i32();
        b.blocksCount = r.i32();
        b.lastLinePass = r.i32();
        b.age = r.i32();
        b.appearing = r.flag();
        b.appearedTiles = r.i32();
        b.baseColor = r.color();
        b.color = r.color();
        b.paleColor = r.color();
    }
    const std::uint32_t traced = r.count(cellCount, 4, "traced tiles");
    g.tracedCells.resize(traced);
    for (std::int32_t& cell : g.tracedCells) {
        cell = r.i32();
        // The sign is tested before the cast, so the unsigned comparison sees no negative index.
        if (cell < 0 || static_cast<std::uint32_t>(cell) >= cellCount)
            r.fail("a traced tile lies off the board");
    }
    g.strokes = r.i32();

    // A filling is 51 bytes: seven 32-bit integers, five floats and three flags. A 10 x 10 board
    // allows 100 / 9 = 11 of them.
    const std::uint32_t fillings = r.count(cellCount / kTilesPerFilling, 51, "fillings");
    g.fillings.resize(fillings);
    for (SavedGame::Fill& f : g.fillings) {
        f.left = r.i32();
        f.top = r.i32();
        f.width = r.i32();
        f.height = r.i32();
        f.targetHeight = r.f32();
        f.currentHeight = r.f32();
        f.growDuration = r.f32();
        f.growElapsed = r.f32();
        f.growing = r.flag();
        f.lastLinePass = r.i32();
        f.flashing = r.flag();
        f.flashElapsed = r.f32();
        f.replacement = r.flag();
        f.points = r.i32();
        f.multiplier = r.i32();
    }
    g.lineX = r.f32();
    g.linePass = r.i32();
    g.lineFading = r.flag();
    g.lastAgedColumn = r.i32();
    g.walkSpeed = r.f32();

    g.lowTimeWarned = r.flag();
    g.progressSaved = r.flag();
    g.scrollTipShown = r.flag();
    g.tipShowing = r.flag();
    g.pauseOverlay = r.flag();

    // Cells and blocks must refer to each other consistently.
    std::vector<std::int32_t> tiles(g.blocks.size(), 0);
    for (const SavedGame::Cell& c : g.cells) {
        // The range test comes first because the index is used on tiles below. State 2 and a block
        // index must occur together, so -1 goes with states 0 and 1 only.
        if (c.block < -1 || c.block >= static_cast<std::int32_t>(g.blocks.size()))
            r.fail("a cell refers to a block that is not there");
        else if ((c.block >= 0) != (c.state == 2))
            r.fail("a cell's block does not agree with its state");
        else if (c.block >= 0)
            ++tiles[static_cast<std::size_t>(c.block)];
    }
    for (std::size_t i = 0; i < g.blocks.size() && r.ok(); ++i) {
        const SavedGame::Block& b = g.blocks[i];
        // A block that began with 6 tiles and has 4 left needs initialBlocks 6, blocksCount 4 and
        // four cells naming it. The zero test is separate, since a block with blocksCount 0 and no
        // cells would pass the comparison.
        if (tiles[i] == 0 || b.blocksCount != tiles[i] || b.initialBlocks < b.blocksCount)
            r.fail("a block's tile count does not agree with the board");
    }
    // Leftover bytes mean that the writer's and reader's field lists differ, even though the
    // checksum matched.
    if (r.ok() && !r.atEnd())
        r.fail("the record is longer than its fields");
}

} // namespace

// The common reflected CRC-32, one byte at a time. The table is built on the first call and shared
// by later ones; each entry is the effect of eight single-bit steps on one byte value.
std::uint32_t SavedGameCodec::crc32(const unsigned char* bytes, std::size_t size)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ bytes[i]) & 0xff] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string SavedGameCodec::encode(const SavedGame& game)
{
    Writer body;
    writeBody(body, game, SavedGame::kVersion);
    return sealed(SavedGame::kVersion, body.bytes());
}

// The checksum covers the body only, not the tag, version or length. The version is stored as
// given, so it must be the one the body was written in, or decode reads the cells at the wrong
// width.
std::string SavedGameCodec::sealed(std::uint16_t version, const std::string& body)
{
    Writer record;
    for (char c : kTag)
        record.u8(static_cast<std::uint8_t>(c));
    record.u16(version);
    record.u32(static_cast<std::uint32_t>(body.size()));
    record.u32(crc32(reinterpret_cast<const unsigned char*>(body.data()), body.size()));
    record.bytes() += body;
    return toBase64(record.bytes());
}

bool SavedGameCodec::decode(const std::string& text, SavedGame& game, std::string& why)
{
    // Tested before decoding, so that an overlong text costs no allocation.
    if (text.size() > kMaxTextSize) {
        why = "it is " + std::to_string(text.size()) + " bytes long, longer than any saved game";
        return false;
    }
    std::string bytes;
    if (!fromBase64(text, bytes)) {
        why = "it is not a saved game (not base64)";
        return false;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The length test guards both memcmp and the header reader, whose 2 + 4 + 4 bytes are
    // therefore present and need no ok() check.
    if (bytes.size() < kHeaderSize || std::memcmp(data, kTag, sizeof kTag) != 0) {
        why = "it is not a saved game (no header)";
        return false;
    }
    Reader header(data + sizeof kTag, kHeaderSize - sizeof kTag);
    const std::uint16_t version = header.u16();
    const std::uint32_t size = header.u32();
    const std::uint32_t checksum = header.u32();
    if (version < SavedGame::kOldestVersion || version > SavedGame::kVersion) {
        why = "it is of version " + std::to_string(version) + ", this game reads versions " +
              std::to_string(SavedGame::kOldestVersion) + " to " + std::to_string(SavedGame::kVersion);
        return false;
    }
    if (size > kMaxBodySize) {
        why = "its header claims a body of " + std::to_string(size) + " bytes, longer than any saved game";
        return false;
    }
    // Must precede the checksum, which runs over `size` bytes and would otherwise read past a
    // shortened record.
    if (size != bytes.size() - kHeaderSize) {
        why = "it is " + std::to_string(bytes.size() - kHeaderSize) + " bytes long, its header says " +
              std::to_string(size) + " (cut off or damaged)";
        return false;
    }
    if (crc32(data + kHeaderSize, size) != checksum) {
        why = "its checksum does not match (damaged)";
        return false;
    }
    Reader body(data + kHeaderSize, size);
    // Up to here a failure leaves the caller's game untouched; from here on it is overwritten, so
    // it may be used only when decode returns true. Starting from defaults also gives version-2
    // cells the white spriteColor their records lack.
    game = SavedGame();
    readBody(body, game, version);
    game.spriteColorsKept = version == 1;
    if (!body.ok()) {
        why = body.why();
        return false;
    }
    return true;
}
