// The flags of cards, backgrounds, projects, menus and menu items: bits of their records (and of
// the store header for the project's indexing switches), and what setting each changes.
#include <string>

#include "commands/define.h"
#include "platform/core/pstring.h"
#include "properties/flagbranches.h"
#include "properties/userproperties.h"
#include "shell/anchoring.h"
#include "shell/menubarroutes.h"
#include "shell/menusets.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/projectrecord.h"
#include "values/fred.h"

namespace {

constexpr short kErrBadObject = 2, kErrNoProperty = 43, kErrReadOnly = 65;
constexpr SInt16 kFirstBarLineKind = 5;

namespace flag {
inline constexpr SInt16 cantdelete = 4057, autoresize = 4039, autobgsize = 4036, cantmodify = 4058,
                        dontindexfields = 4095, dontindexscripts = 4096, disabled = 4087, cantremove = 4059,
                        visible = 4308, divideline = 4088, checkmark = 4064;
}

struct bitflag {
  SInt16 token;
  UInt32 bit;
};
constexpr bitflag kCardFlags[] = {{flag::cantdelete, 1u << 0}};
constexpr bitflag kBackgroundFlags[] = {{flag::cantdelete, 1u << 0}, {flag::autoresize, 1u << 1}, {flag::autobgsize, 1u << 2}};
constexpr bitflag kProjectFlags[] = {{flag::dontindexfields, 1u << 1}, {flag::dontindexscripts, 1u << 2}};
constexpr bitflag kMenuFlags[] = {{flag::disabled, 1u << 0}, {flag::cantremove, 1u << 1}};
constexpr bitflag kItemFlags[] = {{flag::disabled, 1u << 0}, {flag::divideline, 1u << 1}, {flag::checkmark, 1u << 2}};

template <size_t N>
const bitflag* bitof(const bitflag (&table)[N], SInt16 token) {
  for (const bitflag& f : table)
    if (f.token == token) return &f;
  return nullptr;
}

void setbit(UInt32& word, UInt32 bit, bool on) { word = on ? word | bit : word & ~bit; }

// The answer of a getter branch: the descriptor released, then the value or the error.
short answer(objread* d, short err, bool on, fred* value) {
  writeobj(d);
  return err != 0 ? err : booltonewfred(on, value);
}

template <size_t N>
short readbit(const bitflag (&table)[N], SInt16 token, UInt32 word, objread* d, fred* value, short missing) {
  const bitflag* f = bitof(table, token);
  return answer(d, f != nullptr ? 0 : missing, f != nullptr && (word & f->bit) != 0, value);
}

UInt32& headerflags(const objread& d) { return d.location.project->header.projectflags; }

// The window's stored size as "width,height" in a user property of a list holder.
short setreferencesize(Handle* holder, const Rect& r) {
  Str255 name;
  SetPascal(name, "referenceSize");
  if (const short err = lowdefineprop(holder, name)) return err;
  const std::string text = referencesizetext(r.right - r.left, r.bottom - r.top);
  fred value{};
  if (const short err = charstonewfred(text.data(), long(text.size()), &value)) return err;
  const short err = modproperty(*holder, name, &value);
  disposfred(&value);
  return err;
}

// autoResize set true: both the background and the card it is shown with learn the size the
// window has now, and both are reported, so that the card keeps its property too.
short autoresize(objread* d) {
  const Rect r = recordsof<windowobject>(d->location.windowrecord)->rect;
  back* b = recordsof<back>(d->location.backrecord);
  if (const short err = setreferencesize(&b->userprops, r)) return err;
  if (Handle cardrecord = d->location.cardrecord; cardrecord != nullptr && *cardrecord != nullptr) {
    if (const short err = setreferencesize(&recordsof<card>(cardrecord)->userprops, r)) return err;
    checkerr(changevir(d->location.project, d->location.cardstoreid));
  }
  return 0;
}

bool menuinstalled(const objread& d) { return d.flag == 1; }

}  // namespace

short getcardflag(SInt16 token, objread* d, fred* value) {
  return readbit(kCardFlags, token, recordsof<card>(d->location.cardrecord)->flags, d, value, kErrBadObject);
}

short setcardflag(hier*, SInt16 token, objread* d, SInt16 on) {
  const bitflag* f = bitof(kCardFlags, token);
  if (f != nullptr) {
    setbit(recordsof<card>(d->location.cardrecord)->flags, f->bit, on != 0);
    checkerr(changevir(d->location.project, d->location.cardstoreid));
  }
  writeobj(d);
  return f != nullptr ? 0 : kErrNoProperty;
}

short getbackgroundflag(SInt16 token, objread* d, fred* value) {
  return readbit(kBackgroundFlags, token, recordsof<back>(d->location.backrecord)->flags, d, value, kErrBadObject);
}

short setbackgroundflag(hier*, SInt16 token, objread* d, SInt16 on) {
  const bitflag* f = bitof(kBackgroundFlags, token);
  short err = f != nullptr ? 0 : kErrNoProperty;
  if (err == 0 && token == flag::autoresize && on != 0) err = autoresize(d);
  if (err == 0) {
    setbit(recordsof<back>(d->location.backrecord)->flags, f->bit, on != 0);
    checkerr(changevir(d->location.project, d->location.backstoreid));
  }
  writeobj(d);
  return err;
}

short getprojectflag(SInt16 token, objread* d, fred* value) {
  if (token == flag::cantmodify) return answer(d, 0, islocked(d->location.project) != 0, value);
  return readbit(kProjectFlags, token, headerflags(*d), d, value, kErrBadObject);
}

short setprojectflag(hier*, SInt16 token, objread* d, SInt16 on) {
  file* f = d->location.project;
  short err = 0;
  if (token == flag::cantmodify) {
    // A file that cannot be written stays read-only whatever a script asks.
    f->fs.readonly = on != 0 || f->fs.forkreadonly != 0 ? 1 : 0;
  } else if (const bitflag* b = bitof(kProjectFlags, token)) {
    setbit(headerflags(*d), b->bit, on != 0);
    f->dirty = 1;  // the header goes to the file with the next flush
  } else {
    err = kErrNoProperty;
  }
  writeobj(d);
  return err;
}

short getmenuflag(SInt16 token, objread* d, fred* value) {
  if (token == flag::visible) return answer(d, 0, menuinstalled(*d) && d->menu.kind >= kFirstBarLineKind, value);
  return readbit(kMenuFlags, token, recordsof<menu>(d->menu.menu)->flags, d, value, kErrBadObject);
}

short setmenuflag(hier*, SInt16 token, objread* d, SInt16 on) {
  const bitflag* f = bitof(kMenuFlags, token);
  short err = token == flag::visible ? kErrReadOnly : f == nullptr ? kErrBadObject : 0;
  if (err == 0) {
    setbit(recordsof<menu>(d->menu.menu)->flags, f->bit, on != 0);
    checkerr(changevir(d->menu.file, d->menu.menustoreid));
    if (token == flag::disabled && menuinstalled(*d) && menubarhooks.rebuild) menubarhooks.rebuild();
  }
  writeobj(d);
  return err;
}

short getitemflag(SInt16 token, objread* d, fred* value) {
  return readbit(kItemFlags, token, recordsof<menuitem>(d->menu.items)[d->index].flags, d, value, kErrNoProperty);
}

short setitemflag(hier*, SInt16 token, objread* d, SInt16 on) {
  const bitflag* f = bitof(kItemFlags, token);
  if (f != nullptr) {
    setbit(recordsof<menuitem>(d->menu.items)[d->index].flags, f->bit, on != 0);
    checkerr(changevir(d->menu.file, d->menu.menustoreid));
    // The bar is drawn as well as rebuilt: the one entry of the bar does both.
    if (menuinstalled(*d) && menubarhooks.rebuild) menubarhooks.rebuild();
    if (isdockmenuline(&d->menu) != 0 && menubarhooks.setdockmenuline != nullptr) menubarhooks.setdockmenuline(&d->menu);
  }
  writeobj(d);
  return f != nullptr ? 0 : kErrNoProperty;
}
