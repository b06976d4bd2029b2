// Probes of the operating system and of the process's address space, asked once and kept.
//
// The version and feature probes go through Gestalt of the platform layer; the address-space
// probes read the kernel's map of the process, /proc/self/maps, one line per region:
// "start-end perms offset device inode path" with start and end in hexadecimal.
#include "values/osprobes.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/core/gestalt.h"

namespace {

// A probe's answer, computed on first use.
struct probecache {
  bool tested = false;
  short result = 0;
};

template <typename Probe>
short cached(probecache& cache, Probe probe) {
  if (!cache.tested) {
    cache.result = probe();
    cache.tested = true;
  }
  return cache.result;
}

// A version probe's answer with the testing version it was asked under: a version set for testing
// stands for another system, whose answer is asked anew.
struct versioncache {
  probecache probe;
  SInt32 testversion = 0;
};

short systemversionatleast(versioncache& cache, SInt32 version) {
  if (cache.testversion != GestaltSystemVersionForTesting()) {
    cache.probe.tested = false;
    cache.testversion = GestaltSystemVersionForTesting();
  }
  return cached(cache.probe, [version] {
    SInt32 response = 0;
    return short(Gestalt(fourcc("sysv"), &response) == noErr && response >= version);
  });
}

// User address space of the process: the kernel's limit on x86-64 and AArch64 with 4-level paging,
// or the address-space resource limit when one is set.
UInt64 addressspacesize() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) return UInt64(limit.rlim_cur);
  return UInt64(1) << 47;
}

struct region {
  UInt64 start;
  UInt64 end;
};

// The regions of the process in address order, below the top of the user address space.
std::vector<region> mappedregions() {
  std::vector<region> regions;
  std::FILE* maps = std::fopen("/proc/self/maps", "r");
  if (!maps) return regions;
  char line[4096];
  const UInt64 top = UInt64(1) << 47;
  while (std::fgets(line, sizeof line, maps)) {
    unsigned long long start = 0, end = 0;
    if (std::sscanf(line, "%llx-%llx", &start, &end) == 2 && start < top) regions.push_back({start, end});
  }
  std::fclose(maps);
  return regions;
}

}  // namespace

short RunningOnCarbonXdothree() {
  static versioncache cache;
  return systemversionatleast(cache, 0x1030);
}

short RunningOnCarbonXdotfour() {
  static versioncache cache;
  return systemversionatleast(cache, 0x1040);
}

short RunningOnCarbonXdotfive() {
  static versioncache cache;
  return systemversionatleast(cache, 0x1050);
}

short RunningOnCarbonXdotsix() {
  static versioncache cache;
  return systemversionatleast(cache, 0x1060);
}

short hasControlMgr() {
  static probecache cache;
  return cached(cache, [] {
    SInt32 response = 0;
    return short(Gestalt(fourcc("cntl"), &response) == noErr && (response & 1) != 0);
  });
}

short CanUseATSUI() {
  static probecache cache;
  return cached(cache, [] {
    SInt32 response = 0;
    return short(Gestalt(fourcc("uisv"), &response) == noErr);
  });
}

short IsAltiVecAvailable() {
  static probecache cache;
  return cached(cache, [] {
    SInt32 response = 0;
    return short(Gestalt(fourcc("ppcf"), &response) == noErr && (response & 16) != 0 ? 16 : 0);
  });
}

short is_pid_native(pid_t) {
  // No process here runs under binary translation: the system has no translation switch to ask,
  // which the probe answers as native.
  return 1;
}

SInt32 FreeVMem() {
  long pages = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  const bool read = std::fscanf(statm, "%ld", &pages) == 1;
  std::fclose(statm);
  if (!read) return 0;
  const UInt64 used = UInt64(pages) * UInt64(sysconf(_SC_PAGESIZE));
  const UInt64 space = addressspacesize();
  if (used + 4096 >= space) return 0;
  const UInt64 free = space - 4096 - used;
  return free > 0x7FFFFFFF ? 0x7FFFFFFF : SInt32(free);
}

int VMAddressBlock(UInt64* address, UInt64* size) {
  for (const region& r : mappedregions())
    if (r.end > *address) {
      *address = r.start;
      *size = r.end - r.start;
      return 0;
    }
  return 1;
}

SInt64 MaxVBlock() {
  SInt64 largest = 0;
  const std::vector<region> regions = mappedregions();
  for (std::size_t i = 1; i < regions.size(); ++i)
    if (regions[i].start > regions[i - 1].end)
      largest = std::max(largest, SInt64(regions[i].start - regions[i - 1].end));
  return largest;
}
