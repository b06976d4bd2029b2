// Command keys of menu items.
#include "properties/menukeys.h"

#include <array>
#include <string>

#include "commands/statementparts.h"
#include "properties/objectproperty.h"
#include "properties/sethead.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/fred.h"

namespace {

constexpr short kErrWrongKind = 2;
constexpr SInt16 kNoneWord = 11212;
constexpr SInt16 kEmptyWord = 5005;

struct modifierkey {
  SInt16 token;
  UInt32 bit;
  const char* word;
};
constexpr std::array<modifierkey, 3> kModifierKeys{{
    {tkshiftkey, 0x100, "shiftKey"},
    {tkoptionkey, 0x200, "optionKey"},
    {tkcontrolkey, 0x400, "controlKey"},
}};
constexpr UInt32 kAllModifiers = 0x700;

// The reference points into the items block of the descriptor, so the getters copy the field they
// want before they call writeobj, and the setters finish with it before then.
menuitem& nameditem(const objread& d) { return recordsof<menuitem>(d.menu.items)[d.index]; }

// The item a getter's phrase names, resolved; 2 (released) for any other object.
short readitem(hier* context, atom* atoms, const char* source, Handle variables, long* used, objread* d) {
  // An error here returns without writeobj; a descriptor that did resolve but names no item is
  // released below, so on failure the caller has nothing to release.
  if (const short err = referencedobject(context, atoms, source, variables, used, d)) return err;
  if (d->kind == refitem) return 0;
  writeobj(d);
  return kErrWrongKind;
}

// The bit of a key word; 0 for none and empty where they may stand; -1 for any other word.
long keybit(SInt16 token, bool first) {
  // The word none or empty counts only in the first place: after a separator it falls through to
  // -1, which modifierwords turns into 2.
  if (first && (token == kNoneWord || token == kEmptyWord)) return 0;
  for (const modifierkey& key : kModifierKeys)
    if (key.token == token) return long(key.bit);
  return -1;
}

// Up to three key words, each after a separator; 2 for a word outside the lists.
short modifierwords(const atom* at, UInt32* bits) {
  *bits = 0;
  // Key words stand at the even atoms and separators at the odd ones. With "shiftKey, controlKey",
  // at[0] gives 0x100 and at[2] gives 0x400, so the bits become 0x500 and the end at at[3] stops
  // the loop.
  for (int i = 0; i < 3; ++i) {
    const SInt16 token = at[2 * i].token;
    // A separator with nothing after it is accepted: the statement's end in a second or third
    // place stops the loop instead of being looked up as a key.
    if (i > 0 && statementends(token)) break;
    const long bit = keybit(token, i == 0);
    if (bit < 0) return kErrWrongKind;
    *bits |= UInt32(bit);
    if (statementends(at[2 * i + 1].token)) break;
  }
  return 0;
}

// Both setters write the item's field before this call, so the menus are rebuilt from the new
// value.
void itemchanged(objread& d) {
  checkerr(changevir(d.menu.file, d.menu.menustoreid));
  rebuilditemmenus(d);
}

}  // namespace

short propcmdkey(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  objread d{};
  if (const short err = readitem(context, atoms, source, variables, used, &d)) return err;
  const char key = char(nameditem(d).commandkey);
  writeobj(&d);
  // A stored key of 0 means no command key and gives a text of length 0, not a zero character.
  return charstonewfred(&key, key != 0 ? 1 : 0, value);
}

short propcmdmodifiers(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  objread d{};
  if (const short err = readitem(context, atoms, source, variables, used, &d)) return err;
  const UInt32 flags = nameditem(d).flags;
  writeobj(&d);
  const std::string keys = modifiernames(flags);
  return charstonewfred(keys.data(), long(keys.size()), value);
}

std::string modifiernames(UInt32 flags) {
  std::string keys;
  // The table's order decides the order of the words, and other flag bits are passed over: 0x500
  // gives "shiftKey,controlKey".
  for (const modifierkey& key : kModifierKeys) {
    if ((flags & key.bit) == 0) continue;
    if (!keys.empty()) keys += ',';
    keys += key.word;
  }
  return keys;
}

short setcmdchar(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  objread d{};
  Str255 text{};
  if (const short err = settextstatement(context, atoms, source, variables, &d, text)) return err;
  short err = 0;
  if (d.kind == refitem) {
    // The text is a Pascal string: text[0] is its length and text[1] its first character, so "Key"
    // stores K and empty text stores 0.
    nameditem(d).commandkey = text[0] != 0 ? SInt16(text[1]) : 0;
    itemchanged(d);
  } else {
    err = kErrWrongKind;
  }
  writeobj(&d);
  return err;
}

short setcmdmodifiers(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  objread d{};
  long used = 0;
  if (const short err = dofront(context, atoms, source, variables, &used, &d, 1)) return err;
  UInt32 bits = 0;
  // The words are read into a local before the item is touched, so a bad word leaves its flags as
  // they were.
  short err = d.kind == refitem ? modifierwords(atoms + used, &bits) : kErrWrongKind;
  if (err == 0) {
    menuitem& item = nameditem(d);
    // Only the three modifier bits are replaced: flags of 0x105 set to controlKey become 0x005 and
    // then 0x405.
    item.flags = (item.flags & ~kAllModifiers) | bits;
    itemchanged(d);
  }
  writeobj(&d);
  return err;
}
