// The saved game's decoder and its check on any input, two ways: the input as the store's text
// (base64, header and all), and the input as a version number (2 bytes) and a body sealed with a
// correct length and checksum, so the fuzzer reaches the fields instead of stopping at the CRC.
// A record of the current version that decodes encodes back to the same text (an older one is
// written anew as the current version, which must decode to the same text again); the check
// never crashes, overflows or leaks on what the decoder lets through.

#include "savegame/SavedGameCodec.h"
#include "session/SavedGameCheck.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// `canonical`: the text is base64 as the encoder writes it (the store's own may set the bits a
// last group drops), under `version`.
void decodeAndCheck(const std::string& text, bool canonical, std::uint16_t version = 0)
{
    SavedGame game;
    std::string why;
    if (!SavedGameCodec::decode(text, game, why)) {
        if (why.empty())
            std::abort(); // a refusal always says why
        return;
    }
    SavedGameCheck::brokenRule(game);
    if (!canonical)
        return;
    const std::string written = SavedGameCodec::encode(game);
    if (version == SavedGame::kVersion) {
        if (written != text)
            std::abort(); // what decodes is what was encoded
        return;
    }
    SavedGame again;
    if (!SavedGameCodec::decode(written, again, why) || SavedGameCodec::encode(again) != written)
        std::abort(); // an older record written anew reads back as written
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    decodeAndCheck(std::string(reinterpret_cast<const char*>(data), size), false);
    if (size < 2)
        return 0;
    const std::string body(reinterpret_cast<const char*>(data + 2), size - 2);
    const auto version = static_cast<std::uint16_t>(data[0] | data[1] << 8);
    decodeAndCheck(SavedGameCodec::sealed(version, body), true, version);
    return 0;
}
