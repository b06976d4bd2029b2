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
// The first engine of a program to start also owns org.kestravox.Instance.<the letters of its
// program name>, the name a later launch of that program hands its documents to.
#pragma once

#include <string>

#include "platform/core/mactypes.h"

class QDBusConnection;

// Takes the names and installs the transport and the bus's program names; false without a
// session bus (events to other programs then answer -609).
bool EventBusStart(const std::string& programName);
// Serves the events object on the connection (the session bus, or a peer standing in for another
// program); false when the object cannot be registered there.
bool EventBusServeOver(QDBusConnection connection);
// Whether this engine holds its name on the bus (others can send it events).
bool EventBusRunning();
// Installs the transport and the bus's program names without taking a name, for a launch that
// hands itself to the engine already running; false without a session bus.
bool EventBusConnect();
// The process id of the engine that owns the program's instance name; 0 when none does (or the
// name has no letters to make one from).
UInt32 EventBusInstanceOwner(const std::string& programName);
