// The print command: its target and option words, the job and document paths, and the field path
// through the text engine's print session.
#include "media/printing/printcommand.h"

#include <algorithm>
#include <cstring>

#include "commands/statementparts.h"
#include "fields/fieldediting.h"
#include "fields/fieldprint.h"
#include "media/mediaroutes.h"
#include "media/printing/cardprint.h"
#include "media/printing/printjobs.h"
#include "media/printing/printsession.h"
#include "platform/core/draw/region.h"
#include "properties/propertyconverters.h"
#include "platform/gui/events.h"
#include "render/redraw.h"
#include "render/screenlock.h"
#include "render/windowfurniture.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/fieldtext.h"
#include "store/memoryguard.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "textengine/txprint.h"
#include "textengine/txrecord.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

// Reads a print statement and carries it out. comprint resets the option state, puts edits back
// into their objects, then has readtarget find what to print and optionwords read the rest of the
// statement; printtarget sends the result to the card printer or the text engine. Target data
// travels in a printrequest, while options go straight into mainglobals, where the printing layer
// reads them. Whether a job is open decides at several points if settings may change and whether a
// document is begun for this command alone.
constexpr short kErrBadWord = 2;
constexpr short kErrToExpected = 7;
constexpr short kErrNotAnOption = 19;
constexpr short kErrNoMemory = 37;
constexpr short kErrCancelled = 62;
constexpr short kErrOutsideCard = 66;
constexpr short kErrPrinting = 135;
constexpr short kErrJobOpen = 223;
constexpr short kWentElsewhere = -991;

enum class target { currentcard, objectcard, cards, field };

// The defaults describe a plain `print card`: the current card, once, whole.
struct printrequest {
  target kind = target::currentcard;
  objread reference{};
  bool referenced = false;
  SInt32 count = 1;
  Rect region{};
  bool hasregion = false;
};

bool jobopen() { return (mainglobals.batchprintstate & kBatchPrintOpen) != 0; }

// Tells `print card` with options, or with nothing after it, from `print card` followed by a
// reference. The end of the statement therefore counts as an option word.
bool isoptionword(SInt16 token) {
  switch (token) {
    case tkfrom: case tkframe: case tkcenter: case tklabel: case tkrasterized: case tkscale: case tkjobname:
    case tkto: case tkwith: case tkwithout: case tkand:
      return true;
    default:
      return statementends(token);
  }
}

// used receives the number of atoms the expression took. The value is disposed whether or not it
// converts to a string.
short evaluatetext(hier* h, atom* at, const char* source, Handle vars, long* used, StringPtr out) {
  fred value{};
  if (const short err = expression(h, at, source, vars, used, &value)) return err;
  const short err = fredtostring(&value, out);
  disposfred(&value);
  return err;
}

// The words after `without`: one of each kind, joined by `or`.
short withoutwords(const atom* at, long* used) {
  const SInt16 first = at[0].token;
  *used = 1;
  // An open job has already settled its dialogs and progress window, so the words are still read
  // past but change nothing.
  const auto apply = [](SInt16 word) {
    if (jobopen()) return;
    if (word == tkprogress) mainglobals.printjoboptions |= kPrintWithoutProgress;
    if (word == tkdialog) mainglobals.printdialogflags = SInt16(mainglobals.printdialogflags | kPageSetupDone);
    if (word == tkdialogs) mainglobals.printdialogflags = SInt16(mainglobals.printdialogflags | kNoPrintDialogs);
  };
  apply(first);
  if (at[1].token != tkor) return 0;
  const SInt16 second = at[2].token;
  // The pair has to join progress with one of the dialog words, in either order; `dialog or
  // dialogs` is refused.
  const bool fits = first == tkprogress ? (second == tkdialog || second == tkdialogs) : second == tkprogress;
  if (!fits) return kErrBadWord;
  apply(second);
  *used = 3;
  return 0;
}

short optionwords(hier* h, atom* at, const char* source, Handle vars, printrequest* request) {
  // Each round handles one option and moves on by the atoms it used; a lone word uses one.
  // Settings made before an error stay in mainglobals until comprint clears the command's bits.
  while (!statementends(at->token)) {
    long used = 1;
    switch (at->token) {
      case tkand: break;
      case tkframe: mainglobals.printjoboptions |= kPrintFrame; break;
      case tkcenter: mainglobals.printjoboptions |= kPrintCenter; break;
      case tklabel: mainglobals.printjoboptions |= kPrintLabel; break;
      case tkrasterized: mainglobals.printjoboptions |= kPrintRasterized; break;
      case tkscale: mainglobals.printjoboptions |= kPrintScale; break;
      case tkfrom: {
        short h1 = 0, v1 = 0, h2 = 0, v2 = 0;
        long n = 0;
        if (const short err = getloc(h, at + 1, source, vars, &n, &h1, &v1)) return err;
        if (at[1 + n].token != tkto) return kErrToExpected;
        long m = 0;
        if (const short err = getloc(h, at + 2 + n, source, vars, &m, &h2, &v2)) return err;
        // The two extra atoms are `from` and `to`; n and m cover the points.
        used = 2 + n + m;
        // The corners may come in any order: from 200,150 to 50,20 gives top 20, left 50, bottom
        // 150, right 200.
        Rect r{std::min(v1, v2), std::min(h1, h2), std::max(v1, v2), std::max(h1, h2)};
        const back* b = mainglobals.current.backrecord ? recordsof<back>(mainglobals.current.backrecord) : nullptr;
        const Rect cardrect{0, 0, SInt16(b ? b->cardheight : 0), SInt16(b ? b->cardwidth : 0)};
        // The region is cut down to the card. One that misses the card entirely, or has no area,
        // is an error; without a background the card is empty, so this fails too.
        if (!SectRect(&r, &cardrect, &r)) return kErrOutsideCard;
        request->region = r;
        request->hasregion = true;
        break;
      }
      case tkjobname: {
        if (statementends(at[1].token)) return kErrBadWord;
        Str255 name;
        long n = 0;
        if (const short err = evaluatetext(h, at + 1, source, vars, &n, name)) return err;
        used = 1 + n;
        if (!jobopen()) {
          // A Pascal string's first byte is its length, so length plus one bytes carry the whole
          // name.
          std::memcpy(mainglobals.printjobname, name, size_t(name[0]) + 1);
          mainglobals.printjoboptions |= kPrintJobName;
        }
        break;
      }
      case tkto: {
        if (jobopen()) return kErrJobOpen;
        // Preview and file output replace the dialog flags outright, so earlier dialog words no
        // longer count.
        if (at[1].token == tkpreview) {
          mainglobals.printdialogflags = kNoPrintDialogs;
          mainglobals.printjoboptions |= kPrintToPreview;
          used = 2;
        } else if (at[1].token == tkfile && !statementends(at[2].token)) {
          long n = 0;
          if (const short err = evaluatetext(h, at + 2, source, vars, &n, mainglobals.printjobname)) return err;
          mainglobals.printdialogflags = kNoPrintDialogs;
          mainglobals.printjoboptions |= kPrintToFile;
          used = 2 + n;
        } else {
          return kErrBadWord;
        }
        break;
      }
      case tkwith:
        mainglobals.printdialogflags = at[1].token == tkdialog ? kPageSetupDone : 0;
        used = 2;
        break;
      case tkwithout:
        // withoutwords counts from the word after `without`, so one more is added: `without dialog
        // or progress` uses four atoms.
        if (const short err = withoutwords(at + 1, &used)) return err;
        ++used;
        break;
      default:
        return kErrNotAnOption;
    }
    at += used;
  }
  return 0;
}

// Where the options start; the target read into the request.
short readtarget(hier* h, atom* at, const char* source, Handle vars, printrequest* request, atom** options) {
  // `rasterized` may stand before the target. It is read first because a field is refused when
  // that option is set.
  if (at[0].token == tkrasterized && !statementends(at[1].token)) {
    mainglobals.printjoboptions |= kPrintRasterized;
    ++at;
  }
  // `card` before an option or the end means the current card. Other forms, such as a card with a
  // number, go on to scanobj.
  if (at[0].token == tkcard && isoptionword(at[1].token)) {
    *options = at + 1;
    return 0;
  }
  if (at[0].token == tkall && at[1].token == tkcards) {
    const Handle w = mainglobals.current.windowrecord;
    request->kind = target::cards;
    request->count = w ? SInt32(recordsof<windowobject>(w)->cards) : 1;
    *options = at + 2;
    return 0;
  }
  long used = 0;
  objread d{};
  // References are tried before counts, so a number expression is evaluated only once scanobj has
  // declined the words.
  if (scanobj(h, at, source, vars, &used, &d) == 0) {
    request->reference = d;
    // Set before the kind is checked, so comprint hands the reference to writeobj even when the
    // target is refused below.
    request->referenced = true;
    if (d.kind == refspot) {
      const spot& s = recordsof<spot>(d.spotlist)[d.spotindex];
      if ((s.type != styletextfield && s.type != styletextfield2) ||
          (mainglobals.printjoboptions & kPrintRasterized)) {
        return kErrBadWord;
      }
      request->kind = target::field;
    } else if (d.kind >= refcard && d.kind <= refproject) {
      request->kind = target::objectcard;
    } else {
      return kErrBadWord;
    }
    *options = at + used;
    return 0;
  }
  if (at[0].token == tkcard) {
    *options = at + 1;
    return 0;
  }
  fred value{};
  if (const short err = expression(h, at, source, vars, &used, &value)) return err;
  const short err = fredtolong(&value, &request->count);
  disposfred(&value);
  if (err) return err;
  request->kind = target::cards;
  at += used;
  // The word after the count is optional, and singular and plural are both taken.
  if (at->token == tkcard || at->token == tkcards) ++at;
  *options = at;
  return 0;
}

// The field's text record: its own, else a temporary one the caller disposes.
TXHandle fieldrecord(const objread& d, bool* temporary) {
  spot& s = recordsof<spot>(d.spotlist)[d.spotindex];
  *temporary = false;
  // A field with a live text record prints from that record, which stays with the field; temporary
  // tells printtarget whether to dispose of what it gets.
  if (s.liverecord) return static_cast<TXHandle>(s.liverecord);
  const LongRect r{s.rect.top, s.rect.left, s.rect.bottom, s.rect.right};
  *temporary = true;
  return createwerec(&s, &r, &r);
}

// The field's pages at the page rectangle of the page format; 0 when they cannot be counted.
UInt32 fieldpages(TXHandle rec) {
  const printpageformat& f = printstate().format;
  const printrect paper = adjustedpaperrect(f), page = adjustedpagerect(f);
  const Rect p{SInt16(paper.top), SInt16(paper.left), SInt16(paper.bottom), SInt16(paper.right)};
  const Rect g{SInt16(page.top), SInt16(page.left), SInt16(page.bottom), SInt16(page.right)};
  printmargins margins{0, 0, 0, 0};
  // The margins are derived from the paper and page rectangles and then turned back into the text
  // engine's page rectangle, so the count uses the same page format as the printing session.
  ValidateMargins(&p, &g, &margins);
  TXPrintOptions options{};
  CalculatePageRect(&p, &options.pageRect, &margins);
  TXPrintSessionHandle session = nullptr;
  if (TXNewPrintSession(&options, rec, &session) != noErr) return 0;
  const UInt32 pages = UInt32(TXCountPages(session));
  TXDisposePrintSession(session);
  return pages;
}

short printfieldtext(TXHandle rec) {
  const fieldprintjob job{rec, fourcc("TEXT")};
  // In an open job the field's pages join the document already begun.
  if (jobopen()) return printstatuserror(DoPrint(&job));
  // Page counting is passed as a callable, so beginowndocument decides when it runs. DoPrint's
  // status then goes through endowndocument, which closes the document after a failure as well.
  if (const short err = beginowndocument([rec] { return fieldpages(rec); })) return err;
  return endowndocument(printstatuserror(DoPrint(&job)));
}

short printtarget(printrequest& request) {
  const Rect* region = request.hasregion ? &request.region : nullptr;
  const bool job = jobopen();
  switch (request.kind) {
    case target::currentcard:
      // The numbers -2 and -1 mark a single card, current or referenced. They cannot collide with
      // a count, which is held to at least 1 below.
      return job ? deskprint(&mainglobals.current, region) : printfile(&mainglobals.current, -2, region);
    case target::objectcard:
      return job ? deskprint(&request.reference.location, region)
                 : printfile(&request.reference.location, -1, region);
    case target::cards: {
      const SInt16 locked = mainglobals.lockmessages;
      // Messages are locked while printing moves from card to card, and the former value is put
      // back on success and failure alike.
      mainglobals.lockmessages = 1;
      const short result = job ? printutil(request.count, region)
                               : printfile(&mainglobals.current, std::max<SInt32>(request.count, 1), region);
      mainglobals.lockmessages = locked;
      return result;
    }
    case target::field: {
      bool temporary = false;
      const TXHandle rec = fieldrecord(request.reference, &temporary);
      if (rec == nullptr) return kErrPrinting;
      const short result = printfieldtext(rec);
      if (temporary) TXDispose(rec);
      return result;
    }
  }
  return 0;
}

// Every window redrawn with the controls idling as the switch says, at once.
void redrawidling() {
  // The lock holds drawing back until the windows have their new idle state, so the change shows
  // in one step.
  lockscreen();
  setcontrolidleall();
  draweditall();
  unlockscreen();
}

}  // namespace

short comprint(hier* context, atom* atoms, const char* source, Handle variables) {
  // An open job keeps its name and its own option bits; a command outside a job starts from none.
  if (jobopen()) {
    mainglobals.printjoboptions &= ~kPrintCommandBits;
  } else {
    mainglobals.printjobname[0] = 0;
    mainglobals.printjoboptions = 0;
  }
  if (nomemory(500000)) return kErrNoMemory;
  // What is being edited goes back into its objects first, so the cards print what they hold.
  if (const short err = putdownmodes()) return err;
  if (const short err = putdownfield()) return err;
  for (const Handle list : {mainglobals.current.cardspots, mainglobals.current.backspots}) {
    if (list) putdownwerecs(list, 0);
  }
  printstate().sessionerror = 0;
  printstate().progress = true;

  printrequest request;
  atom* options = nullptr;
  short result = readtarget(context, atoms + 1, source, variables, &request, &options);
  if (result == 0) result = optionwords(context, options, source, variables, &request);
  if (result == 0) {
    printsessionstate& s = printstate();
    s.labelcontext = context;
    // The label is merged later, while pages are being made, so the statement's atoms, source and
    // variables have to stay valid until printtarget returns.
    s.labelatoms = options;
    s.labelsource = source;
    s.labelvariables = variables;
    // The page range and count start afresh for this command; deskprint then carries pagecount
    // across the cards.
    s.firstpage = 1;
    s.lastpage = kAllPages;
    s.pagecount = 0;
    // Animated controls (a default button's pulse, a progress bar) print at rest.
    const SInt16 idling = mainglobals.idlecontrols;
    mainglobals.idlecontrols = 0;
    redrawidling();
    result = printtarget(request);
    // A failure inside an open job closes the job, so later commands do not add to a broken
    // document.
    if (jobopen() && result != 0) closebatchprintsession(0);
    // Clicks and keys given while a dialog or the status window was up do not reach the card.
    if (result == kErrCancelled) {
      FlushEvents(everyEvent, 0);
      mainglobals.theevent.what = nullEvent;
    }
    // Restored before the final redraw, so the controls resume as they were.
    mainglobals.idlecontrols = idling;
  }
  // Reached for parse errors as well, so a reference taken by readtarget goes through writeobj
  // whatever came of the print.
  if (request.referenced) writeobj(&request.reference);
  // The option word lasts one command; an open job keeps its own bits.
  mainglobals.printjoboptions &= jobopen() ? ~kPrintCommandBits : 0;
  redrawidling();
  // Cancelling is no script error: the print result records it and the script goes on.
  if (result == kErrCancelled) {
    putprintresult(1);
    return 0;
  }
  return result == kWentElsewhere ? 0 : result;
}
