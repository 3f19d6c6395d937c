/*
 * Points the process's standard error at an unnamed temporary file, then restores it and reads the
 * file back; mSavedFd at -1 means there is nothing to restore.
 */
#include "engine/base/CapturedStderr.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace eng {

CapturedStderr::CapturedStderr()
{
    // Text still buffered belongs to the real stderr, so it must leave before the descriptor
    // changes.
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    if (!capture)
        return;
    mCaptureFd = dup(fileno(capture));
    std::fclose(capture); // the duplicate keeps the unnamed file alive
    mSavedFd = dup(STDERR_FILENO);
    if (mCaptureFd < 0 || mSavedFd < 0 || dup2(mCaptureFd, STDERR_FILENO) < 0) {
        if (mSavedFd >= 0)
            close(mSavedFd);
        if (mCaptureFd >= 0)
            close(mCaptureFd);
        mSavedFd = mCaptureFd = -1;
    }
}

CapturedStderr::~CapturedStderr()
{
    release();
}

std::string CapturedStderr::release()
{
    // A second call, such as the destructor's after an explicit release, stops here.
    if (mSavedFd < 0)
        return {};
    std::fflush(stderr);
    dup2(mSavedFd, STDERR_FILENO);
    close(mSavedFd);
    mSavedFd = -1;
    std::string text;
    // Writing left the shared file offset at the end, so reading must rewind first.
    if (lseek(mCaptureFd, 0, SEEK_SET) == 0) {
        char buffer[4096];
        ssize_t got;
        while ((got = read(mCaptureFd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
    }
    close(mCaptureFd);
    mCaptureFd = -1;
    return text;
}

} // namespace eng
