// Print jobs and single documents: dialogs as the dialog state allows, destination, the begun
// document, the cards, and the state put back on every way out.
#include "media/printing/printjobs.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "media/mediaroutes.h"
#include "media/printing/cardprint.h"
#include "media/printing/printsession.h"
#include "platform/core/macroman.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "store/objectrecords.h"

namespace {

// Runs a document from its dialogs to its end, either in one call or as a batch job opened and
// closed by separate commands. printfile calls beginowndocument, prints the cards and finishes
// with endowndocument. A batch job saves the dialog flags when it opens; closebatchprintsession or
// failedopen puts them back. Both ways work on the shared session and on mainglobals, and both
// must set the job name and destination before beginprintingdocument, which reads them.
constexpr short kErrCancelled = 62;
constexpr short kErrPrintSetup = 96;
constexpr short kErrJobOpen = 223;

printsessionstate& state() { return printstate(); }

std::string pascaltext(ConstStr255Param s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

void setjobname(ConstStr255Param name) { state().settings.jobname = MacRomanToUTF8(pascaltext(name)); }

// A command's destination back to the printer; one chosen in a print dialog stays.
void toprinter() {
  if (!state().commanddestination) return;
  state().settings.destination = kToPrinter;
  state().settings.path.clear();
  state().commanddestination = false;
}

// The pages the print dialog offers: the first card's pages for each card.
UInt32 presetpages(const wind& location, SInt32 count, const Rect* region) {
  const UInt32 options = mainglobals.printjoboptions;
  const SInt32 cards = count < 0 ? 1 : (count < 1 ? 1 : count);
  if (options & kPrintScale) return UInt32(cards);
  const SInt16 band = labelheight(options, 2);
  Rect r{};
  if (region) {
    r = *region;
  } else if (location.backrecord) {
    const back* b = recordsof<back>(location.backrecord);
    r = Rect{0, 0, b->cardheight, b->cardwidth};
  }
  SInt32 across = 1, down = 1;
  cardpages(options, SInt16(r.right - r.left), SInt16(r.bottom - r.top), band, cardpage(options, band), &across,
            &down);
  return UInt32(across * down * cards);
}

}  // namespace

// name must have room for a full Str255. The default is written first and stays when neither a job
// name nor a window title is found; a title of 300 bytes is cut to 255, the most a length byte can
// hold.
void printjobtitle(StringPtr name) {
  SetPascal(name, "Untitled");
  if ((mainglobals.printjoboptions & kPrintJobName) && mainglobals.printjobname[0] != 0) {
    std::memcpy(name, mainglobals.printjobname, size_t(mainglobals.printjobname[0]) + 1);
    return;
  }
  const Handle record = mainglobals.current.windowrecord;
  const Handle title = record ? recordsof<windowobject>(record)->name : nullptr;
  const Size length = title ? GetHandleSize(title) : 0;
  if (length <= 0) return;
  name[0] = UInt8(length > 255 ? 255 : length);
  std::memcpy(name + 1, *title, name[0]);
}

OSStatus setpreviewdestination() {
  static int previews = 0;
  std::error_code failed;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(failed);
  if (failed) return kPMGeneralError;
  // The process number and the counter keep previews apart, both within one run and between
  // programs running at once.
  const std::string name = "Kestravox preview " + std::to_string(getpid()) + "-" + std::to_string(++previews) + ".pdf";
  state().settings.destination = kToPreview;
  state().settings.path = (folder / name).string();
  // Marks the destination as temporary, so that toprinter undoes it after the document.
  state().commanddestination = true;
  return 0;
}

short beginowndocument(const std::function<UInt32()>& pages) {
  if (const OSStatus status = ensureprintsession()) return printstatuserror(status);
  Str255 title;
  printjobtitle(title);
  setjobname(title);
  // Clears a file or preview destination left by an earlier command. It has to come before the new
  // destination is set, or it would undo that one.
  toprinter();

  SInt16& dialogs = mainglobals.printdialogflags;
  const SInt16 remembered = dialogs;
  UInt8 accepted = 0;
  if (const OSStatus status = MyPreparePageFormat(&accepted, 0); status != 0 || !accepted) {
    // MyPreparePageFormat marks page setup as done even when the person cancels, so the earlier
    // flags are put back and the dialog can appear next time.
    dialogs = remembered;
    return status != 0 ? kErrPrintSetup : kErrCancelled;
  }
  if (remembered == 0) dialogs = kPageSetupDone;

  // pages is called only here, because the number of pages depends on the page format just
  // prepared.
  if (MyDoPrintDialog(&accepted, pages()) != 0) return kErrPrintSetup;
  if (!accepted) return kErrCancelled;

  // Set after the print dialog, whose accepted settings replace the session's, so the command's
  // file or preview wins over the dialog's choice.
  if (mainglobals.printjoboptions & kPrintToFile) {
    OSStatus ignored = 0;
    if (const short err = MySetPrintingToFile(mainglobals.printjobname, &ignored)) return err;
  } else if (mainglobals.printjoboptions & kPrintToPreview) {
    if (const OSStatus status = setpreviewdestination()) return printstatuserror(status);
  }
  // Later documents then skip the print dialog.
  dialogs = SInt16(dialogs | kNoPrintDialogs);
  return printstatuserror(beginprintingdocument());
}

// The document is ended even when printing the cards failed, and an error from ending it takes the
// place of printed. The destination is reset only afterwards, as it lasts for one document.
short endowndocument(short printed) {
  const OSStatus ended = endprintingdocument();
  toprinter();
  return ended != 0 ? printendstatuserror(ended) : printed;
}

short printfile(const wind* location, SInt32 count, const Rect* region) {
  // Capturing by reference is sound here because beginowndocument calls the function before it
  // returns and does not keep it.
  if (const short err = beginowndocument([&] { return presetpages(*location, count, region); })) return err;
  return endowndocument(count < 0 ? deskprint(location, region) : printutil(count, region));
}

namespace {

// A failed open: back to the printer, the dialog state as it was, no job.
short failedopen(short error) {
  if (state().document) {
    abandonprintdocument(state().document);
    state().document = nullptr;
  }
  toprinter();
  mainglobals.printjoboptions = 0;
  mainglobals.printdialogflags = mainglobals.savedprintdialogflags;
  mainglobals.savedprintdialogflags = 0;
  mainglobals.batchprintstate = 0;
  return error;
}

}  // namespace

short openbatchprintsession(SInt16 mode, ConstStr255Param path) {
  state().sessionerror = 0;
  // Returns directly and not through failedopen, which would tear down the job that is already
  // open.
  if (mainglobals.batchprintstate & kBatchPrintOpen) return kErrJobOpen;
  UInt32 flags = kBatchPrintOpen;
  if (mode == kToFile) flags |= kPrintToFile;
  if (mode == kToPreview) flags |= kPrintToPreview;
  mainglobals.savedprintdialogflags = mainglobals.printdialogflags;
  mainglobals.printjoboptions |= flags & 0xFFFF;
  // The progress option travels the other way, from the options already set into the job's flags,
  // where it decides the status window below.
  if (mainglobals.printjoboptions & kPrintWithoutProgress) flags |= kPrintWithoutProgress;
  mainglobals.batchprintstate = flags;
  if (const OSStatus status = ensureprintsession()) return failedopen(printstatuserror(status));
  setjobname(mainglobals.printjobname);
  // Comes before the destination is set, for the same reason as in beginowndocument. Here the
  // destination precedes the dialog, which starts from a copy of these settings.
  toprinter();
  if (mode == kToFile) {
    OSStatus ignored = 0;
    if (const short err = MySetPrintingToFile(path, &ignored)) return failedopen(err);
  } else if (mode == kToPreview) {
    if (const OSStatus status = setpreviewdestination()) return failedopen(printstatuserror(status));
  }
  UInt8 accepted = 0;
  if (MyPreparePageFormat(&accepted, 0) != 0) return failedopen(kErrPrintSetup);
  if (!accepted) return failedopen(kErrCancelled);
  if (MyDoPrintDialog(&accepted, kAllPages) != 0) return failedopen(kErrPrintSetup);
  if (!accepted) return failedopen(kErrCancelled);
  // Must be set before beginprintingdocument, which reads it to decide on the status window.
  state().progress = (flags & kPrintWithoutProgress) == 0;
  if (const OSStatus status = beginprintingdocument()) return failedopen(printstatuserror(status));
  return 0;
}

// With no job open this returns 0, so a second close is harmless. The job's options and flags are
// reset even when ending the document fails; the error is reported last.
short closebatchprintsession(SInt16) {
  if ((mainglobals.batchprintstate & kBatchPrintOpen) == 0) return 0;
  const OSStatus ended = endprintingdocument();
  toprinter();
  mainglobals.printjoboptions = 0;
  mainglobals.printdialogflags = mainglobals.savedprintdialogflags;
  mainglobals.savedprintdialogflags = 0;
  mainglobals.batchprintstate = 0;
  return printendstatuserror(ended);
}
