// The group procedures that read and set properties, by group.
#include "properties/propertygroups.h"

#include "properties/clutproperties.h"
#include "properties/contentproperties.h"
#include "properties/flagproperties.h"
#include "properties/globalproperties.h"
#include "properties/listselection.h"
#include "properties/locationproperties.h"
#include "properties/menukeys.h"
#include "properties/names.h"
#include "properties/picturedata.h"
#include "properties/pictureinfoset.h"
#include "properties/objectlistings.h"
#include "properties/pointsproperty.h"
#include "properties/propnumber.h"
#include "properties/fieldtextsetter.h"
#include "properties/rtfproperty.h"
#include "properties/rulerinfoset.h"
#include "properties/screenprops.h"
#include "properties/scriptproperty.h"
#include "properties/scrollproperties.h"
#include "properties/spotproperties.h"
#include "properties/spotsetter.h"
#include "properties/styleproperty.h"
#include "properties/textdataproperty.h"
#include "properties/textproperties.h"
#include "properties/titlebar.h"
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
    proptext,
    propwind,
    propsize,
    propspot,
    propcase,
    propclut,
    propcmdkey,
    propcmdmodifiers,
    propmonitor,
    propcontents,
    propid,
    propkind,
    proplaunchargs,
    propmaxscroll,
    propname,
    propnumber,
    proprops,
    proprtf,
    propscript,
    propscroll,
    propstyle,
    proptitle,
    propusers,
};

const std::array<propsetter, size_t(setgroup::count)> setterprocs = {
    neverproc,    // never
    nowriteproc,  // nowrite
    setglobal,
    setflags,
    setloc,
    setextinfo,
    setwind,
    sethesize,
    setspot,
    spotgrcproc,
    spotfldproc,
    setpicturedata,
    setuserprop,
    setoffset,
    setfieldtext,
    sethilited,
    setpictureinfo,
    setpoints,
    setrulerinfo,
    setextdata,
    setclut,
    setcmdchar,
    setcmdmodifiers,
    setmonitor,
    setcontents,
    setid,
    setname,
    setrtftext,
    setscript,
    setscroll,
    setstyle,
    setitle,
};
