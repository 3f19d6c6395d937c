#pragma once

// Folders for the files tests write. ctest runs the cases of one test program in parallel
// processes, so every process gets folders of its own; they are removed when it exits.

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace testsupport {

inline void removeTree(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// An empty folder <test build dir>/scratch/<name>-<pid>; asking for the same name again empties
// it, so a fixture can start every test on a fresh one.
inline std::string scratchDir(const std::string& name)
{
    struct Made {
        std::vector<std::string> dirs;
        ~Made()
        {
            for (const std::string& dir : dirs)
                removeTree(dir);
        }
    };
    static Made made;

    const std::filesystem::path dir =
        std::filesystem::path(TESSARIX_TEST_BINARY_DIR) / "scratch" / (name + "-" + std::to_string(::getpid()));
    removeTree(dir.string());
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (std::find(made.dirs.begin(), made.dirs.end(), dir.string()) == made.dirs.end())
        made.dirs.push_back(dir.string());
    return dir.string();
}

} // namespace testsupport
