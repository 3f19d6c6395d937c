#pragma once

#include "driver/ScriptLine.h"

#include <string>
#include <vector>

namespace driver {

// Splits a script into its commands: one a line, words split on spaces and tabs. A '#' at the
// start of a word begins a comment that runs to the end of the line (so "#" inside a word, as in
// a label "LEVEL#2", stays text). Blank and comment-only lines are skipped; line numbers count
// every line, so messages point at the file as the author sees it. A UTF-8 byte-order mark at the
// start of the first line is skipped.
//
// Scripts are plain text: a line holding a NUL or any other control byte (below a space, except the
// tab and a line's closing carriage return; or DEL) gets a `fault` naming it, as such bytes would
// cut a file name short or hide in a number where the author cannot see them.
class ScriptReader {
public:
    static std::vector<ScriptLine> split(const std::string& script);
    // One line of text as a command; `command` is "" for a blank or comment-only line and for a
    // line with a fault (split() keeps those, so the run stops on them).
    static ScriptLine parseLine(const std::string& text, int number);
};

} // namespace driver
