// Object drags and their flavors.
//
// Packed text of a field or text graphic, big-endian: i16 run count n, n 20-byte style runs, the
// text, then a 14-byte tail {i16 unused, i16 line height, i16 font, i16 size, i16 face, u32
// colour as three 10-bit components}. The 'styl' flavor of text without runs is 22 bytes: i16 1,
// u32 start 0, i16 line height, i16 ascent, i16 font, u8 face, u8 0, i16 size, three u16 colour
// components.
#include "exchange/drag/spotdrag.h"

#include "exchange/clipboard/objectscrap.h"
#include "exchange/drag/dragstate.h"
#include "exchange/pictures/objectpicture.h"
#include "platform/core/bigendian.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/iconsuites.h"
#include "platform/gui/icons.h"
#include "platform/gui/windowports.h"
#include "render/objectpasses.h"
#include "render/outlines.h"
#include "render/pictures/picturecache.h"
#include "render/renderers/colouricons.h"
#include "render/renderers/iconresources.h"
#include "render/screenlock.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "store/reftexts.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Starts drags of one object or of a selection and supplies their data when a receiver asks. The
// pick functions wait for the mouse to move, record the source in gDragRead, add the flavors and
// hand over to a shared step that tracks the drag and frees it. Public flavors are added without
// data; during tracking the send procedure finds the object again through gDragRead and builds the
// picture, text or style bytes. So gDragRead has to be set before the flavors are added and kept
// until tracking has ended.
constexpr UInt32 kAllowDrag = 0x10000;
constexpr OSType kPict = fourcc("PICT"), kText = fourcc("TEXT"), kStyl = fourcc("styl");
constexpr Size kRunSize = 20, kTailSize = 14, kOneRunStyleSize = 22;

// Gives null for a missing list or an index outside it. The result points into the list's block,
// so it holds only as long as that block is neither moved nor resized.
spot* spotin(Handle list, SInt16 index) {
  if (!list || !*list || index < 0 || Size(index) >= GetHandleSize(list) / Size(sizeof(spot))) return nullptr;
  return reinterpret_cast<spot*>(*list) + index;
}

// Type 106, the text graphic, belongs here only when it has alts. PickSpot asks this test first,
// so such an object offers a picture and no text.
bool picturegraphic(const spot& s) {
  const SInt16 t = s.type;
  return s.spotclass == classgraphic && (t == 100 || t == 101 || t == 102 || t == 104 || t == 106 || t == 107) &&
         s.alts != nullptr;
}
// This test decides what is offered and goes by class; texttype below goes by type when the data
// is sent. A field of another type therefore offers text but sends none.
bool textobject(const spot& s) { return s.spotclass == classfield || (s.spotclass == classgraphic && s.type == 106); }
bool texttype(const spot& s) { return s.type == 106 || s.type == 300 || s.type == 301; }
bool iconbutton(const spot& s) { return s.spotclass == classbutton && s.type <= 202 && iconid(s) != 0; }

// Unless export is allowed, the public flavors are marked sender-only, which hides them from other
// applications.
FlavorFlags publicflags() { return mainglobals.allowdragexport ? FlavorFlags(0) : FlavorFlags(flavorSenderOnly); }

// The region's one-pixel rim.
void tooutline(RgnHandle region) {
  RgnHandle inner = NewRgn();
  CopyRgn(region, inner);
  InsetRgn(inner, 1, 1);
  // Taking the inset copy away leaves the rim: a 10 by 10 square loses its inner 8 by 8 and keeps
  // 36 pixels.
  DiffRgn(region, inner, region);
  DisposeRgn(inner);
}

// The shift is where local (0, 0) falls on the screen, taken from the current port. The port of
// the object's window must therefore be current when this is called.
void toglobal(RgnHandle region) {
  Point origin{0, 0};
  LocalToGlobal(&origin);
  OffsetRgn(region, origin.h, origin.v);
}

// The handle is made on first use and then kept; clearobjecttext empties it after the drag instead
// of disposing it.
void setobjecttext(const objread& d) {
  if (!mainglobals.dragobject) mainglobals.dragobject = NewHandle(0);
  if (mainglobals.dragobject) buildspotid(&d, stylelong, mainglobals.dragobject);
}

void clearobjecttext() {
  if (mainglobals.dragobject) SetHandleSize(mainglobals.dragobject, 0);
}

// Reads gDragRead, which must be filled before the call. The token goes in with its bytes at once,
// unlike the public flavors, and is for the sender alone.
void addtoken(DragRef drag) {
  const auto token = objectdragtoken(gDragRead);
  AddDragItemFlavor(drag, 1, kObjectDragFlavor, token.data(), Size(token.size()), flavorSenderOnly);
}

// Tracks the drag made so far and releases what it holds.
Boolean track(DragRef drag, const EventRecord* event, RgnHandle region, GWorldPtr world) {
  // Owns the drag, region and world from here on, whatever the outcome, so callers must not
  // release them.
  setobjecttext(gDragRead);
  setcurrentdrag(drag);
  const OSErr err = TrackDrag(drag, event, region);
  clearobjecttext();
  DisposeDrag(drag);
  if (world) DisposeGWorld(world);
  DisposeRgn(region);
  // Clearing waits until TrackDrag has returned, because the send procedure reads gDragRead while
  // the drag runs.
  clearDragVars();
  return err == noErr;
}

// The packed text's bytes between its runs and its tail; false when the lengths do not hold.
bool packedtext(Handle data, const UInt8** text, Size* length, SInt32* runs) {
  if (!data || !*data) return false;
  const Size size = GetHandleSize(data);
  // The smallest valid text is 16 bytes: the run count and the tail, with no runs and no
  // characters.
  if (size < 2 + kTailSize) return false;
  const auto* bytes = reinterpret_cast<const UInt8*>(*data);
  // A negative run count is treated as none.
  const SInt32 n = std::max<SInt32>(0, SInt16(getbe16(bytes)));
  // With 2 runs the text starts at 2 + 40 = 42; in a handle of 70 bytes that leaves 70 - 42 - 14 =
  // 14 bytes of text. The pointer given back lies inside the handle's block.
  const Size start = 2 + kRunSize * n;
  if (start + kTailSize > size) return false;
  *text = bytes + start;
  *length = size - start - kTailSize;
  *runs = n;
  return true;
}

void put(DragRef drag, DragItemRef item, FlavorType type, const void* data, Size size) {
  SetDragItemFlavorData(drag, item, type, data, size, 0);
}

void putpicture(DragRef drag, DragItemRef item, PicHandle picture) {
  if (!picture) return;
  Rect bounds{};
  QDGetPictureBounds(picture, &bounds);
  // A picture with an empty frame is not sent, and the flavor then stays without data.
  if (!EmptyRect(&bounds)) {
    HLock(reinterpret_cast<Handle>(picture));
    put(drag, item, kPict, *reinterpret_cast<Handle>(picture), GetHandleSize(reinterpret_cast<Handle>(picture)));
  }
}

// The one-run style of text without runs, from the packed text's tail.
std::array<UInt8, kOneRunStyleSize> onerunstyle(const UInt8* tail) {
  const SInt16 height = SInt16(getbe16(tail + 2)), font = SInt16(getbe16(tail + 4)), size = SInt16(getbe16(tail + 6)),
               face = SInt16(getbe16(tail + 8));
  const UInt32 colour = getbe32(tail + 10);
  FontInfo info{};
  // GetFontInfo measures the font of the current port, so the style is set there briefly and the
  // old font, size and face are put back. Without a port the metrics stay zero.
  if (GrafPtr port = CurrentPort()) {
    const SInt16 oldfont = port->txFont, oldsize = port->txSize;
    const Style oldface = port->txFace;
    TextFont(font);
    TextSize(size);
    TextFace(Style(face));
    GetFontInfo(&info);
    TextFont(oldfont);
    TextSize(oldsize);
    TextFace(oldface);
  }
  std::array<UInt8, kOneRunStyleSize> out{};
  putbe16(out.data(), 1);
  // A line height of zero or less falls back to the font's own: an ascent of 12, descent of 3 and
  // leading of 1 give 16.
  putbe16(out.data() + 6, UInt16(height > 0 ? height : info.ascent + info.descent + info.leading));
  putbe16(out.data() + 8, UInt16(info.ascent));
  putbe16(out.data() + 10, UInt16(font));
  out[12] = UInt8(face);
  putbe16(out.data() + 14, UInt16(size));
  // Three 10-bit components widened to 16 bits.
  for (int i = 0; i < 3; ++i) {
    // The first component sits in bits 20 to 29, the next in 10 to 19, the last in 0 to 9.
    // Repeating the top bits at the bottom keeps the full range: 0x3FF becomes 0xFFFF, 0x200
    // becomes 0x8020 and 0 stays 0.
    const UInt32 c = (colour >> (20 - 10 * i)) & 0x3FF;
    putbe16(out.data() + 16 + 2 * i, UInt16((c << 6) | (c >> 4)));
  }
  return out;
}

// Works on a temporary copy of the objects, which is dropped once the picture is made. The caller
// owns the picture and has to kill it.
PicHandle selectionpicture(Handle list) {
  Handle copies = NewHandle(0);
  if (!copies) return nullptr;
  copyspot(list, copies, 1);
  PicHandle picture = spotopic(copies);
  dumpspot(copies, 0);
  DisposeHandle(copies);
  return picture;
}

bool disabledbutton(const spot& s) { return (s.flags & spotflagdisabled) != 0; }

// The project's black-and-white icon of the button's id, grayed like a disabled icon.
bool drawblackwhiteicon(const spot& s, const Rect& place) {
  // 32 rows of 4 bytes, one bit per pixel; the 4 is also the row size in the bitmap below. Graying
  // changes this local copy, not the stored icon.
  std::array<UInt8, 128> bits{};
  if (!geticon(iconid(s), bits.data())) return false;
  if (disabledbutton(s)) grayicon(bits.data());
  const Rect whole{0, 0, 32, 32};
  const BitMap iconmap{reinterpret_cast<Ptr>(bits.data()), 4, whole};
  CopyBits(&iconmap, GetPortBitMapForCopyBits(CurrentPort()), &whole, &place, srcCopy, nullptr);
  return true;
}

// The icon family of the button's id, all its sizes, plotted with the disabled transform when the
// button is disabled.
bool drawiconfamily(const spot& s, const Rect& place) {
  IconSuiteRef suite = nullptr;
  if (!geticonsuite(SInt16(iconid(s)), &suite)) return false;
  PlotIconSuite(&place, kAlignNone, disabledbutton(s) ? kTransformDisabled : kTransformNone, suite);
  DisposeIconSuite(suite, true);
  return true;
}

// A picture of what `draw` puts in a 32 by 32 place, in a frame cut to the button's size; null
// when it draws nothing.
PicHandle recordedicon(const spot& s, bool (*draw)(const spot&, const Rect&)) {
  Rect frame{0, 0, 32, 32};
  // A button 20 wide and 40 high gives a frame of 20 by 32. The icon is still drawn at 32 by 32,
  // so a small button crops it instead of shrinking it.
  frame.right = SInt16(std::min<int>(32, s.rect.right - s.rect.left));
  frame.bottom = SInt16(std::min<int>(32, s.rect.bottom - s.rect.top));
  GWorldPtr world = nullptr;
  if (NewGWorld(&world, 32, &frame, nullptr, nullptr, 0) != noErr) return nullptr;
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&port, &device);
  SetGWorld(world, nullptr);
  EraseRect(&frame);
  // Drawing between OpenPicture and ClosePicture is recorded, so the erase above stays out of the
  // picture. The old port must be current again before the world is disposed.
  PicHandle picture = OpenPicture(&frame);
  const Rect place{0, 0, 32, 32};
  const bool drawn = draw(s, place);
  ClosePicture();
  SetGWorld(port, device);
  DisposeGWorld(world);
  // The recording exists even if the routine found no icon. Killing it lets null tell iconpicture
  // to try the next source.
  if (!drawn && picture) {
    KillPicture(picture);
    picture = nullptr;
  }
  return picture;
}

// A detached copy of the 'PICT' resource of the button's icon id in the open resource files.
PicHandle iconpictresource(const spot& s) {
  Handle resource = GetResource(fourcc("PICT"), SInt16(iconid(s)));
  if (resource == nullptr) return nullptr;
  // HandToHand replaces the handle with one to a fresh copy. The caller can then kill the picture
  // without touching the resource, which is released here on failure too.
  Handle copy = resource;
  const OSErr err = HandToHand(&copy);
  ReleaseResource(resource);
  return err == noErr ? reinterpret_cast<PicHandle>(copy) : nullptr;
}

// The picture of a button's icon. With the shadow byte 0: its colour icon, else its
// black-and-white one. With another byte an icon family comes first, then a colour icon, then a
// 'PICT' resource of the id, then the black-and-white icon.
PicHandle iconpicture(const spot& s) {
  // Each source gives null when it has nothing, and the first picture found ends the search. The
  // caller owns the result, which is null if the last source fails as well.
  const bool shadowed = s.display[displayshowfill] != 0;
  if (shadowed)
    if (PicHandle family = recordedicon(s, drawiconfamily)) return family;
  if (PicHandle colour = recordedicon(s, [](const spot& b, const Rect& place) { return drawcolouricon(b, place); }))
    return colour;
  if (shadowed)
    if (PicHandle resource = iconpictresource(s)) return resource;
  return recordedicon(s, drawblackwhiteicon);
}

}  // namespace

// Both outputs stay null when the object isn't found. Otherwise the region is given in global
// coordinates even if no image is made, as for an object over the area limit. The caller owns both
// outputs.
OSErr MakeSpotDragImage(GWorldPtr* world, RgnHandle* region, Handle list, SInt16 index) {
  *world = nullptr;
  *region = nullptr;
  spot* s = spotin(list, index);
  if (!s) return noErr;
  Rect r = s->rect;
  const SInt16 t = s->type;
  // For these types the region and the image both take in one more row at the bottom.
  if (t == 201 || t == 206 || t == 207 || t == 210 || t == 212 || t == 214 || t == 215) ++r.bottom;
  *region = NewRgn();
  RectRgn(*region, &r);
  const SInt64 area = SInt64(r.bottom - r.top) * (r.right - r.left);
  // The corner is converted while the window's port is still current; after the switch to the
  // world below, the result would refer to the wrong port.
  Point topleft{r.top, r.left};
  LocalToGlobal(&topleft);
  if (area > mainglobals.translucentdraglimit || area <= 0) {
    toglobal(*region);
    return noErr;
  }
  const Rect global{topleft.v, topleft.h, SInt16(topleft.v + r.bottom - r.top), SInt16(topleft.h + r.right - r.left)};
  if (NewGWorld(world, 32, &global, nullptr, nullptr, 0) != noErr) {
    *world = nullptr;
    toglobal(*region);
    return noErr;
  }
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&port, &device);
  lockscreen();
  SetGWorld(*world, nullptr);
  // Makes the object's own corner the world's top left, so the drawing code can use the object's
  // coordinates unchanged.
  SetOrigin(r.left, r.top);
  EraseRect(&r);
  ClipRect(&r);
  const UInt16 shown = mainglobals.current.sheetattached;
  // The show-invisible bit is set for this one draw, so a hidden object appears in its image too,
  // and the saved flags are put back right after.
  mainglobals.current.sheetattached |= windflagshowinvisible;
  lowdrawspots(drawmodebrowse, list, index, nullptr, 1);
  mainglobals.current.sheetattached = shown;
  SetOrigin(0, 0);
  SetGWorld(port, device);
  unlockscreen();
  // The shift is read from the current port, so it has to come after the window's port has been
  // restored.
  toglobal(*region);
  return noErr;
}

Boolean PickSpot(const EventRecord* event, objread* descriptor) {
  spot* s = spotin(descriptor->spotlist, descriptor->spotindex);
  if (!s || !(s->flags & kAllowDrag)) return 0;
  if (!mainglobals.lockcursor) InitCursor();
  clearDragVars();
  RgnHandle region = nullptr;
  getrgnfromspot(s, &region);
  toglobal(region);
  // A press without movement is a click, not a drag; nothing but the region has to be released at
  // this point.
  if (!WaitMouseMoved(event->where)) {
    DisposeRgn(region);
    return 0;
  }
  DragRef drag = nullptr;
  if (NewDrag(&drag) != noErr) {
    DisposeRgn(region);
    return 0;
  }
  gDragRead = *descriptor;
  addtoken(drag);
  const FlavorFlags flags = publicflags();
  // The first matching kind decides the public flavors. An object that matches none carries the
  // private token alone. Null data is a promise that MySendSpotDataProc fills on request.
  if (picturegraphic(*s)) {
    AddDragItemFlavor(drag, 1, kPict, nullptr, 0, flags);
  } else if (textobject(*s)) {
    AddDragItemFlavor(drag, 1, kText, nullptr, 0, flags);
    AddDragItemFlavor(drag, 1, kStyl, nullptr, 0, flags);
  } else if (iconbutton(*s)) {
    AddDragItemFlavor(drag, 1, kPict, nullptr, 0, flags);
  }
  SetDragSendProc(drag, MySendSpotDataProc, &gDragRead);
  Rect bounds{};
  GetRegionBounds(region, &bounds);
  SetDragItemBounds(drag, 1, &bounds);
  GWorldPtr world = nullptr;
  RgnHandle imageregion = nullptr;
  MakeSpotDragImage(&world, &imageregion, descriptor->spotlist, descriptor->spotindex);
  // Without an image the region is thinned to its rim; with one it is tracked whole.
  if (world) SetDragImage(drag, GetGWorldPixMap(world), imageregion, Point{0, 0}, UInt32(mainglobals.translucentdragopacity));
  else tooutline(region);
  if (imageregion) DisposeRgn(imageregion);
  return track(drag, event, region, world);
}

Boolean PickSelectedSpots(const EventRecord* event, objread* descriptor) {
  Handle list = descriptor->spotlist;
  const SInt16 n = list && *list ? SInt16(GetHandleSize(list) / Size(sizeof(spot))) : 0;
  if (n == 0) return 0;
  clearDragVars();
  RgnHandle region = NewRgn();
  bool any = false;
  for (SInt16 i = 0; i < n; ++i) {
    spot* s = spotin(list, i);
    // Selected objects that don't allow dragging are skipped; if none remain, no drag starts.
    if (s->hilite == 0 || !(s->flags & kAllowDrag)) continue;
    RgnHandle one = nullptr;
    getrgnfromspot(s, &one);
    UnionRgn(region, one, region);
    DisposeRgn(one);
    any = true;
  }
  if (!any) {
    DisposeRgn(region);
    return 0;
  }
  if (!mainglobals.lockcursor) InitCursor();
  toglobal(region);
  DragRef drag = nullptr;
  // The movement test comes first, so after an unmoved mouse no drag has been made and the region
  // is all there is to release.
  if (!WaitMouseMoved(event->where) || NewDrag(&drag) != noErr) {
    DisposeRgn(region);
    return 0;
  }
  // Written into the caller's descriptor as well. This kind makes the send procedure draw the
  // whole selection instead of looking up one object.
  descriptor->kind = dragkindselection;
  gDragRead = *descriptor;
  addtoken(drag);
  AddDragItemFlavor(drag, 1, kPict, nullptr, 0, publicflags());
  SetDragSendProc(drag, MySendSpotDataProc, &gDragRead);
  Rect bounds{};
  GetRegionBounds(region, &bounds);
  SetDragItemBounds(drag, 1, &bounds);
  tooutline(region);
  return track(drag, event, region, nullptr);
}

// Ignores its reference value and reads gDragRead. An object that is gone or has no matching data
// gives noErr with nothing sent; a flavor of another type gives an error.
OSErr MySendSpotDataProc(FlavorType type, void*, DragItemRef item, DragRef drag) {
  if (type == kObjectDragFlavor) {
    const auto token = objectdragtoken(gDragRead);
    put(drag, item, type, token.data(), Size(token.size()));
    return noErr;
  }
  if (type != kText && type != kStyl && type != kPict) return badDragFlavorErr;
  // Must come before the lookup below, since a selection is not described by a single index.
  if (type == kPict && gDragRead.kind == dragkindselection) {
    PicHandle picture = selectionpicture(gDragRead.spotlist);
    putpicture(drag, item, picture);
    if (picture) KillPicture(picture);
    return noErr;
  }
  spot* s = spotin(gDragRead.spotlist, gDragRead.spotindex);
  if (!s) return noErr;
  if (type == kText || type == kStyl) {
    const UInt8* text = nullptr;
    Size length = 0;
    SInt32 runs = 0;
    if (!texttype(*s) || !packedtext(s->data, &text, &length, &runs)) return noErr;
    if (type == kText) {
      put(drag, item, type, text, length);
    } else if (runs > 0) {
      // The packed text already starts with the run count and the runs, so its first bytes serve
      // as the style: 2 runs make 42 bytes.
      put(drag, item, type, *s->data, 2 + kRunSize * runs);
    } else {
      // The text is followed directly by the tail, so text + length points at it.
      const auto style = onerunstyle(text + length);
      put(drag, item, type, style.data(), Size(style.size()));
    }
    return noErr;
  }
  if (s->spotclass == classgraphic) {
    pictbuffer entry{};
    // This picture comes from the cache and is not killed here, unlike the icon picture below,
    // which was made for this request.
    if (getcachepicture(s, &entry) == 0 && entry.picture) putpicture(drag, item, entry.picture);
  } else if (iconbutton(*s)) {
    PicHandle picture = iconpicture(*s);
    putpicture(drag, item, picture);
    if (picture) KillPicture(picture);
  }
  return noErr;
}
