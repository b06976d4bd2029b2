// The ruler control's definition procedure and its data access by tag.
#include "fields/rulercontrol.h"

#include <cstring>

#include "fields/rulerdraw.h"
#include "platform/core/draw/region.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/windowports.h"

namespace {

// Answers the Control Manager's messages for the ruler, passing drawing, hit tests, tracking and
// the record's lifetime on to the functions that do the work. Data requests share one table,
// fieldof, which turns a tag into a field's address and size; reading copies straight from there,
// while SetRulerData adds the steps some fields need when they change. The initialize message
// attaches the record, so data requests without it get errRulerDataNotSupported. Help content goes
// from the pointer's position to an indicator and then to its strings.
constexpr SInt32 kRulerFeatures =
    kControlWantsActivate | kControlHandlesTracking | kControlSupportsDataAccess | kControlSupportsContextualMenus;
constexpr SInt16 kHelpStrings = 200;
constexpr OSStatus kNoHelpRecord = -850;

// A tag's field in the record and its size.
struct rulerfield {
  void* at;
  Size size;
};

// The addresses point into the record itself, so they hold only while it lives. A size here must
// be the field's exact byte count, since SetRulerData refuses any other; a null address marks an
// unknown tag.
rulerfield fieldof(ResType tag, RulerDataRec* r) {
  switch (tag) {
    case fourcc("RUdi"): return {&r->discrete, 1};
    case fourcc("RUmt"): return {&r->mintextwidth, 2};
    case fourcc("RUnt"): return {&r->tabinset, 2};
    case fourcc("RUlm"): return {&r->leftmargin, 4};
    case fourcc("RUps"): return {&r->dragsounds, 1};
    case fourcc("RUsh"): return {&r->helptags, 1};
    case fourcc("RUsv"): return {&r->valueswindow, 1};
    case fourcc("RUdc"): return {&r->dragcombined, 1};
    case fourcc("RUud"): return {&r->updateflag, 1};
    case fourcc("RUrt"): return {&r->units, 2};
    case fourcc("RUwe"): return {&r->rec, Size(sizeof r->rec)};
    case fourcc("Port"): return {&r->port, Size(sizeof r->port)};
    default: return {nullptr, 0};
  }
}

SInt32 access(ControlRef control, SInt16 message, std::intptr_t parameter) {
  auto* a = reinterpret_cast<ControlDataAccessRec*>(parameter);
  if (a == nullptr) return paramErr;
  if (message == kControlMsgSetData) return SetRulerData(a->tag, a->dataPtr, a->size, control);
  Size size = a->size;
  RulerDataRec* r = GetRulerDataRec(control);
  if (r == nullptr) return errRulerDataNotSupported;
  const rulerfield f = fieldof(a->tag, r);
  if (f.at == nullptr) return errRulerDataNotSupported;
  // At most the caller's size is copied, so a 1-byte buffer for a 2-byte field gets the first byte
  // only. Without a buffer, the call just reports the size needed.
  if (a->dataPtr != nullptr) std::memcpy(a->dataPtr, f.at, size_t(std::min(size, f.size)));
  a->size = f.size;
  return noErr;
}

}  // namespace

SInt32 RulerControlDefProc(SInt16, ControlRef control, SInt16 message, std::intptr_t parameter) {
  switch (message) {
    case kControlMsgDraw: DrawRuler(control); return 0;
    case kControlMsgTest: return GetPartPointedTo(UnpackedPoint(parameter), control);
    case kControlMsgInitialize:
      // DrawRuler skips a hidden control, so the ruler stays off the screen until something shows
      // it.
      SetControlVisibility(control, false, false);
      return InitializeRuler(control);
    case kControlMsgDispose: DisposeRuler(control); return 0;
    case kControlMsgCalcRegion: {
      Rect bounds{};
      GetControlBounds(control, &bounds);
      if (auto rgn = reinterpret_cast<RgnHandle>(parameter)) RectRgn(rgn, &bounds);
      return 0;
    }
    case kControlMsgHandleTracking: {
      const auto* tracking = reinterpret_cast<const ControlTrackingRec*>(parameter);
      return tracking ? TrackRuler(control, tracking->startPt) : 0;
    }
    case kControlMsgGetFeatures: return kRulerFeatures;
    case kControlMsgSetData:
    case kControlMsgGetData: return access(control, message, parameter);
    case kControlMsgActivate: ActivateRuler(control, parameter == 1); return 0;
    // The Control Manager expects this reply from a definition procedure that takes the newer
    // messages, such as data access and tracking.
    case kControlMsgTestNewMsgSupport: return SInt32(fourcc(" ok "));
    default: return 0;
  }
}

OSStatus SetRulerData(ResType tag, const void* data, Size size, ControlRef control) {
  RulerDataRec* r = GetRulerDataRec(control);
  if (r == nullptr) return errRulerDataNotSupported;
  if (tag == fourcc("RUod")) {
    if (size == Size(sizeof(rulerfieldoptions))) SetRulerOptions(control, static_cast<const rulerfieldoptions*>(data));
    return size == Size(sizeof(rulerfieldoptions)) ? OSStatus(noErr) : errRulerDataSizeMismatch;
  }
  const rulerfield f = fieldof(tag, r);
  if (f.at == nullptr) return errRulerDataNotSupported;
  if (size != f.size || data == nullptr) return errRulerDataSizeMismatch;
  // A text record is not just stored: the tab list and the text's left edge are read from it, so
  // it goes through SetRulerTextRecord.
  if (tag == fourcc("RUwe")) {
    TXHandle rec = nullptr;
    std::memcpy(&rec, data, sizeof rec);
    SetRulerTextRecord(r, rec);
    return noErr;
  }
  std::memcpy(f.at, data, size_t(size));
  if (tag == fourcc("RUsh")) MatchApplicationHelpTags(r);
  // New units change the scale, so the buffer is cleared and the strip drawn again at once.
  if (tag == fourcc("RUrt")) {
    InitializeOffscreenRuler(r, control);
    DrawRuler(control);
  }
  return noErr;
}

OSStatus GetRulerData(ResType tag, void* data, Size* size, ControlRef control) {
  ControlDataAccessRec a{tag, 0, size ? *size : 0, data};
  const auto result = OSStatus(access(control, kControlMsgGetData, reinterpret_cast<std::intptr_t>(&a)));
  if (size && result == noErr) *size = a.size;
  return result;
}

OSStatus RulerIndicatorHelpContentProc(ControlRef control, Point global, Boolean* provided, rulerhelpcontent* content) {
  *provided = false;
  if (GetRulerDataRec(control) == nullptr) return kNoHelpRecord;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  // GlobalToLocal and LocalToGlobal work in the current port, so the window's port stays set until
  // the hot rectangle is converted.
  SetPort(GetWindowPort(GetControlOwner(control)));
  Point local = global;
  GlobalToLocal(&local);
  const SInt16 kind = GetPartPointedTo(local, control);
  if (kind != rulernone) {
    GetRulerElementRect(true, kind, &content->hot, control);
    Point topleft{content->hot.top, content->hot.left}, bottomright{content->hot.bottom, content->hot.right};
    LocalToGlobal(&topleft);
    LocalToGlobal(&bottomright);
    content->hot = Rect{topleft.v, topleft.h, bottomright.v, bottomright.h};
    GetIndString(content->brief, kHelpStrings, kind);
    // Kind 1 takes strings 1 and 6, kind 4 takes strings 4 and 9.
    GetIndString(content->extended, kHelpStrings, SInt16(kind + 5));
    *provided = true;
  }
  SetPort(saved);
  return noErr;
}
