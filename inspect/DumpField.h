#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

namespace inspect {

// One field of the state dump: its name, and how to read it from the stage as it is now. The
// headless driver's dump and the browser page's are built from the same fields, so both speak one
// schema; each host adds only what is its own (frames, drawing, the page's view).
struct DumpField {
    std::string name;
    std::function<nlohmann::json()> read;
};

using DumpFields = std::vector<DumpField>;

} // namespace inspect
