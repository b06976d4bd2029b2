// Event targets: program names and eppc URLs as addresses, our own address, and the coercions from
// text to a target and from a list of files to text.
#include "system/eventtargets.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/core/appleevents/coercion.h"
#include "platform/core/bundle.h"
#include "platform/core/macroman.h"
#include "platform/core/processlist.h"
#include "platform/core/pstring.h"
#include "system/fileurls.h"
#include "system/handletext.h"
#include "system/remotelist.h"
#include "values/strings.h"

namespace {

constexpr UInt32 kOwnProcessLow = 2;
constexpr std::size_t kTextLimit = 255;

bool isownaddress(ConstStr255Param text) {
  Str255 own;
  ownprogramaddress(own);
  return own[0] > 0 && EqualString(text, own, true, true);
}

// The interface of the default route, from the kernel's routing table.
std::string defaultinterface() {
  std::ifstream routes("/proc/net/route");
  std::string line;
  std::getline(routes, line);
  while (std::getline(routes, line)) {
    std::istringstream fields(line);
    std::string name, destination;
    if (fields >> name >> destination && destination == "00000000") return name;
  }
  return {};
}

}  // namespace

std::string ownprogramname() {
  if (auto name = BundleInfoString("CFBundleName"); name && !name->empty()) return UTF8ToMacRomanLossy(*name);
  return processname(UInt32(getpid()));
}

std::string localipv4address() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return {};
  const std::string wanted = defaultinterface();
  std::string first, found, loopback;
  for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
    if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
    char dotted[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, dotted, sizeof dotted);
    if (a->ifa_flags & IFF_LOOPBACK) {
      if (loopback.empty()) loopback = dotted;
      continue;
    }
    if (first.empty()) first = dotted;
    if (found.empty() && a->ifa_name == wanted) found = dotted;
  }
  freeifaddrs(list);
  // A machine without a network still has an address for its own programs.
  return !found.empty() ? found : !first.empty() ? first : loopback;
}

StringPtr ownprogramaddress(StringPtr out) {
  const std::string name = BundleInfoString("CFBundleName").value_or("");
  const std::string ip = localipv4address();
  SetPascal(out, name.empty() || ip.empty() ? std::string() : "eppc://" + ip + "/" + UTF8ToMacRomanLossy(name));
  return out;
}

SInt32 stringIsValidApplicationURL(ConstStr255Param text) {
  const std::string url(PascalView(text));
  static const unsigned char kScheme[] = "\x07" "eppc://";
  Str255 head;
  SetPascal(head, url.substr(0, 7));
  if (!EqualString(head, kScheme, false, true)) return 0;
  std::string error;
  const auto programs = AEListProcessesOnRemoteMachine(MacRomanToUTF8(url), &error);
  if (!programs) return 0;
  std::string path = remoteurlpath(MacRomanToUTF8(url));
  path.erase(0, path.find_first_not_of('/'));
  Str255 wanted;
  SetPascal(wanted, UTF8ToMacRomanLossy(urldecoded(path)));
  for (const std::string& program : *programs) {
    Str255 name;
    SetPascal(name, UTF8ToMacRomanLossy(urldecoded(program)));
    if (myequalstring(name, wanted)) return 1;
  }
  return 0;
}

SInt32 stringIsValidLocalProcess(ConstStr255Param text) {
  if (isownaddress(text)) return 1;
  for (const runningprocess& process : runningprocesses()) {
    if (!process.acceptsevents) continue;
    Str255 name;
    SetPascal(name, process.name);
    if (myequalstring(name, text)) return 1;
  }
  return 0;
}

SInt32 stringtopsnX(ConstStr255Param text, UInt32 psn[2]) {
  psn[0] = 0;
  if (isownaddress(text)) {
    psn[1] = kOwnProcessLow;
    return 0;
  }
  for (const runningprocess& process : runningprocesses()) {
    Str255 name;
    SetPascal(name, process.name);
    if (!EqualString(name, text, false, false)) continue;
    psn[1] = process.pid;
    return 0;
  }
  return 1;
}

OSErr targetfortext(ConstStr255Param text, AEAddressDesc* address) {
  if (stringIsValidApplicationURL(text))
    return AECreateDesc(typeApplicationURL, text + 1, text[0], address) == noErr ? OSErr(noErr)
                                                                                : OSErr(errAECoercionFail);
  UInt32 psn[2];
  if (stringIsValidLocalProcess(text) && stringtopsnX(text, psn) == 0)
    return AECreateDesc(typeProcessSerialNumber, psn, sizeof psn, address) == noErr ? OSErr(noErr)
                                                                                    : OSErr(errAECoercionFail);
  return errAECoercionFail;
}

OSErr Psys7RTtextotarg(const AEDesc* from, DescType, long, AEDesc* result) {
  std::string text(std::size_t(std::min<Size>(AEGetDescDataSize(from), kTextLimit)), '\0');
  AEGetDescData(from, text.data(), Size(text.size()));
  Str255 name;
  SetPascal(name, withoutnuls(std::move(text)));
  return targetfortext(name, result);
}

OSErr Psys7RTfsspectotext(const AEDesc* from, DescType toType, long, AEDesc* result) {
  long count = 0;
  if (toType != typeChar || AECountItems(from, &count) != noErr || count < 1) return 1;
  std::string lines;
  bool converted = false;
  for (long i = 1; i <= count; ++i) {
    AEDesc item{typeNull, nullptr};
    if (AEGetNthDesc(from, i, typeWildCard, nullptr, &item) != noErr) continue;
    std::string path;
    const bool read = filedescriptorpath(item, &path);
    AEDisposeDesc(&item);
    if (!read) continue;
    lines += path;
    lines += '\r';
    converted = true;
  }
  if (!converted) return 1;
  lines.pop_back();
  return AECreateDesc(typeChar, lines.data(), Size(lines.size()), result) == noErr ? OSErr(noErr) : OSErr(1);
}

std::string processnameof(const UInt32 psn[2]) {
  if (psn[0] != 0) return {};
  if (psn[1] == kOwnProcessLow || psn[1] == UInt32(getpid())) return ownprogramname();
  return processname(psn[1]);
}
