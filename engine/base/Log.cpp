/*
 * Formats a message, makes its control bytes visible and sends one line to either the installed
 * sink or stderr. The public logging functions differ only in level and meet in writeLine, which
 * looks the sink up for each message, so a change made by setLogSink applies from the next line.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace eng {
namespace {

LogSink& currentSink()
{
    // Built on first use, so logging during another file's static initialisation still finds a
    // constructed sink.
    static LogSink sink;
    return sink;
}

const char* prefix(LogLevel level)
{
    switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    case LogLevel::Info: break;
    }
    return "";
}

void writeLine(LogLevel level, const char* format, va_list args)
{
    char text[1024];
    // Longer messages are cut at 1023 bytes; escaping comes after the cut, so the final line can
    // be longer.
    std::vsnprintf(text, sizeof text, format, args);
    const std::string message = printable(text);
    const LogSink& sink = currentSink();
    if (sink) {
        sink(level, std::string("tessarix: ") + prefix(level) + message);
        return;
    }
    std::fprintf(stderr, "tessarix: %s%s\n", prefix(level), message.c_str());
}

} // namespace

std::string printable(const std::string& text)
{
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        // As an unsigned value a UTF-8 byte from 0x80 up cannot turn negative and be taken for a
        // control byte.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

void logInfo(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    writeLine(LogLevel::Info, format, args);
    va_end(args);
}

void logWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    writeLine(LogLevel::Warning, format, args);
    va_end(args);
}

void logError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    writeLine(LogLevel::Error, format, args);
    va_end(args);
}

LogSink setLogSink(LogSink sink)
{
    return std::exchange(currentSink(), std::move(sink));
}

} // namespace eng
