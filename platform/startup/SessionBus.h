// SPDX-License-Identifier: GPL-3.0-or-later
// The D-Bus session bus looked at before Qt connects to it.
#pragma once

#include <chrono>
#include <string>

namespace plat {

// Makes sure that Qt's connection to the session bus cannot hold up the start: a bus that does
// not take the connection and answer the first words of its handshake within timeLimit (at the
// first of the address's sockets where one listens, as libdbus tries them), or no bus at all,
// is put out of reach for this process (so that neither a wait nor D-Bus's autolaunch, which
// starts a daemon and writes under HOME, can follow). Empty when the bus answered or there is none, else one
// line saying which bus was passed over.
std::string SettleSessionBus(std::chrono::milliseconds timeLimit);

}  // namespace plat
