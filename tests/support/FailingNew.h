// What a test program linked with tests/support/FailingNew.cpp can ask of its operator new.
#pragma once

// The allocations made through new so far, on every thread.
long NewCallsSoFar();

// The iAfterNow-th allocation through new from now on (1: the next one) and every one after
// it throw std::bad_alloc, as when memory runs out for good.
void FailNewFrom(long iAfterNow);
