// The doubles of the window suites that link neither the externals' event registry nor the
// fields and tools it draws in; the suite of the externals' codes links the real ones.
#include "externals/xrtnevents.h"
#include "fields/fieldediting.h"
#include "tools/toolmessages.h"
#include "tests/shell/windowdoubles.h"

SInt16 sendxrtnevent(const void*, SInt16 code, void* data) {
  doubles.offers.push_back(code);
  if (code == 2015) doubles.offered.push_back(*static_cast<EventRecord*>(data));
  return code == doubles.consumed ? 1 : 0;
}
void sendxrtnposted() {}

short putdownfield() { return 0; }
// The clone command's new-object message: these tests clone nothing.
short sendnewspotmessage(wind*, Handle) { return 0; }
