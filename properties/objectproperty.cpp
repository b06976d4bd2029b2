// The object of a property phrase, its spot, change reports, redraws and editors.
#include "properties/objectproperty.h"

#include <algorithm>

#include "fields/fieldediting.h"
#include "fields/fieldroutes.h"
#include "render/redraw.h"
#include "render/spotgeometry.h"
#include "properties/sethead.h"
#include "script/atom.h"
#include "script/chunkexpr.h"
#include "script/tokens.h"
#include "shell/cardchangeroutes.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "shell/menubarroutes.h"
#include "shell/menubuild.h"
#include "shell/menusets.h"
#include "shell/windowlist.h"
#include "store/fatal.h"
#include "store/fieldtext.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objref.h"
#include "store/objread.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"

namespace {

// Turns the atoms of a property phrase into an object descriptor and does the work around a change
// to that object. The two parsers skip the property word, demand `of` and report how many atoms
// they covered; the descriptor they fill is the caller's to release with writeobj. The other
// functions take that descriptor: namedspot gives the stored spot, spotchanged reports its card or
// background, and the redraw functions compute from the stored spot, so a change must be stored
// before it is redrawn.
constexpr short kErrOfExpected = 5;
constexpr SInt16 kFirstChunkWord = 8000;
constexpr SInt16 kLastChunkWord = 8005;
// Lies inside the chunk range, so `item` is first read as a chunk and only then retried as a menu
// item.
constexpr SInt16 kItemWord = 8002;
constexpr UInt32 kShowInvisiblesFlag = 0x80;

bool chunkword(SInt16 token) { return token >= kFirstChunkWord && token <= kLastChunkWord; }

// A chunk's parts up to its container, which is then read as the object.
short chunkobject(hier* context, atom* atoms, const char* source, Handle variables, long* count, objread* d) {
  long used = 0;
  while (chunkword(atoms[used].token)) {
    // The parsed part is dropped, since only the container matters here; partused moves the scan
    // to the next part. Parts of 3 and 4 atoms before an object of 2 give a count of 9.
    chunkspec part{};
    long partused = 0;
    if (const short err = buildchunk(context, atoms + used, source, variables, &partused, &part)) return err;
    used += partused;
  }
  long objectused = 0;
  const short err = scanobj(context, atoms + used, source, variables, &objectused, d);
  *count = used + objectused;
  return err;
}

}  // namespace

atom* afterpropertyword(atom* atoms) { return atoms[0].token == tkthe ? atoms + 2 : atoms + 1; }

short propertyobject(hier* context, atom* atoms, const char* source, Handle variables, long* used, objread* d) {
  atom* of = afterpropertyword(atoms);
  if (of->token != tkof) return kErrOfExpected;
  atom* reference = of + 1;
  long count = 0;
  short err = 0;
  if (chunkword(reference->token)) {
    err = chunkobject(context, reference, source, variables, &count, d);
    // An item of a menu is a menu item, never a chunk of the menu.
    const bool menuitem = err == 0 && d->kind == refmenu;
    // The descriptor already holds the menu, so it is released before it is reset and filled
    // again.
    if (menuitem) writeobj(d);
    if ((err != 0 || menuitem) && reference->token == kItemWord) {
      *d = objread{};
      // The second scan starts again at `item` itself, so its count replaces the first one and is
      // not added to it.
      err = scanobj(context, reference, source, variables, &count, d);
    }
  } else {
    err = scanobj(context, reference, source, variables, &count, d);
  }
  *used = long(reference - atoms) + count;
  return err;
}

short referencedobject(hier* context, atom* atoms, const char* source, Handle variables, long* used, objread* d) {
  atom* of = afterpropertyword(atoms);
  if (of->token != tkof) return kErrOfExpected;
  long count = 0;
  // The count starts after `of`: in `the name of` followed by 3 atoms, `of` is atom 2, so *used
  // becomes 3 + 3 = 6. On an error *used stays as it was.
  if (const short err = readofobject(context, of + 1, source, variables, &count, d)) return err;
  *used = long(of + 1 - atoms) + count;
  return 0;
}

// A reference into the stored list, so writing through it changes the object. Fetch it again after
// a call that may change the list.
spot& namedspot(const objread& d) { return recordsof<spot>(d.spotlist)[d.spotindex]; }

bool laytextout(const objread& d, spot& s, TXHandle rec) {
  if (fieldhooks.ldestview == nullptr) return false;
  LongRect dest{}, view{};
  fieldhooks.ldestview(&s, &dest, &view);
  TXSetDestRect(&dest, rec);
  TXSetViewRect(&view, rec);
  TXCalText(rec);
  // The text's offset from the spot is packed into one number, top in the high half and left in
  // the low: 4 down and 6 across give 0x00040006. The UInt16 casts keep a negative left offset out
  // of the top half.
  SetTXRecSpotMargin(rec, (UInt32(UInt16(dest.top - s.rect.top)) << 16) | UInt16(dest.left - s.rect.left));
  SetFieldMargins(&s, rec);
  // Stored before invalspot, which gets only the list and the index and so can see only the stored
  // spot.
  namedspot(d) = s;
  invalspot(d.spotlist, d.spotindex);
  return true;
}

// The null test matters when both lists are null, which would otherwise compare as equal.
bool inbackground(const objread& d) { return d.spotlist == d.location.backspots && d.location.backspots != nullptr; }

void spotchanged(const objread& d) { checkerr(changevir(d.location.project, SInt32(d.holderstoreid))); }

bool windowshowsobject(const objread& d, wind* open) {
  const wind& at = d.location;
  if (at.project == nullptr || haswind(at.project, at.windownumber, open) == 0 || open->window == nullptr) return false;
  // A background's spot shows on each card of that background, so the background ids are compared;
  // a card's spot needs that very card.
  return inbackground(d) ? open->backstoreid == at.backstoreid : open->cardstoreid == at.cardstoreid;
}

bool spotonscreen(const objread& d, wind* open) {
  if (!windowshowsobject(d, open)) return false;
  if ((namedspot(d).flags & 1) != 0) return true;
  const Handle record = open->windowrecord;
  // The record must be large enough for a windowobject before its flags are read.
  return record != nullptr && GetHandleSize(record) >= Size(sizeof(windowobject)) &&
         (recordsof<windowobject>(record)->flags & kShowInvisiblesFlag) != 0;
}

void redrawspot(const objread& d) {
  if (d.location.window == nullptr) return;
  // A copy, because drawedit takes a changeable entry and the descriptor is const.
  wind entry = d.location;
  Rect drawn{};
  calcspot(d.spotlist, d.spotindex, &drawn);
  drawedit(&entry, &drawn);
}

void redrawunion(wind* entry, const Rect& before, const Rect& after) {
  const Rect area{std::min(before.top, after.top), std::min(before.left, after.left),
                  std::max(before.bottom, after.bottom), std::max(before.right, after.right)};
  drawedit(entry, &area);
}

void rebuilditemmenus(objread& d) {
  if (d.flag == 1) buildmenubar();
  if (isdockmenuline(&d.menu) != 0 && menubarhooks.setdockmenuline != nullptr) menubarhooks.setdockmenuline(&d.menu);
}

short putdowneditors(const objread& d, bool field) {
  // An editor belongs to this spot only when both list and index match. Painting goes first
  // because it can fail, and its error leaves the other editors open.
  if (mainglobals.paintspots == d.spotlist && mainglobals.paintindex == d.spotindex && cardchangehooks.putdownbmap) {
    Boolean wasopen = false;
    if (const short err = cardchangehooks.putdownbmap(&wasopen)) return err;
  }
  if (mainglobals.graphicspots == d.spotlist && mainglobals.selectedgraphic == d.spotindex &&
      cardchangehooks.putdowngraph) {
    Boolean wasopen = false;
    cardchangehooks.putdowngraph(&wasopen);
  }
  if (field && readisfield(&d) && cardchangehooks.putdownfield) return cardchangehooks.putdownfield();
  return 0;
}
