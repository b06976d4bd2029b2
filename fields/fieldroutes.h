// Route table `fieldhooks`: called from commands/, fields/, properties/, render/, store/, textengine/,
//   values/; filled in fields/fieldhookinstall.cpp.
// What the store and the field utilities need of the fields subsystem, reached through this table.
// The fields subsystem fills it when it starts; an empty entry is a service that is not present.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

struct spot;
struct objdest;

struct fieldroutes {
  // A field's text-record rectangles from its spot (the destination already moved up by its scroll).
  void (*ldestview)(const spot* s, LongRect* dest, LongRect* view);
  // The field's top, left, bottom and right text margins.
  void (*fldmargins)(const spot* s, SInt16 margins[4]);
  // (Re)builds a list field's list from its text; with the flag an existing list is rebuilt too.
  OSErr (*forcelistload)(spot* s, short flag);
  // Handlers of embedded pictures, TIFF images, links and iotas on a text record.
  OSErr (*InstallPictureObject)(TXHandle rec);
  OSErr (*InstallTIFFObject)(TXHandle rec);
  OSErr (*InstallHyperlinkObjects)(TXHandle rec);
  OSErr (*InstallIotaObject)(TXHandle rec);
  // Tab handling (tab size 0: the global default) and the program's scroll callback.
  void (*TXInstallTabHooks)(TXHandle rec, SInt16 tabsize);
  void (*TXRemoveTabHooks)(TXHandle rec);
  // Every open text field takes the global default tab width.
  void (*resetglobaltabs)();
  void (*TXInstallScrollCallbackHook)(TXHandle rec);

  // What the object renderers draw field and text-graphic text with. A temporary text record
  // over packed text for drawing or measuring (0 when it cannot be made; the caller disposes it).
  TXHandle (*westupidtext)(const LongRect* dest, const LongRect* view, Handle packedtext, Handle* uprops,
                           short nowrap, short canscroll, short readonly, short monostyle);
  // The text-begin picture comments 130 and 150 while a picture is recorded or port drawing is on.
  void (*weopentextcom)(TXHandle rec);
  // A field's scroll bar (styles 301 and 303) and ruler drawn as controls from its record.
  void (*wefakecontrol)(spot* s, TXHandle rec);
  void (*wefakerulercontrol)(spot* s, TXHandle rec);
  // Recomputes a field's scroll range; non-zero when the stored scroll of the list entry changed.
  short (*recalcfldscroll)(Handle spots, SInt16 index, TXHandle rec, short redraw, short pin);
  // Draws a list field's cells; disposes a list field's list record.
  void (*drawthelist)(spot* s);
  void (*disposelist)(void* list);

  // What a put writes into a field's text and into the selection of the field being edited
  // (fields/fieldput.h).
  short (*putfieldtext)(objdest* dest, const char* text, long length, long start, long end, SInt16 preposition);
  short (*putselection)(const char* text, long length, long start, long end);
  // Flags a text record's text as changed (the open field's change too): inline input reaches it.
  void (*setfieldel)(TXHandle rec, SInt16 value);
};

extern fieldroutes fieldhooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array fieldhookslist{
    route<&fieldroutes::ldestview>("ldestview"),
    route<&fieldroutes::fldmargins>("fldmargins"),
    route<&fieldroutes::forcelistload>("forcelistload"),
    route<&fieldroutes::InstallPictureObject>("InstallPictureObject"),
    route<&fieldroutes::InstallTIFFObject>("InstallTIFFObject"),
    route<&fieldroutes::InstallHyperlinkObjects>("InstallHyperlinkObjects"),
    route<&fieldroutes::InstallIotaObject>("InstallIotaObject"),
    route<&fieldroutes::TXInstallTabHooks>("TXInstallTabHooks"),
    route<&fieldroutes::TXRemoveTabHooks>("TXRemoveTabHooks"),
    route<&fieldroutes::resetglobaltabs>("resetglobaltabs"),
    route<&fieldroutes::TXInstallScrollCallbackHook>("TXInstallScrollCallbackHook"),
    route<&fieldroutes::westupidtext>("westupidtext"),
    route<&fieldroutes::weopentextcom>("weopentextcom"),
    route<&fieldroutes::wefakecontrol>("wefakecontrol"),
    route<&fieldroutes::wefakerulercontrol>("wefakerulercontrol"),
    route<&fieldroutes::recalcfldscroll>("recalcfldscroll"),
    route<&fieldroutes::drawthelist>("drawthelist"),
    route<&fieldroutes::disposelist>("disposelist"),
    route<&fieldroutes::putfieldtext>("putfieldtext"),
    route<&fieldroutes::putselection>("putselection"),
    route<&fieldroutes::setfieldel>("setfieldel"),
};
static_assert(listseverymember(fieldhookslist));
