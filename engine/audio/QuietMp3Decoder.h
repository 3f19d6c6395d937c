#pragma once

// QuietMp3Decoder: keeps libmpg123, SDL_mixer's MP3 decoder, from printing to stderr.
// A damaged MP3 made it print a line per bad frame ("Note: Illegal Audio-MPEG-Header ...",
// "error: missing bits ..."), dozens for one file, in its own words. SDL_mixer gives no way to
// set the decoder's quiet flag, so mpg123_new is wrapped: every decoder handle SDL_mixer makes
// gets MPG123_QUIET at birth. A file SDL_mixer cannot load is still reported, once and in our
// words, by AudioEngine.
// Implements: the wrapper (found by the dynamic linker before libmpg123's own, as the program
// defines it) and a check that it is in place.
// Depends on: libmpg123's header and dlsym(RTLD_NEXT) to reach the real functions.

namespace eng {

class QuietMp3Decoder {
public:
    // True when the real decoder functions were found, so handles come out quiet. Calling it
    // also keeps the wrapper in the program: a static library's unused file is left out.
    static bool active();
};

} // namespace eng
