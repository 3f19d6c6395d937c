#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {
namespace {

void writeLine(const char* level, const char* format, va_list args)
{
    char message[1024];
    std::vsnprintf(message, sizeof message, format, args);
    std::fprintf(stderr, "tessarix: %s%s\n", level, message);
}

} // namespace

void logInfo(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    writeLine("", format, args);
    va_end(args);
}

void logWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    writeLine("warning: ", format, args);
    va_end(args);
}

void logError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    writeLine("error: ", format, args);
    va_end(args);
}

} // namespace eng
