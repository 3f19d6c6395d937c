#pragma once

// Reading logcat lines back: "MM-DD HH:MM:SS.mmm  PID  TID P TAG: message".

#include <cstdio>
#include <sstream>
#include <string>

namespace androidtest {

struct LogcatLine {
    char priority = 0;
    std::string tag;
    std::string message;
};

// False when the line is not in logcat's form.
inline bool parseLogcatLine(const std::string& line, LogcatLine& out)
{
    int month, day, hour, minute, second, millis, consumed = 0;
    long pid, tid;
    char priority;
    char tag[64];
    if (std::sscanf(line.c_str(), "%2d-%2d %2d:%2d:%2d.%3d %ld %ld %c %63[^:]: %n", &month, &day, &hour, &minute,
                    &second, &millis, &pid, &tid, &priority, tag, &consumed) != 10 ||
        consumed == 0)
        return false;
    out.priority = priority;
    out.tag = tag;
    out.message = line.substr(static_cast<std::size_t>(consumed));
    return true;
}

// How many lines of `text` are logcat lines with that priority, tag and message.
inline int countLogcatLines(const std::string& text, char priority, const std::string& tag, const std::string& message)
{
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    LogcatLine parsed;
    while (std::getline(lines, line))
        if (parseLogcatLine(line, parsed) && parsed.priority == priority && parsed.tag == tag &&
            parsed.message == message)
            ++count;
    return count;
}

} // namespace androidtest
