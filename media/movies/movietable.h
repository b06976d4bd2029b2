// The open movies: the records of movies that play with a controller, the pass that gives them
// each event, their removal, their redraw after a card was drawn and the controllers' display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/draw/region.h"
#include "platform/gui/draw/matrix.h"
#include "platform/gui/events.h"
#include "platform/gui/windows.h"

// Movie times count in 1/600 s.
inline constexpr SInt32 kMovieScale = 600;
// The controller's bar under the movie's box.
inline constexpr SInt16 kControllerHeight = 16;

// Controller flag bits the movie function switches.
enum : UInt32 { kSuppressFrame = 1, kSuppressStepButtons = 2, kSuppressSpeaker = 4 };

struct moov {
  SInt16 startpending = 1;
  SInt16 loopmode = 0;          // 0 shown only, 1 once, 2 looping, 3 back and forth
  WindowRef owner = nullptr;
  SInt32 movie = 0;             // the id scripts see
  int player = 0;               // the media layer's number for the file; 0 once released
  bool controller = false;      // the controller exists
  bool controllervisible = true;
  SInt32 panorama = 0;
  SInt16 panoramamessages = 0, swingtransition = 0;
  SInt32 swingspeed = 1, swingdirection = -1;
  Rect box{};
  std::string path;             // the movie file
  Fixed rate = 0x10000;
  RgnHandle clip = nullptr;     // shapes the movie; owned by the record
  bool timecallback = false;
  SInt32 callbacktime = 0;
  SInt16 callbacksallowed = 0, incallback = 0, parked = 0;
  SInt32 rotation = 0;
  Point quad[4]{};
  SInt16 playsinbackground = 0;
  // What the controller holds.
  bool playing = false, looping = false, palindrome = false, backwards = false;
  bool editable = false, playeveryframe = false, playselection = false, badge = false;
  UInt32 flags = 0;
  SInt16 volume = 256;          // 8.8: 256 is full volume
  SInt32 selectionstart = 0, selectionduration = 0;
  MatrixRecord matrix{};
  SInt32 duration = 0;          // in 1/600 s
  SInt16 naturalwidth = 0, naturalheight = 0;
  SInt32 lastchecked = -1;      // the time the callback check saw last
  std::uint64_t frameserial = 0;
  std::vector<std::uint32_t> pixels;
  int framewidth = 0, frameheight = 0;
};

// The table, in the order the movies were played.
std::vector<moov>& moovlist();
// The record of that id that is not parked, else null; records move when one before them goes.
moov* findmovie(SInt32 id);
// A new id, unique among the live records.
SInt32 newmovieid();
// Appends a record (mainglobals.moviecount follows the table).
void addmovie(moov record);

// 1 when a controller took the event (null: an idle pass with no event).
SInt16 checkmovies(EventRecord* event);
void dumpmoovs(WindowRef window, Boolean redraw);
void lowremove(SInt32 id);
void disposmovie(moov& record);
void updatemovies(WindowRef window);
void showhidecontrollers(SInt16 show);

// The movie's time now, in 1/600 s; moving it (clamped to the movie).
SInt32 movietime(const moov& record);
void setmovietime(moov& record, SInt32 time);
// The movie stands at its end (at its start when it plays backwards).
bool moviedone(const moov& record);
// Starts the movie at its rate, or stops it.
void startmovie(moov& record);
void stopmovie(moov& record);
// Draws the movie's latest frame and its controller into the owner window.
void drawmovie(moov& record);
// The controller's bounds: the box and, when the controller shows, its bar.
Rect controllerbounds(const moov& record);
// The matrix of the record's box, rotation and quad, from the frame's pixels to the window.
void buildmoviematrix(moov& record);
