// Route table `dialogtexthooks`: called from platform/gui/dialogs/; filled in shell/dialogtext.cpp,
// which hands it to the dialogs (SetDialogTextServices: the GUI layer may be a library of its own).
// The edit text of a dialog is a one-style text-engine record when this table is filled, so that
// typing into a dialog follows the engine's text rules (its script runs, inline input, clipboard
// and word selection). Without it the dialog's own text box stands in, taking the text scrap.
// Each call runs with the dialog's port current.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"
#include "platform/gui/events.h"

struct DialogTextRecord;  // the engine's record, opaque here
using DialogTextRef = DialogTextRecord*;

struct dialogtextroutes {
  // A record laid out in the box, and its end.
  DialogTextRef (*make)(const Rect* box) = nullptr;
  void (*dispose)(DialogTextRef text) = nullptr;
  void (*move)(DialogTextRef text, const Rect* box) = nullptr;
  // Its Mac Roman text, replaced whole with the caret at its end.
  void (*settext)(DialogTextRef text, std::string_view bytes) = nullptr;
  std::string (*gettext)(DialogTextRef text) = nullptr;
  void (*setselection)(DialogTextRef text, SInt32 start, SInt32 end) = nullptr;
  void (*getselection)(DialogTextRef text, SInt32* start, SInt32* end) = nullptr;
  // The focus: an active record shows its selection and takes inline input.
  void (*activate)(DialogTextRef text, Boolean active) = nullptr;
  void (*draw)(DialogTextRef text) = nullptr;
  void (*idle)(DialogTextRef text) = nullptr;
  void (*key)(DialogTextRef text, char key, EventModifiers modifiers) = nullptr;
  // A click places the caret; a second one on the spot takes the word.
  void (*click)(DialogTextRef text, Point local, EventModifiers modifiers, UInt32 when) = nullptr;
  // Through the engine's clipboard.
  void (*cut)(DialogTextRef text) = nullptr;
  void (*copy)(DialogTextRef text) = nullptr;
  void (*paste)(DialogTextRef text) = nullptr;
};

inline dialogtextroutes dialogtexthooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array dialogtexthookslist{
    route<&dialogtextroutes::make>("make"),
    route<&dialogtextroutes::dispose>("dispose"),
    route<&dialogtextroutes::move>("move"),
    route<&dialogtextroutes::settext>("settext"),
    route<&dialogtextroutes::gettext>("gettext"),
    route<&dialogtextroutes::setselection>("setselection"),
    route<&dialogtextroutes::getselection>("getselection"),
    route<&dialogtextroutes::activate>("activate"),
    route<&dialogtextroutes::draw>("draw"),
    route<&dialogtextroutes::idle>("idle"),
    route<&dialogtextroutes::key>("key"),
    route<&dialogtextroutes::click>("click"),
    route<&dialogtextroutes::cut>("cut"),
    route<&dialogtextroutes::copy>("copy"),
    route<&dialogtextroutes::paste>("paste"),
};
static_assert(listseverymember(dialogtexthookslist));
