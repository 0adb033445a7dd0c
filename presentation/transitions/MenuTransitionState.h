/*
 * Tells which way a menu transition is running, if any.
 */
#pragma once

namespace presentation::transitions {

enum class MenuTransitionState { None = 0, Show = 1, Hide = 2 };

}  // namespace presentation::transitions
