// Drag tracking over the engine's windows.
#include "exchange/drag/dragtracking.h"

#include "exchange/drag/draghilite.h"
#include "exchange/drag/dragstate.h"
#include "exchange/drag/droptargets.h"
#include "platform/core/bigendian.h"
#include "platform/core/clock.h"
#include "platform/core/files/filetypes.h"
#include "platform/core/macroman.h"
#include "platform/core/pstring.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/imagefiles.h"
#include "platform/gui/windowports.h"
#include "properties/userpropaccess.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "system/filekinds.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Follows a drag over the engine's windows and works out what would take a drop. Entering a window
// loads its entry into gTargetDesk; a browse tool then reduces the drag to one flavor, while a
// pointer tool asks whether every item is acceptable. Each move in a browse window tries the
// window's favorites, then fields, then other objects, and leaves the result in the gTarget
// globals for the next step to compare with. Leaving takes the caret and hilite down. The messages
// build on each other, so a window must be entered before moves in it are tracked.
enum : SInt16 { toolcode = 101, tooluniversal = 600, toolpointer = 601 };
constexpr OSType kAny = fourcc("****"), kText = fourcc("TEXT"), kPict = fourcc("PICT"), kRtf = fourcc("RTF "),
                 kUnknown = fourcc("????"), kHtml = fourcc("HTML"), kFolder = fourcc("fold");
constexpr UInt16 kControlKey = 0x1000, kOptionKey = 0x0800;

bool browsetool(SInt16 tool) { return tool == toolbrowse || tool == toolcode || tool == tooltext; }
bool pointertool(SInt16 tool) { return tool == tooluniversal || tool == toolpointer; }

std::vector<DragItemRef> itemsof(DragRef drag) {
  // Items are numbered from 1. One whose reference can't be read is left out, and a failed count
  // gives an empty list, which callers using all_of must reckon with.
  std::vector<DragItemRef> items;
  UInt16 count = 0;
  if (CountDragItems(drag, &count) != noErr) return items;
  for (UInt16 i = 1; i <= count; ++i) {
    DragItemRef ref = 0;
    if (GetDragItemReferenceNumber(drag, i, &ref) == noErr) items.push_back(ref);
  }
  return items;
}

bool controldrag(DragRef drag) {
  SInt16 now = 0, down = 0, up = 0;
  if (GetDragModifiers(drag, &now, &down, &up) != noErr) return false;
  // Control counts if it was held at any of the three moments, so letting go of it during the drag
  // does not change how a file is classified.
  return ((now | down | up) & kControlKey) != 0;
}

// The file of an item: its type (by extension when none is stored) and its name.
struct itemfile {
  OSType type;
  std::string name;  // Mac Roman
};

std::optional<itemfile> fileof(DragRef drag, DragItemRef item, bool browse) {
  FSSpec location{};
  OSType type = 0;
  if (!droppedfilespec(drag, item, &location, &type)) return {};
  itemfile f{type, std::string(PascalView(location.name))};
  // Browse windows also distrust a stored unknown or HTML type and look at the extension;
  // elsewhere only a missing type is derived.
  const bool derive = f.type == 0 || (browse && (f.type == kUnknown || f.type == kHtml));
  if (derive) {
    const std::size_t dot = f.name.rfind('.');
    if (dot != std::string::npos && f.name.size() - dot <= 255) {
      Str255 extension{};
      CopyCStringToPascal(f.name.substr(dot).c_str(), extension);
      // The extension is passed with its dot, as ".txt" for "notes.txt". One that is not
      // recognized leaves the stored type in place.
      if (const OSType t = FileTypeFromExtension(extension)) f.type = t;
    }
  }
  return f;
}

std::string lowercase(std::string s) {
  // Mac Roman bytes above 127 may be negative as plain char, which tolower does not accept, hence
  // the unsigned char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// A graphics importer exists for the file: an image format Qt reads from its name.
bool importable(const std::string& name) { return ImageFormatKnownForName(MacRomanToUTF8(name)); }

// The order of the tests decides. With Control held, HTML skips the rich text case and becomes
// text, while Word and PDF types fall through to the image test on their name.
fileclass classify(const itemfile& f, bool control, bool browse) {
  const OSType t = f.type;
  if (t == kRtf || t == fourcc("RTFD")) return fileclass::richtext;
  if (!control && (t == fourcc("DOCX") || t == fourcc("W8BN") || t == fourcc("WDBN") || t == kHtml ||
                   t == fourcc("PDF ")))
    return fileclass::richtext;
  const std::string lower = lowercase(f.name);
  // The length test asks for a name before the extension: ".rtfd" has 5 characters and fails,
  // "a.rtfd" has 6 and passes.
  if (t == kFolder && lower.size() > 5 && lower.ends_with(".rtfd")) return fileclass::richtext;
  if (browse && lower.size() > 11 && lower.ends_with(".webarchive")) return fileclass::richtext;
  if (t == kText || t == fourcc("ttxt") || t == fourcc("ttro") || t == fourcc("utxt") || t == fourcc("UTF8") ||
      (control && t == kHtml))
    return fileclass::text;
  // Folders are kept from the image test, so a folder named like a picture is not taken for one.
  if (t == kPict || (t != kFolder && importable(f.name))) return fileclass::picture;
  return fileclass::none;
}

// A favorites list: the property's bytes as four-character codes.
std::vector<OSType> favorites(objread d, const char* name) {
  std::vector<OSType> codes;
  Str255 pname{};
  CopyCStringToPascal(name, pname);
  Handle value = nullptr;
  if (lowuserprophand(&d, pname, &value) != 0 || !value || !*value) return codes;
  // The division drops an incomplete code at the end: 10 bytes give 2 codes.
  const Size n = GetHandleSize(value) / 4;
  for (Size i = 0; i < n; ++i) codes.push_back(getbe32(reinterpret_cast<const UInt8*>(*value) + 4 * i));
  return codes;
}

// Describes the card, background or window of gTargetDesk, so getwind must have filled that entry
// first.
objread holder(SInt16 kind) {
  objread d{};
  d.kind = kind;
  d.location = gTargetDesk;
  return d;
}

bool matchesflavors(const std::vector<OSType>& list, DragRef drag, DragItemRef item) {
  // One matching code is enough and the wildcard matches every item; an empty list matches none.
  for (OSType code : list)
    if (code == kAny || dragitemhas(drag, item, code)) return true;
  return false;
}

bool matchesfile(const std::vector<OSType>& list, DragRef drag, DragItemRef item) {
  // Looked up without the browse rules, so a stored HTML or unknown type is compared as it is. The
  // wildcard accepts even an item that names no file.
  const auto f = fileof(drag, item, false);
  for (OSType code : list)
    if (code == kAny || (f && code == f->type)) return true;
  return false;
}

// The favorites of the card (not while the background is edited), the background and the
// window, tried in that order.
std::vector<std::vector<OSType>> windowfavorites(const char* name) {
  std::vector<std::vector<OSType>> lists;
  if (!gTargetDesk.editingbackground) lists.push_back(favorites(holder(refcard), name));
  lists.push_back(favorites(holder(refbackground), name));
  lists.push_back(favorites(holder(refwindow), name));
  return lists;
}

// Goes from cheap to costly: favorite flavors, the built-in flavors, and only then the file behind
// the item. With both settings off nothing is accepted.
bool pointeraccepts(DragRef drag, DragItemRef item) {
  const bool favs = mainglobals.allowfavoriteflavors != 0, autos = mainglobals.allowautoflavors != 0;
  if (favs)
    for (const auto& list : windowfavorites("favoriteFlavors"))
      if (matchesflavors(list, drag, item)) return true;
  if (autos && (dragitemhas(drag, item, kObjectDragFlavor) || dragitemhas(drag, item, kText) ||
                dragitemhas(drag, item, kPict)))
    return true;
  if (!dragitemhas(drag, item, kHFSFlavor)) return false;
  if (favs)
    for (const auto& list : windowfavorites("favoriteHFSFlavors"))
      if (matchesfile(list, drag, item)) return true;
  if (autos) {
    const auto f = fileof(drag, item, false);
    // Classified without the browse rules, so a web archive is not rich text by its name here.
    return f && classify(*f, controldrag(drag), false) != fileclass::none;
  }
  return false;
}

spot* spotin(Handle list, SInt16 index) {
  // Guards a null or emptied list and an index outside it; with 3 records, index 3 gives null. The
  // pointer returned leads into the handle's block, so don't keep it across anything that may
  // resize the list.
  if (!list || !*list || index < 0 || Size(index) >= GetHandleSize(list) / Size(sizeof(spot))) return nullptr;
  return reinterpret_cast<spot*>(*list) + index;
}

bool iconbutton(const spot& s) {
  return s.spotclass == classbutton && s.type <= 202 && iconid(s) != 0;
}

// The kind of a drag entering a browse window.
void kindofdrag(DragRef drag, SInt16 tool) {
  // The unknown flavor is no field flavor, so unless a kind is found below, such a drag can land
  // only through favorites.
  if (mainglobals.allowfavoriteflavors) gDragFlavor = kUnknown;
  const std::vector<DragItemRef> items = itemsof(drag);
  // Kinds are worked out only for a single item; several items leave the flavor as it stands.
  if (items.size() != 1 || !mainglobals.allowautoflavors) return;
  const DragItemRef item = items.front();
  bool text = false, pict = false, rtf = false;
  bool decided = false;
  if (dragitemhas(drag, item, kObjectDragFlavor)) {
    UInt8 head[4] = {};
    // Only the head of the token is read, for the kind. The list and index come from gDragRead,
    // which describes the same drag inside this program.
    Size n = 4;
    if (GetFlavorData(drag, item, kObjectDragFlavor, head, &n, 0) == noErr && n == 4) {
      gDragIsSpot = 1;
      gDragRead.kind = SInt16(getbe16(head));
      if (spot* s = spotin(gDragRead.spotlist, gDragRead.spotindex)) {
        gDragSpot = *s;
        if (iconbutton(*s)) {
          gDragIsIcon = 1;
          // An icon button travels as a picture whatever else the item carries, since decided
          // shuts off the tests below.
          pict = decided = true;
        }
      }
    }
  }
  DragAttributes attributes = 0;
  GetDragAttributes(drag, &attributes);
  // Rich text is taken only from other programs; a drag from inside this one goes on to the plain
  // text test.
  if (!decided && !(attributes & kDragInsideSenderApplication) && dragitemhas(drag, item, kRtf)) rtf = decided = true;
  if (!decided && dragitemhas(drag, item, kText)) text = decided = true;
  // The text tool takes no pictures, neither as data here nor as a file below.
  if (!decided && tool != tooltext && dragitemhas(drag, item, kPict)) pict = decided = true;
  if (!decided && dragitemhas(drag, item, kHFSFlavor)) {
    if (const auto f = fileof(drag, item, true)) {
      const bool control = controldrag(drag);
      switch (classify(*f, control, true)) {
        case fileclass::richtext: rtf = true; break;
        case fileclass::text: text = true; break;
        case fileclass::picture: pict = tool != tooltext; break;
        // A file of no known class is refused unless Control is held, which brings it in as text.
        case fileclass::none: text = control; break;
      }
    }
  }
  gDragIsText = text;
  gDragIsRTF = rtf;
  gDragIsImage = pict;
  // At most one of the three is set. With none, gDragFlavor keeps its earlier value.
  if (text) gDragFlavor = kText;
  else if (pict) gDragFlavor = kPict;
  else if (rtf) gDragFlavor = kRtf;
}

// Forgets the kind of the previous drag and publishes the new one. gDragRead is left alone,
// because kindofdrag reads it later for a drag begun in this program.
void enterhandler(DragRef drag) {
  gDragFlavor = fourcc("    ");
  gDragIsSpot = gDragIsText = gDragIsRTF = gDragIsImage = gDragIsIcon = 0;
  setcurrentdrag(drag);
  dragg.dragtrackmessage = dragg.dragtargetfound = 0;
  releasedraghilite();
  InitCursor();
}

void enterwindow(WindowRef window, DragRef drag) {
  gCaretShow = 1;
  gCaretTime = TickCount();
  gLastOffset = gCaretOffset = -1;
  gIsWindowFavorite = gCursorInContent = 0;
  dragg.dragwindow = window;
  gTargetIdx = -1;
  gTargetQ = nullptr;
  gTargetRec = nullptr;
  dragg.dragtargetfound = getwind(window, &gTargetDesk);
  // A window without an entry is not the engine's card window, so it accepts nothing and the tool
  // is never looked at.
  if (!dragg.dragtargetfound) {
    gCanAcceptItems = 0;
    return;
  }
  const SInt16 tool = gTargetDesk.tool;
  bool accepts = false;
  if (browsetool(tool)) {
    kindofdrag(drag, tool);
    accepts = gDragFlavor == kText || gDragFlavor == kPict || gDragFlavor == kRtf || mainglobals.allowfavoriteflavors;
  } else if (pointertool(tool)) {
    const std::vector<DragItemRef> items = itemsof(drag);
    // The test for an empty list is needed because all_of is true when there are no items.
    accepts = !items.empty() &&
              std::all_of(items.begin(), items.end(), [&](DragItemRef item) { return pointeraccepts(drag, item); });
  } else {
    return;
  }
  gCanAcceptItems = accepts ? 1 : 0;
}

void takedown() {
  myHideDragHilite();
}

void leavewindow(WindowRef window) {
  dragg.dragwindow = window;
  if (getwind(window, &gTargetDesk)) {
    // The caret goes while gTargetRec still names the record it was drawn in; the record is
    // forgotten only afterwards.
    if (gTargetRec) erasedropcaret(gTargetRec);
    gCaretOffset = -1;
    takedown();
    if (gTargetRec) {
      gTargetRec = nullptr;
      gTargetObj = spot{};
    }
  }
  // Outside the test above, so the hilite is released even when the window no longer has an entry.
  releasedraghilite();
  dragg.dragtargetfound = 0;
  dragg.dragwindow = nullptr;
  InitCursor();
}

// Ends the drag for scripts but leaves gTargetQ, gTargetIdx and gInsertPosition as they are;
// clearDragVars is what resets those.
void leavehandler() {
  takedown();
  setcurrentdrag(nullptr);
  releasedraghilite();
  dragg.dragtargetfound = 0;
  dragg.dragwindow = nullptr;
  InitCursor();
}

void notarget() {
  takedown();
  gTargetIdx = -1;
  gTargetQ = nullptr;
  // Clearing this makes the next field count as fresh, so it is hilited again even if it was the
  // last target.
  gCursorInContent = 0;
  InitCursor();
}

bool optiondown(DragRef drag) {
  SInt16 now = 0;
  GetDragModifiers(drag, &now, nullptr, nullptr);
  // Takes the key from the drag or from the keyboard as it is now, so either source is enough.
  return ((UInt16(now) | GetCurrentKeyModifiers()) & kOptionKey) != 0;
}

bool fieldtakes(TXHandle rec) {
  // Everything but a picture may enter any field. A picture needs a record whose refCon has this
  // bit, so a null record refuses it.
  if (gDragFlavor != kPict) return true;
  return rec && ((*rec)->refCon & 0x40000) != 0;
}

// An object that qualifies through its own favorites.
bool favoriteobject(DragRef drag, Point local, Handle* list, SInt16* index) {
  Handle l = nullptr;
  SInt16 i = -1;
  if (!topspotunder(local, &l, &i)) return false;
  spot* s = spotin(l, i);
  if (!s || !(s->flags & 0x20000) || (s->display[displayfieldflags] & 4)) return false;
  objread d = holder(refspot);
  d.spotlist = l;
  d.spotindex = i;
  const std::vector<DragItemRef> items = itemsof(drag);
  const std::vector<OSType> flavors = favorites(d, "favoriteFlavors");
  bool ok = false;
  // A list of favorite flavors decides alone, and then every item must match it. The file types
  // are consulted only when that list is empty.
  if (!flavors.empty()) {
    ok = std::all_of(items.begin(), items.end(), [&](DragItemRef item) { return matchesflavors(flavors, drag, item); });
  } else {
    const std::vector<OSType> files = favorites(d, "favoriteHFSFlavors");
    bool matched = false;
    ok = !files.empty();
    for (DragItemRef item : items) {
      if (!dragitemhas(drag, item, kHFSFlavor)) {
        if (!matched) ok = false;
        continue;
      }
      if (matchesfile(files, drag, item)) matched = true;
      else ok = false;
    }
  }
  // The caller's list and index are written only after this point, so on failure its candidate
  // stays null and -1.
  if (!ok) return false;
  *list = l;
  *index = i;
  return true;
}

}  // namespace

bool droppedfilespec(DragRef drag, DragItemRef item, FSSpec* location, OSType* type) {
  // type, creator, Finder flags, then the file: volume, parent folder and name.
  UInt8 bytes[kHFSFlavorSize] = {};
  Size size = kHFSFlavorSize;
  // The fixed part is 17 bytes: type 4, creator 4, flags 2, volume 2, folder 4 and the name's
  // length byte. Anything shorter can't be read.
  if (GetFlavorData(drag, item, kHFSFlavor, bytes, &size, 0) != noErr || size < 17) return false;
  *type = getbe32(bytes);
  *location = FSSpec{};
  location->vRefNum = SInt16(getbe16(bytes + 10));
  location->parID = SInt32(getbe32(bytes + 12));
  // The name is held to its own length byte, to the 63 characters an FSSpec has room for and to
  // the bytes delivered. With 25 bytes and a length byte of 12, only 25 - 17 = 8 are copied.
  const std::size_t length = std::min<std::size_t>({bytes[16], 63, std::size_t(size - 17)});
  location->name[0] = UInt8(length);
  std::memcpy(location->name + 1, bytes + 17, length);
  return true;
}

fileclass droppedfileclass(DragRef drag, DragItemRef item, bool browse) {
  const auto f = fileof(drag, item, browse);
  return f ? classify(*f, controldrag(drag), browse) : fileclass::none;
}

Boolean dragitemhas(DragRef drag, DragItemRef item, FlavorType type) {
  FlavorFlags flags = 0;
  // Asks for the flags alone, so testing for a flavor does not fetch its data.
  return GetFlavorFlags(drag, item, type, &flags) == noErr;
}

void TrackDragInBrowseWd(WindowRef window, DragRef drag, DragAttributes attributes, OSType flavor) {
  Point mouse{};
  GetDragMouse(drag, &mouse, nullptr);
  // GlobalToLocal works in the current port, so the window's port has to be set before the
  // conversion.
  SetPort(reinterpret_cast<GrafPtr>(GetWindowPort(window)));
  Point local = mouse;
  GlobalToLocal(&local);
  gDragIsInOpenField = 0;
  gIsFavoriteFlavor = 0;
  const bool favs = mainglobals.allowfavoriteflavors != 0, autos = mainglobals.allowautoflavors != 0;
  if (favs) {
    // One matching item is enough here, whereas pointeraccepts is asked about every item.
    bool any = false;
    for (DragItemRef item : itemsof(drag))
      for (const auto& list : windowfavorites("favoriteFlavors"))
        if (matchesflavors(list, drag, item)) any = true;
    if (any) {
      HiliteDragWindow(drag, window);
      gIsFavoriteFlavor = gCursorInContent = gIsWindowFavorite = 1;
      SetThemeCursor(kThemeCopyArrowCursor);
      // The whole window is the target, so no field or object is looked for.
      return;
    }
    // The flag still holds the previous step's answer, so the window's hilite comes down as soon
    // as its favorites stop matching.
    if (gIsWindowFavorite) takedown();
    gIsWindowFavorite = 0;
  }
  Handle candidatelist = nullptr;
  SInt16 candidateindex = -1;
  if (favs && favoriteobject(drag, local, &candidatelist, &candidateindex)) gIsFavoriteFlavor = 1;
  const bool fieldflavor = flavor == kText || flavor == kRtf || flavor == kPict;
  if (gIsFavoriteFlavor || (autos && fieldflavor)) {
    Handle list = nullptr;
    SInt16 index = -1;
    TXHandle rec = nullptr;
    const bool open = DragIsInOpenField(mouse, &list, &index, &rec) && fieldtakes(rec);
    // Tried also when the open field was found but can't take a picture.
    const bool other = !open && DragIsInOtherField(mouse, &list, &index, &rec) && fieldtakes(rec);
    if (open || other) {
      // When the mouse passes straight from one field to another, the old caret must go before
      // gTargetRec is replaced below.
      if (gTargetRec && gTargetRec != rec) erasedropcaret(gTargetRec);
      const bool fresh = list != gTargetQ || index != gTargetIdx || !gCursorInContent;
      if (other) {
        if (fresh) HiliteDragField(drag, list, index);
        SetThemeCursor(kThemeCopyArrowCursor);
      } else {
        if (optiondown(drag)) SetThemeCursor(kThemeCopyArrowCursor);
        else InitCursor();
        // Text moved about inside the window it came from shows only the caret. The hilite appears
        // once the drag has left that window, or at once for an object.
        if (fresh && ((attributes & kDragHasLeftSenderWindow) || gDragIsSpot)) HiliteDragField(drag, list, index);
      }
      gTargetRec = rec;
      DoInsertCaret(local, list, index, rec);
      gCursorInContent = 1;
      gTargetQ = list;
      gTargetIdx = index;
      return;
    }
    if (gTargetRec) erasedropcaret(gTargetRec);
    gLastOffset = gInsertPosition = -1;
    gTargetRec = nullptr;
    gDragIsInOpenField = 0;
    // Outside fields plain text has no other taker, so it stops here unless an object's favorites
    // accept it. Pictures and rich text go on.
    if (flavor == kText && !gIsFavoriteFlavor) {
      notarget();
      return;
    }
  }
  gTargetIdx = -1;
  Handle list = candidatelist;
  SInt16 index = candidateindex;
  // Without a favorite object only a picture can still find a target; rich text ends with a null
  // list and so with no target.
  if (!list && autos && flavor == kPict && !DragIsInPictureDataContainer(mouse, &list, &index)) list = nullptr;
  spot* s = spotin(list, index);
  if (!s) {
    notarget();
    return;
  }
  if (list != gTargetQ || index != gTargetIdx) takedown();
  if (s->spotclass == classfield) HiliteDragField(drag, list, index);
  else HiliteDragObject(drag, list, index);
  SetThemeCursor(kThemeCopyArrowCursor);
  gTargetQ = list;
  gTargetIdx = index;
  gCursorInContent = 1;
}

OSErr MyDefaultTrackingHandler(DragTrackingMessage message, WindowRef window, void*, DragRef drag) {
  // Unknown messages are dropped before they are recorded in dragtrackmessage.
  if (message < kDragTrackingEnterHandler || message > kDragTrackingLeaveHandler) return noErr;
  dragg.dragtrackmessage = message;
  switch (message) {
    case kDragTrackingEnterHandler: enterhandler(drag); break;
    case kDragTrackingEnterWindow: enterwindow(window, drag); break;
    case kDragTrackingInWindow: {
      dragg.dragwindow = window;
      // The entry is read again at every step, so the tracking goes by the window's present tool
      // and card.
      dragg.dragtargetfound = getwind(window, &gTargetDesk);
      if (!dragg.dragtargetfound || !drag) break;
      DragAttributes attributes = 0;
      GetDragAttributes(drag, &attributes);
      if (browsetool(gTargetDesk.tool)) {
        TrackDragInBrowseWd(window, drag, attributes, gDragFlavor);
      } else if (pointertool(gTargetDesk.tool) && gCanAcceptItems && !(attributes & kDragInsideSenderWindow)) {
        HiliteDragWindow(drag, window);
        gCursorInContent = 1;
      }
      break;
    }
    case kDragTrackingLeaveWindow: leavewindow(window); break;
    case kDragTrackingLeaveHandler: leavehandler(); break;
  }
  return noErr;
}
