// Background fields per card: texts, attachments and button states moved between background and card.
#include "store/backtexts.h"

#include <span>
#include <string>

#include "fields/fieldroutes.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "store/altlists.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "store/packedtext.h"
#include "values/objectpredicates.h"

namespace {

// Moves the per-card contents of background fields and buttons between the live spot records and
// packed storage. The get functions write entries of a 4-byte id, a 4-byte length and the bytes,
// both numbers big-endian; the put functions look entries up by spot id, so the order of spots may
// differ between the two. Texts go in a handle of their own, while attachments and button states
// are kept as two typed entries in the card's alt list.
constexpr Size kEntryHeadBytes = 8;

std::span<spot> spotsof(Handle list) {
  return list != nullptr ? std::span(recordsof<spot>(list), size_t(countof<spot>(list))) : std::span<spot>{};
}

// The bytes point into the walked handle's block, so a view is good only while that handle is
// neither resized nor disposed.
struct entryview {
  UInt32 id;
  const UInt8* bytes;
  Size length;
};

// Calls visit(entry) for each entry that fits the handle, in order, until visit answers true.
template <class Visit>
void walkentries(Handle entries, Visit visit) {
  if (entries == nullptr) return;
  const Size size = GetHandleSize(entries);
  for (Size at = 0; at + kEntryHeadBytes <= size;) {
    const UInt8* head = reinterpret_cast<const UInt8*>(*entries) + at;
    const Size length = getbe32(head + 4);
    // An entry claiming more than what is left ends the walk. In a 20-byte handle whose first
    // entry has length 4, the next starts at 12 and has room for its head alone, so a length of 5
    // there stops it.
    if (length > size - at - kEntryHeadBytes) return;
    if (visit(entryview{getbe32(head), head + kEntryHeadBytes, length})) return;
    at += kEntryHeadBytes + length;
  }
}

// The first entry with the id wins; later duplicates are ignored.
bool findentry(Handle entries, UInt32 id, entryview* found) {
  bool hit = false;
  walkentries(entries, [&](const entryview& e) {
    if (e.id == id) {
      *found = e;
      hit = true;
    }
    return hit;
  });
  return hit;
}

void appendentry(std::string* out, UInt32 id, const void* bytes, Size length) {
  appendbe32(out, id);
  appendbe32(out, UInt32(length));
  out->append(static_cast<const char*>(bytes), size_t(length));
}

bool textfield(const spot& s) { return s.spotclass == classfield && usestexttwo(&s) != 0; }
bool themebutton(const spot& s) { return (s.flags & spotflagthemecontrol) != 0; }

SInt16 controlvalue(const spot& s) { return themebutton(s) ? spotcontrolvalue(s) : 0; }

// The packed form of a copy of the list, leaving the list as it is.
OSErr packedcopy(Handle list, std::string* out) {
  // The list must not be null: copyalt would succeed and leave the copy null. getbacktextextras
  // checks this before calling.
  Handle copy = nullptr;
  if (const OSErr err = copyalt(list, &copy); err != noErr) return err;
  if (const OSErr err = packalt(copy); err != noErr) {
    dumpalt(copy);
    return err;
  }
  out->assign(*copy, size_t(GetHandleSize(copy)));
  // Once packed, the block is plain bytes and disposing it is enough; a copy that failed to pack
  // goes through dumpalt instead.
  DisposeHandle(copy);
  return noErr;
}

// Stores non-empty data under its type in the card's list (made when missing).
bool storeextras(Handle* cardalts, SInt32 type, const std::string& data) {
  // Nothing to store counts as success and leaves any older entry of the type in place, which is
  // why callers delete that entry first.
  if (data.empty()) return true;
  if (*cardalts == nullptr && (*cardalts = NewHandle(0)) == nullptr) return false;
  Handle h = nullptr;
  if (PtrToHand(data.data(), &h, Size(data.size())) != noErr) return false;
  if (setaltdata(*cardalts, h, type) != noErr) {
    DisposeHandle(h);
    return false;
  }
  return true;
}

// The per-card state entries of the buttons whose hilite is kept per card, in list order.
std::string buttonstates(Handle spots) {
  std::string states;
  for (const spot& s : spotsof(spots)) {
    if (s.spotclass != classbutton || (s.flags & spotflagcardhilite) == 0) continue;
    // Bytes 0 and 1 hold the hilite bit 0x40, bytes 2 and 3 the control value, and the rest stay
    // zero: a hilited theme button with value 3 gives 00 40 00 03 00 00 00 00.
    UInt8 state[8] = {};
    putbe16(state, (s.flags & spotflaghilited) != 0 ? 0x40 : 0);
    putbe16(state + 2, UInt16(controlvalue(s)));
    appendentry(&states, s.id, state, sizeof(state));
  }
  return states;
}

}  // namespace

short getbacktext(Handle spots, Handle out) {
  std::string entries;
  for (const spot& s : spotsof(spots))
    if (s.spotclass == classfield)
      appendentry(&entries, s.id, s.data != nullptr ? *s.data : nullptr, s.data != nullptr ? GetHandleSize(s.data) : 0);
  PtrToXHand(entries.data(), out, Size(entries.size()));
  return 0;
}

short putbacktext(Handle spots, Handle entries) {
  for (spot& s : spotsof(spots)) {
    if (s.spotclass != classfield) continue;
    if (s.data == nullptr) s.data = NewHandle(0);
    if (s.data == nullptr) continue;
    entryview e{};
    if (findentry(entries, s.id, &e))
      PtrToXHand(e.bytes, s.data, e.length);
    else
      emptypackedtext(s.data);
    // The list is loaded only after the new text is in place, since it would otherwise reflect the
    // previous card's text.
    if ((s.type == stylelistfield || s.type == stylelistfield2) && fieldhooks.forcelistload != nullptr)
      fieldhooks.forcelistload(&s, 1);
  }
  return 0;
}

OSErr cleanbacktext(Handle entries, Handle out) {
  std::string cleaned;
  // One scratch handle is refilled for each entry and copied out before the next one.
  Handle empty = NewHandle(0);
  if (empty == nullptr) return MemError();
  walkentries(entries, [&](const entryview& e) {
    Handle text = nullptr;
    packedlayout layout{};
    if (PtrToHand(e.bytes, &text, e.length) == noErr && packedtextlayout(text, &layout)) {
      packedtail tail = readtail(reinterpret_cast<const UInt8*>(*text) + layout.tailoffset);
      // The first run's font, face and size move into the tail, because the runs are dropped with
      // the text and the emptied field should keep its look.
      if (layout.runs > 0) {
        const styleelement first = readstyleelement(reinterpret_cast<const UInt8*>(*text) + 2);
        tail.font = first.font;
        tail.face = first.face;
        tail.size = first.size;
      }
      constexpr char kNoRuns[2] = {0, 0};
      makepackedtext(empty, {kNoRuns, 2}, {}, tail);
    } else {
      emptypackedtext(empty);
    }
    if (text != nullptr) DisposeHandle(text);
    appendentry(&cleaned, e.id, *empty, GetHandleSize(empty));
    // Answering false keeps the walk going, so each readable entry is emptied under its own id.
    return false;
  });
  DisposeHandle(empty);
  return PtrToXHand(cleaned.data(), out, Size(cleaned.size()));
}

short getbackbuttonstates(Handle spots, Handle* cardalts) {
  // Deleted first, so that a background with no such buttons leaves no stale states on the card.
  deletealt(*cardalts, altbackbuttonstates);
  return storeextras(cardalts, altbackbuttonstates, buttonstates(spots)) ? 0 : 1;
}

short getbacktextextras(Handle spots, Handle* cardalts) {
  deletealt(*cardalts, altbacktextextras);
  deletealt(*cardalts, altbackbuttonstates);
  std::string texts;
  const std::string states = buttonstates(spots);
  for (const spot& s : spotsof(spots)) {
    if (textfield(s) && s.alts != nullptr) {
      std::string packed;
      if (packedcopy(s.alts, &packed) != noErr) return 1;
      appendentry(&texts, s.id, packed.data(), Size(packed.size()));
    }
  }
  if (!storeextras(cardalts, altbacktextextras, texts) || !storeextras(cardalts, altbackbuttonstates, states)) return 1;
  // A list left without entries is disposed and the card's field cleared; entries of other types
  // keep it alive.
  if (texts.empty() && states.empty() && *cardalts != nullptr && countof<alt>(*cardalts) == 0) {
    DisposeHandle(*cardalts);
    *cardalts = nullptr;
  }
  return 0;
}

short putbacktextextras(Handle spots, Handle cardalts) {
  Handle texts = getaltdata(cardalts, altbacktextextras);
  Handle states = getaltdata(cardalts, altbackbuttonstates);
  for (spot& s : spotsof(spots)) {
    if (textfield(s)) {
      // The attachments of the card shown before are dropped even when this card has none stored,
      // so they cannot carry over.
      clearalt(s);
      s.alts = NewHandle(0);
      entryview e{};
      // If unpacking fails the list is cut to zero length, so packed bytes are not read as
      // entries.
      if (s.alts != nullptr && findentry(texts, s.id, &e) && PtrToXHand(e.bytes, s.alts, e.length) == noErr &&
          unpackalt(s.alts) != noErr)
        SetHandleSize(s.alts, 0);
    } else if (states != nullptr && s.spotclass == classbutton && (s.flags & spotflagcardhilite) != 0) {
      entryview e{};
      // Two 16-bit words are read below, hence the minimum of 4 bytes. A missing or shorter entry
      // turns the hilite off and sets a theme button's value to 0.
      const bool found = findentry(states, s.id, &e) && e.length >= 4;
      const bool hilited = found && (getbe16(e.bytes) & 0x40) != 0;
      s.flags = hilited ? (s.flags | spotflaghilited) : (s.flags & ~UInt32(spotflaghilited));
      if (themebutton(s)) setspotcontrolvalue(s, found ? getbe16s(e.bytes + 2) : 0);
    }
  }
  return 0;
}
