// The steps that going to a card and opening a window share: loading a card and its background
// into the current entry, the memory test, the browse state of a shown card, the window size
// limits of a background, and the opening and closing messages with their serial test.
#pragma once

#include <initializer_list>

#include "platform/core/mactypes.h"
#include "platform/gui/windows.h"
#include "store/cardindex.h"

struct file;
struct wind;

constexpr short kNavigatedAway = -991;
constexpr short kShortOfMemory = 37;
enum : UInt32 { windowflagshowinvisible = 0x80, windowflaglimittocard = 0x4000 };

struct form;

// `formtonums`, with "this card" of a window taken as the card the open window shows: 0, 51 when
// the window is not open, or the resolution's error.
short resolvetarget(form* reference, SInt16 application, file** f, SInt32* cardnumber, SInt32* windownumber);

// Sends each message (kind 0) to the current card of a window (null: the current window); after
// each, a handler's result is returned, and -991 when the current entry's card serial is no longer
// `serial`. A message no handler took counts as 0.
short sendcardmessages(std::initializer_list<const char*> messages, UInt32 serial, WindowRef window = nullptr);
// "editBackgroundChange false" (kind 2: sent even while messages are locked) when `wasediting`.
void leavebackgroundediting(SInt16 wasediting);

// 37 when three times the combined size of the entry's card and background cannot be had, else 0.
short shortofmemoryfor(const cardentry& entry);
// The card-index entry of a card of the current entry's window: 0, or 1 out of range.
short readcardentry(SInt32 cardnumber, cardentry* entry);

// Window number n of the project: its book entry and its window object, fetched (the caller hands
// the object back or keeps it in the current entry). Cache failures are fatal.
void fetchwindow(file* f, SInt32 windownumber, bookentry* entry, Handle* windowobject);

// Fill the current entry's card (or background) from an index entry: ids, the cached record, its
// spot list and, with colour drawing, its colour table. Cache failures are fatal.
void loadcard(const cardentry& entry);
void loadbackground(const cardentry& entry);
void disposecardclut();
void disposebackclut();
// The card's texts and extras of the background's fields, and the scrolling fields reset.
void placebacktexts();
// Browse tool, no background editing, invisible objects hidden again.
void enterbrowse();
// Background editing off and invisible objects hidden again: a card change in the same window.
void leavecardediting();
// A fresh card serial (and with `window` a fresh window serial too) from the serial clock.
void newserials(Boolean window);
// The current window's port made the current port; without a current window nothing changes.
void setcurrentport();
// The scroll bars along the window's edges, with their maxima and view sizes.
void placescrollbars();
// A background's "minimumSize" (else the window's) widens the window; the card size limits it
// unless windows are left unlimited. The window object is changed and the live window follows.
void limitwindowsize();
// The object and picture caches of the project purged when `purgecaches` is set.
void purgeaftercardchange(file* f);
// Whether the current window has the metal look.
Boolean currentismetal();
// The text records of a spot list's fields packed into their objects (disposed with `dispose`),
// and its live native controls given back; nothing while those subsystems are absent.
void putdownspottexts(Handle spots, Boolean dispose);
void putdownspotcontrols(Handle spots);
// Puts down the paint and text-graphic editing of the current window, redrawing it when either
// was open: 0 or the paint result.
short putdownpainting();
// The card shown through the visual-effect queue (metalonly: only for a metal window).
void showcard(Boolean metalonly);
// The current window stays at its card: browse tool, entry stored, port current, the card shown
// and the visit recorded, then background editing left as it was.
void reshowcurrentcard(SInt16 wasediting);
