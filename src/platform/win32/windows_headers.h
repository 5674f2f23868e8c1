#pragma once

// <windows.h> for the adapters, without the one macro of its that renames a port's own
// method: DrawText would become DrawTextW in the files that see the macro and stay DrawText
// in the core, so the painter's declaration would differ between files.
#include <windows.h>

#undef DrawText
