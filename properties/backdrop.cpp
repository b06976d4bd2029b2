// The backDrop global property: reading the word of its last clause, and setting it from its
// clauses (none; black, white, themeBG n, themeFill n; fillPat n, fillFore n, fillBack n,
// foreGround colour, backGround colour; file path [with|using aspect clip|fit|fill|center|repeat],
// joined by `and`, commas or nothing), which build a new backdrop window that replaces the old one
// only when the clauses gave it something to show.
#include "properties/backdrop.h"

#include <algorithm>
#include <utility>

#include "commands/statementparts.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/drawprocs.h"
#include "fields/imageimport.h"
#include "platform/gui/screens.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "properties/aliasresolution.h"
#include "properties/globalrows.h"
#include "properties/spotpatterns.h"
#include "properties/textrecords.h"
#include "render/screenlock.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/keywords.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/listvalues.h"
#include "values/strings.h"

namespace {

enum : SInt16 {
  tokand = 1020,
  tokcomma = 5024,
  tokthemebg = 4281,
  tokthemefill = 4282,
  tokfillpat = 4117,
  tokfillfore = 4116,
  tokfillback = 4115,
  tokforeground = 4123,
  tokbackground = 11018,
  tokblack = 11020,
  tokwhite = 11370,
  toknone = 11212,
  tokfile = 11115,
  tokwith = 11374,
  tokusing = 11355,
  tokaspect = 4032,
};
constexpr SInt16 kBackdropKind = 0x85;
constexpr SInt16 kPlainBox = 2;
constexpr short kErrBadClause = 2;
constexpr short kNotFoundText = 56, kUnreadableText = 66;
constexpr SInt32 kImageMissing = 183;

struct placementword {
  SInt16 token;
  UInt8 placement;
};
constexpr placementword kPlacements[] = {
    {11046, kPlaceClip}, {11118, kPlaceFit}, {11116, kPlaceFill}, {4062, kPlaceCenter}, {10018, kPlaceRepeat}};

// The words the getter gives for the last clause kind, in their usual spelling.
constexpr std::pair<SInt16, const char*> kKindWords[] = {{tokblack, "black"},        {tokwhite, "white"},
                                                         {tokthemebg, "themeBG"},    {tokthemefill, "themeFill"},
                                                         {tokfillpat, "fillPat"},    {tokfile, "file"}};

// What the clauses build, and where they stand in the statement.
struct clauses {
  const globalinput& in;
  atom* at;
  backdroprecord record{};
  SRefCon lastkind = 0;
  bool ended = false;  // a result text ended the clauses without an error
};

short numberafter(clauses& c, SInt32* number) {
  fred value{};
  long used = 0;
  if (const short err = factor(c.in.context, c.at, c.in.source, c.in.variables, &used, &value)) return err;
  c.at += used;
  const short err = fredtonumber(&value, number);
  disposfred(&value);
  return err;
}

void tablecolourof(SInt32 n, RGBColor* colour) {
  CTabHandle table = mainglobals.currentclut;
  if (!tablecolour(std::clamp<SInt32>(n, 1, 256), table, colour)) *colour = RGBColor{0, 0, 0};
}

// Draws the picture at its natural size into a new world of the screens' depth, over white.
short pictureworld(PicHandle picture, GWorldPtr* world) {
  Rect frame{};
  QDGetPictureBounds(picture, &frame);
  OffsetRect(&frame, SInt16(-frame.left), SInt16(-frame.top));
  if (NewGWorld(world, 32, &frame, nullptr, nullptr, 0) != noErr) return kUnreadableText;
  CGrafPtr saved = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&saved, &device);
  SetGWorld(*world, nullptr);
  ForeColor(blackColor);
  BackColor(whiteColor);
  EraseRect(&frame);
  DrawPicture(picture, &frame);
  SetGWorld(saved, device);
  return 0;
}

// The picture steps of `file`: a result text (56, 66) ends the clauses without an error.
short fileclause(clauses& c) {
  fred value{};
  long used = 0;
  if (const short err = expression(c.in.context, c.at, c.in.source, c.in.variables, &used, &value)) return err;
  c.at += used;
  Handle path = nullptr;
  fredtotexthand(&value, &path);
  disposfred(&value);
  if (path == nullptr) return 37;
  short text = 0;
  PicHandle picture = nullptr;
  if (GetHandleSize(path) == 0) {
    text = kNotFoundText;
  } else {
    resolvenamethrualias(path);
    const SInt32 err = importimage(path, &picture);
    if (err != 0) text = err == kImageMissing ? kNotFoundText : kUnreadableText;
  }
  DisposeHandle(path);
  GWorldPtr world = nullptr;
  if (text == 0) {
    text = pictureworld(picture, &world);
    KillPicture(picture);
  }
  if (text != 0) {
    c.ended = true;
    return putresulttext(text);
  }
  if (c.record.picture) DisposeGWorld(c.record.picture);
  c.record.picture = world;
  c.record.kinds |= kBackdropPicture;
  c.record.placement = kPlaceFill;
  if (c.at->token != tokwith && c.at->token != tokusing) return 0;
  if (c.at[1].token != tokaspect) return kErrBadClause;
  c.at += 2;
  const SInt16 word = c.at->token;
  const auto found = std::find_if(std::begin(kPlacements), std::end(kPlacements),
                                  [word](const placementword& p) { return p.token == word; });
  if (found == std::end(kPlacements)) {
    c.ended = true;
    return putresulttext(kUnreadableText);
  }
  c.record.placement = found->placement;
  ++c.at;
  return 0;
}

short oneclause(clauses& c) {
  const SInt16 word = c.at->token;
  backdroprecord& r = c.record;
  SInt32 n = 0;
  switch (word) {
    case tokblack:
    case tokwhite:
      ++c.at;
      r.brush = word == tokblack ? -1 : -2;
      r.kinds |= kBackdropBrush;
      break;
    case tokthemebg:
    case tokthemefill:
      ++c.at;
      if (const short err = numberafter(c, &n)) return err;
      r.brush = SInt16(n);
      r.kinds |= kBackdropBrush;
      break;
    case tokfillpat:
      ++c.at;
      if (const short err = numberafter(c, &n)) return err;
      if (!patternat(mainglobals.current.projectrecord, SInt16(std::clamp<SInt32>(n, 1, kPatternChoices)), &r.pattern))
        r.pattern = Pattern{};
      r.fore = RGBColor{0, 0, 0};
      r.back = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
      r.kinds |= kBackdropPattern;
      break;
    case tokfillfore:
    case tokfillback:
      ++c.at;
      if (const short err = numberafter(c, &n)) return err;
      tablecolourof(n, word == tokfillfore ? &r.fore : &r.back);
      r.kinds |= kBackdropPattern;
      break;
    case tokforeground:
    case tokbackground: {
      ++c.at;
      long used = 0;
      RGBColor colour{0, 0, 0};
      if (const short err = getRGBColor(c.in.context, c.at, c.in.source, c.in.variables, &used, &colour)) return err;
      c.at += used;
      (word == tokforeground ? r.fore : r.back) = colour;
      r.kinds |= kBackdropPattern;
      break;
    }
    case tokfile:
      ++c.at;
      c.lastkind = tokfile;
      return fileclause(c);
    default: return kErrBadClause;
  }
  const bool patternclause = word == tokfillpat || word == tokfillfore || word == tokfillback ||
                             word == tokforeground || word == tokbackground;
  c.lastkind = patternclause ? SInt16(tokfillpat) : word;
  return 0;
}

short readclauses(clauses& c) {
  while (!statementends(c.at->token)) {
    if (const short err = oneclause(c)) return err;
    if (c.ended) return 0;
    if (c.at->token == tokand || c.at->token == tokcomma) ++c.at;
  }
  return 0;
}

// The first word of the value: a clause word, or a value whose text is black, white or none.
SInt16 firstword(const globalinput& in, short* err) {
  const SInt16 word = in.valueatoms[0].token;
  static constexpr SInt16 kClauseWords[] = {tokblack,    tokwhite,    tokthemebg,    tokthemefill, tokfillpat,
                                            tokfillfore, tokfillback, tokforeground, tokbackground, tokfile};
  if (word == toknone || std::find(std::begin(kClauseWords), std::end(kClauseWords), word) != std::end(kClauseWords))
    return word;
  fred value{};
  long used = 0;
  *err = expression(in.context, in.valueatoms, in.source, in.variables, &used, &value);
  if (*err != 0) return 0;
  Str255 text;
  fredtotext(&value, text);
  disposfred(&value);
  for (const SInt16 named : {tokblack, tokwhite, toknone})
    if (myequalstring(text, tokentostring(named))) return named;
  return word;
}

WindowRef newbackdropwindow() {
  Rect desktop{}, main = GetMainScreenBounds();
  GetRegionBounds(GetGrayRgn(), &desktop);
  UnionRect(&desktop, &main, &desktop);
  WindowDefSpec def{};
  def.defType = kWindowDefProcID;
  def.u.procID = kPlainBox;
  WindowRef window = nullptr;
  if (CreateCustomWindow(&def, kDocumentWindowClass, kWindowNoAttributes, &desktop, &window) != noErr) return nullptr;
  SetWTitle(window, reinterpret_cast<ConstStr255Param>("\x08" "Backdrop"));
  SetWindowKind(window, kBackdropKind);
  SendBehind(window, nullptr);
  SetWindowStaysBehindOthers(window, true);
  static constexpr EventTypeSpec kClickActivation{kEventClassWindow, kEventWindowGetClickActivation};
  InstallWindowEventHandler(window, dontActivateProc, 1, &kClickActivation, nullptr, nullptr);
  return window;
}

void disposeoldbackdrop() {
  if (mainglobals.backdrop != nullptr) DisposeWindow(mainglobals.backdrop);
  mainglobals.backdrop = nullptr;
}

// The new window takes the old one's place and is shown, drawn from its record or its brush.
void putup(WindowRef window, const backdroprecord& record) {
  lockscreen();
  disposeoldbackdrop();
  mainglobals.backdrop = window;
  Rect whole{};
  GetWindowPortBounds(window, &whole);
  if (record.kinds == kBackdropBrush) {
    SetThemeWindowBackground(window, record.brush, false);
  } else {
    SetWindowProperty(window, kBackdropOwner, kBackdropTag, sizeof record, &record);
    static constexpr EventTypeSpec kDraw{kEventClassWindow, kEventWindowDrawContent};
    static constexpr EventTypeSpec kDispose{kEventClassWindow, kEventWindowDispose};
    InstallWindowEventHandler(window, drawbackdrop, 1, &kDraw, nullptr, nullptr);
    InstallWindowEventHandler(window, disposebackdrop, 1, &kDispose, nullptr, nullptr);
  }
  if (mainglobals.backdroptransparency != 0)
    SetWindowAlpha(window, float(100 - mainglobals.backdroptransparency) / 100.0f);
  ShowWindow(window);
  // A plain brush is painted by the window's update; a record is drawn at once.
  if (record.kinds == kBackdropBrush || SendWindowEvent(window, kEventWindowDrawContent) != noErr)
    InvalWindowRect(window, &whole);
  if (unlockscreen()) QDFlushPortBuffer(GetWindowPort(window), nullptr);
}

}  // namespace

short getbackdrop(fred* value) {
  if (mainglobals.backdrop == nullptr) return textonewfred("none", value);
  const SRefCon kind = GetWRefCon(mainglobals.backdrop);
  for (const auto& [token, word] : kKindWords)
    if (token == kind) return textonewfred(word, value);
  return stringtonewfred(tokentostring(SInt16(kind)), value);
}

short setbackdrop(const globalinput& in) {
  short err = 0;
  const SInt16 first = firstword(in, &err);
  if (err != 0) return err;
  if (first == toknone) {
    disposeoldbackdrop();
    return 0;
  }
  WindowRef window = newbackdropwindow();
  if (window == nullptr) return 37;
  clauses c{in, in.valueatoms};
  // A value whose text names black or white stands for that word alone.
  atom alone[2] = {in.valueatoms[0], atom{}};
  alone[0].token = first;
  if (first != in.valueatoms[0].token) c.at = alone;
  err = readclauses(c);
  if (err != 0 || c.record.kinds == 0) {
    if (c.record.picture) DisposeGWorld(c.record.picture);
    DisposeWindow(window);
    return err;
  }
  SetWRefCon(window, c.lastkind);
  putup(window, c.record);
  return 0;
}
