/*
 * Collects the new content in a temporary file and swaps it in with one rename, so a reader of the
 * target sees either the old file or the complete new one. The calls go open(), writing through
 * the returned stream, then commit(). Failures and destruction end in discard(), which closes the
 * stream and unlinks the temporary file.
 */
#include "engine/files/AtomicFile.h"

#include <cerrno>
#include <cstring>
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

std::string describeKind(mode_t mode)
{
    if (S_ISLNK(mode))
        return "it is a symbolic link; name the file it points to";
    if (S_ISDIR(mode))
        return "it is a directory";
    if (S_ISFIFO(mode))
        return "it is a named pipe, not a file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a file";
    return "it is not a regular file";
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
    // lstat looks at a link itself where stat would follow it. A missing name is fine; a missing
    // parent directory also passes here and shows up when mkstemp fails.
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? std::string() : std::string(std::strerror(errno));
    return S_ISREG(info.st_mode) ? std::string() : describeKind(info.st_mode);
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
    // From here the stream owns the descriptor and this object owns the stream: callers write to
    // it but must not close it.
    mFile = ::fdopen(fd, "wb");
    if (!mFile) {
        // Saved before the clean-up calls, which may change errno.
        error = std::strerror(errno);
        ::close(fd);
        ::unlink(temporary.c_str());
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
        // Drops the file-type bits: 0100644 becomes 0644.
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // With a umask of 022 this gives 0644. The umask can only be read by setting it, hence the
        // two calls.
        mode = 0666 & ~mask;
    }
    ::fchmod(::fileno(mFile), mode);
    // The flush pushes out buffered data, and ferror catches a write that failed earlier.
    const bool written = std::fflush(mFile) == 0 && !std::ferror(mFile);
    const int writeErrno = errno;
    const bool closed = std::fclose(mFile) == 0;
    // fclose gives up the stream even when it fails, so discard() must not close it again.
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
}

} // namespace eng
