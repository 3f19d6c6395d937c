#pragma once

// AtomicFile: writes a file whole or not at all, and touches nothing else on the way.
// Implements: a private temporary file beside the target, renamed over it on commit; a target
// that must be a free name or a regular file (a symbolic link, directory, named pipe, socket or
// device is refused with a message saying which, before anything is written), in a folder that
// exists; the temporary file removed when the write fails or is abandoned, and locked while it is
// written, so the temporary files a killed writer left can be told from those in use and removed.
// The target itself is never opened (a named pipe cannot block the game) and never removed.
// Does not implement: fsync of the file or its directory (screenshots and dumps need not survive
// a power cut), writing through a symbolic link.
// Depends on: POSIX (lstat, mkstemp, flock, rename).

#include <cstdio>
#include <string>

namespace eng {

class AtomicFile {
public:
    explicit AtomicFile(std::string targetPath);
    // Removes the temporary file unless it was committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Checks the target and creates the temporary file. Null with `error` set when either fails.
    std::FILE* open(std::string& error);
    // Closes the temporary file and renames it over the target, which takes the permissions an
    // existing target had (else the umask's). False with `error` set, and the target as it was,
    // when the data did not all reach the file or the rename failed.
    bool commit(std::string& error);

    // "" when `path` may be replaced: it does not exist, or it is a regular file, in a folder
    // that exists. Else why not, e.g. "it is a directory".
    static std::string checkTarget(const std::string& path);

    // Removes the temporary files beside `targetPath` that a writer killed before its commit left
    // behind: ours by name (".tessarix-" and six characters), owner and kind, and locked by
    // nobody. Returns how many were removed.
    static int removeLeftovers(const std::string& targetPath);

private:
    void discard();
    void unlock();

    std::string mTarget;
    std::string mTemporary;
    std::FILE* mFile = nullptr;
    int mLock = -1; // the temporary file's lock, kept from creation until the rename
};

} // namespace eng
