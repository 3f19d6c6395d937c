#pragma once

// FilesInUse: the files a run reads or writes itself, which nothing it writes on request (a
// recording, a dump, a screenshot) may replace.
// Implements: the program's own list (the saved settings and SQLite's files beside them, the
// executable, the asset folder) and the check of a target against a list under any of its names:
// the same path, a path through a symbolic link, a hard link to the same file, a file under a
// listed folder.
// Does not implement: checking the target's kind or folder (AtomicFile::checkTarget does).
// Depends on: POSIX (stat, realpath), FileUtils, KeyValueStore's file name.

#include <string>
#include <vector>

namespace eng {

class FilesInUse {
public:
    // After the data folder and asset root are set: the store, its -journal, -wal and -shm, the
    // data folder's lock file, the executable and the asset folder.
    static std::vector<std::string> ofProgram();

    // "" when `target` is none of `filesInUse` (a folder stands for every file under it), else
    // which one it is and what to do.
    static std::string check(const std::string& target, const std::vector<std::string>& filesInUse);
};

} // namespace eng
