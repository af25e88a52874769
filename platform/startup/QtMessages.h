// SPDX-License-Identifier: GPL-3.0-or-later
// What Qt says on its own, held or acted on where it would otherwise end the program badly.
// Throughout, a thread that Qt cannot create (memory running out) ends the program as memory
// running out does (std::terminate with std::bad_alloc), with no box: whoever waited for that
// thread would wait for ever, and a box could meet the same wait.
#pragma once

#include <string>

namespace plat {

// From now until EndStartMessages, Qt's messages are held back: a fatal one (a platform
// plugin that cannot start) ends the program with "zymora: cannot open a display: ..." in
// one line and status 1, instead of Qt's lines and an abort with a core dump.
void HoldStartMessages();
// The first line of the first telling message held (empty for none), for a refusal of the caller's;
// the messages held are dropped.
std::string DropStartMessages();
// Start-up is over: the messages held go out as Qt would have written them.
void EndStartMessages();

}  // namespace plat
