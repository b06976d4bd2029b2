// Recording doubles of the message senders and of the field, redraw and window modules.
#include "tests/tools/browsedoubles.h"

#include "commands/editcommands.h"
#include "fields/fieldediting.h"
#include "fields/fieldscroll.h"
#include "platform/core/memory.h"
#include "platform/gui/windows.h"
#include "render/controlroutes.h"
#include "script/messagesend.h"
#include "shell/anchoring.h"
#include "shell/globals.h"
#include "shell/messagebox.h"
#include "shell/windowentry.h"
#include "shell/windowmanagement.h"

// The one recorder shared by the doubles and the tests. BrowseInput::SetUp assigns a fresh one, so
// messages, handlers and names do not carry over between tests.
browsedoubles browse;

void namespot(Handle spots, short index, const std::string& name) { browse.names[{spots, index}] = name; }

namespace {
std::string text(ConstStr255Param p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }
// The message is recorded before its handler runs, so anything the handler sends is listed after
// it. Without a handler the result is -1000, which tests rely on to differ from a handler's 0.
short deliver(const std::string& message, const std::string& receiver) {
  browse.sent.push_back(message + " " + receiver);
  auto handler = browse.handlers.find(message);
  return handler == browse.handlers.end() ? -1000 : handler->second();
}
}  // namespace

short cardsend(ConstStr255Param message, short, WindowRef) { return deliver(text(message), "card"); }
// The lookup uses find, so an object never named is recorded as "?" and adds no entry to the map.
short spotsend(short, Handle spots, short index, ConstStr255Param message, WindowRef) {
  auto name = browse.names.find({spots, index});
  return deliver(text(message), name == browse.names.end() ? "?" : name->second);
}
// The long form carries its text in a handle with no length byte, so the handle's size gives the
// length.
short spotsendlong(short, Handle spots, short index, Handle message, WindowRef) {
  auto name = browse.names.find({spots, index});
  return deliver(std::string(*message, std::size_t(GetHandleSize(message))),
                 name == browse.names.end() ? "?" : name->second);
}
void runmain(SInt16, long, void*) {}
short handlenavkeys(short) { return 0; }
short comclear(hier*, atom*, const char*, Handle) { return 0; }
// Answers with the window the fixture made current.
void topwindow(WindowRef* window) { *window = mainglobals.current.window; }
void runmess(SInt16, SInt32) {}
// No project is open in these tests.
short putdownfield() {
  ++browse.putdowns;
  return 0;
}
void putdownfieldutil() {}
short putdownmodes() { return 0; }
void drawgrow(wind*) {}
void resizespots(wind*, SInt16, SInt16, SInt16) {}
