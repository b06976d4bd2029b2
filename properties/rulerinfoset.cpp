// Setting and reading the paragraph formats of fields through rulerInfo and the ruler properties.
#include "properties/rulerinfoset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "commands/statementparts.h"
#include "fields/fieldediting.h"
#include "fields/rulerinfo.h"
#include "platform/core/memory.h"
#include "properties/infostatements.h"
#include "properties/objectproperty.h"
#include "properties/propertyconverters.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/chunkexpr.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "textengine/txlayout.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredbuilders.h"
#include "values/objectpredicates.h"
#include "values/runtimetexts.h"

namespace {

constexpr short kErrBadWord = 2;
constexpr short kErrOfExpected = 5;
constexpr short kErrToExpected = 7;
constexpr short kErrNotASpot = 11;
constexpr short kErrNoMemory = 37;
constexpr short kErrNotATextField = 162;
constexpr short kErrNoObjects = 210;
constexpr SInt16 kFirstChunkWord = 8000;
constexpr SInt16 kLastChunkWord = 8005;

template <size_t N>
using wordtable = std::array<std::pair<std::string_view, SInt8>, N>;
constexpr wordtable<5> kAlignments{{{"left", -2}, {"right", -1}, {"default", 0}, {"center", 1}, {"full", 2}}};
constexpr wordtable<3> kDirections{{{"leftToRight", 0}, {"rightToLeft", -1}, {"default", 1}}};
constexpr wordtable<4> kBorders{{{"none", 0}, {"thin", 1}, {"dotted", 2}, {"thick", 3}}};

// The first word of the value: a keyword atom as it stands, else the operand's text.
short valueword(hier* context, atom* at, const char* source, Handle variables, long* used, Str255 word) {
  const bool literal = at->token == tkstring || at->token == tknumber || at->token == tkvariable ||
                       at->token == tkleftparen || at->token == tkunknown;
  if (!literal) {
    atomtostring(at, source, word);
    *used += 1;
    return 0;
  }
  fred value{};
  long count = 0;
  short err = anyfact(context, at, source, variables, &count, &value);
  if (err == 0) err = fredtostring(&value, word);
  disposfred(&value);
  if (err != 0) return err;
  for (UInt8 i = 1; i <= word[0]; ++i) {
    if (word[i] == ' ' || word[i] == ',') {
      word[0] = UInt8(i - 1);
      break;
    }
  }
  *used += count;
  return 0;
}

template <size_t N>
short wordcode(hier* context, atom* at, const char* source, Handle variables, long* used, const wordtable<N>& table,
               SInt8* code) {
  Str255 word;
  if (const short err = valueword(context, at, source, variables, used, word)) return err;
  for (const auto& [text, value] : table) {
    if (sameword(word, text)) {
      *code = value;
      return 0;
    }
  }
  return kErrBadWord;
}

short number(hier* context, atom* at, const char* source, Handle variables, long* used, double* out) {
  fred value{};
  long count = 0;
  short err = anyfact(context, at, source, variables, &count, &value);
  if (err == 0) err = fredtodouble(&value, out);
  disposfred(&value);
  if (err == 0) *used += count;
  return err;
}

Fixed wholefixed(double n) { return Fixed(std::clamp(std::trunc(n), -32768.0, 32767.0)) * 65536; }

struct lengthkey {
  SInt16 token;
  UInt32 bit;
  Fixed TXRuler::*field;
};
constexpr std::array<lengthkey, 5> kLengths{{
    {rulertokenleft, rulerchangeleft, &TXRuler::leftIndent},
    {rulertokenright, rulerchangeright, &TXRuler::rightIndent},
    {rulertokenfirst, rulerchangefirst, &TXRuler::firstLineIndent},
    {rulertokenbefore, rulerchangebefore, &TXRuler::spaceBefore},
    {rulertokenafter, rulerchangeafter, &TXRuler::spaceAfter},
}};

short readkey(hier* context, SInt16 key, atom* at, const char* source, Handle variables, long* used,
              rulerinfochange* c) {
  TXRuler& r = c->ruler;
  switch (key) {
    case rulertokenalign:
      if (const short err = wordcode(context, at, source, variables, used, kAlignments, &r.alignment)) return err;
      c->changemask |= rulerchangealign;
      return 0;
    case rulertokendirection:
      if (const short err = wordcode(context, at, source, variables, used, kDirections, &r.direction)) return err;
      c->changemask |= rulerchangedirection;
      return 0;
    case rulertokenborder: {
      SInt8 border = 0;
      if (const short err = wordcode(context, at, source, variables, used, kBorders, &border)) return err;
      r.borderStyle = UInt8(border);
      c->changemask |= rulerchangeborder;
      return 0;
    }
    case rulertokenspacing: {
      double n = 0;
      if (const short err = number(context, at, source, variables, used, &n)) return err;
      r.lineSpacing = Fixed(std::lround(std::clamp(n - 1, 0.0, 32767.0) * 65536.0));
      c->nonzero = r.lineSpacing != 0 ? c->nonzero | rulerchangespacing : c->nonzero & ~rulerchangespacing;
      c->changemask |= rulerchangespacing;
      return 0;
    }
    default: break;
  }
  for (const lengthkey& k : kLengths) {
    if (k.token != key) continue;
    double n = 0;
    if (const short err = number(context, at, source, variables, used, &n)) return err;
    r.*k.field = wholefixed(n);
    c->nonzero = n != 0 ? c->nonzero | k.bit : c->nonzero & ~k.bit;
    c->changemask |= k.bit;
    return 0;
  }
  return kErrBadWord;
}

bool chunkword(SInt16 token) { return token >= kFirstChunkWord && token <= kLastChunkWord; }

// [the] property of <reference> [to]: the descriptor resolved for the caller's writeobj, the
// chunk's range, and *used up to the reference's end (after `to` with needto).
short rulerhead(hier* context, atom* atoms, const char* source, Handle variables, bool needto, long* used,
                objread* d, rulerrange* range) {
  *range = rulerrange{false, 0, 0};
  const long the = atoms[0].token == tkthe ? 1 : 0;
  if (atoms[the + 1].token != tkof) return kErrOfExpected;
  atom* reference = atoms + the + 2;
  long count = 0;
  if (chunkword(reference->token)) {
    objdest container{};
    if (const short err = destination(context, reference, source, variables, &count, &container, 0, 0)) return err;
    const bool field = container.kind == kDestObject && container.object.kind == refspot;
    if (field) {
      *d = container.object;
      container.object = objread{};
      *range = rulerrange{true, container.start, container.end};
    }
    releasedestination(&container);
    if (!field) return kErrNotASpot;
  } else if (const short err = scanobj(context, reference, source, variables, &count, d)) {
    return err;
  }
  *used = long(reference - atoms) + count;
  if (!needto) return 0;
  if (reference[count].token != tkto) {
    writeobj(d);
    return kErrToExpected;
  }
  ++*used;
  return 0;
}

short fieldcheck(const objread& d) {
  if (d.kind != refspot) return kErrNotASpot;
  const spot& s = namedspot(d);
  if (s.type != styletextfield && s.type != styletextfield2) return kErrNotATextField;
  return allowsobjects(&s) ? 0 : kErrNoObjects;
}

short applyrulers(objread& d, rulerrange range, const rulerinfochange& change) {
  const bool openfield = readisfield(&d) != 0 && mainglobals.openfieldrec != nullptr;
  if (openfield && GetTXRecDirtyFlag(mainglobals.openfieldrec)) wenewpacktext(&namedspot(d), mainglobals.openfieldrec);
  Rect before{};
  calcspot(d.spotlist, d.spotindex, &before);
  if (const short err = ApplyRulerInfoToRead(&d, range, &change)) return err;
  const spot& s = namedspot(d);
  if (openfield) mainglobals.openfieldchanged = 1;
  else if (s.liverecord != nullptr) TXCalText(static_cast<TXHandle>(s.liverecord));
  spotchanged(d);
  wind open{};
  if (spotonscreen(d, &open)) {
    invalspot(d.spotlist, d.spotindex);
    Rect after{};
    calcspot(d.spotlist, d.spotindex, &after);
    redrawunion(&open, before, after);
  }
  return 0;
}

}  // namespace

short lowsetrulerinfo(hier* context, atom* atoms, const char* source, Handle variables, rulerinfochange* change,
                      SInt16 textmode) {
  change->changemask = 0;
  return walkinfokeys(atoms, textmode, [&](SInt16 key, atom* value, long* used) {
    return readkey(context, key, value, source, variables, used, change);
  });
}

short setrulerinfo(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  long used = 0;
  objread d{};
  rulerrange range{};
  short err = rulerhead(context, atoms, source, variables, true, &used, &d, &range);
  if (err != 0) return err;
  err = fieldcheck(d);
  writeobj(&d);
  if (err != 0) return err;
  rulerinfochange change{};
  err = parseinfovalue(context, atoms + used, source, variables, [&](atom* keys, const char* text, SInt16 mode) {
    return lowsetrulerinfo(context, keys, text, variables, &change, mode);
  });
  if (err != 0) return err;
  d = objread{};
  if ((err = rulerhead(context, atoms, source, variables, true, &used, &d, &range)) != 0) return err;
  err = fieldcheck(d);
  if (err == 0) err = applyrulers(d, range, change);
  writeobj(&d);
  return err;
}

short spotfldproc(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token) {
  return runasinfostatement(context, atoms, source, variables, token, "the rulerinfo ", true, 0, setrulerinfo);
}

short getrulerinfo(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  const SInt16 token = atoms[0].token == tkthe ? atoms[1].token : atoms[0].token;
  objread d{};
  rulerrange range{};
  short err = rulerhead(context, atoms, source, variables, false, used, &d, &range);
  if (err != 0) return err;
  Handle text = NewHandle(0);
  err = text == nullptr ? kErrNoMemory : GetRulerInfoOfRead(&d, range, token, text);
  writeobj(&d);
  if (err == 0) err = charstonewfred(*text, GetHandleSize(text), value);
  DisposeHandle(text);
  return err;
}
