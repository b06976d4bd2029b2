// Event targets: texts naming a program (a running program's name, or an eppc:// application URL)
// made into target addresses, the engine's own program address, and the two coercions the engine
// installs (text to a target, a list of files to text).
#pragma once

#include <string>

#include "platform/core/appleevents/descriptors.h"

// "eppc://" + this machine's IPv4 address + "/" + the program's name, or empty.
StringPtr ownprogramaddress(StringPtr out);
// 1 when the text is an eppc URL whose program runs on its host.
SInt32 stringIsValidApplicationURL(ConstStr255Param text);
// 1 when the text is our own address (exactly) or a running program's name (any case).
SInt32 stringIsValidLocalProcess(ConstStr255Param text);
// 0 with the process's serial number {0, pid} ({0, 2} for our own address), 1 when none is named.
SInt32 stringtopsnX(ConstStr255Param text, UInt32 psn[2]);
// The target of a program name or URL: an 'aprl' or 'psn ' descriptor; -1700 when it names none.
OSErr targetfortext(ConstStr255Param text, AEAddressDesc* address);
OSErr Psys7RTtextotarg(const AEDesc* from, DescType toType, long refcon, AEDesc* result);
OSErr Psys7RTfsspectotext(const AEDesc* from, DescType toType, long refcon, AEDesc* result);
// Our program's name: the bundle's name, else our command name.
std::string ownprogramname();
// The name of the process a serial number names: ours for {0, 2}; empty when none runs.
std::string processnameof(const UInt32 psn[2]);
// This machine's dotted IPv4 address: the first of the default route's interface, else of any
// other interface, else the loopback address; empty without any.
std::string localipv4address();
