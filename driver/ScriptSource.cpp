/*
 * Hands out a script line by line from a file descriptor. next() looks for a newline in mBuffer
 * from mStart on and calls fill() for one more read when there is none, so a line is returned as
 * soon as its newline has arrived. mEnded remembers the end of input, after which the descriptor
 * is not read again.
 */
#include "driver/ScriptSource.h"

#include "driver/StopSignal.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace driver {
namespace {

constexpr std::size_t kReadBytes = 65536;

} // namespace

std::unique_ptr<ScriptSource> ScriptSource::open(const std::string& path, std::string& error)
{
    if (path == "-")
        return std::make_unique<ScriptSource>(STDIN_FILENO);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read the script '" + path + "': " + std::strerror(errno);
        return nullptr;
    }
    struct stat info;
    // Opening a directory for reading succeeds, so it takes this test to refuse one here and not
    // at the first read.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        error = "the script '" + path + "' is a directory";
        return nullptr;
    }
    auto source = std::make_unique<ScriptSource>(fd);
    // Set for opened files only, so the destructor leaves standard input open.
    source->mOwnsFd = true;
    return source;
}

ScriptSource::ScriptSource(int fd) : mFd(fd) {}

ScriptSource::~ScriptSource()
{
    if (mOwnsFd)
        ::close(mFd);
}

bool ScriptSource::fill(Status& why)
{
    // Returned lines are dropped first, so the buffer holds at most one line and one read.
    mBuffer.erase(0, mStart);
    mStart = 0;
    char chunk[kReadBytes];
    while (true) {
        if (StopSignal::pending()) {
            why = Status::Interrupted;
            return false;
        }
        const ssize_t count = ::read(mFd, chunk, sizeof chunk);
        if (count > 0) {
            mBuffer.append(chunk, static_cast<std::size_t>(count));
            return true;
        }
        if (count == 0) {
            mEnded = true;
            why = Status::End;
            return false;
        }
        if (errno == EINTR)
            continue; // the loop's first check tells a stop from another signal
        mError = std::strerror(errno);
        why = Status::Failed;
        return false;
    }
}

ScriptSource::Status ScriptSource::next(std::string& text)
{
    text.clear();
    std::size_t searched = mStart;
    while (true) {
        const std::size_t newline = mBuffer.find('\n', searched);
        const std::size_t end = newline == std::string::npos ? mBuffer.size() : newline;
        // Tested on unfinished lines too: 4096 bytes pass, 4097 do not. mStart stays put, so a
        // further call gives TooLong again.
        if (end - mStart > kMaxLineBytes) {
            ++mLineNumber;
            return Status::TooLong;
        }
        if (newline != std::string::npos) {
            text.assign(mBuffer, mStart, newline - mStart);
            mStart = newline + 1;
            ++mLineNumber;
            return Status::Line;
        }
        // With "ab", a newline and "cde" in the buffer and mStart at 3, this is 6 - 3 = 3, the
        // place just after "cde" once it has moved to the front.
        searched = mBuffer.size() - mStart; // where the search goes on once fill() moved the line to the front
        Status why = Status::End;
        if (mEnded || !fill(why)) {
            if (mEnded && mStart < mBuffer.size()) {
                // The last line without a newline still counts.
                text.assign(mBuffer, mStart, std::string::npos);
                mStart = mBuffer.size();
                ++mLineNumber;
                return Status::Line;
            }
            // A failed read counts the line it was reading, so lineNumber() points at it; an
            // interrupted one counts nothing and keeps the part already buffered.
            if (why == Status::Failed)
                ++mLineNumber;
            return mEnded ? Status::End : why;
        }
    }
}

} // namespace driver
