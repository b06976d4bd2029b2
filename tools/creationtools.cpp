// The creation tools' click: each tool code to its creation routine, the polygon guard and the
// command-key rectangles of the object tools.
#include "tools/creationtools.h"

#include "platform/gui/cursors.h"
#include "platform/gui/events.h"
#include "render/knobs.h"
#include "shell/globals.h"
#include "tools/createbuttons.h"
#include "tools/creategraphics.h"
#include "tools/textgraphics.h"
#include "tools/tooldispatch.h"
#include "tools/toolmessages.h"

namespace {

constexpr SInt16 kDrawText = 200, kDrawStraight = 201, kDrawLine = 202, kDrawRect = 203, kDrawRoundRect = 204,
                 kDrawOval = 205, kDrawPolygon = 206, kDrawArc = 207, kDrawCurve = 208;
constexpr SInt16 kFirstButtonTool = 400, kButtonPolygon = 401, kNoButton = 409, kLastButtonTool = 430;
constexpr SInt16 kFirstFieldTool = 500, kLastFieldTool = 503;
constexpr SInt16 kRectangleKind = 1;

bool commandkey() { return (mainglobals.theevent.modifiers & cmdKey) != 0; }

// The guard is only raised here, so further clicks with either polygon tool make nothing until it
// is lowered elsewhere. The polygon routine runs first, and its result is handed to newmessage.
SInt32 polygonclick(SInt16 tool, Handle spots, Point pt) {
  const bool guarded = mainglobals.polygonguard != 0;
  SInt32 result = 0;
  if (!guarded) result = newmessage(spots, tool == kDrawPolygon ? createdrawpoly(spots, pt) : createbutpoly(spots, pt));
  mainglobals.polygonguard = 1;
  return result;
}

// The default branch treats every code outside the field range as a button, so it relies on being
// given codes that creationtool accepts. Codes 401 and 409 do not get this far, because
// createclick deals with them first.
SInt32 create(SInt16 tool, Handle spots, Point pt) {
  switch (tool) {
    case kDrawText: return createdrawtext(spots, pt);
    case kDrawStraight: return createdrawline(spots, pt, 1);
    case kDrawLine: return createdrawline(spots, pt, 0);
    case kDrawRect: return createdrawrect(spots, pt, shaperect);
    case kDrawRoundRect: return createdrawrect(spots, pt, shaperoundrect);
    case kDrawOval: return createdrawrect(spots, pt, shapeoval);
    case kDrawArc: return createdrawarc(spots, pt);
    case kDrawCurve: return createdrawfree(spots, pt);
    // With the command key the object tools make the plain rectangle kind of field, button or
    // graphic.
    case toolfield: return createfieldrect(spots, pt, kRectangleKind);
    case toolbutton: return createbutrect(spots, pt, kRectangleKind);
    case toolgraphic: return createdrawrect(spots, pt, shaperect);
    default:
      if (tool >= kFirstFieldTool && tool <= kLastFieldTool) return createfieldrect(spots, pt, tool);
      return createbutrect(spots, pt, buttonkind(tool));
  }
}

}  // namespace

// Tool 409 lies inside the button range and so counts as a creation tool, although its click makes
// nothing.
bool creationtool(SInt16 tool) {
  return (tool >= kDrawText && tool <= kDrawCurve) || (tool >= kFirstButtonTool && tool <= kLastButtonTool) ||
         (tool >= kFirstFieldTool && tool <= kLastFieldTool) ||
         (tool >= toolfield && tool <= toolgraphic && commandkey());
}

SInt32 createclick(SInt16 tool, Handle spots, Point pt) {
  // Returns before unhiliteall, so this tool leaves the selection as it was.
  if (tool == kNoButton) return 0;
  unhiliteall();
  if (tool == kDrawPolygon || tool == kButtonPolygon) return polygonclick(tool, spots, pt);
  if (tool >= toolfield && tool <= toolgraphic && !mainglobals.lockcursor) {
    // The cross is set only for the object tools, and not while the cursor is locked. GetCursor
    // gives null when the cursor cannot be loaded, and the old one then stays.
    if (CursHandle cross = GetCursor(crossCursor)) SetCursor(*cross);
  }
  return newmessage(spots, create(tool, spots, pt));
}
