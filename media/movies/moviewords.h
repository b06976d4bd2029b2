// The words of the movie statements and of the movie function.
#pragma once

#include "platform/core/mactypes.h"

// Gives the script words of the movie layer their token numbers, as plain SInt16 constants that
// compare directly with a token, grouped into statement words, properties and panorama properties.
enum : SInt16 {
  tkmoviepost = 11260,  // poster
  tkmoviespeed = 11317,
  tkmoviekeep = 11166,
  tkmoviecontroller = 11057,
  tkmovieloop = 11179,
  tkmoviepalindrome = 11230,
  tkmoviestart = 2194,
  tkmoviecentered = 4063,
  tkmovieset = 2182,
  tkmovieget = 2074,
  tkmovieidle = 2082,
  tkmovieremove = 2156,
  tkmoviecopy = 2031,
  tkmovietrigger = 2202,
  tkmoviecursor = 4080,
  tkmovieclip = 11046,
};

// Property words of the movie function.
enum : SInt16 {
  tkallowcallbacks = 11002,
  tkcallbacktime = 11034,
  tkcurrenttime = 11063,
  tkduration = 11086,
  tkeditable = 11088,
  tkeditselection = 11095,
  tkisdone = 11157,
  tklooping = 11180,
  tkloopispalindrome = 11181,
  tkplayeveryframe = 11249,
  tkplayrate = 11250,
  tkplayselection = 11251,
  tkplaysinbackground = 11252,
  tkshowbadge = 11308,
  tkshowborder = 11309,
  tkshowcontroller = 11310,
  tkshowspeakerbutton = 11311,
  tkshowstepbuttons = 11312,
};

// Panorama property words.
enum : SInt16 {
  // Apart from tkisqtvrmovie, these words are also listed in kPanoramaWords, together with
  // tkmoviecursor from the first group. panoramaproperty searches that list and not this enum, so
  // a word added only here is not recognised as a panorama property.
  tkisqtvrmovie = 11159,
  tkallowqtvrmessages = 4024,
  tkcorrectionmode = 11059,
  tkcurrentnodeid = 11060,
  tkcurrentnodename = 11061,
  tkcurrentnodetype = 11062,
  tkfieldofview = 11113,
  tkhotspotenabled = 11143,
  tkhotspotdisabled = 11142,
  tkpanangle = 11231,
  tktiltangle = 11336,
  tkviewcenter = 11363,
  tkvisiblehotspots = 11364,
  tkswingdirection = 11326,
  tkswingspeed = 11327,
  tkswingtransition = 11328,
};
