// SPDX-License-Identifier: GPL-3.0-or-later
// The check of an X display before Qt connects to it.
#pragma once

#include <chrono>
#include <string>

namespace plat {

// Connects to the X server named by display (a DISPLAY value) and disconnects again. Empty
// when the server accepted us and has the screen asked for, else one line saying why not;
// a server that has not finished the connection setup within timeLimit counts as unusable.
std::string XDisplayProblem(const std::string& display, std::chrono::milliseconds timeLimit);

}  // namespace plat
