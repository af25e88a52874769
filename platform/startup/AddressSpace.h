// SPDX-License-Identifier: GPL-3.0-or-later
// Room in the address space before Qt starts: Qt's modules are built without exceptions, and a
// failed allocation in them is a null they write through, so the game starts only with room
// for the whole start-up and its first windows, the help's among them.
#pragma once

#include <cstddef>

namespace plat {

// The room the game needs beyond what it has mapped when the layer starts: Qt's start-up, its
// plugins, the windows' images, the threads' stacks, the help. Measured on Xvfb at 1024 by 768,
// playing a move against the computer and opening the help and the options: under ulimit -v it
// plays from 38 MB beyond (40 MB with a screen reader on the bus) and crashed, hung or blamed
// the display at up to 37 MB; under ulimit -d, which counts private writable memory alone, it
// plays from 26 MB beyond (35 MB with a screen reader) and crashed at up to 23 MB. Offscreen it
// starts cleanly from 4 MB and 3 MB. Each room is the most it was seen to need and 8 MB more.
struct Room {
    std::size_t cbAddressSpace;
    std::size_t cbData;
};
inline constexpr Room START_UP_ROOM{48u << 20, 44u << 20};

// Whether the limits on the process's address space and data (ulimit -v, ulimit -d) leave the
// room beyond what it has mapped now; true without limits.
bool RoomLeft(Room room);

// The stack of every thread that does not ask for a size of its own (Qt's, the display
// check's): what glibc gives them under ulimit -s unlimited, rather than ulimit -s itself, 8 MB
// of address space a thread on most systems, for threads that need a small part of it.
inline constexpr std::size_t DEFAULT_THREAD_STACK = 2u << 20;
void SetDefaultThreadStack();

}  // namespace plat
