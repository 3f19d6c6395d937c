// The saved game's decoder and its check on any input, two ways: the input as the store's text
// (base64, header and all), and the input as a version number (2 bytes) and a body sealed with a
// correct length and checksum, so the fuzzer reaches the fields instead of stopping at the CRC.
// A record that decodes encodes back to the same text; the check never crashes, overflows or
// leaks on what the decoder lets through.

#include "savegame/SavedGameCheck.h"
#include "savegame/SavedGameCodec.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// `canonical`: the text is base64 as the encoder writes it (the store's own may set the bits a
// last group drops).
void decodeAndCheck(const std::string& text, bool canonical)
{
    SavedGame game;
    std::string why;
    if (!SavedGameCodec::decode(text, game, why)) {
        if (why.empty())
            std::abort(); // a refusal always says why
        return;
    }
    SavedGameCheck::brokenRule(game);
    if (canonical && SavedGameCodec::encode(game) != text)
        std::abort(); // what decodes is what was encoded
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    decodeAndCheck(std::string(reinterpret_cast<const char*>(data), size), false);
    if (size < 2)
        return 0;
    const std::string body(reinterpret_cast<const char*>(data + 2), size - 2);
    const auto version = static_cast<std::uint16_t>(data[0] | data[1] << 8);
    decodeAndCheck(SavedGameCodec::sealed(version, body), true);
    return 0;
}
