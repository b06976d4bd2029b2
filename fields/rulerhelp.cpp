// The help tag of the open field's ruler: when the pointer has rested over an indicator for the
// tag delay, a ruler is made for the moment to answer the tag's content, and the tag stays until
// the pointer leaves the indicator. While the command key is held the tag shows the longer text,
// switching as the key goes down and up.
#include "fields/rulercontrol.h"

#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "platform/core/clock.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/events.h"
#include "platform/gui/helptags.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "shell/globals.h"
#include "values/objectpredicates.h"

namespace {

Point restpoint{};
UInt32 restsince = 0;
// The rest whose tag was asked for, so each rest asks once.
UInt32 askedat = ~UInt32(0);
rulerhelpcontent tag{};
bool tagshown = false;
bool longershown = false;

bool commandheld() { return (GetCurrentKeyModifiers() & cmdKey) != 0; }

// The longer text when asked for and there is one, else the short one.
void showtag(bool longer) {
  longershown = longer && tag.extended[0] != 0;
  HMDisplayTag(tag.hot, longershown ? tag.extended : tag.brief);
  tagshown = HMIsTagShown();
}

bool samepoint(Point a, Point b) { return a.h == b.h && a.v == b.v; }

// Whether the global point lies in the open field's ruler strip, in its window.
bool overopenstrip(const spot* s, Point global) {
  const auto window = static_cast<WindowRef>(mainglobals.openfieldwindow);
  if (window == nullptr || !IsValidWindowPtr(window) || !IsWindowVisible(window)) return false;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(window));
  Point local = global;
  GlobalToLocal(&local);
  SetPort(saved);
  Rect strip{};
  rulercontrolrect(s, &strip);
  return PtInRect(local, &strip);
}

}  // namespace

void rulerhelpidle(Handle spots) {
  Point global{};
  GetGlobalMouse(&global);
  const UInt32 now = TickCount();
  // A press, like a move, starts the rest again: no tag comes up straight after a drag.
  if (!samepoint(global, restpoint) || Button()) {
    restpoint = global;
    restsince = now;
  }
  if (tagshown) {
    if (PtInRect(global, &tag.hot) && HMIsTagShown()) {
      if (commandheld() != longershown && tag.extended[0] != 0) showtag(commandheld());
      return;
    }
    HMHideTag();
    tagshown = false;
  }
  if (!HMAreHelpTagsDisplayed() || askedat == restsince) return;
  if (now - restsince < HMGetTagDelay() * 60 / 1000) return;
  const spot* s = openfieldspot(spots);
  if (s == nullptr || mainglobals.openfieldrec == nullptr || !fieldhasruler(s) || !overopenstrip(s, global)) return;
  askedat = restsince;
  if (!rulerhelpat(spots, global, &tag)) return;
  showtag(commandheld());
}
