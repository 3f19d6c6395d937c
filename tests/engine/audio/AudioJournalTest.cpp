#include "engine/audio/AudioJournal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

eng::AudioJournalEntry entry(const std::string& call)
{
    eng::AudioJournalEntry e;
    e.call = call;
    return e;
}

TEST(AudioJournal, keeps_the_newest_entries_and_shows_the_gap)
{
    eng::AudioJournal journal(3);
    for (const char* call : {"a", "b", "c", "d", "e"})
        journal.record(entry(call));

    auto entries = journal.entries();
    ASSERT_EQ(entries.size(), 3u);
    const char* calls[] = {"c", "d", "e"};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].call, calls[i]);
        EXPECT_EQ(entries[i].sequence, i + 3); // the dropped first two leave their numbers out
    }

    // Clearing empties the journal but numbering goes on, so a reader sees calls were dropped.
    journal.clear();
    EXPECT_TRUE(journal.entries().empty());
    journal.record(entry("f"));
    ASSERT_EQ(journal.entries().size(), 1u);
    EXPECT_EQ(journal.entries()[0].sequence, 6u);
}

} // namespace
