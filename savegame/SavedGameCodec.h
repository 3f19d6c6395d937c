#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "savegame/SavedGame.h"

// The saved game as the text the store keeps: a header (a tag, the version, the length and a
// CRC-32 of the body), then the body, all little-endian, the whole in base64. Decoding checks the
// tag, the version, the length and the checksum before it reads a field, and the body's shape
// (counts, enumerations, references between cells and blocks) as it reads: a record that fails
// any of them is refused whole.
class SavedGameCodec {
public:
    SavedGameCodec() = delete;

    static std::string encode(const SavedGame& game);
    // The record text of `body` under `version`, with its length and checksum: what encode
    // writes around the fields (a fuzzer seals bodies of its own with it).
    static std::string sealed(std::uint16_t version, const std::string& body);
    // True with `game` filled; false with `why` saying what is wrong (and `game` unspecified).
    static bool decode(const std::string& text, SavedGame& game, std::string& why);

    // CRC-32 (the zlib polynomial) of `size` bytes.
    static std::uint32_t crc32(const unsigned char* bytes, std::size_t size);

    // Largest board side a record may name; the biggest map is far smaller.
    static constexpr int kMaxSide = 512;
    // Largest body a record may have: the largest board with a block on every tile and all the
    // fillings it holds fits several times over.
    static constexpr std::uint32_t kMaxBodySize = 16u << 20;
    // Largest text a record may be (its header and body in base64): a longer one is refused by
    // its size alone, before it is read.
    static constexpr std::size_t kMaxTextSize = (14 + static_cast<std::size_t>(kMaxBodySize) + 2) / 3 * 4;
};
