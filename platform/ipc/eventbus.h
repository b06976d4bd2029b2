// Events between programs over the session bus. Each engine owns the name
// org.kestravox.Program.p<pid> with the object /org/kestravox/Events, interface
// org.kestravox.Events1:
//   Send(s class, s id, a{sv} parameters, a{sv} attributes, u timeout) -> a{sv} reply
//   property ProgramName (s)
// Keys are four-character codes. Values: s 'utxt', i 'long', n 'shor', d 'doub', b 'bool', av
// 'list', a{sv} 'reco', (sv) a descriptor of the named type whose value is its bytes (ay) or its
// text (s); files travel as 'furl'. A call becomes a received event whose 'addr' and 'from' are
// the caller's {0, pid} and 'esrc' 3 (a local process); the reply goes back when it is handled.
// Only this user's session bus reaches us: there is no network listener.
#pragma once

#include <string>

// Takes the name and installs the transport and the bus's program names; false without a
// session bus (events to other programs then answer -609).
bool EventBusStart(const std::string& programName);
