/*
 * Turns a printf-style call into one finished string, then hands it to the system log on Android
 * or prints it to stderr elsewhere. Off Android, the time, process and thread are gathered first
 * and passed to a formatter that reads no clock itself, so its result depends on its arguments
 * alone.
 */
#include "platform/android/AndroidLog.h"

#include <cstdarg>
#include <cstdio>
#include <sys/time.h>
#include <unistd.h>

#if defined(__ANDROID__)
// liblog's entry; the one call we need, declared here rather than through the NDK's header.
extern "C" int __android_log_write(int priority, const char* tag, const char* text);
#else
#include <sys/syscall.h>
#endif

namespace android {
namespace {

std::string formatMessage(const char* format, va_list args)
{
    va_list copy;
    // The measuring pass below uses up the list it is given, so it gets a copy and args stays
    // fresh for the second pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Negative means the formatting failed, zero an empty text; both give an empty string.
    if (length <= 0)
        return {};
    // vsnprintf also writes a closing zero, so the text "abc" needs 4 bytes here; the resize below
    // drops the extra one.
    std::string message(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(message.data(), message.size(), format, args);
    message.resize(static_cast<std::size_t>(length));
    return message;
}

#if !defined(__ANDROID__)
void writeToStderr(LogPriority priority, const char* tag, const std::string& message)
{
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm wallClock{};
    localtime_r(&now.tv_sec, &wallClock);
    const std::string lines = formatLogLines(priority, tag, message, wallClock, static_cast<int>(now.tv_usec / 1000),
                                             static_cast<long>(getpid()), static_cast<long>(syscall(SYS_gettid)));
    // One write per message, so lines from other threads do not cut into it.
    std::fwrite(lines.data(), 1, lines.size(), stderr);
    std::fflush(stderr);
}
#endif

} // namespace

char logPriorityLetter(LogPriority priority)
{
    switch (priority) {
    case LogPriority::Verbose: return 'V';
    case LogPriority::Debug: return 'D';
    case LogPriority::Info: return 'I';
    case LogPriority::Warn: return 'W';
    case LogPriority::Error: return 'E';
    case LogPriority::Fatal: return 'F';
    }
    return '?';
}

std::string formatLogLines(LogPriority priority, const char* tag, const std::string& message, const std::tm& wallClock,
                           int millis, long pid, long tid)
{
    char prefix[96];
    // tm_mon counts from 0, so December is 11 and prints as 12.
    std::snprintf(prefix, sizeof prefix, "%02d-%02d %02d:%02d:%02d.%03d %5ld %5ld %c %s: ", wallClock.tm_mon + 1,
                  wallClock.tm_mday, wallClock.tm_hour, wallClock.tm_min, wallClock.tm_sec, millis, pid, tid,
                  logPriorityLetter(priority), tag ? tag : "");
    std::string lines;
    std::size_t start = 0;
    // Runs at least once, so an empty message still gives a line with its prefix. A newline at the
    // very end adds no blank line: for "a\n" end is 1 and start becomes 2, which is the size, and
    // the loop stops.
    do {
        std::size_t end = message.find('\n', start);
        if (end == std::string::npos)
            end = message.size();
        lines += prefix;
        lines.append(message, start, end - start);
        lines += '\n';
        start = end + 1;
    } while (start < message.size());
    return lines;
}

void logPrint(LogPriority priority, const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string message = formatMessage(format, args);
    va_end(args);
#if defined(__ANDROID__)
    __android_log_write(static_cast<int>(priority), tag, message.c_str());
#else
    writeToStderr(priority, tag, message);
#endif
}

} // namespace android
