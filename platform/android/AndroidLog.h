#pragma once

// AndroidLog: the Android log as the library writes to it, by priority and tag.
// Implements: printf-style messages with the system log's priorities. On a phone each message
// goes to the system log; everywhere else it is written to stderr as logcat prints it
// ("12-24 07:10:56.123  4711  4711 D main: text"), one line per line of the message.
// Does not implement: log buffers, filtering by priority, reading the log back.
// Depends on: the Android system log (liblog) on a phone, stderr elsewhere.

#include <ctime>
#include <string>

namespace android {

// The system log's priority values.
enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6, Fatal = 7 };

void logPrint(LogPriority priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The letter logcat shows for a priority ('?' for a value outside the list).
char logPriorityLetter(LogPriority priority);

// One message as logcat lines, each ending in '\n'; a message of several lines gives a line for
// each, with the same prefix. `wallClock` is local time; `millis` its milliseconds.
std::string formatLogLines(LogPriority priority, const char* tag, const std::string& message, const std::tm& wallClock,
                           int millis, long pid, long tid);

} // namespace android
