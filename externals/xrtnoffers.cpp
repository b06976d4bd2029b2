// The engine's offers of its events to XRTNs, and the delivery of the posted ones: apart from the
// registry so that test suites can bring their own.
#include "externals/xrtnblock.h"
#include "externals/xrtnevents.h"

SInt16 sendxrtnevent(const void* target, SInt16 code, void* data) {
  if (!xrtnregistered()) return 0;
  return deliverxrtnevent(xrtnword(target), UInt32(UInt16(code)), xrtnword(data), nullptr);
}

void sendxrtnposted() {
  static bool norecursion = false;
  if (norecursion) return;
  norecursion = true;
  // Taken first: what the handlers post meanwhile waits for the next pass instead of being
  // delivered again or lost.
  std::array<postedxrtnevent, kPostedLimit> taken{};
  const std::size_t count = takexrtnposted(&taken);
  for (std::size_t i = 0; i < count && xrtnregistered(); ++i)
    deliverxrtnevent(taken[i].target, taken[i].code, taken[i].data, nullptr);
  norecursion = false;
}
