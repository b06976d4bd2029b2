// The click texts of a locked field: the range under the click, found in the field's live text
// record or in a record made for the time of the computation.
#include "tools/clickchunk.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "fields/fieldgeometry.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "shell/globals.h"
#include "store/fieldtext.h"
#include "store/iotalookup.h"
#include "store/objectrecords.h"
#include "store/spotlookup.h"
#include "system/handletext.h"
#include "textengine/editing/txselection.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/txrecord.h"
#include "textengine/txtypes.h"

namespace {

// Caps only the text put in mainglobals.clicktext; the character range named in
// mainglobals.clickchunk still runs to its real end.
constexpr size_t kClickTextLimit = 255;

// "card field 3".
std::string fieldreference(Handle spots, SInt16 index) {
  const char* layer = spots == mainglobals.current.cardspots ? "card" : "bkgnd";
  return std::string(layer) + " field " + std::to_string(spotnumber(spots, index));
}

// The edge value from TXGetOffset on which fill looks for an embedded object at the offset.
constexpr SInt8 kOnObject = 2;

// The clicked object: its position among the text's objects, and what it holds when it is an iota.
iotafields noteclickedobject(SInt32 offset, TXHandle rec) {
  iotafields fields;
  TXObjectHandle object = nullptr;
  // On failure clickedobject keeps the 0 that contutil stored before the click texts were
  // computed, and contutil then goes on to ordinary tracking.
  if (TXGetObjectAtOffset(offset, &object, rec) != noErr) return fields;
  mainglobals.clickedobject = TXGetObjectIndex(TXGetObjectDataHandle(object), rec);
  readfields(object, &fields);  // left all zero when the object is no readable iota
  return fields;
}

// Works on a zero-based range from start up to but not including end: one character at first, then
// widened to the grouped run or the word around it.
iotafields fill(Handle spots, SInt16 index, TXHandle rec, Point pt) {
  const SInt32 length = TXGetTextLength(rec);
  const LongPoint at{pt.v, pt.h};
  SInt8 edge = 0;
  SInt32 offset = TXGetOffset(&at, &edge, rec);
  const iotafields object = edge == kOnObject ? noteclickedobject(offset, rec) : iotafields{};
  // A click past the last character takes that character: with length 5 and offset 5 the range
  // becomes 4 to 5. In an empty text both ends become 0, and the end > offset tests below then
  // keep byte from reading anything.
  SInt32 end = offset + 1;
  if (end > length) {
    end = offset;
    offset = std::max<SInt32>(offset - 1, 0);
  }
  TXSetSelection(offset, end, rec);
  Handle text = TXGetText(rec);
  // Goes through the handle on each read, so the text block may move during the calls in between.
  const auto byte = [&](SInt32 i) { return static_cast<unsigned char>((*text)[i]); };
  SInt32 start = offset;
  // The group style wins over word boundaries, and touching groups count as one run. A space or
  // return outside a group stays a range of one character.
  if (end > offset && groupedat(offset, rec)) {
    while (end < length && groupedat(end, rec)) ++end;
    while (start > 0 && groupedat(start - 1, rec)) --start;
  } else if (end > offset && byte(offset) != ' ' && byte(offset) != '\r') {
    TXFindWord(offset, 0, &start, &end, rec);
  }
  // A single space or return leaves the clicked text empty, while its line and position are still
  // reported.
  const bool lone = end - start == 1 && (byte(start) == ' ' || byte(start) == '\r');
  std::string clicked;
  if (!lone)
    for (SInt32 i = start; i < end && clicked.size() < kClickTextLimit; ++i) clicked += char(byte(i));
  const char delimiter = char(mainglobals.linedelimiter ? mainglobals.linedelimiter : '\r');
  const long line = 1 + std::count(*text, *text + std::clamp<SInt32>(offset, 0, length), delimiter);
  const std::string field = fieldreference(spots, index);
  sethandletext(mainglobals.clicktext, clicked);
  sethandletext(mainglobals.clickline, "line " + std::to_string(line) + " of " + field);
  // Turns the range into one-based, inclusive numbers: start 4 and end 9 read "char 5 to 9".
  sethandletext(mainglobals.clickchunk, "char " + std::to_string(start + 1) + " to " + std::to_string(end) + " of " + field);
  return object;
}

}  // namespace

bool groupedat(SInt32 offset, TXHandle rec) {
  constexpr UInt8 kGroupFace = 0x80;
  TXRunInfo run{};
  TXGetRunInfo(offset, &run, rec);
  return (run.runStyle.tsFace & kGroupFace) != 0;
}

// Tries the open field's record first, then the field's own, and builds one last. A bad index
// leaves rec_ null, which makes the destructor do nothing.
clicktext::clicktext(Handle spots, SInt16 index) : spots_(spots), index_(index) {
  if (spots == nullptr || index < 0 || index >= countof<spot>(spots)) return;
  field_ = recordsof<spot>(spots)[index];
  if (mainglobals.openfield == index && mainglobals.openfieldspots == spots && mainglobals.openfieldrec) {
    rec_ = mainglobals.openfieldrec;
  } else if ((field_.type == styletextfield || field_.type == styletextfield2) && field_.liverecord) {
    rec_ = static_cast<TXHandle>(field_.liverecord);
  } else {
    LongRect dest{}, view{};
    ldestview(&field_, &dest, &view);
    // Built from the copy field_, which the destructor writes back to the list, so spots and index
    // must stay valid for as long as this object lives.
    rec_ = createwerec(&field_, &dest, &view);
    made_ = rec_ != nullptr;
  }
  if (rec_ == nullptr) return;
  GrafPtr current = nullptr;
  GetPort(&current);
  // Kept so that a borrowed record gets its own port back.
  port_ = (*rec_)->port;
  (*rec_)->port = current;
  inhibited_ = TXFeatureFlag(featureInhibitRedraw, 1, rec_);
}

clicktext::~clicktext() {
  if (rec_ == nullptr) return;
  // Must come first, while the record still exists. A borrowed record also gets its port back; a
  // made one is disposed with the port it has.
  TXFeatureFlag(featureInhibitRedraw, inhibited_ ? 1 : 0, rec_);
  if (made_) {
    TXDispose(rec_);
    recordsof<spot>(spots_)[index_] = field_;
  } else {
    (*rec_)->port = port_;
  }
}

iotafields lockedclickchunk(Handle spots, SInt16 index, Point pt) {
  const clicktext text(spots, index);
  return text.get() ? fill(spots, index, text.get(), pt) : iotafields{};
}
