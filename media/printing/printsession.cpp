// The printing session: lazy creation, page format and print dialogs (headless on the console),
// the PDF destination, status texts, releases and the two `open` commands of printing.
#include "media/printing/printsession.h"

#include <array>
#include <string>

#include "dialogs/console.h"
#include "dialogs/personpresent.h"
#include "media/mediaroutes.h"
#include "platform/core/files/items.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/paramtext.h"
#include "platform/gui/print/printstatus.h"
#include "system/filerefs.h"
#include "shell/globals.h"
#include "values/resulttext.h"
#include "values/stringlists.h"

namespace {

// Keeps the one printing session and moves it through its stages: settings, page format, print
// dialog, begun document, ended document. The dialog functions work on copies and store them only
// on acceptance, and the dialog flags in mainglobals decide whether a dialog appears at all.
// Without a person present the dialogs are answered through the console. Statuses from the print
// system become script errors here, with a result text where one is due.
constexpr short kErrPrinterMissing = 217;
constexpr short kErrCancelled = 62;
constexpr short kErrPrinting = 135;
constexpr short kErrPrintSetup = 96;
constexpr short kErrNoMemory = 37;
constexpr short kErrBadFileURL = 186;

SInt16& dialogstate() { return mainglobals.printdialogflags; }

std::string pascaltext(ConstStr255Param s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

// The headless form of a printing dialog: true when its default (accepting) button is taken.
bool consoleaccepts(std::string_view kind, std::string_view accept, std::string_view prompt) {
  const std::array<std::string, 2> buttons{"Cancel", std::string(accept)};
  return consolebuttons(kind, prompt, buttons, 2, 1) == 2;
}

int runpagesetup(printpageformat* format) {
  if (!personpresent()) return consoleaccepts("Page Setup", "OK", "") ? 1 : 0;
  return pagesetupdialog(printstate().settings, format);
}

int runprintdialog(printsettings* settings, printpageformat* format, UInt32 pages) {
  if (!personpresent()) {
    // The job name is held as UTF-8, so it is converted back to MacRoman for the console.
    const std::string name = settings->jobname.empty() ? "Untitled" : UTF8ToMacRomanLossy(settings->jobname);
    return consoleaccepts("Print", "Print", name) ? 1 : 0;
  }
  return printdialog(settings, format, pages);
}

}  // namespace

// One instance for the whole program, made on the first call; callers get a reference and change
// it in place.
printsessionstate& printstate() {
  static printsessionstate state;
  return state;
}

UInt32 printprepared() { return printstate().session ? 1 : 0; }

// Can be called repeatedly: existing settings are kept, and new ones are made only at first or
// after MyReleasePrintSettings. A current index of -1 means there is no default printer, and the
// printer setting then keeps its initial value.
OSStatus ensureprintsession() {
  printsessionstate& s = printstate();
  s.session = true;
  if (!s.hassettings) {
    s.settings = printsettings{};
    int current = -1;
    const std::vector<std::string> names = printernames(&current);
    if (current >= 0) s.settings.printer = names[size_t(current)];
    s.hassettings = true;
  }
  return 0;
}

// The dialog edits a copy, so a cancel leaves the session's format as it was. A cancel is reported
// through accepted while the status is still 0, so callers must test both.
OSStatus MyPreparePageFormat(UInt8* accepted, SInt32 nodialog) {
  *accepted = 0;
  printsessionstate& s = printstate();
  printpageformat candidate = s.hasformat ? s.format : defaultpageformat(s.settings.printer);
  if (nodialog == 0 && (dialogstate() & 3) == 0) {
    *accepted = UInt8(runpagesetup(&candidate));
    // Set on a cancel as well; callers that want the dialog to come back must restore the flags
    // themselves.
    dialogstate() = kPageSetupDone;
  } else {
    *accepted = 1;
  }
  if (*accepted) {
    s.format = candidate;
    s.hasformat = true;
  }
  return 0;
}

// A cancel returns 0 with accepted at 0 and leaves settings, format and page counters untouched.
// When the dialog is skipped, the page range comes from the settings already in the session.
OSStatus MyDoPrintDialog(UInt8* accepted, UInt32 pages) {
  *accepted = 0;
  printsessionstate& s = printstate();
  if (dialogstate() & kNoPrintDialogs) {
    *accepted = 1;
  } else {
    if (const OSStatus status = ensureprintsession()) return status;
    printsettings chosen = s.settings;
    printpageformat format = s.format;
    if (runprintdialog(&chosen, &format, pages) == 0) return 0;
    *accepted = 1;
    s.settings = chosen;
    s.format = format;
  }
  s.firstpage = s.settings.firstpage;
  s.lastpage = s.settings.lastpage;
  // Counting starts again for each accepted document.
  s.pagecount = 0;
  return 0;
}

short MySetPrintingToFile(ConstStr255Param path, OSStatus* status) {
  *status = 0;
  const std::string text = pascaltext(path);
  std::string posix;
  // A text with a colon or a POSIX path goes through the path resolver, starting from the default
  // volume and folder. Any other text is a bare name: "out.pdf" ends up as out.pdf on the Desktop.
  if (text.find(':') != std::string::npos || namesposixpath(text)) {
    Handle held = nullptr;
    if (PtrToHand(text.data(), &held, Size(text.size())) != noErr) return kErrNoMemory;
    Str255 name;
    SInt16 volume = mainglobals.defaultvolume;
    SInt32 folderid = mainglobals.defaultfolder;
    const SInt32 err = decomposepath(held, name, &volume, &folderid, nullptr);
    // The handle is needed only by decomposepath, so it is released here, ahead of the error
    // return below.
    DisposeHandle(held);
    std::array<UInt8, 4096> folder{};
    const Str255 none{};
    // Passing an empty name makes the path of the folder alone; the file's name is converted and
    // added afterwards, so the file itself need not exist yet.
    if (err != 0 || FSMakePath(volume, folderid, none, folder.data(), UInt32(folder.size())) != noErr) {
      return kErrBadFileURL;
    }
    posix = std::string(reinterpret_cast<const char*>(folder.data())) + "/" + PosixNameFromMacRoman(pascaltext(name));
  } else {
    const std::string desktop = desktopfolderpath();
    if (desktop.empty()) return kErrBadFileURL;
    posix = desktop + "/" + PosixNameFromMacRoman(text);
  }
  printsessionstate& s = printstate();
  // The destination is changed only once the whole path is known, so a failure above leaves the
  // earlier one in force.
  s.settings.destination = kToFile;
  s.settings.path = posix;
  s.commanddestination = true;
  return 0;
}

// Clearing the flag is enough: the next MyPreparePageFormat starts from the printer's default
// format and not from the stored one.
void MyReleasePageFormat() { printstate().hasformat = false; }
void MyReleasePrintSettings() { printstate().hassettings = false; }

// An unfinished document is abandoned, not ended. The page format and settings are not touched
// here; they have releases of their own.
void MyReleasePrintSession() {
  printsessionstate& s = printstate();
  if (s.document != nullptr) abandonprintdocument(s.document);
  s.document = nullptr;
  closeprintstatus();
  s.session = false;
  s.sessionerror = 0;
}

void putprintresult(short n) {
  const StringPtr text = resultstr(n);
  setresult(std::string_view(reinterpret_cast<const char*>(text + 1), text[0]));
}

void printstatustext(OSStatus status) {
  const StringPtr text = resultstr(109);
  setresult(std::string(reinterpret_cast<const char*>(text + 1), text[0]) + " " + std::to_string(status));
}

// A cancel is recognised with either sign and leaves the result text alone. Other failures set the
// text, and a missing default printer gets its own error.
short printstatuserror(OSStatus status) {
  if (status == 0) return 0;
  if (status == kPMCancel || status == -kPMCancel) return kErrCancelled;
  printstatustext(status);
  return status == kPMNoDefaultPrinter ? kErrPrinterMissing : kErrPrinting;
}

// Only the general printing error fills the alert parameter; a cancel or a missing printer passes
// through unchanged.
short printendstatuserror(OSStatus status) {
  const short error = printstatuserror(status);
  if (error == kErrPrinting) {
    Str255 number;
    SetPascal(number, std::to_string(status));
    ParamText(number, nullptr, nullptr, nullptr);
  }
  return error;
}

// Turns the status window on for the documents that follow. Pair it with resetprinting and the
// same saved record, or the caller's setting is lost.
short initprinting(printroutines* saved) {
  saved->progress = printstate().progress;
  printstate().progress = true;
  return 0;
}

void resetprinting(const printroutines* saved) { printstate().progress = saved->progress; }

short pagesetup() {
  ensureprintsession();
  const SInt16 saved = dialogstate();
  // Cleared so that the dialog appears even when page setup was already done or dialogs were
  // turned off.
  dialogstate() = 0;
  UInt8 accepted = 0;
  if (const OSStatus status = MyPreparePageFormat(&accepted, 0)) {
    if (!accepted) dialogstate() = saved;
    printstatustext(status);
    return kErrPrintSetup;
  }
  if (!accepted) {
    dialogstate() = saved;
    return kErrCancelled;
  }
  // MyPreparePageFormat has overwritten the flags, so an earlier nonzero state is put back; from 0
  // they advance to page setup done.
  dialogstate() = saved == 0 ? kPageSetupDone : saved;
  return 0;
}

short pagefile() {
  ensureprintsession();
  UInt8 accepted = 1;
  if (dialogstate() == kPageSetupDone) {
    // Page setup was already answered, so a missing format is filled from the default without
    // asking again.
    if (!printstate().hasformat) MyPreparePageFormat(&accepted, 1);
  } else {
    const SInt16 before = dialogstate();
    MyPreparePageFormat(&accepted, 0);
    if (!accepted) return kErrCancelled;
    // Only a fresh state is advanced here.
    if (before == 0) dialogstate() = kPageSetupDone;
  }
  MyDoPrintDialog(&accepted, kAllPages);
  if (!accepted) return kErrCancelled;
  // Replaces the whole state, so print commands after this one do not ask again.
  dialogstate() = kNoPrintDialogs;
  return 0;
}

// Does nothing when a document is already begun, so several callers can share one. The status
// window opens only after the document has begun, so a failed start leaves no window behind.
OSStatus beginprintingdocument() {
  printsessionstate& s = printstate();
  if (s.document != nullptr) return 0;
  if (const OSStatus status = beginprintdocument(s.settings, s.format, &s.document)) return status;
  // The routine set with the status window, on a display.
  if (s.progress && (mainglobals.printjoboptions & kPrintWithoutProgress) == 0 && personpresent()) {
    openprintstatus(s.settings.jobname.empty() ? "Untitled" : s.settings.jobname);
  }
  return 0;
}

OSStatus endprintingdocument() {
  printsessionstate& s = printstate();
  if (s.document == nullptr) return 0;
  printdocument* document = s.document;
  // Cleared before the document is ended, so that even a failing end leaves no pointer to a
  // finished document in the session. Without a begun document the call returns 0.
  s.document = nullptr;
  closeprintstatus();
  return endprintdocument(document);
}
