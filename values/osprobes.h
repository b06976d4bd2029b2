// Probes of the operating system and of the process's address space, asked once and kept.
#pragma once

#include <sys/types.h>

#include "platform/core/mactypes.h"

// 1 when the platform's system version (Gestalt 'sysv') is at least 10.3, 10.4, 10.5, 10.6.
short RunningOnCarbonXdothree();
short RunningOnCarbonXdotfour();
short RunningOnCarbonXdotfive();
short RunningOnCarbonXdotsix();
short hasControlMgr();
short CanUseATSUI();
// 16 when the processor's vector unit is usable, else 0.
short IsAltiVecAvailable();
// 1 when the process runs natively, 0 translated, -1 when that cannot be told.
short is_pid_native(pid_t pid);

// Address space still free to the process, capped at 2,147,483,647; 0 when it cannot be read.
SInt32 FreeVMem();
// The largest gap between two mapped regions of the process (not counting the space above the last).
SInt64 MaxVBlock();
// The mapped region at or above *address: its start in *address and its size; 0, or 1 when there is
// no region there.
int VMAddressBlock(UInt64* address, UInt64* size);
