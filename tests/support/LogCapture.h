#pragma once

// Collects the engine's log lines while it lives, instead of letting them reach stderr, so a
// test can pin what the user would read.

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testsupport {

class LogCapture {
public:
    LogCapture()
        : mPrevious(eng::setLogSink([this](eng::LogLevel, const std::string& line) { mLines.push_back(line); }))
    {}
    ~LogCapture() { stop(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Later lines go where they went before; the collected ones stay readable.
    void stop()
    {
        if (mCapturing)
            eng::setLogSink(std::move(mPrevious));
        mCapturing = false;
    }

    const std::vector<std::string>& lines() const { return mLines; }
    // Every line with its newline, as stderr would have shown them.
    std::string text() const
    {
        std::string all;
        for (const std::string& line : mLines)
            all += line + "\n";
        return all;
    }

private:
    std::vector<std::string> mLines;
    eng::LogSink mPrevious;
    bool mCapturing = true;
};

} // namespace testsupport
