/*
 * Keeps dump fields as callbacks in a map by name and runs them only in build, each time afresh,
 * in name order.
 */
#include "driver/DumpRegistry.h"

#include <nlohmann/json.hpp>

namespace driver {

void DumpRegistry::add(const std::string& name, Field field)
{
    mFields[name] = std::move(field);
}

void DumpRegistry::add(const inspect::DumpFields& fields)
{
    // Each reader is copied into its lambda, so the list passed in need not outlive this call.
    for (const inspect::DumpField& field : fields)
        add(field.name, [read = field.read](Driver&) { return read(); });
}

bool DumpRegistry::contains(const std::string& name) const
{
    return mFields.count(name) != 0;
}

nlohmann::json DumpRegistry::build(Driver& driver) const
{
    nlohmann::json state = nlohmann::json::object();
    for (const auto& [name, field] : mFields)
        state[name] = field(driver);
    return state;
}

} // namespace driver
