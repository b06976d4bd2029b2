// The colour table of a card or background.
#include "properties/clutproperties.h"

#include "platform/core/pstring.h"
#include "platform/core/draw/colortable.h"
#include "properties/cursorresources.h"
#include "properties/globalrows.h"
#include "properties/objectproperty.h"
#include "properties/sethead.h"
#include "render/colourtables.h"
#include "script/atom.h"
#include "shell/cardchangeroutes.h"
#include "shell/globals.h"
#include "shell/paletteroutes.h"
#include "shell/shellutils.h"
#include "shell/windowlist.h"
#include "store/fatal.h"
#include "store/memoryguard.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/numberformat.h"
#include "values/objectutilities.h"

namespace {

constexpr short kErrColourOff = 101;
constexpr short kErrMemory = 37;
constexpr Size kWorkRoom = 40000;
constexpr short kResultNotFound = 15;
constexpr SInt32 kDefaultTable = -31234;
constexpr SInt32 kSystemTable = 0;
constexpr OSType kClut = fourcc("clut");

bool isholder(const objread& d) { return d.kind == refcard || d.kind == refbackground; }

// The colour-table id field of the card or background the descriptor names.
UInt32& tableid(const objread& d) {
  return d.kind == refcard ? recordsof<card>(d.location.cardrecord)->word16
                           : recordsof<back>(d.location.backrecord)->word16;
}

// The id a table value names when no resource has it: the default or the system table.
bool builtintable(ConstStr255Param text, SInt32* id) {
  SInt32 number = 1;
  const bool numeric = stringisnumber(text) == 1 && stringtolong(text, &number) == 0;
  Str255 word;
  CopyCStringToPascal("default", word);
  if ((numeric && number == kDefaultTable) || EqualString(text, word, false, true)) {
    *id = kDefaultTable;
    return true;
  }
  CopyCStringToPascal("system", word);
  if ((numeric && number == kSystemTable) || EqualString(text, word, false, true)) {
    *id = kSystemTable;
    return true;
  }
  return false;
}

// The objects of the card or background go from the old table's colours to the nearest of the
// new one, over a device of the new table.
void remapobjects(const objread& d, CTabHandle from, CTabHandle to) {
  Handle spots = d.kind == refcard ? recordsof<card>(d.location.cardrecord)->spots
                                   : recordsof<back>(d.location.backrecord)->spots;
  if (spots == nullptr) return;
  const Handle target = mainglobals.targetclut;
  const CTabHandle current = mainglobals.currentclut;
  mainglobals.targetclut = reinterpret_cast<Handle>(to);
  mainglobals.currentclut = to;
  addsearch(1);
  changecolor(spots, 0, long(GetHandleSize(spots) / Size(sizeof(spot))), reinterpret_cast<Handle>(from));
  delsearch(1);
  mainglobals.targetclut = target;
  mainglobals.currentclut = current;
}

// The window showing the card or background draws with the new table from now on.
void showtable(const objread& d, SInt32 id) {
  wind open{};
  if (haswind(d.location.project, d.location.windownumber, &open) == 0 || open.window == nullptr) return;
  const bool shown = d.kind == refcard ? open.cardstoreid == d.location.cardstoreid
                                       : open.backstoreid == d.location.backstoreid;
  if (!shown) return;
  Handle& table = d.kind == refcard ? open.cardclut : open.backclut;
  CTabHandle fresh = nullptr;
  getclut(open.project, id, &fresh);
  if (table != nullptr) DisposeCTable(reinterpret_cast<CTabHandle>(table));
  table = reinterpret_cast<Handle>(fresh);
  putwind(open.window, &open);
  if (mainglobals.current.window == open.window) (d.kind == refcard ? mainglobals.current.cardclut
                                                                    : mainglobals.current.backclut) = table;
  if (palettehooks.buildpalette) palettehooks.buildpalette();
  if (cardchangehooks.drawframe) cardchangehooks.drawframe(open.window);
}

void applytable(const objread& d, SInt32 id) {
  file* project = d.location.project;
  CTabHandle from = nullptr, to = nullptr;
  getclut(project, SInt32(tableid(d)), &from);
  getclut(project, id, &to);
  remapobjects(d, from, to);
  DisposeCTable(from);
  DisposeCTable(to);
  tableid(d) = UInt32(id);
  checkerr(changevir(project, d.kind == refcard ? d.location.cardstoreid : d.location.backstoreid));
  showtable(d, id);
}

}  // namespace

short propclut(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  objread d{};
  if (const short err = propertyobject(context, atoms, source, variables, used, &d)) return err;
  const short err = isholder(d) ? longtonewfred(SInt32(tableid(d)), value) : kErrBadWord;
  writeobj(&d);
  return err;
}

short setclut(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  if (!mainglobals.colourdrawing) return kErrColourOff;
  if (nomemory(kWorkRoom)) return kErrMemory;
  objread d{};
  fred value{};
  if (const short err = setvaluestatement(context, atoms, source, variables, &d, &value)) return err;
  Str255 text;
  fredtotext(&value, text);
  disposfred(&value);
  short err = 0;
  SInt32 id = 0;
  if (!isholder(d)) err = kErrBadWord;
  else if (findrez(d.location.project, kClut, text, &id) != 0 && !builtintable(text, &id))
    err = putresulttext(kResultNotFound);
  else applytable(d, id);
  writeobj(&d);
  return err;
}
