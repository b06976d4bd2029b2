// Fuzz entry of what the field ruler reads from outside: with the first byte even, the rest is a
// rulerInfo text parsed into a change, applied to a text record and read back as property text;
// odd, the next two bytes are a field's stored display bytes (ruler units, tab width) and the rest
// its packed text, from which the ruler control is made, drawn, and tracked over by a click.
// Handles balance, the indents stay in their range, the property text keeps its nine lines and
// every drawing ends. Built as a libFuzzer target with -DKV_FUZZ=ON under clang. A broken
// invariant traps.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fields/fielddrawing.h"
#include "fields/fieldgeometry.h"
#include "fields/rulercontrol.h"
#include "fields/rulerinfo.h"
#include "fields/tabhooks.h"
#include "fields/tabwidth.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "platform/gui/controlparts.h"
#include "properties/propertyget.h"
#include "properties/rulerinfoset.h"
#include "store/altlists.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/support/scripttesting.h"
#include "textengine/editing/txselection.h"
#include "textengine/txrecord.h"
#include "textengine/txroutes.h"
#include "tools/simulatedmouse.h"
#include "values/objectpredicates.h"

namespace {

constexpr Fixed kMaxLength = Fixed(32767) * 65536;
constexpr Fixed kMinLength = Fixed(-32768) * 65536;

void start() {
  static const bool started = [] {
    fuzzstartonce("rulerinfo_fuzz");
    installtexthooks();
    fuzzcheck(resetevaluatorstate() == 0);
    installpropertyhooks();
    fuzzwindow();  // made once, outside any entry's handle balance
    return true;
  }();
  (void)started;
}

spot fieldspot(Handle text, UInt8 units, UInt8 tabwidth) {
  spot s{};
  s.spotclass = classfield;
  s.type = styletextfield;
  s.rect = Rect{10, 10, 200, 300};
  s.flags = 0x08000007 | spotflagallowsobjects | spotflagtabs;
  s.display[displayfieldflags] = optionruler;
  s.display[displayrulerunits] = units;
  s.display[displaytabsize] = tabwidth;
  s.data = text;
  return s;
}

void release(spot& s) {
  DisposeHandle(s.data);
  dumprop(s.userprops);
  clearalt(s);
}

TXHandle record(spot& s) {
  LongRect dest{}, view{};
  ldestview(&s, &dest, &view);
  return createwerec(&s, &dest, &view);
}

void rulertext(const std::string& text) {
  tokenizedscript script(text);
  rulerinfochange change{};
  if (lowsetrulerinfo(nullptr, script.token(0), script.chars(), nullptr, &change, 1) != 0) return;
  const TXRuler& r = change.ruler;
  for (Fixed f : {r.leftIndent, r.rightIndent, r.firstLineIndent, r.spaceBefore, r.spaceAfter})
    fuzzcheck(f >= kMinLength && f <= kMaxLength && (f & 0xFFFF) == 0);
  fuzzcheck(r.lineSpacing >= 0 && r.alignment >= -2 && r.alignment <= 2 && r.borderStyle <= 3);
  spot s = fieldspot(handleof(std::string_view("\0\0one\rtwo\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22)), 0, 0);
  TXHandle rec = record(s);
  fuzzcheck(rec != nullptr);
  TXSetSelection(0, TXGetTextLength(rec), rec);
  ApplyRulerInfoToTXRec(rec, &change);
  Handle out = NewHandle(0);
  GetRulerInfoFromTXRec(rec, rulertokeninfo, out);
  fuzzcheck(std::count(*out, *out + GetHandleSize(out), '\r') == 8);
  DisposeHandle(out);
  TXDispose(rec);
  release(s);
}

void storedruler(fuzzinput& in) {
  const UInt8 units = in.byte(), tabwidth = in.byte();
  spot s = fieldspot(handleof(in.rest()), units, tabwidth);
  TXHandle rec = record(s);
  if (rec != nullptr) {
    fuzzcheck(TXIsTabHooks(rec));
    SetPort(GetWindowPort(fuzzwindow()));
    Rect strip{};
    rulercontrolrect(&s, &strip);
    const rulerfieldoptions options = rulercreationfor(&s, rec);
    ControlRef ruler = nullptr;
    if (CreateRulerControl(fuzzwindow(), &strip, &options, &ruler) == noErr) {
        UpdateRulerIndents(GetRulerDataRec(ruler));
      UpdateRulerTabs(GetRulerDataRec(ruler));
      SetControlVisibility(ruler, true, false);
      Draw1Control(ruler);
      Rect left{};
      GetRulerElementRect(true, rulerhanging, &left, ruler);
      const Point press{SInt16(left.top + 2), SInt16(left.left + 3 + units % 11)};
      startmouse(senderclick, press, press);
      TrackControl(ruler, press, nullptr);
        RulerUpdater(ruler);
      DisposeControl(ruler);
      }
    TXDispose(rec);
  }
  release(s);
}

}  // namespace

int fuzzrulerinfo(const std::uint8_t* data, std::size_t size) {
  start();
  if (size == 0) return 0;
  const handlebalance balance;
  fuzzinput in(data, size);
  if (in.byte() % 2 == 0) {
    rulertext(std::string(textof(in.rest())));
  } else {
    storedruler(in);
  }
  return 0;
}
