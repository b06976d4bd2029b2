// The graphic content of theme buttons and its release.
#include "render/iconcontent.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/icons.h"
#include "platform/gui/iconsuites.h"
#include "render/controlsettings.h"
#include "render/renderers/colouricons.h"
#include "render/renderers/iconresources.h"
#include "render/spotfields.h"
#include "render/themebuttons.h"
#include "store/objectrecords.h"

CIconHandle colouricon(SInt32 id) {
  CIconHandle icon = nullptr;
  // The icon files come first and the resource is only the fallback. Its id is the low 16 bits, so
  // 70000 looks for resource 4464.
  if (getcicon(id, &icon)) return icon;
  // The checked decoder turns the resource's bytes into an icon, or gives none.
  if (Handle data = GetResource(fourcc("cicn"), SInt16(id & 0xFFFF))) {
    // When decoding fails, icon stays null and is returned so; the resource is released either
    // way.
    handtocicon(data, &icon);
    ReleaseResource(data);
  }
  return icon;
}

namespace {

// Where the left exceeds the right (the top the bottom) it takes the right's (bottom's) place:
// the frame (as the picture holds it) is stored back empty rather than inverted.
void uninvert(PicHandle picture, Rect frame) {
  // A frame that is already in order leaves the picture's bytes untouched. One with left 50 and
  // right 20 gets left 20, so its width is 0.
  if (frame.left <= frame.right && frame.top <= frame.bottom) return;
  if (frame.left > frame.right) frame.left = frame.right;
  if (frame.top > frame.bottom) frame.top = frame.bottom;
  Handle h = reinterpret_cast<Handle>(picture);
  SetHandleSize(h, GetHandleSize(h));  // the bytes change
  // The address is taken after SetHandleSize, which may move the block. The frame is held as
  // big-endian top, left, bottom, right, and only the first two can have changed.
  UInt8* at = (**picture).picFrame;
  putbe16(at, UInt16(frame.top));
  putbe16(at + 2, UInt16(frame.left));
}

}  // namespace

PicHandle resourcepicture(SInt32 id, pictureframe frame) {
  Handle data = GetResource(fourcc("PICT"), SInt16(id & 0xFFFF));
  if (!data) return nullptr;
  // Once detached, the handle no longer belongs to the resource file. It therefore goes by
  // DisposeHandle on failure, and otherwise passes to the caller, who must dispose of it.
  DetachResource(data);
  auto picture = reinterpret_cast<PicHandle>(data);
  PictInfoSummary info{};
  // Only paramErr turns the picture down; any other result lets it through.
  if (GetPictInfo(picture, &info) == paramErr) {
    DisposeHandle(data);
    return nullptr;
  }
  if (frame == pictureframe::uninverted) uninvert(picture, info.sourceRect);
  return picture;
}

void* lookupicon(SInt32 value) {
  IconRef icon = nullptr;
  // A value outside 16 bits is taken as a four-character type, while a smaller one can only be an
  // id. Each later source is tried only when the ones before gave no valid reference.
  if (value < -32768 || value > 32767) icon = GetSystemIconRef(OSType(value));
  if (!IsValidIconRef(icon)) {
    IconFamily* own = nullptr;
    if (geticns(value, &own)) icon = own;
  }
  if (!IsValidIconRef(icon)) {
    if (Handle data = GetResource(fourcc("icns"), SInt16(value & 0xFFFF))) {
      // The reference is built from the resource's bytes while they are still loaded, so the
      // release has to come after it.
      icon = GetIconRefFromIconFamilyPtr(*data, GetHandleSize(data));
      ReleaseResource(data);
    }
  }
  return IsValidIconRef(icon) ? icon : nullptr;
}

ControlButtonContentInfo iconcontent(const spot* s, pictureframe frame) {
  ControlButtonContentInfo content{};
  const SInt32 id = iconid(*s);
  // Kind and content are set together and only when something was made. A failed lookup thus
  // leaves the zeroed record at kind 0, and releasecontent finds nothing to free.
  auto take = [&](SInt16 kind, void* made) {
    if (!made) return;
    content.contentType = kind;
    if (kind == kControlContentIconRef) content.u.iconRef = made;
    else content.u.handle = static_cast<Handle>(made);
  };
  switch (getContentType(s)) {
    case 0:
    case 5:
      take(kControlContentIconRef, lookupicon(id));
      break;
    case 1: {
      // The suite as loaded holds copies of its own, which the control keeps.
      IconSuiteRef suite = nullptr;
      // The id is cut to 16 bits, as resource ids are; a missing suite leaves the record empty.
      if (geticonsuite(SInt16(id & 0xFFFF), &suite)) take(kControlContentIconSuiteHandle, suite);
      break;
    }
    case 2:
      take(kControlContentCIconHandle, colouricon(id));
      break;
    case 3:
      take(kControlContentPictHandle, resourcepicture(id, frame));
      break;
    case 4: {
      // The resource's icon is looked up only when the first way gives no picture. The record owns
      // whichever is found.
      PicHandle picture = GetIconAsPICT(s);
      if (!picture) picture = GetIconResourceAsPICT(s);
      take(kControlContentPictHandle, picture);
      break;
    }
    default:
      break;
  }
  return content;
}

// Each kind has its own way of disposal, so the record's kind must match what it holds. Kinds that
// carry only a resource id own nothing and fall to the default. The record is cleared at the end,
// so releasing it twice frees nothing twice.
void releasecontent(ControlButtonContentInfo* content) {
  switch (content->contentType) {
    case kControlContentIconSuiteHandle:
      DisposeIconSuite(content->u.handle, true);
      break;
    case kControlContentCIconHandle:
      DisposeCIcon(reinterpret_cast<CIconHandle>(content->u.handle));
      break;
    case kControlContentPictHandle:
      KillPicture(reinterpret_cast<PicHandle>(content->u.handle));
      break;
    case kControlContentICON:
      DisposeHandle(content->u.handle);
      break;
    case kControlContentIconRef:
      ReleaseIconRef(static_cast<IconRef>(content->u.iconRef));
      break;
    default:
      break;
  }
  *content = ControlButtonContentInfo{};
}

// Contents named by id are loaded, drawn and disposed of within the call, while a colour icon held
// by the record is drawn and kept. False comes back for other kinds, for an icon not found and for
// an invalid handle.
Boolean plotownedcontent(const ControlButtonContentInfo* content, const Rect* box, SInt16 transform) {
  switch (content->contentType) {
    case kControlContentIconSuiteRes: {
      IconSuiteRef suite = nullptr;
      if (!geticonsuite(content->u.resID, &suite)) return false;
      // The error is kept until the suite is disposed of, so a failed plot does not leak it.
      const OSErr err = PlotIconSuite(box, kAlignAbsoluteCenter, transform, suite);
      DisposeIconSuite(suite, true);
      return err == noErr;
    }
    case kControlContentCIconRes: {
      CIconHandle icon = colouricon(content->u.resID);
      if (!icon) return false;
      plotcicon(icon, *box, transform);
      DisposeCIcon(icon);
      return true;
    }
    case kControlContentCIconHandle:
      if (!IsHandleValid(content->u.handle)) return false;
      plotcicon(reinterpret_cast<CIconHandle>(content->u.handle), *box, transform);
      return true;
    default:
      return false;
  }
}
