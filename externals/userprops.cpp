// The user-property requests of externals (4503, 4505, 5014 to 5022 and their Long twins 5024 to
// 5032): the object named by a reference text, resolved with the call state kept aside, then its
// user properties read, changed, counted, defined, or its picture data replaced. Every failure is
// result 1.
#include "externals/propertyrequests.h"

#include <algorithm>

#include "commands/define.h"
#include "externals/requesttexts.h"
#include "externals/savedcallstate.h"
#include "externals/xcall.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "properties/picturedata.h"
#include "properties/userpropaccess.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/namekeys.h"
#include "values/strings.h"

namespace {

constexpr int16_t kFailed = 1;
constexpr SInt16 tkdefine = 2034;
constexpr SInt16 tkundefine = 2205;
constexpr Size kPictureFrameEnd = 10;

enum class request {
  installpdata,
  define,
  undefine,
  get,
  set,
  count,
  getbyindex,
  setbyindex,
  nametoindex,
  indextoname,
};

bool whichrequest(int16_t code, request* which, bool* fromhandle) {
  static constexpr request kByOffset[] = {request::get,         request::set,        request::count,
                                          request::getbyindex,  request::setbyindex, request::nametoindex,
                                          request::indextoname};
  *fromhandle = false;
  if (code == KVX_REQ_INSTALL_PDATA || code == KVX_REQ_INSTALL_PDATA_LONG) {
    *which = request::installpdata;
    *fromhandle = code == KVX_REQ_INSTALL_PDATA_LONG;
  } else if (code == 5014 || code == 5015 || code == 5024 || code == 5025) {
    *which = code == 5014 || code == 5024 ? request::define : request::undefine;
    *fromhandle = code >= 5024;
  } else if (code >= 5016 && code <= 5022) {
    *which = kByOffset[code - 5016];
  } else if (code >= 5026 && code <= 5032) {
    *which = kByOffset[code - 5026];
    *fromhandle = true;
  } else {
    return false;
  }
  return true;
}

// Kinds without a list of their own fail every request.
bool haslist(const objread& d) { return d.kind != refshared && d.kind != refprogram; }

long propcount(const objread& d) {
  const Handle* list = userproplist(&d);
  return list != nullptr && *list != nullptr ? long(GetHandleSize(*list) / Size(sizeof(uprop))) : 0;
}

// Resolves the object of inArgs[0] in the caller's script and variables; the whole call state
// is kept aside meanwhile, since resolving may run scripts that call other externals.
bool resolve(kvx_xcmdblock* block, bool fromhandle, objread* d) {
  Handle text = requesttext(block, fromhandle);
  short err = 0;
  {
    const savedcallstate saved;
    tokenizedtext reference;
    long used = 0;
    err = reference.make(text) ? readobj(xcall.xcmdhier, reference.atoms(), reference.chars(), xcall.xcmdvars, &used, d)
                               : kFailed;
  }
  return err == 0;
}

// An inverted frame collapses: left no further right than right, top no lower than bottom.
void collapseframe(Handle picture) {
  if (GetHandleSize(picture) < kPictureFrameEnd) return;
  unsigned char* frame = reinterpret_cast<unsigned char*>(*picture) + 2;
  const SInt16 top = getbe16s(frame), left = getbe16s(frame + 2), bottom = getbe16s(frame + 4),
               right = getbe16s(frame + 6);
  putbe16(frame, UInt16(std::min(top, bottom)));
  putbe16(frame + 2, UInt16(std::min(left, right)));
}

void installpicture(kvx_xcmdblock* block, bool fromhandle) {
  Handle picture = argpointer<char*>(block->inArgs[1]);
  objread d{};
  if (!IsHandleValid(picture) || !resolve(block, fromhandle, &d)) {
    block->result = kFailed;
    return;
  }
  collapseframe(picture);
  // Taken over from here on: kept as the picture, or disposed when it cannot be.
  if (lowsetpicturedata(&d, picture, 1) != 0) block->result = kFailed;
}

bool serve(kvx_xcmdblock* block, request which, objread* d) {
  const auto name = [block] { return argpointer<const unsigned char>(block->inArgs[1]); };
  const SInt32 index = SInt32(block->inArgs[1]);
  switch (which) {
    case request::count:
      *argpointer<int32_t>(block->inArgs[1]) = int32_t(propcount(*d));
      return haslist(*d);
    case request::indextoname: {
      if (!haslist(*d) || index < 0 || index >= propcount(*d)) return false;
      const uprop& entry = recordsof<uprop>(*userproplist(d))[index];
      return handtostring(entry.name, argpointer<unsigned char>(block->inArgs[2])) == 0;
    }
    case request::nametoindex: {
      SInt16 found = -1;
      const Handle* list = userproplist(d);
      const bool ok = haslist(*d) && list != nullptr && *list != nullptr && findprop(*list, &found, name()) != 0;
      *argpointer<int32_t>(block->inArgs[2]) = ok ? found : -1;
      return ok;
    }
    case request::get:
    case request::getbyindex: {
      fred value{};
      const short err = which == request::get ? lowuserprop(d, name(), &value) : lowuserpropidx(d, index, &value);
      if (err != 0) return false;
      Handle text = valuetozerohand(&value);
      if (text != nullptr) *argpointer<Handle>(block->inArgs[2]) = text;
      return text != nullptr;
    }
    case request::set:
    case request::setbyindex: {
      // The external's text up to its zero byte; its handle stays its own.
      Handle text = makezerohand(argpointer<char*>(block->inArgs[2]));
      fred value{};
      const bool made = text != nullptr && handtonewfred(text, &value) == 0;
      if (text != nullptr) DisposeHandle(text);
      if (!made) return false;
      const short err = which == request::set ? lowsetuserprop(d, name(), &value) : lowsetuserpropidx(d, index, &value);
      disposfred(&value);
      return err == 0;
    }
    case request::define:
    case request::undefine:
      return lowdefine(d, name(), which == request::define ? tkdefine : tkundefine) == 0;
    case request::installpdata: return false;
  }
  return false;
}

// The addresses and handles the request writes into or reads, checked before anything resolves.
bool argumentsgiven(const kvx_xcmdblock* block, request which) {
  switch (which) {
    case request::count: return block->inArgs[1] != 0;
    case request::set:
    case request::setbyindex: return IsHandleValid(argpointer<char*>(block->inArgs[2]));
    case request::define:
    case request::undefine: return block->inArgs[1] != 0;
    case request::get: return block->inArgs[1] != 0 && block->inArgs[2] != 0;
    case request::nametoindex: return block->inArgs[1] != 0 && block->inArgs[2] != 0;
    default: return block->inArgs[2] != 0;
  }
}

}  // namespace

bool propertyrequest(kvx_xcmdblock* block) {
  request which{};
  bool fromhandle = false;
  if (!whichrequest(block->request, &which, &fromhandle)) return false;
  if (which == request::installpdata) {
    installpicture(block, fromhandle);
    return true;
  }
  objread d{};
  if (!argumentsgiven(block, which) || !resolve(block, fromhandle, &d)) {
    if (which == request::nametoindex && block->inArgs[2] != 0) *argpointer<int32_t>(block->inArgs[2]) = -1;
    block->result = kFailed;
    return true;
  }
  if (!serve(block, which, &d)) block->result = kFailed;
  writeobj(&d);
  return true;
}
