#pragma once

// AtomicFile: writes a file whole or not at all, and touches nothing else on the way.
// Implements: a private temporary file beside the target, renamed over it on commit; a target
// that must be a free name or a regular file (a symbolic link, directory, named pipe, socket or
// device is refused with a message saying which, before anything is written); the temporary file
// removed when the write fails or is abandoned. The target itself is never opened (a named pipe
// cannot block the game) and never removed.
// Does not implement: fsync of the file or its directory (screenshots and dumps need not survive
// a power cut), writing through a symbolic link.
// Depends on: POSIX (lstat, mkstemp, rename).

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

    // "" when `path` may be replaced: it does not exist, or it is a regular file. Else why not,
    // e.g. "it is a directory".
    static std::string checkTarget(const std::string& path);

private:
    void discard();

    std::string mTarget;
    std::string mTemporary;
    std::FILE* mFile = nullptr;
};

} // namespace eng
