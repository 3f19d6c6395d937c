// The script reader on any bytes: lines as a pipe delivers them, split into words, and every word
// through the strict number parser with the ranges the commands use.

#include "driver/ScriptReader.h"
#include "driver/ScriptSource.h"
#include "engine/base/NumberParser.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void checkWord(const std::string& word)
{
    const std::optional<long long> whole = eng::NumberParser::whole(word, -1000000, 1000000);
    const std::optional<double> real = eng::NumberParser::real(word, -32768.0, 32768.0);
    // A whole number in range is a real number in range too, with the same value.
    if (whole && *whole >= -32768 && *whole <= 32768 && (!real || *real != static_cast<double>(*whole)))
        std::abort();
    if (real && (*real < -32768.0 || *real > 32768.0))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string script(reinterpret_cast<const char*>(data), size);
    for (const driver::ScriptLine& line : driver::ScriptReader::split(script)) {
        if (!line.fault.empty() && !line.command.empty())
            std::abort(); // a faulty line never reaches a command
        checkWord(line.command);
        for (const std::string& word : line.args)
            checkWord(word);
    }

    // The same bytes through a pipe, read a line at a time.
    int ends[2];
    if (size > 60000 || pipe(ends) != 0)
        return 0;
    if (write(ends[1], data, size) != static_cast<ssize_t>(size))
        std::abort();
    close(ends[1]);
    driver::ScriptSource source(ends[0]);
    std::string text;
    while (true) {
        const driver::ScriptSource::Status status = source.next(text);
        if (status != driver::ScriptSource::Status::Line)
            break;
        if (text.size() > driver::ScriptSource::kMaxLineBytes || text.find('\n') != std::string::npos)
            std::abort();
    }
    close(ends[0]);
    return 0;
}
