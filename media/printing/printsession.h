// The printing session shared by every print command, job and property: its page format and
// print settings, made on first use and kept until `close printing` or quit; the page counters
// of the document being printed; and the dialogs, the PDF destination and the status texts.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/print/printsystem.h"

struct hier;
struct atom;

// Option bits of the print command and of an open print job (mainglobals.printjoboptions).
enum : UInt32 {
  kPrintScale = 0x1,
  kPrintFrame = 0x2,
  kPrintLabel = 0x8,
  kPrintJobName = 0x100,
  kPrintCenter = 0x200,
  kPrintToFile = 0x1000,
  kPrintToPreview = 0x8000,
  kPrintWithoutProgress = 0x10000,
  kPrintRasterized = 0x20000,
};
// The bits one print command sets and the next clears; the others belong to an open job.
inline constexpr UInt32 kPrintCommandBits = 0x1 | 0x2 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x200 | 0x20000;

inline constexpr UInt32 kAllPages = 32000;

struct printsessionstate {
  bool session = false;
  bool hasformat = false;
  bool hassettings = false;
  printpageformat format;
  printsettings settings;
  // The destination was given by a command (to file, to preview), not chosen in a print dialog:
  // it lasts one document.
  bool commanddestination = false;
  UInt32 firstpage = 1, lastpage = kAllPages, pagecount = 0;
  bool abortnow = false;
  bool progress = true;            // the routine set with status dialog
  OSStatus sessionerror = 0;
  printdocument* document = nullptr;  // the document begun and not yet ended
  // Where the print command stood, for merging a custom label.
  hier* labelcontext = nullptr;
  atom* labelatoms = nullptr;
  const char* labelsource = nullptr;
  Handle labelvariables = nullptr;
  Handle labeltext = nullptr;      // the global property printLabel
};

printsessionstate& printstate();

// 1 once any printing operation prepared the session; stays set.
UInt32 printprepared();

// Makes the session and the settings when missing. 0 or a printing status.
OSStatus ensureprintsession();
// Makes the page format current, showing the page-setup dialog unless nodialog or the dialog
// state skips it; *accepted 0 when the person cancelled.
OSStatus MyPreparePageFormat(UInt8* accepted, SInt32 nodialog);
// The print dialog unless the dialog state skips it; sets the page range and counters.
OSStatus MyDoPrintDialog(UInt8* accepted, UInt32 pages);
// Output to a PDF file: a colon or slash path as the path resolver reads it (relative ones from
// the default folder), a bare name on the Desktop. 0, 37, or 186 when the folder is missing.
short MySetPrintingToFile(ConstStr255Param path, OSStatus* status);
void MyReleasePageFormat();
void MyReleasePrintSettings();
void MyReleasePrintSession();

// The script error of a printing status: 217 for -30872, 62 for a cancel, 135 for any other,
// with the status text set for every failure but the cancel.
short printstatuserror(OSStatus status);
// Result text 109 with the status number.
void printstatustext(OSStatus status);
// printstatuserror for a document that could not be finished: the status number also goes into
// the alert's parameter text ^0.
short printendstatuserror(OSStatus status);
// Result text n as the result.
void putprintresult(short n);

// The routine set around printing of documents from outside: saved and put back.
struct printroutines {
  bool progress;
};
short initprinting(printroutines* saved);
void resetprinting(const printroutines* saved);

// `open pageSetup` and `open printing`: 0, 62 cancelled, or an error.
short pagesetup();
short pagefile();

// The document through the routine set: begin, pages, end.
OSStatus beginprintingdocument();
OSStatus endprintingdocument();

