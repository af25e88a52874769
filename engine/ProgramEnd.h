// SPDX-License-Identifier: GPL-3.0-or-later
// How both programs (the game, zymora-cli) end when the outside world fails them: an output
// that would not take what was written, memory that ran out where nothing could catch it,
// arguments they do not take.
#pragma once

#include <string>
#include <vector>

// Whether standard output took everything written to it (both streams flushed now); if not,
// one line "<pszProgram>: cannot write to standard output: <why>" on standard error.
bool StandardOutputWritten(const char* pszProgram);

// In a terminate handler: whether the exception that ends the program is std::bad_alloc.
// False when there is none (terminate called directly).
bool EndingForWantOfMemory();

// The refusal of arguments a program does not take, naming them in the order given: "The
// following arguments were not expected: one two three" (CLI11 2.1 names them last first).
std::string UnexpectedArguments(const std::vector<std::string>& args);
