#pragma once

// Engine log: one line per call on stderr, prefixed with "tessarix: " and the level.
// printf-style formatting.

namespace eng {

void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace eng
