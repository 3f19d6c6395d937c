/*
 * Numbers each recorded entry and holds the entries in a deque trimmed from the front; clear
 * empties it but leaves the numbering running on.
 */
#include "engine/audio/AudioJournal.h"

#include <utility>

namespace eng {

void AudioJournal::record(AudioJournalEntry entry)
{
    entry.sequence = mNextSequence++;
    if (mCapacity == 0)
        return;
    while (mEntries.size() >= mCapacity)
        mEntries.pop_front();
    mEntries.push_back(std::move(entry));
}

std::vector<AudioJournalEntry> AudioJournal::entries() const
{
    return std::vector<AudioJournalEntry>(mEntries.begin(), mEntries.end());
}

void AudioJournal::clear()
{
    mEntries.clear();
}

} // namespace eng
