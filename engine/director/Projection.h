#pragma once

namespace eng {

// The director's projection choice; the game always asks for TwoD (value 0).
enum class Projection { TwoD = 0, ThreeD = 1 };

} // namespace eng
