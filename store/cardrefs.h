// Card and menu references: the card, background, window and project parts of a phrase read into
// a `form` (a menu part and project into a `tray`), resolved against the projects open or on disk.
//
// Numbers resolved: the window's position in the window book (store record 1), the card's in its
// window's card index, the menu's in the menu book (store record 2). A project opened to resolve a
// reference is closed again when the resolution fails.
#pragma once

#include <vector>

#include "platform/core/mactypes.h"
#include "store/objread.h"

struct hier;
struct atom;
struct file;

struct projectpart {
  SInt16 volume;    // 0 until located on disk
  Handle path;      // a path, a path from the current project's folder (":..."), a bare name; null: current
  SInt32 folderid;
};

struct form {
  selector card;
  selector background;
  selector window;
  projectpart project;
};

struct tray {
  selector menu;
  projectpart project;
};

void disposeform(form* f);
void disposetray(tray* t);

short buildform(hier* context, atom* atoms, const char* text, Handle variables, long* count, form* out, SInt16 first);
short buildtray(hier* context, atom* atoms, const char* text, Handle variables, long* count, tray* out, SInt16 first);
short viewstack(hier* context, atom* atoms, const char* text, Handle variables, long* count, projectpart* out);

// The project among the open ones (found 1), else located on disk and not open (found 0).
short hasfile(projectpart* part, SInt16* found, file** out);
// With `shared` the project opened for the reference becomes the shared-script project.
short formtonums(form* reference, file** out, SInt32* cardnumber, SInt32* windownumber, SInt16 shared);
short traytonums(tray* reference, file** out, SInt32* menunumber);

// The store id of the window's background with that number, counted by first use along the
// cards: 0, 37 when memory is short, 60 when the cards run out first.
short backnumtoid(file* f, Handle window, SInt32 number, SInt32* backstoreid);
// The numbers of the window's cards that belong to the background, in card order.
std::vector<SInt32> backgroundcards(file* f, Handle window, UInt32 backstoreid);

// Read and resolve a card phrase into the descriptor's location (descriptor may be null: only
// the existence is tested), and a menu phrase into its menu location.
short lowcard(hier* context, atom* atoms, const char* text, Handle variables, long* count, objread* descriptor,
              SInt16 first);
short lowmenu(hier* context, atom* atoms, const char* text, Handle variables, long* count, objread* descriptor,
              SInt16 first);
// A store error of a fetch made for a reference: 100 and 101 of a project opened for the
// reference give 57 (the caller gives back what it took and closes the project); any other
// failure goes the fatal way.
short referencestoreerror(file* f, OSErr err);
// Closes a project opened to resolve a reference once nothing holds it; other projects stay.
void dumpreferenceproject(file* f);
// The releasing halves: what lowcard and lowmenu fetched goes back, and a project that nothing
// holds any more is closed.
void releaselocation(wind* location);
void releasemenu(objread* descriptor);
