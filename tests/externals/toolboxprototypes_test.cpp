// The externals' header against the engine: each engine entry of the toolbox table has a
// prototype whose records, read as the engine's, make exactly the routine's own type, and the
// entry of that number holds that routine.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "commands/define.h"
#include "commands/groupwork.h"
#include "commands/statementparts.h"
#include "dialogs/answer.h"
#include "dialogs/ask.h"
#include "dialogs/choosers.h"
#include "dialogs/listchooser.h"
#include "dialogs/programchooser.h"
#include "dialogs/resourcedialogfilter.h"
#include "exchange/clipboard/objectscrap.h"
#include "exchange/pictures/picturegather.h"
#include "externals/routinetable.h"
#include "externals/sdk/kvexternal.h"
#include "externals/xrtnevents.h"
#include "fields/fielddrawing.h"
#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "fields/imageimport.h"
#include "fields/listfields.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowwidget.h"
#include "properties/backdrop.h"
#include "properties/cursorresources.h"
#include "properties/picturedata.h"
#include "properties/userpropaccess.h"
#include "properties/userproperties.h"
#include "render/cardgeometry.h"
#include "render/hittest.h"
#include "render/mapspot.h"
#include "render/objectpasses.h"
#include "render/pictures/picturecache.h"
#include "render/popupmenus.h"
#include "render/redraw.h"
#include "render/renderers/bottlenecks.h"
#include "render/renderers/drawspot.h"
#include "render/renderers/recordtext.h"
#include "render/spotgeometry.h"
#include "script/indent.h"
#include "shell/currentwindow.h"
#include "shell/cursorselect.h"
#include "shell/dockmenu.h"
#include "shell/wheelevent.h"
#include "shell/windowmanagement.h"
#include "store/cardindex.h"
#include "store/fieldtext.h"
#include "store/memoryguard.h"
#include "store/objectcache.h"
#include "store/packedlists.h"
#include "store/packedobjects.h"
#include "store/resourcebook.h"
#include "store/storefile.h"
#include "system/fileopeners.h"
#include "system/longpaths.h"
#include "textengine/editing/txclipboard.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txstreaming.h"
#include "textengine/editing/txupdate.h"
#include "textengine/fonttable.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/objects/objectgeometry.h"
#include "textengine/objects/textclicks.h"
#include "textengine/txattributes.h"
#include "textengine/txfonts.h"
#include "textengine/txinfo.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "tools/createbuttons.h"
#include "tools/creategraphics.h"
#include "tools/textgraphics.h"
#include "values/conversions.h"
#include "values/numberformat.h"
#include "values/objectpredicates.h"

namespace {

// A prototype's type with the header's records read as the engine's.
template <class T>
struct engineof {
  using type = T;
};
// The specializations below call themselves through this alias, so it has to stand before them. It
// is resolved when a type is actually used, which lets it find specializations declared further
// down. Each of those must still come before the first use that needs it, here the entry table,
// because a specialization declared after its type has been instantiated is an error.
template <class T>
using engineof_t = typename engineof<T>::type;
// Peels one level of pointer, maps what it points to and puts the level back, so handles work by
// repetition: kvx_region** becomes kvx_region*, then kvx_region, which maps to MacRegion, and
// comes back as MacRegion**. The prototypes themselves are pointers to functions, so this is also
// the first step for each of them, handing the bare function type to the specialization for
// functions.
template <class T>
struct engineof<T*> {
  using type = engineof_t<T>*;
};
// Without this step a const record would match no record mapping and would stay the header's own
// type. For const kvx_rect* the pointer comes off first, then the const, kvx_rect maps to Rect,
// and the result is const Rect*. A difference in const between a prototype and its routine is
// kept, so it still stops the build.
template <class T>
struct engineof<const T> {
  using type = const engineof_t<T>;
};
// Maps the result and each parameter on its own, then joins them again: a function taking
// (kvx_project*, int) becomes one taking (file*, int), since int has no mapping and passes through
// unchanged. A function type ending in an ellipsis does not match this pattern and would go
// through the general template with its header records unmapped, so a variadic routine that takes
// such records would need a specialization of its own.
template <class R, class... A>
struct engineof<R(A...)> {
  using type = engineof_t<R>(engineof_t<A>...);
};
// Makes a full specialization, which wins over the general template for exactly that record. It
// pairs names only: neither type has to be complete, and nothing here compares sizes or field
// offsets, so a row states that two records are the same and does not prove it. The expansion
// brings its own closing semicolon, which is why the rows have none. A type whose name contains a
// comma would be split into two macro arguments and needs an alias first.
#define KV_SAME_RECORD(sdk, engine) \
  template <>                        \
  struct engineof<sdk> {             \
    using type = engine;             \
  };
// Give the record itself, not a pointer or handle to it, since the pointer levels are handled
// above. The order of rows does not matter, but a header type may appear once only, as a second
// row would redefine the specialization. Several header records may map to one engine type. If a
// record has no row, it stays the header's type and the entries whose routines use it fail to
// compile, so a forgotten row shows up at build time.
KV_SAME_RECORD(kvx_txobject, TXObjectDesc)
KV_SAME_RECORD(kvx_txobjectplacement, TXObjectPlacement)
KV_SAME_RECORD(kvx_txstyleattributes, TXStyleAttributes)
KV_SAME_RECORD(kvx_txtextstyle, TXTextStyle)
KV_SAME_RECORD(kvx_txruler, TXRuler)
KV_SAME_RECORD(kvx_txrecord, TXRec)
KV_SAME_RECORD(kvx_longrect, LongRect)
KV_SAME_RECORD(kvx_longpoint, LongPoint)
KV_SAME_RECORD(kvx_rgbcolor, RGBColor)
KV_SAME_RECORD(kvx_point, Point)
KV_SAME_RECORD(kvx_rect, Rect)
KV_SAME_RECORD(kvx_project, file)
KV_SAME_RECORD(kvx_spot, spot)
KV_SAME_RECORD(kvx_objectread, objread)
KV_SAME_RECORD(kvx_value, fred)
KV_SAME_RECORD(kvx_picture, Picture)
KV_SAME_RECORD(kvx_region, MacRegion)
KV_SAME_RECORD(kvx_windowentry, wind)
KV_SAME_RECORD(kvx_picturebuffer, pictbuffer)
KV_SAME_RECORD(kvx_listparams, listparams)
KV_SAME_RECORD(kvx_list, ListRec)
KV_SAME_RECORD(kvx_port, GrafPort)
KV_SAME_RECORD(kvx_fileurl, FileURL)
KV_SAME_RECORD(kvx_eventrecord, EventRecord)
KV_SAME_RECORD(kvx_event, OpaqueEventRef)
KV_SAME_RECORD(kvx_eventhandlercall, OpaqueEventHandlerCallRef)
KV_SAME_RECORD(kvx_windowrecord, OpaqueWindowPtr)
KV_SAME_RECORD(kvx_cxxstring, std::string)
#undef KV_SAME_RECORD

struct entry {
  // Index into the toolbox table as the externals' header numbers it. It is not a slot of the
  // routine table, which has numbers of its own: toolbox entry 2, for instance, is filled from
  // slot 72.
  int number;
  ::routine word;
  // Used only in the failure message. It is the routine's name as spelled in the row, because the
  // macro turns its argument into a string without expanding it.
  const char* name;
};

// The routine of the prototype's type: an overload set gives the one of exactly that type, and
// a routine of any other type does not compile.
#define KV_ENTRY(name, number)                                                                     \
  {number, reinterpret_cast<::routine>(static_cast<engineof_t<kvx_tb_##name>>(name)), #name},

// One row per entry, in any order, because the number in the row decides where the test looks. The
// name has to serve twice: as the engine routine and, after kvx_tb_, as the header's prototype.
// For getvir the row takes kvx_tb_getvir, maps its records, picks the getvir of that type and
// erases it to the common routine type. The macro supplies the comma after each row. The loop
// below sees these rows and nothing else, so a new entry is covered only once it has a row; the
// formatting and C library entries are tried by calling them in the routine table's tests.
const entry kEngineEntries[] = {
    KV_ENTRY(addvir, KVX_TB_ADDVIR)
    KV_ENTRY(getvir, KVX_TB_GETVIR)
    KV_ENTRY(changevir, KVX_TB_CHANGEVIR)
    KV_ENTRY(putvir, KVX_TB_PUTVIR)
    KV_ENTRY(deletevir, KVX_TB_DELETEVIR)
    KV_ENTRY(namevir, KVX_TB_NAMEVIR)
    KV_ENTRY(savevir, KVX_TB_SAVEVIR)
    KV_ENTRY(nomemory, KVX_TB_NOMEMORY)
    KV_ENTRY(imagedit, KVX_TB_IMAGEDIT)
    KV_ENTRY(xkv4indent, KVX_TB_XKV4INDENT)
    KV_ENTRY(drawspot, KVX_TB_DRAWSPOT)
    KV_ENTRY(ptinspot, KVX_TB_PTINSPOT)
    KV_ENTRY(createdrawrect, KVX_TB_CREATEDRAWRECT)
    KV_ENTRY(createdrawline, KVX_TB_CREATEDRAWLINE)
    KV_ENTRY(createdrawpoly, KVX_TB_CREATEDRAWPOLY)
    KV_ENTRY(createdrawfree, KVX_TB_CREATEDRAWFREE)
    KV_ENTRY(createdrawarc, KVX_TB_CREATEDRAWARC)
    KV_ENTRY(createbutrect, KVX_TB_CREATEBUTRECT)
    KV_ENTRY(createbutpoly, KVX_TB_CREATEBUTPOLY)
    KV_ENTRY(createfieldrect, KVX_TB_CREATEFIELDRECT)
    KV_ENTRY(createdrawtext, KVX_TB_CREATEDRAWTEXT)
    KV_ENTRY(openvir, KVX_TB_OPENVIR)
    KV_ENTRY(closevir, KVX_TB_CLOSEVIR)
    KV_ENTRY(revertvir, KVX_TB_REVERTVIR)
    KV_ENTRY(testvir, KVX_TB_TESTVIR)
    KV_ENTRY(sizevir, KVX_TB_SIZEVIR)
    KV_ENTRY(clearvir, KVX_TB_CLEARVIR)
    KV_ENTRY(islocked, KVX_TB_ISLOCKED)
    KV_ENTRY(nodiskspace, KVX_TB_NODISKSPACE)
    KV_ENTRY(createstar, KVX_TB_CREATESTAR)
    KV_ENTRY(deletestar, KVX_TB_DELETESTAR)
    KV_ENTRY(openstar, KVX_TB_OPENSTAR)
    KV_ENTRY(closestar, KVX_TB_CLOSESTAR)
    KV_ENTRY(compactstar, KVX_TB_COMPACTSTAR)
    KV_ENTRY(flushstar, KVX_TB_FLUSHSTAR)
    KV_ENTRY(totalstar, KVX_TB_TOTALSTAR)
    KV_ENTRY(sizestar, KVX_TB_SIZESTAR)
    KV_ENTRY(getstar, KVX_TB_GETSTAR)
    KV_ENTRY(namestar, KVX_TB_NAMESTAR)
    KV_ENTRY(savestar, KVX_TB_SAVESTAR)
    KV_ENTRY(addstar, KVX_TB_ADDSTAR)
    KV_ENTRY(delstar, KVX_TB_DELSTAR)
    KV_ENTRY(destview, KVX_TB_DESTVIEW)
    KV_ENTRY(backspot, KVX_TB_BACKSPOT)
    KV_ENTRY(getdepth, KVX_TB_GETDEPTH)
    KV_ENTRY(drawread, KVX_TB_DRAWREAD)
    KV_ENTRY(readisfield, KVX_TB_READISFIELD)
    KV_ENTRY(putdownfield, KVX_TB_PUTDOWNFIELD)
    KV_ENTRY(pictospot, KVX_TB_PICTOSPOT)
    KV_ENTRY(dumpspot, KVX_TB_DUMPSPOT)
    KV_ENTRY(dumpfield, KVX_TB_DUMPFIELD)
    KV_ENTRY(getpicture, KVX_TB_GETPICTURE)
    KV_ENTRY(mapspot, KVX_TB_MAPSPOT)
    KV_ENTRY(calcspot, KVX_TB_CALCSPOT)
    KV_ENTRY(drawedit, KVX_TB_DRAWEDIT)
    KV_ENTRY(forcelistload, KVX_TB_FORCELISTLOAD)
    KV_ENTRY(lowsetpicturedata, KVX_TB_LOWSETPICTUREDATA)
    KV_ENTRY(PcreateRTweautotext, KVX_TB_PCREATERTWEAUTOTEXT)
    KV_ENTRY(weoldstupidtext, KVX_TB_WEOLDSTUPIDTEXT)
    KV_ENTRY(wepacktext, KVX_TB_WEPACKTEXT)
    KV_ENTRY(TXNew, KVX_TB_TXNEW)
    KV_ENTRY(TXDispose, KVX_TB_TXDISPOSE)
    KV_ENTRY(TXUpdate, KVX_TB_TXUPDATE)
    KV_ENTRY(TXCalText, KVX_TB_TXCALTEXT)
    KV_ENTRY(TXUseText, KVX_TB_TXUSETEXT)
    KV_ENTRY(TXActivate, KVX_TB_TXACTIVATE)
    KV_ENTRY(TXDeactivate, KVX_TB_TXDEACTIVATE)
    KV_ENTRY(TXGetSelection, KVX_TB_TXGETSELECTION)
    KV_ENTRY(TXSetSelection, KVX_TB_TXSETSELECTION)
    KV_ENTRY(TXKey, KVX_TB_TXKEY)
    KV_ENTRY(TXInsert, KVX_TB_TXINSERT)
    KV_ENTRY(TXSetStyle, KVX_TB_TXSETSTYLE)
    KV_ENTRY(TXCut, KVX_TB_TXCUT)
    KV_ENTRY(TXCopy, KVX_TB_TXCOPY)
    KV_ENTRY(TXCopyRange, KVX_TB_TXCOPYRANGE)
    KV_ENTRY(TXPaste, KVX_TB_TXPASTE)
    KV_ENTRY(TXCanPaste, KVX_TB_TXCANPASTE)
    KV_ENTRY(TXDelete, KVX_TB_TXDELETE)
    KV_ENTRY(TXUseStyleScrap, KVX_TB_TXUSESTYLESCRAP)
    KV_ENTRY(TXOffsetToLine, KVX_TB_TXOFFSETTOLINE)
    KV_ENTRY(TXGetOffset, KVX_TB_TXGETOFFSET)
    KV_ENTRY(TXGetPoint, KVX_TB_TXGETPOINT)
    KV_ENTRY(TXScroll, KVX_TB_TXSCROLL)
    KV_ENTRY(TXSelView, KVX_TB_TXSELVIEW)
    KV_ENTRY(TXGetHeight, KVX_TB_TXGETHEIGHT)
    KV_ENTRY(TXGetTextLength, KVX_TB_TXGETTEXTLENGTH)
    KV_ENTRY(TXGetChar, KVX_TB_TXGETCHAR)
    KV_ENTRY(TXCountLines, KVX_TB_TXCOUNTLINES)
    KV_ENTRY(TXContinuousStyle, KVX_TB_TXCONTINUOUSSTYLE)
    KV_ENTRY(TXVersion, KVX_TB_TXVERSION)
    KV_ENTRY(TXBuildFontTable, KVX_TB_TXBUILDFONTTABLE)
    KV_ENTRY(TXUpdateFontTable, KVX_TB_TXUPDATEFONTTABLE)
    KV_ENTRY(TXUpdateStyleScrap, KVX_TB_TXUPDATESTYLESCRAP)
    KV_ENTRY(TXFindWord, KVX_TB_TXFINDWORD)
    KV_ENTRY(TXFindLine, KVX_TB_TXFINDLINE)
    KV_ENTRY(TXFindParagraph, KVX_TB_TXFINDPARAGRAPH)
    KV_ENTRY(TXCharByte, KVX_TB_TXCHARBYTE)
    KV_ENTRY(TXCharType, KVX_TB_TXCHARTYPE)
    KV_ENTRY(TXClick, KVX_TB_TXCLICK)
    KV_ENTRY(myvsprintf, KVX_TB_MYVSPRINTF)
    KV_ENTRY(myvsscanf, KVX_TB_MYVSSCANF)
    KV_ENTRY(xanswer, KVX_TB_XANSWER)
    KV_ENTRY(xask, KVX_TB_XASK)
    KV_ENTRY(xrunlist, KVX_TB_XRUNLIST)
    KV_ENTRY(xanswerfile, KVX_TB_XANSWERFILE)
    KV_ENTRY(xanswerfolder, KVX_TB_XANSWERFOLDER)
    KV_ENTRY(getpath, KVX_TB_GETPATH)
    KV_ENTRY(xanswerprogram, KVX_TB_XANSWERPROGRAM)
    KV_ENTRY(importimageshort, KVX_TB_IMPORTIMAGESHORT)
    KV_ENTRY(getcachepicture, KVX_TB_GETCACHEPICTURE)
    KV_ENTRY(lowdefine, KVX_TB_LOWDEFINE)
    KV_ENTRY(lowuserprop, KVX_TB_LOWUSERPROP)
    KV_ENTRY(lowuserpropidx, KVX_TB_LOWUSERPROPIDX)
    KV_ENTRY(lowuserprophand, KVX_TB_LOWUSERPROPHAND)
    KV_ENTRY(lowsetuserprop, KVX_TB_LOWSETUSERPROP)
    KV_ENTRY(lowsetuserpropidx, KVX_TB_LOWSETUSERPROPIDX)
    KV_ENTRY(objectcursor, KVX_TB_OBJECTCURSOR)
    KV_ENTRY(proputil, KVX_TB_PROPUTIL)
    KV_ENTRY(proputilidx, KVX_TB_PROPUTILIDX)
    KV_ENTRY(prophandutil, KVX_TB_PROPHANDUTIL)
    KV_ENTRY(prophandutilidx, KVX_TB_PROPHANDUTILIDX)
    KV_ENTRY(propuserutil, KVX_TB_PROPUSERUTIL)
    KV_ENTRY(modproperty, KVX_TB_MODPROPERTY)
    KV_ENTRY(modpropertyidx, KVX_TB_MODPROPERTYIDX)
    KV_ENTRY(lowmovepicturedata, KVX_TB_LOWMOVEPICTUREDATA)
    KV_ENTRY(shufflepicture, KVX_TB_SHUFFLEPICTURE)
    KV_ENTRY(shuffleuprops, KVX_TB_SHUFFLEUPROPS)
    KV_ENTRY(comodproperty, KVX_TB_COMODPROPERTY)
    KV_ENTRY(setgroup, KVX_TB_SETGROUP)
    KV_ENTRY(setungroup, KVX_TB_SETUNGROUP)
    KV_ENTRY(stringtodouble, KVX_TB_STRINGTODOUBLE)
    KV_ENTRY(doubletostring, KVX_TB_DOUBLETOSTRING)
    KV_ENTRY(findrez, KVX_TB_FINDREZ)
    KV_ENTRY(lowrez, KVX_TB_LOWREZ)
    KV_ENTRY(sendxrtnevent, KVX_TB_SENDXRTNEVENT)
    KV_ENTRY(killpictbuffer, KVX_TB_KILLPICTBUFFER)
    KV_ENTRY(stringtotoken, KVX_TB_STRINGTOTOKEN)
    KV_ENTRY(updatewindow, KVX_TB_UPDATEWINDOW)
    KV_ENTRY(redrawbehind, KVX_TB_REDRAWBEHIND)
    KV_ENTRY(TXGetInfo, KVX_TB_TXGETINFO)
    KV_ENTRY(TXSetInfo, KVX_TB_TXSETINFO)
    KV_ENTRY(TXSetDestRect, KVX_TB_TXSETDESTRECT)
    KV_ENTRY(TXSetViewRect, KVX_TB_TXSETVIEWRECT)
    KV_ENTRY(pack, KVX_TB_PACK)
    KV_ENTRY(unpack, KVX_TB_UNPACK)
    KV_ENTRY(getsize, KVX_TB_GETSIZE)
    KV_ENTRY(bwmatchproc, KVX_TB_BWMATCHPROC)
    KV_ENTRY(dontActivateProc, KVX_TB_DONTACTIVATEPROC)
    KV_ENTRY(widget, KVX_TB_WIDGET)
    KV_ENTRY(_TXDontErase, KVX_TB__TXDONTERASE)
    KV_ENTRY(PdrawRTsanitycheckedrectproc, KVX_TB_PDRAWRTSANITYCHECKEDRECTPROC)
    KV_ENTRY(DetachSuiteMembers, KVX_TB_DETACHSUITEMEMBERS)
    KV_ENTRY(PdrawRTdonteraserectproc, KVX_TB_PDRAWRTDONTERASERECTPROC)
    KV_ENTRY(PdrawRTdonterasergnproc, KVX_TB_PDRAWRTDONTERASERGNPROC)
    KV_ENTRY(ldestview, KVX_TB_LDESTVIEW)
    KV_ENTRY(TXFeatureFlag, KVX_TB_TXFEATUREFLAG)
    KV_ENTRY(TXSetAlignment, KVX_TB_TXSETALIGNMENT)
    KV_ENTRY(lowclipup, KVX_TB_LOWCLIPUP)
    KV_ENTRY(lowclipdown, KVX_TB_LOWCLIPDOWN)
    KV_ENTRY(lowfixbar, KVX_TB_LOWFIXBAR)
    KV_ENTRY(lowrectbar, KVX_TB_LOWRECTBAR)
    KV_ENTRY(lowgetinterior, KVX_TB_LOWGETINTERIOR)
    KV_ENTRY(PeditRThandlemousewheelproc, KVX_TB_PEDITRTHANDLEMOUSEWHEELPROC)
    KV_ENTRY(PappRTDockMenuHandlerProc, KVX_TB_PAPPRTDOCKMENUHANDLERPROC)
    KV_ENTRY(PscriRTautoindentproc, KVX_TB_PSCRIRTAUTOINDENTPROC)
    KV_ENTRY(PdialogRTfilterfilter, KVX_TB_PDIALOGRTFILTERFILTER)
    KV_ENTRY(PappRTExpandCollapseWindowProc, KVX_TB_PAPPRTEXPANDCOLLAPSEWINDOWPROC)
    KV_ENTRY(weoldstupidertext, KVX_TB_WEOLDSTUPIDERTEXT)
    KV_ENTRY(wenewpacktext, KVX_TB_WENEWPACKTEXT)
    KV_ENTRY(GetTXRecDirtyFlag, KVX_TB_GETTXRECDIRTYFLAG)
    KV_ENTRY(SetTXRecDirtyFlag, KVX_TB_SETTXRECDIRTYFLAG)
    KV_ENTRY(putdownspotwerec, KVX_TB_PUTDOWNSPOTWEREC)
    KV_ENTRY(MyListDefinition, KVX_TB_MYLISTDEFINITION)
    KV_ENTRY(TXStreamRange, KVX_TB_TXSTREAMRANGE)
    KV_ENTRY(TXPut, KVX_TB_TXPUT)
    KV_ENTRY(TXInsertObject, KVX_TB_TXINSERTOBJECT)
    KV_ENTRY(TXGetObjectAtOffset, KVX_TB_TXGETOBJECTATOFFSET)
    KV_ENTRY(TXGetSelectedObject, KVX_TB_TXGETSELECTEDOBJECT)
    KV_ENTRY(TXGetObjectOffset, KVX_TB_TXGETOBJECTOFFSET)
    KV_ENTRY(TXGetObjectRefCon, KVX_TB_TXGETOBJECTREFCON)
    KV_ENTRY(TXSetObjectRefCon, KVX_TB_TXSETOBJECTREFCON)
    KV_ENTRY(TXGetObjectProperty, KVX_TB_TXGETOBJECTPROPERTY)
    KV_ENTRY(TXSetObjectProperty, KVX_TB_TXSETOBJECTPROPERTY)
    KV_ENTRY(TXRemoveObjectProperty, KVX_TB_TXREMOVEOBJECTPROPERTY)
    KV_ENTRY(TXGetObjectFrame, KVX_TB_TXGETOBJECTFRAME)
    KV_ENTRY(TXGetObjectBaseline, KVX_TB_TXGETOBJECTBASELINE)
    KV_ENTRY(TXSetObjectBaseline, KVX_TB_TXSETOBJECTBASELINE)
    KV_ENTRY(TXGetObjectSize, KVX_TB_TXGETOBJECTSIZE)
    KV_ENTRY(TXSetObjectSize, KVX_TB_TXSETOBJECTSIZE)
    KV_ENTRY(TXSetObjectPlacement, KVX_TB_TXSETOBJECTPLACEMENT)
    KV_ENTRY(TXGetObjectOwner, KVX_TB_TXGETOBJECTOWNER)
    KV_ENTRY(TXGetObjectType, KVX_TB_TXGETOBJECTTYPE)
    KV_ENTRY(TXFindNextObject, KVX_TB_TXFINDNEXTOBJECT)
    KV_ENTRY(TXFindPreviousObject, KVX_TB_TXFINDPREVIOUSOBJECT)
    KV_ENTRY(TXGetObjectDataHandle, KVX_TB_TXGETOBJECTDATAHANDLE)
    KV_ENTRY(TXGetProperty, KVX_TB_TXGETPROPERTY)
    KV_ENTRY(TXSetProperty, KVX_TB_TXSETPROPERTY)
    KV_ENTRY(TXRemoveProperty, KVX_TB_TXREMOVEPROPERTY)
    KV_ENTRY(TXSetObjectDataHandle, KVX_TB_TXSETOBJECTDATAHANDLE)
    KV_ENTRY(TXGetObjectByIndex, KVX_TB_TXGETOBJECTBYINDEX)
    KV_ENTRY(TXInsertFormattedText, KVX_TB_TXINSERTFORMATTEDTEXT)
    KV_ENTRY(importimage, KVX_TB_IMPORTIMAGE)
    KV_ENTRY(verifystar, KVX_TB_VERIFYSTAR)
    KV_ENTRY(updateword, KVX_TB_UPDATEWORD)
    KV_ENTRY(TXContinuousRuler, KVX_TB_TXCONTINUOUSRULER)
    KV_ENTRY(TXGetOneAttribute, KVX_TB_TXGETONEATTRIBUTE)
    KV_ENTRY(TXOffsetToParaRun, KVX_TB_TXOFFSETTOPARARUN)
    KV_ENTRY(findpictbuffer, KVX_TB_FINDPICTBUFFER)
    KV_ENTRY(get_id_from_spot, KVX_TB_GET_ID_FROM_SPOT)
    KV_ENTRY(newgetlongpath, KVX_TB_NEWGETLONGPATH)
    KV_ENTRY(xanswerfilelong, KVX_TB_XANSWERFILELONG)
};
#undef KV_ENTRY

}  // namespace

// The types are already settled when this compiles, so what remains for the run is placement:
// whether the table holds each routine under the number that the header gives to externals. Both
// sides are erased to the same type by then, and a routine put in the wrong place would otherwise
// be called through another routine's prototype.
TEST(ToolboxPrototypes, EachEngineEntryHoldsItsRoutine) {
  // Has to come first, since the toolbox table is built from the slots that this fills. There is
  // no fixture here to do it, and the test must also work when it is run alone.
  initcarbonprocs();
  // Starts with every entry null, so one that the build does not fill is seen as null and not as
  // leftover memory. The expected words are addresses of real functions and so are never null,
  // which makes an empty entry a certain mismatch.
  std::array<routine, kToolboxEntries> toolbox{};
  buildtoolbox(&toolbox);
  // The array's index operator does not check its range, so each number must lie from 0 to
  // kToolboxEntries - 1. The check lets the loop go on after a mismatch, so one run names every
  // misplaced entry; after a shift in the numbering, the list of names shows where it begins.
  for (const entry& e : kEngineEntries) EXPECT_EQ(toolbox[size_t(e.number)], e.word) << e.name;
}
