// Documents from requests: one complete document for a print command or for printing documents
// from outside, and print jobs that gather the output of several print commands.
#pragma once

#include "platform/core/mactypes.h"

#include <functional>

struct wind;

// count -2: the location's current card; -1: the card of a resolved reference's location; else
// that many cards from the current one. 0 or an error.
short printfile(const wind* location, SInt32 count, const Rect* region);
// Begins a document of its own: the job's name, the page-setup and print dialogs as the dialog
// state allows (the print dialog offering the pages counted once the page format is set), the
// destination, the begun document. 0 or an error; nothing is begun on an error.
short beginowndocument(const std::function<UInt32()>& pages);
// Ends that document and points the session back at the printer: the printing's result, or the
// error of ending it.
short endowndocument(short printed);
// mode 2 a PDF file at the path, 4 the preview, else the printer. 0, 223 while a job is open,
// or an error.
short openbatchprintsession(SInt16 mode, ConstStr255Param path);
short closebatchprintsession(SInt16 flag);
// The job name of a document: the script's when given, else the window's, else "Untitled".
void printjobtitle(StringPtr name);
// Points the session at the preview: a fresh PDF file opened in the viewer when it ends.
OSStatus setpreviewdestination();
