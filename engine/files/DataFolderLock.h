#pragma once

// DataFolderLock: one copy of the game per data folder. Two copies on one folder each keep the
// totals they loaded and write them back whole, so one copy's points are lost to the other's,
// and they resume, save over and remove one saved game between them.
// Implements: an exclusive lock (flock) on a lock file in the data folder, taken at start-up and
// held until the process ends (the system lets go of it however the process ends, a kill too);
// the holder's process id written in the file, so a second copy can say which copy holds it.
// Does not implement: waiting for the folder, locks across machines (flock on a network folder
// may lock nothing).
// Depends on: POSIX (open, flock).

#include <string>

namespace eng {

class DataFolderLock {
public:
    static const char* fileName() { return "tessarix.lock"; }

    enum class Outcome {
        Held, // this process holds the folder now
        InUse, // another process holds it
        NotLockable, // no lock file can be made there (a read-only folder): nothing to guard
    };

    // Takes the lock of `dataDir` for the rest of the process's life (a later call for the same
    // folder finds it held). `message` says what happened unless it is Held.
    static Outcome acquire(const std::string& dataDir, std::string& message);
};

} // namespace eng
