#pragma once

#include <memory>
#include <string>

namespace driver {

// A script read one line at a time from a file or a pipe, so each line can run as it arrives: a
// program at the other end of `--script -` sends a command, reads the answer, sends the next.
// Lines are bounded (kMaxLineBytes): `--script /dev/zero` is refused at its first line instead
// of filling memory. A pending StopSignal ends a read that waits on a quiet pipe.
class ScriptSource {
public:
    static constexpr std::size_t kMaxLineBytes = 4096;

    enum class Status {
        Line, // `text` holds the next line, without its newline
        End, // no more lines
        TooLong, // the line passed kMaxLineBytes; the rest of the script is not read
        Failed, // the read failed; error() says why
        Interrupted, // a stop signal came while waiting for input
    };

    // "-" is standard input. Null with `error` set when the file cannot be opened or is a
    // directory. A named pipe is opened as a reader would: it waits for a writer.
    static std::unique_ptr<ScriptSource> open(const std::string& path, std::string& error);
    // Reads from a descriptor it does not own.
    explicit ScriptSource(int fd);
    ~ScriptSource();
    ScriptSource(const ScriptSource&) = delete;
    ScriptSource& operator=(const ScriptSource&) = delete;

    Status next(std::string& text);
    // The 1-based number of the line last returned (or being read when it failed).
    int lineNumber() const { return mLineNumber; }
    const std::string& error() const { return mError; }

private:
    // Fills mBuffer from the descriptor; false at the end of input or on a failure.
    bool fill(Status& why);

    int mFd;
    bool mOwnsFd = false;
    std::string mBuffer;
    std::size_t mStart = 0; // first byte of mBuffer not yet returned
    bool mEnded = false;
    int mLineNumber = 0;
    std::string mError;
};

} // namespace driver
