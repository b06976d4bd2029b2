// The program session the clipboard suites share (the toolkit starts once a process): projects
// open in real offscreen card windows, and the shared script's handlers read the clipboard
// functions and the log that objects' handlers write.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/mactypes.h"

class TempDir;
struct fixtureproject;
struct wind;
struct objread;

// Opens the project (written under a fresh name) as the current window; false when it cannot.
bool openclipproject(const fixtureproject& project);
// Sends the message to the shared script and gives its result text.
std::string ask(const std::string& message);
// The log the objects' handlers append to (`global log`), emptied after reading.
std::string takelog();
// The current window entry.
wind& currentwindow();
// Selects spot i of the list (state 1), the only one of the current window's two layers.
void selectonly(Handle spots, long index);
// Sets whether the current window edits its background, in its window-list entry too.
void editbackground(bool on);
// Another program's clipboard: one MIME type holding the bytes.
void putforeign(const char* mime, const std::string& bytes);
// A file in the folder with a stored file type (creator ttxt) holding the bytes; its path.
std::string typedfile(const TempDir& dir, const std::string& name, const char (&type)[5], const std::string& bytes);
// The engine's drag handlers installed as on a desktop for the object's time; the drag and drop
// switches, lockMessages and the browse tool put back after.
struct dragsenabled {
  dragsenabled();
  ~dragsenabled();
  dragsenabled(const dragsenabled&) = delete;
  dragsenabled& operator=(const dragsenabled&) = delete;
};
// The base of suites whose tests each start from an empty object scrap, as the cut and copy
// commands empty it before they take anything: what an earlier test copied is not theirs.
class ObjectScrapEmptied : public ::testing::Test {
 protected:
  void SetUp() override;
};
// A card window at (100, 100) with one empty card.
fixtureproject blankcardproject();
// A card window at (100, 100) whose one card holds field "Notes" ("one two three", at 20,20 to
// 80,200) that allows dragging and dropping.
fixtureproject notesproject();
// The descriptor of the current window's first card object.
objread firstcardspot();
