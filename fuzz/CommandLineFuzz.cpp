// The command line on any arguments (one a line of the input): a parse either gives options in
// their ranges or one line of error.

#include "platform/desktop/CommandLine.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    const desktop::CommandLine::Result result = desktop::CommandLine::parse(args);
    if (result.ok != result.error.empty() || result.error.find('\n') != std::string::npos)
        std::abort();
    if (result.ok && !result.options.showHelp && !result.options.showVersion &&
        (result.options.width <= 0 || result.options.height <= 0 || !(result.options.diagonalInches > 0.0f)))
        std::abort();
    return 0;
}
