#include "engine/files/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

// The lock files this process holds open, by folder: closing one would let go of its lock.
std::map<std::string, int>& heldLocks()
{
    static std::map<std::string, int> held;
    return held;
}

std::string holderOf(int fd)
{
    char text[32] = {};
    const ssize_t count = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid(text, count > 0 ? static_cast<std::size_t>(count) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos && !pid.empty() ? " (process " + pid + ")"
                                                                                    : std::string();
}

} // namespace

DataFolderLock::Outcome DataFolderLock::acquire(const std::string& dataDir, std::string& message)
{
    message.clear();
    if (heldLocks().count(dataDir))
        return Outcome::Held;
    const std::string path = dataDir + "/" + fileName();
    // Not through a link, and never waiting on a named pipe put in its place.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        message = "cannot lock the data folder " + dataDir + " (" +
                  (fd < 0 ? std::string(std::strerror(errno)) : path + " is not a regular file") +
                  "): a second copy of the game on it would not be noticed";
        if (fd >= 0)
            ::close(fd);
        return Outcome::NotLockable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        message = "the data folder " + dataDir + " is in use by another copy of the game" + holderOf(fd) +
                  "; close that one first, or give this one a folder of its own with --data DIR";
        ::close(fd);
        return Outcome::InUse;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Should this fail, the lock holds all the same; only a second copy cannot name this one.
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size()))
        ::fdatasync(fd);
    heldLocks()[dataDir] = fd;
    return Outcome::Held;
}

} // namespace eng
