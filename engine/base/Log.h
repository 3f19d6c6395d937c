#pragma once

// Engine log: one line per call on stderr, prefixed with "tessarix: " and the level.
// printf-style formatting. Tests (and a host with a log of its own) can take the lines instead.

#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Info, Warning, Error };

void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// `text` with every control byte (below a space but the tab and the newline, and DEL) written as
// \xNN: a file name or value a user gave, echoed in a message, cannot move a terminal's cursor
// or recolour it. Every log line goes through it.
std::string printable(const std::string& text);

// Receives each line as stderr would show it ("tessarix: warning: ..."), without the newline.
using LogSink = std::function<void(LogLevel level, const std::string& line)>;
// While a sink is set the lines go to it instead of stderr; an empty sink restores stderr.
// Returns the sink it replaces, so a caller can put it back. Main thread only.
LogSink setLogSink(LogSink sink);

} // namespace eng
