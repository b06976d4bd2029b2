// Doubles of the message path, field, control, window-opening and clipboard calls of the project
// life cycle.
#include "tests/store/lifecycledoubles.h"

#include "exchange/clipboard/killall.h"
#include "externals/xrtnevents.h"
#include "fields/fieldediting.h"
#include "fields/listfields.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "render/controllife.h"
#include "render/controlroutes.h"
#include "render/screenlock.h"
#include "script/controlcodes.h"
#include "script/messagesend.h"
#include "shell/globals.h"
#include "shell/gotocard.h"
#include "shell/messagebox.h"
#include "shell/mousetracking.h"
#include "store/cardrefs.h"
#include "store/objectrecords.h"
#include "tools/toolmessages.h"

lifecycledoubles lifecycle;

short cardsend(ConstStr255Param message, short kind, OpaqueWindowPtr*) {
  if (kind == 0 && mainglobals.lockmessages) return 0;
  const std::string name(PascalView(message));
  lifecycle.sent.push_back(name);
  return lifecycle.onmessage ? lifecycle.onmessage(name) : kPass;
}

SInt16 sendxrtnevent(const void*, SInt16 code, void*) {
  lifecycle.offers.push_back(code);
  return code == lifecycle.takenoffer ? 1 : 0;
}
void sendxrtnposted() {}

short putdownfield() {
  ++lifecycle.fielddowns;
  return 0;
}
short putdownmodes() {
  ++lifecycle.modedowns;
  return 0;
}
short sendmous(short) {
  ++lifecycle.mouseleaves;
  return 0;
}
void cleanlist() { ++lifecycle.listclears; }
// The clone command's new-object message: these tests clone nothing.
short sendnewspotmessage(wind*, Handle) { return 0; }
void killall() { ++lifecycle.killalls; }
void hidemes() { ++lifecycle.messageboxhides; }

short openwindow(form* reference, SInt16, SInt16) {
  Handle path = reference->project.path;
  lifecycle.opened.emplace_back(path != nullptr ? std::string(*path, size_t(GetHandleSize(path))) : std::string());
  return lifecycle.openresult;
}

short spotsend(short, Handle, short, ConstStr255Param message, WindowRef) {
  lifecycle.spotsent.emplace_back(PascalView(message));
  return kPass;
}
short spotsendlong(short, Handle, short, Handle message, WindowRef) {
  lifecycle.spotsent.emplace_back(*message, size_t(GetHandleSize(message)));
  return kPass;
}

short gotonextcard(SInt32 cardnumber) {
  lifecycle.wentafter.push_back(cardnumber);
  return lifecycle.ongo ? lifecycle.ongo(cardnumber) : 0;
}
