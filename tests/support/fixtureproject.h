// Project files for tests: a plain description of windows, backgrounds, cards, spots, menus and
// resources,
// written through the engine's own object cache and index routines.
//
//   fixtureproject p;
//   fixturewindow& w = addwindow(p, "Main");
//   const size_t bg = addbackground(w, "Paper", {textfield("Notes", "")});
//   addcard(w, bg, "First", {button("Go", "on mouseUp\r  go next\rend mouseUp")}).backtexts = {"hello"};
//   addmenu(p, "File", {"Open", "Close"});
//   addresource(p, fourcc("CURS"), 128, "Pen", cursorbytes);
//   fixtureids ids;
//   ASSERT_EQ(writefixtureproject(p, volume, folder, name, &ids), noErr);
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/mactypes.h"
#include "render/pictures/pictinfo.h"

// One style element of a field's text: it runs from its offset to the next element's.
struct fixturerun {
  SInt32 offset;
  SInt16 font;
  UInt8 face;
  SInt16 size;
  RGBColor colour;
};

// An object embedded in a field's text: it stands on the object character (1) at `offset` of the
// text, with its type and streamed data (an iota's packed record, fixtureiota).
struct fixtureobject {
  SInt32 offset;
  OSType type;
  std::string data;
};

struct fixturespot {
  SInt16 style;  // graphics 100-108, buttons 200-230, fields 300-303
  SInt16 spotclass;
  std::string name;
  std::string script;
  Rect rect{10, 10, 40, 110};
  UInt32 flags = 0x08000007;
  // Graphics: a solid fill in this index of the card's colour table; -1: the default display.
  SInt16 fillcolour = -1;
  // Graphics with a fill: a back colour index makes the fill a checkerboard of the two colours
  // (what a control on it is laid over is the back colour); -1: solid in fillcolour.
  SInt16 fillback = -1;
  // The ink (drawing mode code; above 255 the alpha inks); -1: the default.
  SInt16 ink = -1;
  // The stored alignment code (-2 left, -1 right, 0 default, 1 centre, 2 full; any other value is
  // stored as it is): a button's own word, the tail of a field's or text graphic's packed text.
  SInt16 alignment = 0;
  // Fields: the text and its style elements (none: one style from the tail), attachments
  // {type, bytes} such as text-engine streams or embedded objects.
  std::string text;
  std::vector<fixturerun> runs;
  std::vector<std::pair<SInt32, std::string>> attachments;
  std::vector<std::pair<std::string, std::string>> userprops;  // {name, value}
  // Fields: objects embedded in the text, stored as the field's object soup (attachment 101); a
  // field with objects allows them.
  std::vector<fixtureobject> objects;
};

struct fixturebackground {
  std::string name;
  std::string script;
  std::vector<fixturespot> spots;
  // The card size (0: the window's content size) and user properties {name, value}.
  SInt16 cardwidth = 0;
  SInt16 cardheight = 0;
  std::vector<std::pair<std::string, std::string>> userprops;
  UInt32 flags = 0;  // the record's flags: 0x2 lays its cards' anchored objects out
};

struct fixturecard {
  std::string name;
  std::string script;
  size_t background = 0;  // index into the window's backgrounds
  std::vector<fixturespot> spots;
  // Texts of the background's fields on this card, in the background's field order.
  std::vector<std::string> backtexts;
  std::vector<std::pair<std::string, std::string>> userprops;  // {name, value}
};

struct fixturewindow {
  std::string name;
  std::string script;
  std::vector<fixturebackground> backgrounds;  // stored in this order
  std::vector<fixturecard> cards;              // in card order
  Rect rect{};  // the content rectangle in global coordinates; empty: the new window's default
};

struct fixturemenu {
  std::string name;
  std::string script;
  std::vector<std::string> items;
};

// A resource of the project's resource book.
struct fixtureresource {
  OSType type;
  SInt32 id;
  std::string name;
  std::string data;
};

// A file written beside the project: its bytes and its Finder type (0: none, an image known by
// its extension).
struct fixturefile {
  std::string name;
  std::string data;
  OSType type = 0;
};

struct fixtureproject {
  std::string script;
  std::vector<fixturewindow> windows;
  std::vector<fixturemenu> menus;
  std::vector<fixtureresource> resources;
  std::vector<fixturefile> files;
  UInt32 flags = 0;  // the store header's project flags word
  // The project file's own resource fork (its sidecar); none: the file has no fork.
  std::vector<fixtureresource> forkresources;
};

// Store ids of what was written, in description order.
struct fixtureids {
  std::vector<SInt32> windows;
  std::vector<std::vector<SInt32>> backgrounds;
  std::vector<std::vector<SInt32>> cards;
  std::vector<SInt32> menus;
  std::vector<SInt32> resources;
};

fixturespot button(const std::string& name, const std::string& script = "");
fixturespot textfield(const std::string& name, const std::string& text, std::vector<fixturerun> runs = {});
fixturespot graphic(SInt16 style, const std::string& name);
// The streamed data of an embedded object (iota) with the id and name: a link, or a picture of
// kind 'PICT' (without its picture).
std::string fixtureiota(UInt32 id, const std::string& name, OSType kind = fourcc("HLnk"));
// A rectangle graphic over the rectangle, filled solid in the colour index.
fixturespot filledrect(const std::string& name, const Rect& rect, SInt16 colour);

// A picture object's alt entries 1-4: its picture info record, its picture (the picture's bytes,
// or the text of a path when the info's storage mode is 1), its filters and its drawing matrix.
struct fixturefilter {
  std::string name;
  OSType effect;
  bool enabled = true;
  std::string parameters;  // a flattened atom container; empty: none (the engine drops the entry)
};
struct fixturepicture {
  PictInfo info{};  // packed by the writer
  std::string picture;
  std::vector<fixturefilter> filters;  // none: no alt 3
  std::string matrix;                  // 36 bytes of a matrix record; empty: no alt 4
};

// Picture bytes (version 2) of width x height as direct bits: one colour, or the colour of each
// pixel (0xRRGGBB).
std::string fixturepicturebytes(SInt16 width, SInt16 height, UInt32 colour);
std::string fixturepicturebytes(SInt16 width, SInt16 height, const std::function<UInt32(int h, int v)>& colourat);
// A PNG file of 8-bit RGBA pixels, the colour at each point given as 0xAARRGGBB (its image data
// in stored deflate blocks: no compression is needed for a fixture).
std::string fixturepngbytes(int width, int height, const std::function<UInt32(int h, int v)>& colourat);
// The data of a 'clut' resource: seed and flags 0, the count less one of `claimed` entries, then
// {value, red, green, blue} for each colour given, values from 0.
std::string fixtureclutbytes(const std::vector<RGBColor>& colours, SInt16 claimed);
// Icon resources: a 32 by 32 'ICON' black in its top half; a 16 by 16 'cicn' of one colour
// everywhere (its one-bit pixels all set, entry 1 of its table that colour); an 'icns' of one
// black 16 by 16 'ics#' member.
std::string fixtureblackiconbytes();
std::string fixturecolouriconbytes(UInt16 red, UInt16 green, UInt16 blue);
std::string fixtureiconfamilybytes();
// The data of a 'snd ' resource in format 2 (or 1: one sampled-sound synthesizer): one buffer
// command and a standard sampled-sound header at 22,050 Hz over a sine of the frequency (8-bit
// offset binary, amplitude 100) lasting the seconds; the header claims `extra` samples more than
// it holds.
std::string fixturesndbytes(int format, double frequency, double seconds, UInt32 extra = 0);
// The data of a format-2 'snd ' resource with one buffer command and a header at 22,050 Hz of the
// encoding (0xFF extended, with the sample bits; 0xFE compressed, with the format, compression id
// and bits), the channels and the frame count (for compressed data: packets), then the data.
std::string fixturelongsndbytes(UInt8 encoding, UInt32 channels, UInt32 frames, UInt16 bits, OSType format,
                                SInt16 compression, const std::string& data);
// A WAV file: 16-bit mono samples at 22,050 Hz of a sine of the frequency (half scale) lasting the
// seconds.
std::string fixturewavbytes(double frequency, double seconds);
// An embedded picture with a new record fitted to it (image, source and destination the
// picture's frame; aspect fill), or one stored by path with a record of the given frame.
fixturepicture embeddedpicture(const std::string& picture);
fixturepicture pathpicture(const std::string& path, const Rect& frame);
// A graphic (or an imageWell button, style 211) showing the picture, sized to it at (10, 10)
// (outset by 4 for an image well).
fixturespot picturegraphic(SInt16 style, const std::string& name, const fixturepicture& picture);
// A picture file: its 512-byte header, then the picture; Finder type 'PICT'.
fixturefile picturefile(const std::string& name, const std::string& picture);

fixturewindow& addwindow(fixtureproject& p, const std::string& name, const std::string& script = "");
size_t addbackground(fixturewindow& w, const std::string& name, std::vector<fixturespot> spots = {});
fixturecard& addcard(fixturewindow& w, size_t background, const std::string& name, std::vector<fixturespot> spots = {});
fixturemenu& addmenu(fixtureproject& p, const std::string& name, std::vector<std::string> items);
void addresource(fixtureproject& p, OSType type, SInt32 id, const std::string& name, const std::string& data);
// The bytes of a file (a built library for a code resource); empty when it cannot be read.
std::string fixturefilebytes(const std::string& path);
// The data of a 'STR#' string list.
std::string fixturestringlist(const std::vector<std::string>& strings);

// The project the reference tests and golden scripts read as "fixture.kv45": window "Main" with
// five cards over backgrounds "Paper" (cards 1, 2, 5) and "Plain" (3, 4); card "Index" holds five
// spots (button "Go", field "Rich", button "Stop", graphic "Line", field "Last"); "Rich" embeds a
// picture, iota 104 "Link" and the unnamed iota 105, in that order; card 2 is
// unnamed; window "Spare" has cards "Alone" and one whose name holds quotes and a return, with an
// unnamed button; menus "File" (Open, Close), "Edit" (Cut) and "Empty".
fixtureproject referencefixture();
// The phrase that puts a reference in that project.
inline const std::string kOfFixture = " of project \"fixture.kv45\"";

// Creates the file and writes the project, with its files beside it; `ids` may be null.
OSErr writefixtureproject(const fixtureproject& p, SInt16 volume, SInt32 folder, ConstStr255Param name, fixtureids* ids);

// The packed field text the writer stores for a spot's text, runs and alignment code.
Handle fixturepackedtext(const std::string& text, const std::vector<fixturerun>& runs, SInt16 alignment = 0);
