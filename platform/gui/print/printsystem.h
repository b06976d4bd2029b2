// The host's printing: printers and their papers, the page-setup and print dialogs, and
// documents drawn page by page on a printer, into a PDF file or into a preview.
//
// Geometry is in points. A page format is the sheet as it stands in portrait (width, height)
// with the unprintable insets on each side, and the orientation it is printed in; the adjusted
// rectangles turn it by the orientation, with the printable area's top-left at 0,0.
#pragma once

#include "platform/core/draw/qdtypes.h"

#include <string>
#include <string_view>
#include <vector>

// Printing statuses of this layer.
enum : OSStatus {
  kPMGeneralError = -30870,
  kPMNoDefaultPrinter = -30872,  // no printer to print on and no file destination
  kPMNotImplemented = -30873,
  kPMCancel = 128,
};

enum : SInt16 { kPortrait = 1, kLandscape = 2, kReversePortrait = 3, kReverseLandscape = 4 };

struct printpageformat {
  double width = 0, height = 0;                 // the sheet in portrait
  double left = 0, top = 0, right = 0, bottom = 0;  // unprintable insets, portrait sides
  SInt16 orientation = kPortrait;
};

struct printrect {
  double top = 0, left = 0, bottom = 0, right = 0;
};

// Where a document goes.
enum : SInt16 { kToPrinter = 1, kToFile = 2, kToPreview = 4 };

struct printsettings {
  UInt32 copies = 1;
  UInt32 firstpage = 1, lastpage = 0xFFFFFFFF;
  std::string jobname;  // UTF-8
  std::string printer;  // UTF-8; empty: the host's default printer
  SInt16 destination = kToPrinter;
  std::string path;     // a file destination's POSIX path
};

struct printpaper {
  std::string name;  // UTF-8
  double width = 0, height = 0;
};

// The printers' names (UTF-8) and the index of the default one (-1 when there is none).
std::vector<std::string> printernames(int* defaultindex);
// The make and model of a printer; empty when unknown.
std::string printermodel(std::string_view printer);
// The papers a printer takes; for no printer (a PDF file) the standard paper sizes.
std::vector<printpaper> printerpapers(std::string_view printer);
// The printer's default page format (the locale's standard paper for no printer).
printpageformat defaultpageformat(std::string_view printer);
// The insets a printer leaves on a paper; 10 mm on each side where it leaves none or there is no
// printer.
void printermargins(std::string_view printer, const printpaper& paper, printpageformat* format);

printrect adjustedpaperrect(const printpageformat& format);
printrect adjustedpagerect(const printpageformat& format);
printrect unadjustedpaperrect(const printpageformat& format);

// The dialogs on a display: 1 accepted (the records hold the choice), 0 cancelled.
int pagesetupdialog(const printsettings& settings, printpageformat* format);
int printdialog(printsettings* settings, printpageformat* format, UInt32 pagecount);

// A document being printed.
struct printdocument;
OSStatus beginprintdocument(const printsettings& settings, const printpageformat& format, printdocument** out);
OSStatus beginprintpage(printdocument* document);
// Pixels of a bitmap or pixel map, the source rectangle drawn into dest (page points).
void drawprintimage(printdocument* document, const BitMap* bits, const Rect& source, const printrect& dest);
// Mac Roman text at a baseline, in a classic font family, size and face, in coordinates of unit
// to a point (what a face adds between characters and round glyphs is a point).
void drawprinttext(printdocument* document, std::string_view macroman, SInt16 font, SInt16 size, UInt8 face,
                   const RGBColor& color, double x, double baseline, double unit = 1);
double printtextwidth(std::string_view macroman, SInt16 font, SInt16 size, UInt8 face);
// A one-point frame inside r.
void frameprintrect(printdocument* document, const printrect& r, const RGBColor& color);
OSStatus endprintpage(printdocument* document);
// The dots an inch the document is printed at.
int printresolution(printdocument* document);
// Ends and frees the document; a preview opens in the desktop's viewer (without a display its
// file is removed).
OSStatus endprintdocument(printdocument* document);
// Frees a document without finishing it.
void abandonprintdocument(printdocument* document);

// The desktop's Desktop folder as a POSIX path.
std::string desktopfolderpath();
