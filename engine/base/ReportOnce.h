#pragma once

// ReportOnce: remembers what was already reported, so a file that fails for every sprite, label
// or sound that uses it is named in the log once per run, not once per use.

#include <string>
#include <unordered_set>

namespace eng {

class ReportOnce {
public:
    // True the first time `key` is asked about.
    bool first(const std::string& key) { return mReported.insert(key).second; }

private:
    std::unordered_set<std::string> mReported;
};

} // namespace eng
