#pragma once

namespace eng {

// The Android hardware keys the game reacts to.
enum class Key { Back, Menu };

} // namespace eng
