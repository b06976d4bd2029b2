// Feature and version probes: Gestalt selectors, and plain queries of the real operating system.
#pragma once

#include <string>

#include "platform/core/mactypes.h"

enum : OSErr { gestaltUndefSelectorErr = -5551 };

// Answers the selectors the engine asks: 'sysv' (0x1068, the interface level this platform layer
// provides), 'sys1'/'sys2'/'sys3' (its parts 10, 6, 8), 'cntl' (bit 0: controls), 'cmnu' (bit 1:
// contextual menus), 'uisv' (styled
// Unicode text), 'drag' (bit 0: drag and drop), 'qd  ' (colour drawing level), 'addr' (32-bit
// addressing bits), 'ppcf' (no vector unit: 0), 'qtim', 'cbon', 'snd ' (bit 3 sound input interface,
// bit 5 a capture device exists, bit 10 double-buffered play) and 'ram ' (physical memory in bytes,
// at most 0x7FFFFFFF). Unknown selectors give gestaltUndefSelectorErr; a null response paramErr.
OSErr Gestalt(OSType selector, SInt32* response);
// Tests only: 'sysv' answers that version from now on (0 restores the platform's own).
void GestaltSetSystemVersionForTesting(SInt32 version);
// The version set for testing; 0 when none is.
SInt32 GestaltSystemVersionForTesting();

// The real system, for reports: "Debian GNU/Linux" and "12" from /etc/os-release, or the kernel's
// name and release when that file is missing.
std::string OperatingSystemName();
std::string OperatingSystemVersion();
// The processor's model name (/proc/cpuinfo), else the machine type ("x86_64").
std::string ProcessorName();
UInt64 PhysicalMemoryBytes();
long MemoryPageSize();
