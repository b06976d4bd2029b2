// Filling the routine table: what each slot holds.
#include "externals/routinetable.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <cstdio>

#include "commands/define.h"
#include "commands/findstate.h"
#include "commands/groupwork.h"
#include "dialogs/alertsheet.h"
#include "dialogs/answer.h"
#include "dialogs/ask.h"
#include "dialogs/choosers.h"
#include "dialogs/icongrid.h"
#include "dialogs/itemutilities.h"
#include "dialogs/listchooser.h"
#include "dialogs/modalloop.h"
#include "dialogs/passwordfilter.h"
#include "dialogs/programchooser.h"
#include "dialogs/resourcedialogfilter.h"
#include "dialogs/resourcedialogs.h"
#include "dialogs/useritemdrawing.h"
#include "exchange/drag/dragtracking.h"
#include "exchange/drag/spotdrag.h"
#include "exchange/drag/textdrag.h"
#include "exchange/drop/receivedrop.h"
#include "exchange/pictures/gatherstate.h"
#include "exchange/pictures/picturegather.h"
#include "externals/xcmdcallback.h"
#include "externals/xrtnevents.h"
#include "fields/fielddrawing.h"
#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "fields/fieldobjects.h"
#include "fields/fieldscroll.h"
#include "fields/imageimport.h"
#include "fields/listfields.h"
#include "fields/tabhooks.h"
#include "fields/userpanetext.h"
#include "properties/backdrop.h"
#include "properties/busycursor.h"
#include "properties/cursorresources.h"
#include "properties/picturedata.h"
#include "properties/userpropaccess.h"
#include "properties/userproperties.h"
#include "render/cardgeometry.h"
#include "render/controlparking.h"
#include "render/erasing.h"
#include "render/hittest.h"
#include "render/mapspot.h"
#include "render/objectpasses.h"
#include "render/pictures/picturecache.h"
#include "render/pictures/picturedraw.h"
#include "render/popupmenus.h"
#include "render/redraw.h"
#include "render/renderers/bottlenecks.h"
#include "render/renderers/drawspot.h"
#include "render/renderers/recordtext.h"
#include "render/spotgeometry.h"
#include "script/indent.h"
#include "script/keywords.h"
#include "shell/currentwindow.h"
#include "shell/cursorselect.h"
#include "shell/dockmenu.h"
#include "shell/listnavigation.h"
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
#include "system/appleevents.h"
#include "system/eventtargets.h"
#include "system/fileopeners.h"
#include "system/longpaths.h"
#include "textengine/editing/txclipboard.h"
#include "textengine/editing/txdrag.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txinline.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txstreaming.h"
#include "textengine/editing/txupdate.h"
#include "textengine/fonttable.h"
#include "textengine/formats/unicodetext.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/objects/objectgeometry.h"
#include "textengine/objects/textclicks.h"
#include "textengine/txattributes.h"
#include "textengine/txdraw.h"
#include "textengine/txfonts.h"
#include "textengine/txhooks.h"
#include "textengine/txinfo.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "tools/createbuttons.h"
#include "tools/creategraphics.h"
#include "tools/paintopen.h"
#include "tools/textgraphics.h"
#include "tools/themeclick.h"
#include "tools/toolmessages.h"
#include "values/conversions.h"
#include "values/numberformat.h"
#include "values/objectpredicates.h"

// Indexed by slot number, which is all a caller knows of a routine. Moving a routine to another
// slot would make existing callers reach the wrong one. The braces start every slot as null, so a
// slot that no row below fills reads as null and not as a stray address.
std::array<routine, kRoutineSlots> carbonproctable{};

namespace {

// A routine's word in the table: on this platform a routine handle is the routine's address.
template <typename R, typename... A>
routine slotword(R (*f)(A...)) {
  // The cast drops the routine's signature. Whoever takes the word out must cast it back to the
  // exact type before calling, and nothing in the table can check that.
  return reinterpret_cast<routine>(f);
}
// Routines ending in `...` have a different type, which the first template cannot match. Without
// this overload mysprintf, mysscanf and other variadic routines could not be put in the table.
template <typename R, typename... A>
routine slotword(R (*f)(A..., ...)) {
  return reinterpret_cast<routine>(f);
}

// The C library's share of the table, in two runs: 124 to 168 and 441 to 450. Slot 135 lies inside
// the first run but is filled by fillengine, because it holds the engine's own mysscanf.
void fillclibrary(std::array<routine, kRoutineSlots>& table) {
  // These four belong together: a block obtained through 124, 125 or 126 must be released through
  // 127, as all of them work on the same heap. Replacing only one would hand blocks of one
  // allocator to another.
  table[124] = slotword(::malloc);
  table[125] = slotword(::calloc);
  table[126] = slotword(::realloc);
  table[127] = slotword(::free);
  // atof, atoi and atol give 0 for text that is no number, which cannot be told from a real 0.
  // strtod, strtol and strtoul also report where reading stopped, so "12ab" gives 12 with the end
  // pointer at "ab".
  table[128] = slotword(::atof);
  table[129] = slotword(::strtod);
  table[130] = slotword(::atoi);
  table[131] = slotword(::atol);
  table[132] = slotword(::strtol);
  table[133] = slotword(::strtoul);
  // The array must already be sorted by the same comparison that is passed in, or an existing
  // element may be missed. The comparison routine is the external's own and is called back from
  // here.
  table[134] = slotword(::bsearch);
  using unary = double (*)(double);
  using binary = double (*)(double, double);
  // In C++ these names may also have float and long double overloads, so the plain name would not
  // tell the template which one is meant. The cast picks the double version, the one a C caller
  // expects.
  table[136] = slotword(static_cast<unary>(::acos));
  table[137] = slotword(static_cast<unary>(::asin));
  table[138] = slotword(static_cast<unary>(::atan));
  table[139] = slotword(static_cast<binary>(::atan2));
  table[140] = slotword(static_cast<unary>(::cos));
  table[141] = slotword(static_cast<unary>(::sin));
  table[142] = slotword(static_cast<unary>(::tan));
  table[143] = slotword(static_cast<unary>(::cosh));
  table[144] = slotword(static_cast<unary>(::sinh));
  table[145] = slotword(static_cast<unary>(::tanh));
  table[146] = slotword(static_cast<unary>(::exp));
  table[147] = slotword(static_cast<double (*)(double, int*)>(::frexp));
  // frexp splits a number into a fraction and a power of two, and ldexp joins them again: 8.0
  // becomes 0.5 with exponent 4, and ldexp(0.5, 4) is 8.0. Their second parameters differ, so
  // neither of the two aliases fits them.
  table[148] = slotword(static_cast<double (*)(double, int)>(::ldexp));
  table[149] = slotword(static_cast<unary>(::log));
  table[150] = slotword(static_cast<unary>(::log10));
  // Both parts keep the sign of the input: -3.75 returns -0.75 and stores -3.0 through the
  // pointer.
  table[151] = slotword(static_cast<double (*)(double, double*)>(::modf));
  table[152] = slotword(static_cast<binary>(::pow));
  table[153] = slotword(static_cast<unary>(::sqrt));
  table[154] = slotword(static_cast<unary>(::ceil));
  table[155] = slotword(static_cast<unary>(::fabs));
  table[156] = slotword(static_cast<unary>(::floor));
  // The result takes the sign of the first argument: fmod(-7, 3) is -1, not 2.
  table[157] = slotword(static_cast<binary>(::fmod));
  // The order of elements that compare equal is not defined, so a caller that cares must break
  // ties in its comparison.
  table[158] = slotword(::qsort);
  table[159] = slotword(::rand);
  // rand and srand work on one sequence for the whole process. An external that sets the seed also
  // changes the numbers that other users of rand receive.
  table[160] = slotword(::srand);
  table[161] = slotword(::clock);
  table[162] = slotword(::difftime);
  // Reads the broken-down time as local time and also corrects the caller's structure: a day of 32
  // in January comes back as 1 February.
  table[163] = slotword(::mktime);
  table[164] = slotword(::time);
  // asctime, ctime and gmtime return pointers to storage the library owns and may overwrite on a
  // later call. Callers must copy a result they want to keep and must not free it.
  table[165] = slotword(::asctime);
  table[166] = slotword(::ctime);
  table[167] = slotword(::gmtime);
  // Returns 0 when the text with its zero byte does not fit in the given size, and the buffer's
  // contents are then not to be used.
  table[168] = slotword(::strftime);
  // strtok writes zero bytes into the text it splits and remembers its place between calls. Two
  // scans that are interleaved, for example by an external and a routine it calls, disturb each
  // other.
  table[441] = slotword(::strtok);
  table[442] = slotword(::strlen);
  // Only the sign of the result carries meaning for these comparisons. strcmp and strncmp stop at
  // a zero byte, whereas memcmp goes through the full count and so also suits data with zeros
  // inside.
  table[443] = slotword(::strcmp);
  table[444] = slotword(::strncmp);
  table[445] = slotword(::memcmp);
  // C++ overloads these on constness; the C prototype is the one externals call.
  table[446] = slotword(static_cast<const char* (*)(const char*, int)>(::strchr));
  table[447] = slotword(static_cast<const char* (*)(const char*, int)>(::strrchr));
  table[448] = slotword(static_cast<const char* (*)(const char*, const char*)>(::strstr));
  // The destination needs room for the characters and the closing zero, and the two areas must not
  // overlap.
  table[449] = slotword(::strcpy);
  table[450] = slotword(static_cast<const char* (*)(const char*, const char*)>(::strpbrk));
}

// Rows are grouped by the work they belong to, not by slot number, so a number has to be searched
// for in the whole function before it is taken. If one were used twice, the later row would
// silently win.
void fillengine(std::array<routine, kRoutineSlots>& table) {
  // Slots 123 and 135 take arguments through `...`, and 224 and 225 are their counterparts for a
  // caller that already holds a va_list. All four are defined at the end of the file.
  table[123] = slotword(mysprintf);
  table[135] = slotword(mysscanf);
  table[224] = slotword(myvsprintf);
  table[225] = slotword(myvsscanf);
  // The callback stands in two slots, 275 and 440. Both must change together, or callers would get
  // different behavior depending on the number they use.
  table[275] = slotword(PxcmdRTcallback);
  table[440] = slotword(PxcmdRTcallback);
  table[9] = slotword(PdialogRTviewproc);
  table[10] = slotword(PdialogRTmystdialog);
  table[11] = slotword(PdialogRTtxtscroll);
  table[12] = slotword(PdrawRTmatchproc);
  table[14] = slotword(PdialogMPstdialog);
  table[57] = slotword(PtransMPpassfilter);
  // The icon chooser's filter, scroll action (and, at 462, its wheel handler).
  table[169] = slotword(PdialogRTfiltericon);
  table[170] = slotword(PdialogRTiconscroll);
  table[462] = slotword(PiconRThandlemousewheelproc);
  table[171] = slotword(PdialogRTfilterprop);
  table[172] = slotword(PdialogRTupropscroll);
  table[173] = slotword(PdialogRTautotext);
  table[226] = slotword(xanswer);
  table[227] = slotword(xask);
  table[39] = slotword(Psys7RTwildwild);
  table[40] = slotword(Psys7RTfsspectotext);
  table[41] = slotword(Psys7RTtextotarg);
  table[56] = slotword(PcomaRTlistdlog);
  table[228] = slotword(xrunlist);
  table[229] = slotword(xanswerfile);
  table[230] = slotword(xanswerfolder);
  table[391] = slotword(PcomaRTasklistmousewheelproc);
  // Slot 480 has a routine of its own beside the one at 229, so callers of 229 go on getting
  // xanswerfile.
  table[480] = slotword(xanswerfilelong);
  table[232] = slotword(xanswerprogram);
  table[394] = slotword(PcomaRTPPCdlog);
  table[265] = slotword(PdialogRTstdialog);
  table[13] = slotword(PdrawRTfakeback);
  table[19] = slotword(PscrapRTgathertext);
  table[27] = slotword(PscrapRTgatherbits);
  table[28] = slotword(PscrapRTgathercom);
  table[30] = slotword(PmainRTdrawgrouproc);
  table[32] = slotword(PcreateRTcontrollscroll);
  table[33] = slotword(PeditRTscrollcard);
  table[34] = slotword(PfindRTmyhook);
  table[36] = slotword(PpaintRTmatchproc);
  table[300] = slotword(TPPaneDrawProc);
  table[301] = slotword(TPPaneHitTestProc);
  table[302] = slotword(TPPaneTrackingProc);
  table[303] = slotword(TPPaneIdleProc);
  table[304] = slotword(TPPaneKeyDownProc);
  table[305] = slotword(TPPaneActivateProc);
  table[306] = slotword(TPPaneFocusProc);
  table[307] = slotword(TPTEClickLoopProc);
  table[308] = slotword(TPScrollActionProc);
  table[37] = slotword(PpaintRTgathercom);
  table[58] = slotword(PtoolsRTfalseproc);
  // The user items of resource dialogs: the action procedure and the six box drawers.
  table[62] = slotword(PdialogRTdialoguseraction);
  table[63] = slotword(PdialogRTdrawBox);
  table[64] = slotword(PdialogRTdrawDblLine);
  table[65] = slotword(PdialogRTdrawGrayLine);
  table[66] = slotword(PdialogRTdrawModalBox);
  table[67] = slotword(PdialogRTdrawGrayBox);
  table[68] = slotword(PdialogRTdrawGrayLineBox);
  table[69] = slotword(PpdataRTstdbitsproc);
  table[71] = slotword(addvir);
  // Externals get the same record calls that the engine uses, with the same duties: a record
  // obtained with getvir is given back with putvir, and one that was altered is marked with
  // changevir before that.
  table[72] = slotword(getvir);
  table[73] = slotword(changevir);
  table[74] = slotword(putvir);
  table[75] = slotword(deletevir);
  // Fills the caller's Str255 and reports success as noErr. On any other result the buffer should
  // not be read.
  table[76] = slotword(namevir);
  table[77] = slotword(savevir);
  // Nonzero means that memory is short, so the test reads the opposite way to a "has room"
  // question. nodiskspace at 100 answers in the same sense for the disk.
  table[78] = slotword(nomemory);
  table[80] = slotword(imagedit);
  table[81] = slotword(xkv4indent);
  table[82] = slotword(drawspot);
  table[83] = slotword(ptinspot);
  table[84] = slotword(createdrawrect);
  table[85] = slotword(createdrawline);
  table[86] = slotword(createdrawpoly);
  table[87] = slotword(createdrawfree);
  table[88] = slotword(createdrawarc);
  table[89] = slotword(createbutrect);
  table[90] = slotword(createbutpoly);
  table[91] = slotword(createfieldrect);
  table[92] = slotword(createdrawtext);
  table[93] = slotword(openvir);
  table[94] = slotword(closevir);
  table[95] = slotword(revertvir);
  table[96] = slotword(testvir);
  // The size comes back through the pointer, while the return value is only an error code.
  // totalstar at 107 works the same way.
  table[97] = slotword(sizevir);
  table[98] = slotword(clearvir);
  // Any nonzero answer means locked, so a caller should compare with 0 and not with 1.
  table[99] = slotword(islocked);
  table[100] = slotword(nodiskspace);
  table[101] = slotword(createstar);
  table[102] = slotword(deletestar);
  table[103] = slotword(openstar);
  table[104] = slotword(closestar);
  table[105] = slotword(compactstar);
  // The resource requests call this once after their changes, not after each changed record.
  table[106] = slotword(flushstar);
  table[107] = slotword(totalstar);
  table[108] = slotword(sizestar);
  table[109] = slotword(getstar);
  table[110] = slotword(namestar);
  table[111] = slotword(savestar);
  table[112] = slotword(addstar);
  table[113] = slotword(delstar);
  table[114] = slotword(destview);
  table[115] = slotword(backspot);
  table[116] = slotword(getdepth);
  table[118] = slotword(drawread);
  table[119] = slotword(readisfield);
  table[120] = slotword(putdownfield);
  table[121] = slotword(pictospot);
  table[122] = slotword(dumpspot);
  table[174] = slotword(dumpfield);
  table[175] = slotword(getpicture);
  table[176] = slotword(mapspot);
  table[177] = slotword(calcspot);
  table[178] = slotword(drawedit);
  table[179] = slotword(forcelistload);
  table[180] = slotword(lowsetpicturedata);
  table[181] = slotword(PcreateRTweautotext);
  table[182] = slotword(weoldstupidtext);
  table[183] = slotword(wepacktext);
  table[184] = slotword(TXNew);
  table[185] = slotword(TXDispose);
  table[186] = slotword(TXUpdate);
  table[187] = slotword(TXCalText);
  table[188] = slotword(TXUseText);
  table[189] = slotword(TXActivate);
  table[190] = slotword(TXDeactivate);
  table[191] = slotword(TXGetSelection);
  table[192] = slotword(TXSetSelection);
  table[193] = slotword(TXKey);
  table[194] = slotword(TXInsert);
  table[195] = slotword(TXSetStyle);
  table[196] = slotword(TXCut);
  table[197] = slotword(TXCopy);
  table[198] = slotword(TXCopyRange);
  table[199] = slotword(TXPaste);
  table[200] = slotword(TXCanPaste);
  table[201] = slotword(TXDelete);
  table[202] = slotword(TXUseStyleScrap);
  table[203] = slotword(TXOffsetToLine);
  table[204] = slotword(TXGetOffset);
  table[205] = slotword(TXGetPoint);
  table[206] = slotword(TXScroll);
  table[207] = slotword(TXSelView);
  table[208] = slotword(TXGetHeight);
  table[209] = slotword(TXGetTextLength);
  table[210] = slotword(TXGetChar);
  table[211] = slotword(TXCountLines);
  table[212] = slotword(TXContinuousStyle);
  table[213] = slotword(TXVersion);
  table[214] = slotword(TXBuildFontTable);
  table[215] = slotword(TXUpdateFontTable);
  table[216] = slotword(TXUpdateStyleScrap);
  table[217] = slotword(TXFindWord);
  table[218] = slotword(TXFindLine);
  table[219] = slotword(TXFindParagraph);
  table[220] = slotword(TXCharByte);
  table[221] = slotword(TXCharType);
  table[222] = slotword(TXClick);
  table[223] = slotword(TXIsActive);
  table[231] = slotword(getpath);
  table[233] = slotword(importimageshort);
  table[234] = slotword(getcachepicture);
  table[235] = slotword(lowdefine);
  table[236] = slotword(lowuserprop);
  table[237] = slotword(lowuserpropidx);
  table[238] = slotword(lowuserprophand);
  table[239] = slotword(lowsetuserprop);
  // Slots 236 to 240 hold separate routines, as do 242 to 248. A caller must cast each word to the
  // signature of that very routine, since the table keeps none of them.
  table[240] = slotword(lowsetuserpropidx);
  table[241] = slotword(objectcursor);
  table[242] = slotword(proputil);
  table[243] = slotword(proputilidx);
  table[244] = slotword(prophandutil);
  table[245] = slotword(prophandutilidx);
  table[246] = slotword(propuserutil);
  table[247] = slotword(modproperty);
  table[248] = slotword(modpropertyidx);
  table[249] = slotword(lowmovepicturedata);
  table[250] = slotword(shufflepicture);
  table[251] = slotword(shuffleuprops);
  table[252] = slotword(comodproperty);
  table[253] = slotword(setgroup);
  table[254] = slotword(setungroup);
  table[255] = slotword(stringtodouble);
  table[256] = slotword(doubletostring);
  table[257] = slotword(findrez);
  table[258] = slotword(lowrez);
  table[259] = slotword(sendxrtnevent);
  table[260] = slotword(killpictbuffer);
  table[261] = slotword(stringtotoken);
  table[263] = slotword(updatewindow);
  table[264] = slotword(redrawbehind);
  table[266] = slotword(PtoolRTtrackbtn);
  table[267] = slotword(Pfindbehindcolor);
  table[274] = slotword(spincursor);
  table[277] = slotword(TXGetInfo);
  table[278] = slotword(TXSetInfo);
  table[279] = slotword(TXSetDestRect);
  table[280] = slotword(TXSetViewRect);
  table[281] = slotword(pack);
  table[282] = slotword(unpack);
  table[283] = slotword(getsize);
  table[285] = slotword(bwmatchproc);
  table[286] = slotword(dontActivateProc);
  table[288] = slotword(widget);
  table[289] = slotword(_TXDontErase);
  table[290] = slotword(PdrawRTsanitycheckedrectproc);
  table[291] = slotword(DetachSuiteMembers);
  // 292, 294 and 456 stay empty: the toolkit's file dialogs take no navigation event routines.
  table[293] = slotword(sheetevent);
  // Drag tracking and receiving, the text and object senders, and the text engine's own sender.
  table[309] = slotword(MyDefaultTrackingHandler);
  table[310] = slotword(MyDefaultReceiveHandler);
  table[311] = slotword(MySendTextDataProc);
  table[312] = slotword(MySendSpotDataProc);
  table[321] = slotword(_TXSendFlavor);
  table[313] = slotword(_TXHandleUpdateActiveInputArea);
  table[314] = slotword(_TXHandlePositionToOffset);
  table[315] = slotword(_TXHandleOffsetToPosition);
  table[316] = slotword(_TXHandleGetSelectedText);
  table[320] = slotword(GetSegmentDirection);
  table[322] = slotword(_TXUnicodeToTextFallbackProc);
  // Slots 323 to 326 are matched by the tab routines at 383 to 386 further down, in the same
  // order: drawing, pixel to character, character to pixel, line breaking.
  table[323] = slotword(_TXStdDrawText);
  table[324] = slotword(_TXStdPixelToChar);
  table[325] = slotword(_TXStdCharToPixel);
  table[326] = slotword(_TXStdLineBreak);
  table[327] = slotword(_TXRomanLineBreak);
  table[328] = slotword(_TXStdWordBreak);
  table[329] = slotword(_TXStdCharByte);
  table[330] = slotword(_TXStdCharType);
  table[331] = slotword(_TXStdClickLoop);
  table[333] = slotword(_TXStdErase);
  table[334] = slotword(_TXStdDrawTSMHilite);
  table[335] = slotword(PeditRTHandleWindowMenuZooms);
  table[338] = slotword(ldestview);
  table[339] = slotword(TXFeatureFlag);
  table[340] = slotword(TXSetAlignment);
  table[341] = slotword(lowclipup);
  table[342] = slotword(lowclipdown);
  table[343] = slotword(lowfixbar);
  table[344] = slotword(lowrectbar);
  // The cast names the signature to take, the one with a single Rect pointer and no result, so the
  // choice does not depend on which overloads are in scope.
  table[345] = slotword(static_cast<void (*)(Rect*)>(lowgetinterior));
  table[349] = slotword(PeditRThandlemousewheelproc);
  table[350] = slotword(PappRTDockMenuHandlerProc);
  table[351] = slotword(PscriRTautoindentproc);
  table[352] = slotword(PdialogRTfilterfilter);
  table[353] = slotword(PdrawRTdonteraserectproc);
  table[354] = slotword(PdrawRTdonterasergnproc);
  // 355-357 stay empty: the platform has no Services menu to hand types, copies and pastes to.
  // The embedded objects' handlers: pictures, TIFF data, older iotas, then links and iotas below.
  table[358] = slotword(HandleNewPicture);
  table[359] = slotword(HandleDisposePicture);
  // The handler runs are not equally long. Slots 361 and 365 have no row here, so a caller must
  // not assume that every kind of object has a full set, and should test the word for null.
  table[360] = slotword(HandleDrawPicture);
  table[362] = slotword(HandleClickPicture);
  table[363] = slotword(HandleNewTIFF);
  table[364] = slotword(HandleDisposeTIFF);
  table[366] = slotword(HandleNewLegacyIota);
  table[367] = slotword(HandleDisposeLegacyIota);
  table[368] = slotword(HandleDrawLegacyIota);
  table[369] = slotword(HandleStreamLegacyIota);
  table[370] = slotword(HandleClickLegacyIota);
  // These take the same roles as 323 to 326. They must agree among themselves on tab widths, or a
  // click would land on another character than the one drawn there.
  table[383] = slotword(_TXTabDrawText);
  table[384] = slotword(_TXTabPixelToChar);
  table[385] = slotword(_TXTabCharToPixel);
  table[386] = slotword(_TXTabLineBreak);
  table[388] = slotword(PeditRTRedrawForLiveResize);
  table[392] = slotword(PlistRTasklistmatchproc);
  table[393] = slotword(PobjRTwescrollcallbackproc);
  table[395] = slotword(PappRTExpandCollapseWindowProc);
  table[396] = slotword(weoldstupidertext);
  table[397] = slotword(wenewpacktext);
  table[398] = slotword(GetTXRecDirtyFlag);
  table[399] = slotword(SetTXRecDirtyFlag);
  // From here to 431 the numbers run on without a gap, so a new routine cannot be slipped in
  // between without displacing an existing one.
  table[400] = slotword(putdownspotwerec);
  table[401] = slotword(MyListDefinition);
  table[402] = slotword(TXStreamRange);
  table[403] = slotword(TXPut);
  table[404] = slotword(TXInsertObject);
  table[405] = slotword(TXGetObjectAtOffset);
  table[406] = slotword(TXGetSelectedObject);
  table[407] = slotword(TXGetObjectOffset);
  table[408] = slotword(TXGetObjectRefCon);
  table[409] = slotword(TXSetObjectRefCon);
  table[410] = slotword(TXGetObjectProperty);
  table[411] = slotword(TXSetObjectProperty);
  table[412] = slotword(TXRemoveObjectProperty);
  table[413] = slotword(TXGetObjectFrame);
  table[414] = slotword(TXGetObjectBaseline);
  table[415] = slotword(TXSetObjectBaseline);
  table[416] = slotword(TXGetObjectSize);
  table[417] = slotword(TXSetObjectSize);
  table[418] = slotword(TXSetObjectPlacement);
  table[419] = slotword(TXGetObjectOwner);
  table[420] = slotword(TXGetObjectType);
  table[421] = slotword(TXFindNextObject);
  table[422] = slotword(TXFindPreviousObject);
  table[423] = slotword(TXGetObjectDataHandle);
  table[424] = slotword(TXGetProperty);
  table[425] = slotword(TXSetProperty);
  table[426] = slotword(TXRemoveProperty);
  table[427] = slotword(TXGetUserInfo);
  table[428] = slotword(TXSetUserInfo);
  table[429] = slotword(TXRemoveUserInfo);
  table[430] = slotword(TXSetObjectDataHandle);
  table[431] = slotword(TXGetObjectByIndex);
  table[436] = slotword(PdrawRTsetidlerBGproc);
  table[437] = slotword(PobjRTmetaleraserectproc);
  table[438] = slotword(PobjRTmetalerasergnproc);
  table[439] = slotword(PdrawRTDrawMetalWindowControl);
  table[451] = slotword(PeditRTHandleDiskEvent);
  table[453] = slotword(TXInsertFormattedText);
  table[454] = slotword(PappRTHighFKeyEventProc);
  table[455] = slotword(importimage);
  table[457] = slotword(verifystar);
  table[458] = slotword(updateword);
  table[459] = slotword(TXContinuousRuler);
  table[460] = slotword(TXGetOneAttribute);
  table[461] = slotword(TXOffsetToParaRun);
  // The iota handlers appear twice, here at 466 to 469 and again at 473 to 477. Only the second
  // run includes the stream handler, so the two cannot be swapped by a fixed offset: click is 469
  // here and 477 there.
  table[466] = slotword(HandleNewIota);
  table[467] = slotword(HandleDisposeIota);
  table[468] = slotword(HandleDrawIota);
  table[469] = slotword(HandleClickIota);
  table[470] = slotword(findpictbuffer);
  table[471] = slotword(get_id_from_spot);
  table[472] = slotword(PeditRTHandleMouseDownEvent);
  table[473] = slotword(HandleNewIota);
  table[474] = slotword(HandleDisposeIota);
  table[475] = slotword(HandleDrawIota);
  table[476] = slotword(HandleStreamIota);
  table[477] = slotword(HandleClickIota);
  table[478] = slotword(PeditRTRedrawForDrag);
  table[479] = slotword(newgetlongpath);
}

}  // namespace

// Has to run before the first getproc, which would otherwise find the slots still null. Running it
// again does no harm, as it stores the same addresses.
void initcarbonprocs() {
  fillclibrary(carbonproctable);
  fillengine(carbonproctable);
}

// Null has two meanings here: the number is out of range, or the slot is empty. Slot -1 and slot
// kRoutineSlots fail the range test, 355 passes it but has no routine, and 124 gives malloc.
// Callers must test the result before calling it.
routine getproc(int slot) { return slot >= 0 && slot < kRoutineSlots ? carbonproctable[size_t(slot)] : nullptr; }

// The format and its arguments must agree, as nothing here can check them, and the destination
// must hold the whole result with its zero byte. The return value leaves that byte out: "%d-%s"
// with 42 and "ab" writes "42-ab" and returns 5.
int mysprintf(char* destination, const char* format, ...) {
  va_list arguments;
  // The arguments cannot be passed on as `...`, so they are gathered into a va_list for the
  // library's `v` form. va_end has to follow in this same function, which is why the result is
  // kept in a variable first.
  va_start(arguments, format);
  const int result = std::vsprintf(destination, format, arguments);
  va_end(arguments);
  return result;
}

// Returns the number of items stored, not of characters read: "12 x" against "%d %d" gives 1. If
// the text ends before the first item, the result is EOF, which is negative, so a plain test for
// nonzero is not enough.
int mysscanf(const char* source, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int result = std::vsscanf(source, format, arguments);
  va_end(arguments);
  return result;
}

// The caller starts and ends the list. After this call its position is undefined, so a caller that
// wants to go through the arguments again must make a copy with va_copy beforehand.
int myvsprintf(char* destination, const char* format, va_list arguments) {
  return std::vsprintf(destination, format, arguments);
}

// Every argument in the list must be a pointer to storage of the type its conversion names, with
// room for the zero byte where text is read. The return value counts as in mysscanf.
int myvsscanf(const char* source, const char* format, va_list arguments) {
  return std::vsscanf(source, format, arguments);
}
