// SPDX-License-Identifier: GPL-3.0-or-later
// What a test program linked with tests/support/FailingNew.cpp can ask of its operator new.
#pragma once

// The allocations made through new so far, on every thread not exempt (below).
long NewCallsSoFar();

// The iAfterNow-th allocation through new from now on (1: the next one) and every one after
// it throw std::bad_alloc, as when memory runs out for good.
void FailNewFrom(long iAfterNow);

// Only the iAfterNow-th allocation through new from now on throws std::bad_alloc: memory runs
// out once, and what is made after it (the error box) can still be made.
void FailNewOnce(long iAfterNow);

// The calling thread's allocations are neither counted nor failed: for a test's own helper
// threads, so that the failure lands in the program's code.
void ExemptThisThread();
