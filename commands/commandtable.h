// Every command token with its command function and the dispatch gates that apply to it.
#pragma once

#include <array>
#include <cstddef>

#include "commands/cardhistory.h"
#include "commands/clickcommands.h"
#include "commands/clone.h"
#include "commands/convert.h"
#include "commands/cycle.h"
#include "commands/define.h"
#include "commands/docommand.h"
#include "commands/editcommands.h"
#include "commands/effects.h"
#include "commands/export.h"
#include "commands/fieldkeys.h"
#include "commands/listkey.h"
#include "commands/find.h"
#include "commands/flush.h"
#include "commands/go.h"
#include "commands/grab.h"
#include "commands/grouping.h"
#include "commands/hideshow.h"
#include "commands/layerorder.h"
#include "commands/menucommands.h"
#include "commands/move.h"
#include "commands/objectcommands.h"
#include "commands/openclose.h"
#include "commands/outsidecommands.h"
#include "commands/quit.h"
#include "commands/rtfmerge.h"
#include "commands/saverevert.h"
#include "commands/scripterror.h"
#include "commands/select.h"
#include "commands/shapecommands.h"
#include "commands/smallcommands.h"
#include "commands/sort.h"
#include "commands/syscom.h"
#include "commands/valuecommands.h"
#include "commands/wait.h"
#include "commands/windowlayout.h"
#include "dialogs/alert.h"
#include "dialogs/answer.h"
#include "dialogs/ask.h"
#include "dialogs/setdialogitem.h"
#include "externals/bundleload.h"
#include "media/printing/printcommand.h"
#include "media/sound/playcommand.h"
#include "media/sound/recordcommand.h"
#include "media/sound/saycommand.h"
#include "media/sound/speechrecognizer.h"
#include "media/userfiles.h"
#include "platform/core/mactypes.h"
#include "properties/propertyset.h"
#include "script/sendcommand.h"
#include "script/tokens.h"
#include "system/appledefaults.h"
#include "system/appleeventsout.h"
#include "system/dial.h"

// Gates of the dispatch.
enum : UInt8 {
  kEmptyResult = 1,   // R: `the result` is emptied before the command runs
  kRestricted = 2,    // X: refused with 175 in a restricted window
  kNeedsField = 4,    // F: does nothing while no field is being edited
  kFilterForm = 8,    // N: enable/disable of picture filters goes to enablefilters
  kAlwaysRefused = 16,  // edit: refused with 175 everywhere
  kLoadsCode = 32,      // load, trace, debug: the forms that load an external are refused with 175
                        // in a restricted window
};

struct commandentry {
  SInt16 token;
  commandproc proc;  // null: no command runs (answers 124 unless a gate refuses it first)
  UInt8 gates;
};

inline constexpr auto commandtable = std::to_array<commandentry>({
    {2002, comarith, 0},
    {2003, comalert, 0},
    {2004, comanswer, kEmptyResult},
    {2005, comappleevent, 0},
    {2006, comarrow, 0},
    {2007, comask, 0},
    {2008, comautosize, 0},
    {2009, combeep, 0},
    {2010, combring, 0},
    {2013, comchoose, 0},
    {2014, comdelete, kEmptyResult},               // clear
    {2015, comclick, 0},
    {2016, comclickfieldobject, 0},
    {2019, comclone, 0},
    {2020, comclose, kEmptyResult},
    {2028, compact, 0},
    {2030, comconvert, kEmptyResult},
    {2031, comcopy, 0},
    {2032, comcut, 0},
    {2033, comcycle, 0},
    {2034, comdefine, kEmptyResult},
    {2035, comdelete, kEmptyResult},
    {2044, comdial, kRestricted},
    {2045, comenabdisab, kFilterForm},             // disable
    {2046, comarith, 0},
    {2047, comdo, 0},
    {2048, comdomenu, 0},
    {2053, comdblclickfieldobject, 0},
    {2054, comdrag, 0},
    {2059, nullptr, kAlwaysRefused},               // edit
    {2063, comenabdisab, kFilterForm},             // enable
    {2065, comenter, 0},
    {2066, comentermsg, 0},
    {2070, comexport, kEmptyResult | kRestricted},
    {2071, comfind, kEmptyResult},
    {2072, comflush, 0},
    {2074, comget, 0},
    {2076, comgo, kEmptyResult},
    {2077, comgrab, 0},
    {2078, comgroup, 0},
    {2079, comhelp, kRestricted},
    {2080, comhide, 0},
    {2081, comhistory, 0},
    {2084, comimport, kEmptyResult | kRestricted},
    {2085, cominsert, 0},
    {2087, comwekeyinfield, 0},
    {2088, comkeystroke, 0},
    {2090, comlaunch, kEmptyResult | kRestricted},
    {2095, comlistkey, 0},
    {2096, comtrace, kEmptyResult | kLoadsCode},   // load
    {2097, comlock, 0},
    {2099, comenukey, kRestricted},
    {2111, comousewheel, 0},
    {2113, comove, 0},
    {2116, comarith, 0},
    {2117, comnew, kEmptyResult},
    {2128, comnotify, kRestricted},
    {2129, comopen, kEmptyResult},
    {2138, compaste, 0},
    {2139, complay, kEmptyResult},
    {2141, compop, 0},
    {2142, compopup, 0},
    {2144, comprint, kEmptyResult},
    {2145, comprotect, 0},
    {2146, compush, 0},
    {2147, comput, 0},
    {2148, computmsg, 0},
    {2149, comquit, kRestricted},
    {2151, comread, kEmptyResult | kRestricted},
    {2152, comrecord, kEmptyResult | kRestricted},
    {2153, comredo, 0},
    {2156, comremove, 0},
    {2157, comreply, kEmptyResult | kRestricted},
    {2158, comrequest, kEmptyResult | kRestricted},
    {2159, comreset, 0},
    {2160, comreshape, 0},
    {2166, comweretin, kNeedsField},
    {2167, comreturn, 0},
    {2168, comrevert, 0},
    {2169, comrotate, 0},
    {2170, comRTFmerge, kEmptyResult},
    {2171, comsave, 0},
    {2172, comsay, kEmptyResult | kRestricted},
    {2173, comerror, 0},
    {2177, comselect, 0},
    {2180, comsend, kEmptyResult},
    {2181, combring, 0},
    {2182, comset, kEmptyResult},
    {2183, comsetdialogitem, kRestricted},
    {2184, comsetwindow, kRestricted},
    {2187, comshow, kEmptyResult},
    {2188, comshuffle, 0},
    {2189, comshuffle, 0},
    {2190, comsort, 0},
    {2192, comspin, 0},
    {2194, comlisten, kEmptyResult | kRestricted},
    {2196, comlisten, kEmptyResult | kRestricted},
    {2197, comarith, 0},
    {2199, comtab, 0},
    {2204, comtype, 0},
    {2205, comdefine, kEmptyResult},
    {2206, comundo, 0},
    {2207, comungroup, 0},
    {2209, comunlock, 0},
    {2210, comunmount, 0},
    {2211, comunprotect, 0},
    {2213, comvisi, 0},
    {2216, comwait, 0},
    {2219, comwrite, kEmptyResult | kRestricted},
    {11055, comcontextclick, 0},
    {11243, compick, 0},
    {11339, comtrace, kLoadsCode},                 // debug, trace
});
static_assert(commandtable.size() == 112);

// Where each token of the command range has its entry (the first one), -1 for none: the dispatch
// looks a command up for every statement.
inline constexpr auto commandindex = [] {
  std::array<SInt16, std::size_t(commandtokens.last - commandtokens.first + 1)> index{};
  index.fill(-1);
  for (std::size_t i = commandtable.size(); i-- > 0;) {
    const SInt16 token = commandtable[i].token;
    if (intokenrange(token, commandtokens)) index[std::size_t(token - commandtokens.first)] = SInt16(i);
  }
  return index;
}();

// The function of each token of the command range whose command runs with no gate, null for the
// others: what the statement sender calls straight, with no dispatch between.
inline constexpr auto ungatedcommands = [] {
  std::array<commandproc, commandindex.size()> procs{};
  for (std::size_t i = 0; i < commandindex.size(); ++i) {
    if (commandindex[i] >= 0 && commandtable[std::size_t(commandindex[i])].gates == 0)
      procs[i] = commandtable[std::size_t(commandindex[i])].proc;
  }
  return procs;
}();

// The entry of a token, or null for a token without one (message names and non-commands).
constexpr const commandentry* findcommand(SInt16 token) {
  if (intokenrange(token, commandtokens)) {
    const SInt16 at = commandindex[std::size_t(token - commandtokens.first)];
    return at < 0 ? nullptr : &commandtable[std::size_t(at)];
  }
  for (const auto& entry : commandtable) {
    if (entry.token == token) return &entry;
  }
  return nullptr;
}
