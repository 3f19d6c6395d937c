#include "engine/files/AtomicFile.h"

#include "engine/files/FileUtils.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace eng {
namespace {

// The temporary file has to share the target's directory, as rename cannot cross file systems.
// "a.png" gives ".", "/a.png" gives "/" and "/tmp/a.png" gives "/tmp".
std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// mkstemp's name: the prefix and six letters or digits in place of the X's.
constexpr char kTemporaryPrefix[] = ".tessarix-";
constexpr std::size_t kTemporaryPrefixLength = sizeof kTemporaryPrefix - 1;

bool isTemporaryName(const char* name)
{
    if (std::strncmp(name, kTemporaryPrefix, kTemporaryPrefixLength) != 0)
        return false;
    const char* random = name + kTemporaryPrefixLength;
    if (std::strlen(random) != 6)
        return false;
    for (const char* c = random; *c; ++c)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9')))
            return false;
    return true;
}

} // namespace

AtomicFile::AtomicFile(std::string targetPath) : mTarget(std::move(targetPath)) {}

AtomicFile::~AtomicFile()
{
    discard();
}

std::string AtomicFile::checkTarget(const std::string& path)
{
    if (path.empty())
        return "no file name was given";
    if (path.back() == '/')
        return "it names a directory";
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0)
        return S_ISREG(info.st_mode) ? std::string() : FileUtils::describeKind(info.st_mode);
    if (errno != ENOENT && errno != ENOTDIR)
        return std::strerror(errno);
    // A free name, but the file can only be made where a folder is.
    const std::string folder = directoryOf(path);
    if (::stat(folder.c_str(), &info) != 0)
        return "its folder '" + folder + "' " +
               (errno == ENOENT ? std::string("does not exist; create it first") : std::strerror(errno));
    if (!S_ISDIR(info.st_mode))
        return "'" + folder + "' is not a folder";
    return {};
}

int AtomicFile::removeLeftovers(const std::string& targetPath)
{
    const std::string folder = directoryOf(targetPath);
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        const std::string path = folder + "/" + entry->d_name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info;
        // A live writer holds its lock until the rename; a killed one held it no longer.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(listing);
    return removed;
}

std::FILE* AtomicFile::open(std::string& error)
{
    discard();
    error = checkTarget(mTarget);
    if (!error.empty())
        return nullptr;
    // A short fixed name: the target's own name plus a suffix could pass the file-name limit.
    std::string temporary = directoryOf(mTarget) + "/.tessarix-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    // Nobody else knows the name yet, so this never waits. A copy of the descriptor keeps the lock
    // after the file is closed, up to the rename.
    ::flock(fd, LOCK_EX | LOCK_NB);
    mLock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    mFile = ::fdopen(fd, "wb");
    if (!mFile) {
        error = std::strerror(errno);
        ::close(fd);
        ::unlink(temporary.c_str());
        unlock();
        return nullptr;
    }
    mTemporary = temporary;
    return mFile;
}

bool AtomicFile::commit(std::string& error)
{
    if (!mFile) {
        error = "the file was not opened";
        return false;
    }
    // mkstemp makes the file private; the result is an ordinary file, as the old one or the
    // umask has it.
    struct stat old;
    mode_t mode = 0;
    if (::lstat(mTarget.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(::fileno(mFile), mode);
    const bool written = std::fflush(mFile) == 0 && !std::ferror(mFile);
    const int writeErrno = errno;
    const bool closed = std::fclose(mFile) == 0;
    mFile = nullptr;
    if (!written || !closed) {
        error = std::strerror(written ? errno : writeErrno);
        discard();
        return false;
    }
    // Again just before the rename: the target may have changed while the file was written.
    error = checkTarget(mTarget);
    if (error.empty() && std::rename(mTemporary.c_str(), mTarget.c_str()) != 0)
        error = std::strerror(errno);
    if (!error.empty()) {
        discard();
        return false;
    }
    mTemporary.clear();
    unlock();
    return true;
}

void AtomicFile::discard()
{
    if (mFile) {
        std::fclose(mFile);
        mFile = nullptr;
    }
    if (!mTemporary.empty()) {
        ::unlink(mTemporary.c_str());
        mTemporary.clear();
    }
    unlock();
}

void AtomicFile::unlock()
{
    if (mLock >= 0)
        ::close(mLock);
    mLock = -1;
}

} // namespace eng
