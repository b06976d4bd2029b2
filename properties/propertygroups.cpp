// The group procedures that read and set properties, by group.
#include "properties/propertygroups.h"

#include "properties/flagproperties.h"
#include "properties/globalproperties.h"
#include "properties/locationproperties.h"
#include "properties/names.h"
#include "properties/propnumber.h"
#include "properties/screenprops.h"
#include "properties/spotproperties.h"
#include "properties/spotsetter.h"
#include "properties/userpropaccess.h"
#include "properties/windowproperties.h"

namespace {
constexpr short kErrNoProperty = 43;
constexpr short kErrReadOnly = 65;
}  // namespace

short neverproc(hier*, atom*, const char*, Handle, long*, fred*) { return kErrNoProperty; }
short neverproc(hier*, atom*, const char*, Handle, SInt16) { return kErrNoProperty; }
short nowriteproc(hier*, atom*, const char*, Handle, SInt16) { return kErrReadOnly; }

const globalreader lowglobalproc = lowglobal;

// The group procedures land with their own modules; until then their entry is null.
const std::array<propgetter, size_t(getgroup::count)> getterprocs = {
    neverproc,  // never
    propglobal,
    propflags,
    proploc,
    nullptr,    // text: proptext
    propwind,
    propsize,
    propspot,
    propcase,
    nullptr,    // clut: propclut
    nullptr,    // cmdkey: propcmdkey
    nullptr,    // cmdmodifiers: propcmdmodifiers
    propmonitor,
    nullptr,    // contents: propcontents
    propid,
    propkind,
    proplaunchargs,
    nullptr,    // maxscroll: propmaxscroll
    propname,
    propnumber,
    nullptr,    // props: proprops
    nullptr,    // rtf: proprtf
    nullptr,    // script: propscript
    nullptr,    // scroll: propscroll
    nullptr,    // style: propstyle
    nullptr,    // title: proptitle
    propusers,
};

const std::array<propsetter, size_t(setgroup::count)> setterprocs = {
    neverproc,    // never
    nowriteproc,  // nowrite
    setglobal,
    setflags,
    setloc,
    nullptr,      // extinfo: setextinfo
    setwind,
    sethesize,
    setspot,
    nullptr,      // spotgrc: spotgrcproc
    nullptr,      // spotfld: spotfldproc
    nullptr,      // picturedata: setpicturedata
    setuserprop,
    nullptr,      // offset: setoffset
    nullptr,      // fieldtext: setfieldtext
    nullptr,      // hilited: sethilited
    nullptr,      // pictureinfo: setpictureinfo
    nullptr,      // points: setpoints
    nullptr,      // rulerinfo: setrulerinfo
    nullptr,      // extdata: setextdata
    nullptr,      // clut: setclut
    nullptr,      // cmdchar: setcmdchar
    nullptr,      // cmdmodifiers: setcmdmodifiers
    setmonitor,
    nullptr,      // contents: setcontents
    setid,
    setname,
    nullptr,      // rtftext: setrtftext
    nullptr,      // script: setscript
    nullptr,      // scroll: setscroll
    nullptr,      // style: setstyle
    nullptr,      // title: setitle
};
