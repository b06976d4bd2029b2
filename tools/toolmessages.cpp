// The messages of the tools, each sent with kind 0 in the current window.
#include "tools/toolmessages.h"

#include <string>

#include "fields/fieldediting.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "script/hiercache.h"
#include "shell/globals.h"
#include "store/objread.h"
#include "store/objectrecords.h"
#include "store/reftexts.h"
#include "store/savemark.h"
#include "system/handletext.h"
#include "tools/autohilite.h"
#include "tools/clicksend.h"

namespace {

// Turns a tool's outcome into the message its object or the card receives. The senders mostly
// reset the pen and record the layer change first, then pick the object's message by its class and
// hand it to sendtospot. Objects just made are taken to be the last in their list, so a creator
// must append before calling here. Results pass back unchanged, and 0 also stands for nothing
// sent.
constexpr UInt32 kLocked = 0x1000;
constexpr SInt32 kScriptCacheDrop = 2;

// "newButton", "dragField", "doubleClickGraphic"... by the object's class; empty for others.
std::string classmessage(const char* verb, const spot& s) {
  switch (s.spotclass) {
    case classbutton: return std::string(verb) + "Button";
    case classfield: return std::string(verb) + "Field";
    case classgraphic: return std::string(verb) + "Graphic";
    default: return {};
  }
}

// An empty list gives -1, which sendbyclass turns away; four records give 3.
SInt16 lastindex(Handle spots) { return SInt16(countof<spot>(spots) - 1); }

// An index outside the list or an object of another class ends in 0 with no message, so callers
// need not check first.
short sendbyclass(const char* verb, Handle spots, SInt16 index) {
  if (spots == nullptr || index < 0 || index >= countof<spot>(spots)) return 0;
  const std::string message = classmessage(verb, recordsof<spot>(spots)[index]);
  return message.empty() ? 0 : sendtospot(spots, index, message.c_str());
}

}  // namespace

SInt32 newmessage(Handle spots, SInt32 result) {
  if (result == kMadeNothing) return 0;
  if (result != 0) return result;
  PenNormal();
  recordlayerchange(spots, "A new object is");
  // Locked messages silence only the handler; the layer change is already recorded.
  if (mainglobals.lockmessages) return 0;
  return sendbyclass("new", spots, lastindex(spots));
}

SInt32 cardpaintmessage(Handle spots, SInt32 result) {
  if (result == kMadeNothing) return 0;
  PenNormal();
  if (result == kMadePaintGraphic) {
    if (const short err = sendtospot(spots, lastindex(spots), "newGraphic")) return err;
    // The last index is worked out again because the newGraphic handler may have changed the list.
    // A nonzero result from that handler skips openPaint.
    return sendtospot(spots, lastindex(spots), "openPaint");
  }
  if (result != 0) return result;
  return sendtocard("cardPaint");
}

// The entry stands in as the current window for the send, since messages go out in the current
// window. The earlier entry and port come back afterwards.
short sendnewspotmessage(wind* entry, Handle spots) {
  if (mainglobals.lockmessages || entry == nullptr || countof<spot>(spots) == 0) return 0;
  const wind saved = mainglobals.current;
  GrafPtr port = nullptr;
  GetPort(&port);
  mainglobals.current = *entry;
  if (entry->window) SetPort(GetWindowPort(entry->window));
  objread d{};
  d.kind = refspot;
  d.location = *entry;
  d.spotindex = lastindex(spots);
  d.spotlist = spots;
  d.holderstoreid = spots == entry->backspots ? entry->backstoreid : entry->cardstoreid;
  // The reference is only needed for the markhier call, made before the message goes out. Without
  // memory for it the message is still sent.
  if (Handle reference = NewHandle(0)) {
    buildspotid(&d, stylelong, reference);
    markhier(kScriptCacheDrop, reference);
    DisposeHandle(reference);
  }
  const short result = sendbyclass("new", spots, d.spotindex);
  mainglobals.current = saved;
  if (IsValidPort(port)) SetPort(port);
  return result;
}

short dclickmessage(Handle spots, SInt16 index) {
  PenNormal();
  recordlayerchange(spots, "A double-clicked object's layer is");
  return sendbyclass("doubleClick", spots, index);
}

short dragmessage(Handle spots, SInt16 index) {
  PenNormal();
  recordlayerchange(spots, "A moved object is");
  // A locked object's move is still recorded, but no drag message follows. The range test must
  // come first, as it guards the record read.
  if (index >= 0 && index < countof<spot>(spots) && (recordsof<spot>(spots)[index].flags & kLocked)) return 0;
  return sendbyclass("drag", spots, index);
}

short resizemessage(Handle spots, SInt16 index) {
  PenNormal();
  recordlayerchange(spots, "A resized object is");
  return sendbyclass("resize", spots, index);
}

short sendpointerdown(bool tocard, Handle spots, SInt16 index) {
  GrafPtr port = nullptr;
  GetPort(&port);
  PenState pen{};
  GetPenState(&pen);
  const short result = tocard ? sendtocard("pointerDown") : sendtospot(spots, index, "pointerDown");
  // The handler may have closed the port. It is set before the pen, because SetPenState acts on
  // the current port.
  if (IsValidPort(port)) {
    SetPort(port);
    SetPenState(&pen);
  }
  return result;
}

short putdowntextfield() {
  if (mainglobals.openfield < 0) return 0;
  // These three are read before the field is put down, so marking does not depend on what the
  // globals hold afterwards.
  const bool changed = mainglobals.openfieldchanged != 0;
  file* project = mainglobals.openfieldproject;
  const SInt32 owner = mainglobals.openfieldspots == mainglobals.current.backspots ? mainglobals.current.backstoreid
                                                                                   : mainglobals.openfieldstoreid;
  putdownfieldutil();
  if (changed) markforsaving(project, owner, "A field's text is");
  return 0;
}

void clearclicks() {
  // The handles are emptied and kept for reuse, not disposed; missing ones are passed over.
  for (Handle text : {mainglobals.clicktext, mainglobals.clickline, mainglobals.clickchunk})
    if (text) sethandletext(text, "");
  mainglobals.clickedobject = 0;
}

SInt32 PtoolsRTfalseproc() { return 0; }
