// SPDX-License-Identifier: GPL-3.0-or-later
// The game's end when memory runs out before its windows are up (app/OutOfMemory.cpp).
#pragma once

// A new-handler for the start-up: the out-of-memory line on standard error and status 1 at
// once, where an exception would unwind through the toolkit's start-up, which does not
// survive one.
[[noreturn]] void EndAtStartUpForWantOfMemory();
