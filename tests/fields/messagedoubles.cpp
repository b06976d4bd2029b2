// Recording doubles of the message path.
#include "platform/core/memory.h"
#include "tests/fields/messagedoubles.h"

#include "commands/editcommands.h"
#include "externals/xrtnevents.h"
#include "platform/core/pstring.h"
#include "platform/gui/windows.h"
#include "script/messagesend.h"
#include "shell/charcase.h"
#include "shell/messagebox.h"

// Takes the place of the real message senders and records what the field code sends. The card and
// spot senders turn their arguments into a message and receiver and pass them to deliver, which
// logs the pair and runs a scripted handler. sendxrtnevent logs codes in a list of its own and
// answers from a table. The record is one global object that nothing here clears, so entries stay
// until a test resets them.
messagedoubles messages;

namespace {
short deliver(const std::string& message, const std::string& receiver) {
  // Logged before the handler runs, so messages a handler sends itself appear after the one that
  // caused them.
  messages.sent.push_back(message + " " + receiver);
  auto handler = messages.handlers.find(message);
  return handler == messages.handlers.end() ? 0 : handler->second();
}
}  // namespace

short cardsend(ConstStr255Param message, short, WindowRef) { return deliver(std::string(PascalView(message)), "card"); }
short spotsend(short, Handle, short index, ConstStr255Param message, WindowRef) {
  return deliver(std::string(PascalView(message)), "f" + std::to_string(index));
}
short spotsendlong(short, Handle, short index, Handle message, WindowRef) {
  return deliver(std::string(*message, std::size_t(GetHandleSize(message))), "f" + std::to_string(index));
}

// What key and click handling reach of modules built elsewhere: nothing of theirs is open here.
void runmess(SInt16, SInt32) {}
void runmain(SInt16, long, void*) {}
short comclear(hier*, atom*, const char*, Handle) { return 0; }
SInt16 sendxrtnevent(const void* target, SInt16 code, void*) {
  messages.offered.emplace_back(code, target);
  const auto answer = messages.xrtnanswers.find(code);
  return answer == messages.xrtnanswers.end() ? 0 : answer->second;
}
