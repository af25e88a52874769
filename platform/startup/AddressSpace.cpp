// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/startup/AddressSpace.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace plat {

namespace {

// The process's mapped size and its data, in bytes (the first and sixth numbers of statm, in
// pages); 0 and 0 when they cannot be read.
struct Mapped {
    unsigned long long cbTotal = 0;
    unsigned long long cbData = 0;
};

Mapped MappedNow()
{
    Mapped mapped;
    std::FILE* pFile = std::fopen("/proc/self/statm", "re");
    if (!pFile)
        return mapped;
    unsigned long long cTotal = 0, cResident = 0, cShared = 0, cText = 0, cLibrary = 0, cData = 0;
    // Unless all six numbers are read, both sizes stay 0 and RoomLeft measures against the whole
    // limit.
    if (std::fscanf(pFile, "%llu %llu %llu %llu %llu %llu", &cTotal, &cResident, &cShared, &cText, &cLibrary,
                    &cData) == 6) {
        const auto cbPage = static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
        mapped.cbTotal = cTotal * cbPage;
        mapped.cbData = cData * cbPage;
    }
    std::fclose(pFile);
    return mapped;
}

bool RoomUnder(int iResource, unsigned long long cbUsed, std::size_t cbNeeded)
{
    rlimit limit{};
    if (getrlimit(iResource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return true;
    // The first comparison keeps the unsigned subtraction from wrapping when more is used than the
    // limit allows. With a limit of 100 MB and 60 MB used, 40 MB are left, so a need of 48 MB
    // fails.
    return limit.rlim_cur > cbUsed && limit.rlim_cur - cbUsed >= cbNeeded;
}

}  // namespace

bool RoomLeft(Room room)
{
    const Mapped mapped = MappedNow();
    return RoomUnder(RLIMIT_AS, mapped.cbTotal, room.cbAddressSpace) && RoomUnder(RLIMIT_DATA, mapped.cbData, room.cbData);
}

// Affects only threads created afterwards, so WinInitialize calls it before the display check and
// Qt start theirs. If a step fails, the default stays as it was.
void SetDefaultThreadStack()
{
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return;
    if (pthread_attr_setstacksize(&attr, DEFAULT_THREAD_STACK) == 0)
        pthread_setattr_default_np(&attr);
    pthread_attr_destroy(&attr);
}

}  // namespace plat
