// SPDX-License-Identifier: GPL-3.0-or-later
// How zymora-cli ends when something outside the engine fails: an output it cannot write,
// memory it cannot get. Each ends with one line on standard error.
#pragma once

#include <string>
#include <string_view>

// Whether standard output has taken everything written so far (flushed now). The first time it
// has not, says so in one line; from then on false without a word. A long command asks after
// each piece of its output and stops at the first refused.
bool OutputTaken();

// The status to end with once the command is done: 1, with a line saying so, when standard
// output could not take everything written to it; else iStatus.
int FinishOutput(int iStatus);

// Says that memory ran out and gives the status to end with (1). Writes without allocating.
int OutOfMemory();

// From now on an exception that escapes (memory exhausted where it cannot be caught) ends the
// program with one line and status 1 instead of an abort.
void EndUncaughtExceptionsCleanly();
