// Setting the picture info of picture objects.
#include "properties/pictureinfoset.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "commands/pointlist.h"
#include "commands/statementparts.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "properties/infostatements.h"
#include "properties/objectproperty.h"
#include "properties/propertyconverters.h"
#include "properties/sethead.h"
#include "render/pictures/picturegeometry.h"
#include "render/pictures/pictinfo.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "shell/windowentry.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/runtimetexts.h"

namespace {

// Returned for an unknown key or aspect word, a missing comma in a colour, and a quad that does
// not have four points.
constexpr short kErrBadKey = 2;
constexpr short kErrNotASpot = 11;
constexpr size_t kStatementLimit = 255;

// One operand or expression at the atoms, converted.
template <typename T>
short readvalue(hier* context, atom* at, const char* source, Handle variables, long* used, bool whole,
                short (*convert)(fred*, T*), T* out) {
  // The value is disposed on success and failure alike, so convert has to leave its result in out.
  // *used moves only when both evaluation and conversion succeed, and it is added to rather than
  // set, which lets readcolour call this three times on one counter.
  fred value{};
  long count = 0;
  short err = whole ? expression(context, at, source, variables, &count, &value)
                    : anyfact(context, at, source, variables, &count, &value);
  if (err == 0 && convert != nullptr) err = convert(&value, out);
  disposfred(&value);
  if (err == 0) *used += count;
  return err;
}

// Serves as the conversion for values that are evaluated but not kept: it accepts the value and
// writes nothing.
short ignored(fred*, SInt16*) { return 0; }

short aspectword(fred* value, SInt32* aspect) {
  Str255 text;
  fredtostring(value, text);
  // Only the first word counts.
  for (UInt8 i = 1; i <= text[0]; ++i) {
    if (text[i] == ' ' || text[i] == ',') {
      // Cuts the Pascal string by its length byte: in `fit,center` the comma is character 4, so
      // the length becomes 3 and `fit` is compared.
      text[0] = UInt8(i - 1);
      break;
    }
  }
  static constexpr std::pair<const char*, SInt32> words[] = {
      {"clip", aspectclip}, {"fit", aspectfit}, {"fill", aspectfill}, {"center", aspectcenter},
      {"repeat", aspectrepeat}, {"reset", aspectreset}};
  for (const auto& [word, mode] : words) {
    if (sameword(text, word)) {
      *aspect = mode;
      return 0;
    }
  }
  return kErrBadKey;
}

// Keeps at fixed and uses *used as the running position: if each number is one atom, `1,2,3` takes
// it from 0 to 5, commas included. After an error the parts already read stay in c, so the caller
// must set the change bit only on success.
short readcolour(hier* context, atom* at, const char* source, Handle variables, long* used, RGBColor* c) {
  UInt16* parts[3] = {&c->red, &c->green, &c->blue};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (at[*used].token != tkcomma) return kErrBadKey;
      ++*used;
    }
    SInt32 n = 0;
    if (const short err = readvalue(context, at + *used, source, variables, used, false, fredtolong, &n)) return err;
    *parts[i] = UInt16(n);
  }
  return 0;
}

short readquad(hier* context, atom* at, const char* source, Handle variables, long* used, PictInfo* change) {
  Handle points = nullptr;
  long count = 0;
  if (const short err = getloclist(context, at, source, variables, &count, &points)) return err;
  // Exactly 16 bytes pass, four points of 4 bytes each. The points are copied in their order
  // before the handle is disposed, which happens for a wrong count too.
  const bool four = GetHandleSize(points) == Size(4 * sizeof(Point));
  if (four) std::copy_n(reinterpret_cast<const Point*>(*points), 4, change->quad.begin());
  DisposeHandle(points);
  if (!four) return kErrBadKey;
  *used += count;
  return 0;
}

void setflag(PictInfo* change, UInt32 flag, SInt16 on) {
  change->flags = on ? (change->flags | flag) : (change->flags & ~flag);
}

// One key's value at the atoms into the change record; *used covers the value.
short readkey(hier* context, SInt16 key, atom* at, const char* source, Handle variables, long* used, PictInfo* c,
              bool last) {
  // The cases that store a value set its change bit only after the read succeeded, so a key that
  // fails is never marked as changed.
  switch (key) {
    case tkimagerect:
    case tkdestrect: {
      Rect ignoredrect{};
      long count = 0;
      const short err = getrect(context, at, source, variables, &count, &ignoredrect);
      *used += count;
      // Unless last is set, a failed read is passed over as success; lowsetpictureinfo then
      // notices it by *used still being 0.
      return last ? err : 0;
    }
    case tksourcerect: {
      long count = 0;
      if (const short err = getrect(context, at, source, variables, &count, &c->sourceRect)) return err;
      *used += count;
      c->changeMask |= pictchangesource;
      return 0;
    }
    case tkaspect: {
      SInt32 aspect = 0;
      if (const short err = readvalue(context, at, source, variables, used, true, aspectword, &aspect)) return err;
      if (aspect == aspectreset) {
        // Reset is never stored as an aspect. It becomes fill with a zero offset, and its own
        // change bit later makes applychange resize the object.
        aspect = aspectfill;
        c->offset = Point{0, 0};
        c->changeMask |= pictchangereset;
      }
      c->aspect = aspect;
      c->changeMask |= pictchangeaspect;
      return 0;
    }
    case tkclickthrough:
    case tkdontcachebits: {
      SInt16 on = 0;
      if (const short err = readvalue(context, at, source, variables, used, false, fredtobool, &on)) return err;
      // Both keys take a boolean and differ only in the flag and the change bit. The change bit is
      // set for false as well, since clearing a flag is a change too.
      const bool through = key == tkclickthrough;
      setflag(c, through ? pictflagclickthrough : pictflagdontcache, on);
      c->changeMask |= through ? pictchangeclickthrough : pictchangedontcache;
      return 0;
    }
    case tkclickthroughlevel:
    case tkopacity:
    case tkrotation: {
      SInt32 n = 0;
      // Opacity takes a whole expression, so `30 + 20` gives 50; the click level and the rotation
      // take a single operand.
      const bool whole = key == tkopacity;
      if (const short err = readvalue(context, at, source, variables, used, whole, fredtolong, &n)) return err;
      if (key == tkclickthroughlevel) {
        // Clamped while still 32 bits wide, so 70000 gives 255 and -5 gives 0 instead of a wrapped
        // 16-bit number.
        c->clickThroughLevel = SInt16(std::clamp<SInt32>(n, 0, 255));
        c->changeMask |= pictchangeclicklevel;
      } else if (key == tkopacity) {
        c->transparency = SInt16(std::clamp<SInt32>(n, 0, 100));
        c->changeMask |= pictchangeopacity;
      } else {
        // The remainder keeps the sign and fits 16 bits: -450 becomes -90 and 720 becomes 0.
        c->rotation = SInt16(n % 360);
        c->changeMask |= pictchangerotation;
      }
      return 0;
    }
    case tkopcolor:
      if (const short err = readcolour(context, at, source, variables, used, &c->opColor)) return err;
      c->changeMask |= pictchangeopcolor;
      return 0;
    case tkmagnify: {
      double n = 0;
      if (const short err = readvalue(context, at, source, variables, used, false, fredtodouble, &n)) return err;
      c->magnify = float(n);
      c->changeMask |= pictchangemagnify;
      return 0;
    }
    case tkquad:
      if (const short err = readquad(context, at, source, variables, used, c)) return err;
      c->changeMask |= pictchangequad;
      return 0;
    case tkfilters:
    case tkpicturepath:
    case tkpicturedata: {
      // The value is evaluated only to learn how many atoms it covers, so that the next key is
      // found. Errors in it still count, but no change bit is set.
      SInt16 none = 0;
      return readvalue(context, at, source, variables, used, false, ignored, &none);
    }
    default: return kErrBadKey;
  }
}

}  // namespace

short lowsetpictureinfo(hier* context, atom* atoms, const char* source, Handle variables, PictInfo* change,
                        SInt16 textmode) {
  // Only the mask is cleared; fields without a key keep what the caller put there, and the mask
  // tells which ones were given.
  change->changeMask = 0;
  return walkinfokeys(atoms, textmode, [&](SInt16 key, atom* value, long* used) {
    const short err = readkey(context, key, value, source, variables, used, change, false);
    if (err != 0 || *used != 0 || (key != tkimagerect && key != tkdestrect)) return err;
    // An unreadable rectangle: its line (text) or the rest (statement) is stepped over; whether
    // it is the last key decides whether it counts.
    atom* at = value;
    while (!infokeysend(at, textmode) && !(textmode && at->token == tkendofline)) ++at;
    // In a statement the loop stops only at the end, so a bad rectangle is read again with last
    // set and its error returned. In a text the same happens on the last line, while a bad line
    // before others is skipped.
    if (infokeysend(at, textmode)) {
      long count = 0;
      return readkey(context, key, value, source, variables, &count, change, true);
    }
    *used = long(at - value);
    // The lambda's return type is deduced, so this return must be a short like the others.
    return short(0);
  });
}

namespace {

// Works on a copy of the spot and stores it back only when SetAltToPicInfo reports a change; a 0
// from it ends the call without error or redraw.
short applychange(objread& d, const PictInfo& change) {
  spot copy = namedspot(d);
  if (SetAltToPicInfo(&copy, &change) == 0) return 0;
  Rect before{};
  // Has to be measured before the copy is stored and the spot possibly resized, or the area the
  // object leaves would not be redrawn.
  calcspot(d.spotlist, d.spotindex, &before);
  namedspot(d) = copy;
  // Runs after the copy is in the list, because it works on the spot there by list and index.
  if (change.changeMask & pictchangereset) ChangeSpotRect(copy.alts, d.spotlist, d.spotindex);
  spotchanged(d);
  wind open{};
  if (windowshowsobject(d, &open)) {
    Rect after{};
    calcspot(d.spotlist, d.spotindex, &after);
    redrawunion(&open, before, after);
  }
  return 0;
}

}  // namespace

// Reads all keys into a change record before the object is opened. An error in a third key
// therefore leaves the first two unapplied as well, and no descriptor is held while the value is
// evaluated.
short setpictureinfo(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  long used = 0;
  if (const short err = spotfront(context, atoms, source, variables, &used)) return err;
  PictInfo change{};
  SetPictInfo_NotValid(&change);
  short err = parseinfovalue(context, atoms + used, source, variables, [&](atom* keys, const char* text, SInt16 mode) {
    return lowsetpictureinfo(context, keys, text, variables, &change, mode);
  });
  if (err != 0) return err;
  objread d{};
  if ((err = dofront(context, atoms, source, variables, &used, &d, 1)) != 0) return err;
  // An object that is not a spot still reaches writeobj, since the descriptor from dofront has to
  // be released on both outcomes.
  err = d.kind == refspot ? applychange(d, change) : kErrNotASpot;
  writeobj(&d);
  return err;
}

// Ends up in setpictureinfo, so the ranges, conversions and errors of the full property hold for
// the single ones too.
short spotgrcproc(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token) {
  return runasinfostatement(context, atoms, source, variables, token, "the pictureinfo ", false, kStatementLimit,
                            setpictureinfo);
}
