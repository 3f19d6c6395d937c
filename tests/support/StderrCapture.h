#pragma once

// Collects what reaches the process's stderr (file descriptor 2) while it lives, for the few
// tests about output the engine does not write itself (a decoder library's own lines). Engine
// log lines are read through LogCapture instead.

#include <unistd.h>

#include <cstdio>
#include <string>

namespace testsupport {

class StderrCapture {
public:
    StderrCapture()
    {
        std::fflush(stderr);
        mFile = std::tmpfile();
        mSaved = mFile ? ::dup(STDERR_FILENO) : -1;
        if (mSaved >= 0)
            ::dup2(::fileno(mFile), STDERR_FILENO);
    }
    ~StderrCapture()
    {
        restore();
        if (mFile)
            std::fclose(mFile);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Everything written so far; stderr is the terminal's again afterwards.
    std::string text()
    {
        restore();
        std::string all;
        if (!mFile)
            return all;
        std::rewind(mFile);
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, mFile)) > 0;)
            all.append(chunk, n);
        return all;
    }

private:
    void restore()
    {
        if (mSaved < 0)
            return;
        std::fflush(stderr);
        ::dup2(mSaved, STDERR_FILENO);
        ::close(mSaved);
        mSaved = -1;
    }

    std::FILE* mFile = nullptr;
    int mSaved = -1;
};

} // namespace testsupport
