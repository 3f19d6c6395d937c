#pragma once

#include "engine/audio/AudioJournalEntry.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace eng {

// The last `capacity` audio calls, oldest first. A long session drops its oldest entries.
class AudioJournal {
public:
    explicit AudioJournal(size_t capacity) : mCapacity(capacity) {}

    // Stamps the entry's sequence number and appends it.
    void record(AudioJournalEntry entry);
    std::vector<AudioJournalEntry> entries() const;
    void clear();

    size_t capacity() const { return mCapacity; }

private:
    size_t mCapacity;
    uint64_t mNextSequence = 1;
    std::deque<AudioJournalEntry> mEntries;
};

} // namespace eng
