// Dropped pictures: a picture flavor, a picture file or an image file becomes the picture of the
// picture object under the drop, a picture embedded in a field's text, or, in the object-editing
// tools, a new picture graphic. Each target hears "mouseDrop" first.
#include "exchange/drop/droppictures.h"

#include "exchange/drag/dragstate.h"
#include "exchange/drag/dragtracking.h"
#include "exchange/drag/droptargets.h"
#include "exchange/drop/droptext.h"
#include "exchange/drop/mousedrop.h"
#include "exchange/objectids.h"
#include "fields/imageimport.h"
#include "platform/core/draw/region.h"
#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/imagefiles.h"
#include "platform/gui/windowports.h"
#include "properties/picturedata.h"
#include "script/messagesend.h"
#include "script/scripterrors.h"
#include "shell/globals.h"
#include "shell/windowmanagement.h"
#include "store/duplicates.h"
#include "store/fatal.h"
#include "store/memoryguard.h"
#include "store/objectcache.h"
#include "store/objread.h"
#include "textengine/editing/txedit.h"

#include <cctype>
#include <string>

namespace {

// Alerts of a picture that cannot be had.
constexpr short kAlertNoPicture = 190;
constexpr short kAlertNoMemory = 194;
constexpr short kAlertCannotOpen = 195;
constexpr short kAlertCannotImport = 226;
constexpr short kPictureData = 1;  // lowsetpicturedata's kind for picture bytes
constexpr short kCannotAttach = -1857;
constexpr SInt16 kStylePicture = 100;
constexpr SInt16 kStyleTextField = 300, kStyleScrollingField = 301;
constexpr OSType kPict = fourcc("PICT");

// A picture of an item and how it came: flavors may move within a field, files never.
struct droppedpicture {
  PicHandle picture = nullptr;
  bool fromflavor = false;
  droppedpicture() = default;
  droppedpicture(const droppedpicture&) = delete;
  droppedpicture& operator=(const droppedpicture&) = delete;
  ~droppedpicture() {
    if (picture) KillPicture(picture);
  }
  Handle release() {
    Handle h = reinterpret_cast<Handle>(picture);
    picture = nullptr;
    return h;
  }
};

// Whether the memory a picture's pixels take at its deepest bitmap can be had.
bool picturefits(PicHandle picture) {
  PictInfoSummary info{};
  if (GetPictInfo(picture, &info) != noErr) return false;
  const SInt64 width = info.sourceRect.right - info.sourceRect.left;
  const SInt64 height = info.sourceRect.bottom - info.sourceRect.top;
  return nomemory(Size(width * height * info.depth / 8)) == 0;
}

bool emptyframe(PicHandle picture) {
  Rect frame{};
  QDGetPictureBounds(picture, &frame);
  return frame.right <= frame.left || frame.bottom <= frame.top;
}

std::string posixpathof(const FSSpec& location) {
  FSRef ref{};
  if (FSpMakeFSRef(&location, &ref) != noErr) return {};
  UInt8 path[4096] = {};
  if (FSRefMakePath(&ref, path, sizeof path) != noErr) return {};
  return reinterpret_cast<const char*>(path);
}

bool ispicturefile(OSType type, std::string_view name) {
  auto endswith = [&](std::string_view tail) {
    if (name.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(name[name.size() - tail.size() + i])) != tail[i]) return false;
    return true;
  };
  return type == kPict || endswith(".pict") || endswith(".pct");
}

// The item's picture: its picture flavor, else the picture or image file it names. 0, or the
// alert that tells why there is none (-1 when the item carries no picture at all).
short obtainpicture(DragRef drag, DragItemRef item, droppedpicture* out) {
  Size size = 0;
  if (GetFlavorDataSize(drag, item, kPict, &size) == noErr) {
    if (nomemory(size) != 0) return kAlertNoMemory;
    Handle data = NewHandle(size);
    if (!data) return kAlertNoMemory;
    if (GetFlavorData(drag, item, kPict, *data, &size, 0) != noErr) {
      DisposeHandle(data);
      return -1;
    }
    out->picture = reinterpret_cast<PicHandle>(data);
    out->fromflavor = true;
  } else {
    FSSpec location{};
    OSType type = 0;
    if (!droppedfilespec(drag, item, &location, &type)) return -1;
    const std::string_view name = PascalView(location.name);
    const bool picturefile = ispicturefile(type, name);
    if (!picturefile && !ImageFormatKnownForName(std::string(name))) return -1;
    const std::string path = posixpathof(location);
    const SInt32 err = path.empty() ? 183 : importimagefile(path, &out->picture);
    if (err != 0) {
      out->picture = nullptr;
      if (!picturefile) return kAlertCannotImport;
      return err == 37 ? kAlertNoMemory : err == 183 ? kAlertCannotOpen : kAlertNoPicture;
    }
    if (!picturefile && emptyframe(out->picture)) return kAlertCannotImport;
  }
  return picturefits(out->picture) ? 0 : kAlertNoMemory;
}

// The item's picture, its alert shown when it cannot be had; false then.
bool pictureofitem(DragRef drag, DragItemRef item, droppedpicture* out) {
  const short alert = obtainpicture(drag, item, out);
  if (alert > 0) showerrordialog(alert);
  return alert == 0;
}

objread spotdescriptor(Handle list, SInt16 index) { return spotobjread(gTargetDesk, list, index); }

// The picture of item 1 given to the picture object under the drop, unless "mouseDrop" says not.
Boolean dropontoobject(WindowRef window, DragRef drag, Handle list, SInt16 index) {
  DragItemRef item = 0;
  GetDragItemReferenceNumber(drag, 1, &item);
  droppedpicture dropped;
  if (!pictureofitem(drag, item, &dropped)) return 0;
  const UInt32 id = recordsof<spot>(list)[index].id;
  const dropoutcome outcome = sendmousedrop(window, list, index, -1, false);
  if (outcome != dropoutcome::standard) return outcome == dropoutcome::takenover ? 1 : 0;
  if (!dropstillthere(window, list, index, id)) return 0;
  objread d = spotdescriptor(list, index);
  const short err = lowsetpicturedata(&d, dropped.release(), kPictureData);
  if (err != 0 && !dropped.fromflavor) doerror(err);
  return err == 0 ? 1 : 0;
}

// The picture of item 1 embedded at the drop offset of the field under the drop.
Boolean dropintofield(WindowRef window, DragRef drag) {
  WindowRef front = nullptr;
  topwindow(&front);
  DragItemRef item = 0;
  GetDragItemReferenceNumber(drag, 1, &item);
  // Only a picture flavor can be a picture dragged within its own field.
  const bool movable = dragitemhas(drag, item, kPict);
  fielddrop target;
  if (!findfielddrop(window, drag, movable, &target)) return 0;
  const SInt16 style = recordsof<spot>(target.list)[target.index].type;
  if (style != kStyleTextField && style != kStyleScrollingField) return 0;
  droppedpicture dropped;
  if (!pictureofitem(drag, item, &dropped)) return 0;
  return completefielddrop(window, front, target, [&dropped](TXHandle rec) {
    const OSErr err = TXInsertObject(kPict, reinterpret_cast<Handle>(dropped.picture), Point{0, 0}, rec);
    if (err == noErr) dropped.release();  // the text record owns it now
    return err;
  });
}

// A picture graphic of the picture's size, centred on the drop point and moved 10 pixels right
// and down for each item before it, with "newGraphic" sent to it. 0 or that message's result;
// -1857 when the picture could not be given to it (the graphic removed again).
short newPictureGraphic(wind* entry, UInt16 number, Point where, droppedpicture& dropped) {
  Rect frame{};
  QDGetPictureBounds(dropped.picture, &frame);
  const SInt16 width = SInt16(frame.right - frame.left), height = SInt16(frame.bottom - frame.top);
  Rect r{SInt16(where.v - height / 2), SInt16(where.h - width / 2), 0, 0};
  r.bottom = SInt16(r.top + height);
  r.right = SInt16(r.left + width);
  InsetRect(&r, SInt16(-mainglobals.paint.penwidth), SInt16(-mainglobals.paint.penheight));
  const SInt16 step = SInt16(10 * (number - 1));
  OffsetRect(&r, step, step);
  Handle list = entry->editingbackground ? entry->backspots : entry->cardspots;
  spot s{};
  defaultspot(s);
  s.id = uniqueid(list, 0);
  s.type = kStylePicture;
  s.spotclass = classgraphic;
  s.rect = r;
  if (PtrAndHand(&s, list, sizeof(spot)) != noErr) {
    showerrordialog(kAlertNoMemory);
    return kCannotAttach;
  }
  checkerr(changevir(entry->project, entry->editingbackground ? entry->backstoreid : entry->cardstoreid));
  const SInt16 index = SInt16(countof<spot>(list) - 1);
  objread d = spotdescriptor(list, index);
  if (lowsetpicturedata(&d, dropped.release(), kPictureData) != 0) {
    SetHandleSize(list, GetHandleSize(list) - Size(sizeof(spot)));
    showerrordialog(kAlertNoMemory);
    return kCannotAttach;
  }
  Str255 message{};
  CopyCStringToPascal("newGraphic", message);
  return spotsend(kLockOrdinary, list, index, message, entry->window);
}

}  // namespace

Boolean ReceivePictDropInBrowseWd(WindowRef window, DragRef drag) {
  topwindow(&gTopWdBeforeDrag);
  UInt16 count = 0;
  CountDragItems(drag, &count);
  if (count != 1) return 0;
  Point where{};
  GetDragMouse(drag, &where, nullptr);
  SetPort(reinterpret_cast<GrafPtr>(GetWindowPort(window)));
  Handle list = nullptr;
  SInt16 index = -1;
  if (DragIsInPictureDataContainer(where, &list, &index)) return dropontoobject(window, drag, list, index);
  return dropintofield(window, drag);
}

Boolean ReceivePictDropInPointerWd(WindowRef, DragRef drag, UInt16 number, DragItemRef item, Point where) {
  droppedpicture dropped;
  if (!pictureofitem(drag, item, &dropped)) return 0;
  return newPictureGraphic(&gTargetDesk, number, where, dropped) == 0 ? 1 : 0;
}
