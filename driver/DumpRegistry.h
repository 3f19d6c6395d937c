#pragma once

#include "inspect/DumpField.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <string>

namespace driver {

class Driver;

// The fields of the state dump by name. The driver registers the engine's fields (scene, labels,
// menuItems, audio, drawCalls, ...); the game adds its own (container, board, ...) and may
// replace one, e.g. to name its screens.
class DumpRegistry {
public:
    using Field = std::function<nlohmann::json(Driver& driver)>;

    // A later field of the same name replaces the earlier one.
    void add(const std::string& name, Field field);
    // Fields every host shares (inspect/), each read as it is.
    void add(const inspect::DumpFields& fields);
    bool contains(const std::string& name) const;
    // One object with every field.
    nlohmann::json build(Driver& driver) const;

private:
    std::map<std::string, Field> mFields;
};

} // namespace driver
