// SPDX-License-Identifier: GPL-3.0-or-later
// Room in the address space before Qt starts: Qt's modules are built without exceptions, and a
// failed allocation in them is a null they write through, so the game starts only with room
// for the whole start-up.
#pragma once

#include <cstddef>

namespace plat {

// Whether the limits on the process's address space and data (ulimit -v, ulimit -d) leave
// cbNeeded bytes more to map than it has mapped now; true without limits.
bool AddressSpaceLeft(std::size_t cbNeeded);

}  // namespace plat
