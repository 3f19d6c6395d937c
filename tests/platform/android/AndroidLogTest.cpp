/*
 * Pins the exact text of formatted log lines and the letter shown for a priority. Time,
 * milliseconds, process id and thread id are all passed in, so the expected strings depend on
 * neither the clock nor the running process.
 */
#include "platform/android/AndroidLog.h"

#include <gtest/gtest.h>

namespace {

using android::LogPriority;

std::tm christmasEve()
{
    std::tm time{};
    time.tm_year = 126;
    // Months count from 0, so 11 prints as 12; tm_mday counts from 1.
    time.tm_mon = 11;
    time.tm_mday = 24;
    time.tm_hour = 7;
    time.tm_min = 5;
    time.tm_sec = 9;
    return time;
}

TEST(AndroidLog, a_message_is_a_logcat_line)
{
    // The 42 milliseconds are zero-padded to 042, while the ids are padded with spaces to five
    // columns.
    EXPECT_EQ(android::formatLogLines(LogPriority::Debug, "main", "Failed to find class of a/B", christmasEve(), 42,
                                      4711, 4712),
              "12-24 07:05:09.042  4711  4712 D main: Failed to find class of a/B\n");
}

TEST(AndroidLog, each_line_of_a_message_gets_the_prefix)
{
    // The trailing newline ends the second line and must not add an empty third one.
    const std::string lines =
        android::formatLogLines(LogPriority::Warn, "main", "first\nsecond\n", christmasEve(), 0, 1, 1);
    EXPECT_EQ(lines, "12-24 07:05:09.000     1     1 W main: first\n"
                     "12-24 07:05:09.000     1     1 W main: second\n");
    // An empty message still yields one line, prefix included.
    EXPECT_EQ(android::formatLogLines(LogPriority::Info, "t", "", christmasEve(), 0, 1, 1),
              "12-24 07:05:09.000     1     1 I t: \n");
}

TEST(AndroidLog, priorities_show_as_logcat_letters)
{
    struct Case {
        LogPriority priority;
        char letter;
    };
    const Case cases[] = {
        {LogPriority::Verbose, 'V'},
        {LogPriority::Debug, 'D'},
        {LogPriority::Info, 'I'},
        {LogPriority::Warn, 'W'},
        {LogPriority::Error, 'E'},
        {LogPriority::Fatal, 'F'},
        {static_cast<LogPriority>(42), '?'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(android::logPriorityLetter(c.priority), c.letter) << static_cast<int>(c.priority);
    // The values are the system log's, which a phone's log takes as they are.
    EXPECT_EQ(static_cast<int>(LogPriority::Debug), 3);
}

} // namespace
