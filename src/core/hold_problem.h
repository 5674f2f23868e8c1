#pragma once

#include <string>

#include "platform/keyboard_hook_api.h"

namespace kt {

// The rest screen's line for a rest that does not hold typing: what is wrong and what to do
// on this desktop, in the program's language; empty for kNone.
std::string HoldProblemLine(KeyboardHoldProblem problem);
// The same for standard error, one line with its line break; empty for kNone.
std::string HoldProblemReport(KeyboardHoldProblem problem);

}  // namespace kt
