// Window style application: the rules of a style and the calls that carry them to the window.
#include "render/windowstyle.h"

#include "platform/core/draw/region.h"

namespace {

struct stylerow {
  SInt16 style;
  bool closebox;     // flag 0x1, else never
  bool resizable;    // flag 0x4, else never
  bool collapsebox;  // unless flag 0x200, else never
  bool liveresize;   // flag 0x2000, else never
  bool clearhideonsuspend;
};

// Zoom follows flag 0x2 for every style. Any style not listed takes the last row.
constexpr std::array kStyleRows{
    stylerow{0, true, true, true, true, false},         stylerow{1, true, true, true, true, false},
    stylerow{2, true, true, true, false, false},        stylerow{6, true, true, false, false, true},
    stylerow{9, false, true, false, false, true},       stylerow{-1, false, true, true, false, false},
};

const stylerow& rowof(SInt16 style) {
  for (const stylerow& row : kStyleRows)
    if (row.style == style) return row;
  return kStyleRows.back();
}

void add(windattrchanges* out, UInt32 attribute, bool set) { out->changes[std::size_t(out->count++)] = {attribute, set}; }

}  // namespace

windattrchanges windowstyleattributes(SInt16 style, UInt32 flags, bool newer) {
  windattrchanges out;
  const bool zoom = flags & windflagzoombox;
  if (style == windstylemetal) {
    // Metal never has the platform's resizable attribute: the engine draws its grow box.
    const bool live = newer && zoom && (flags & windflagliveresize);
    add(&out, windattrclosebox, flags & windflagclosebox);
    add(&out, windattrresizable, false);
    add(&out, windattrzoom, zoom);
    add(&out, windattrcollapsebox, !(flags & windflagnocollapse));
    add(&out, windattrliveresize, newer ? live : bool(flags & windflagliveresize));
    if (newer) add(&out, windattrmetal, true);
    return out;
  }
  const stylerow& row = rowof(style);
  add(&out, windattrclosebox, row.closebox && (flags & windflagclosebox));
  add(&out, windattrresizable, row.resizable && (flags & windflaggrowbox));
  add(&out, windattrzoom, zoom);
  add(&out, windattrcollapsebox, row.collapsebox && !(flags & windflagnocollapse));
  add(&out, windattrliveresize, row.liveresize && (flags & windflagliveresize));
  if (row.clearhideonsuspend) add(&out, windattrhideonsuspend, false);
  return out;
}

SInt16 windowstylekind(SInt16 style) {
  return style == windstylepalette || style == windstylecustompalette ? windkindfloating : windkindcard;
}

UInt32 windowstyleclass(SInt16 style) {
  switch (style) {
    case windstylepalette:
    case windstylecustompalette: return 12;
    case 3: return 3;
    case 7:
    case 10: return 4;
    default: return 6;
  }
}

void collapsedpalette(UInt32 flags, Rect* r) {
  if (!(flags & windflagzoombox) || (flags & windflagpalette200)) return;
  const SInt16 width = SInt16(r->right - r->left);
  const SInt16 height = SInt16(r->bottom - r->top);
  if (flags & windflagsidetitle) {
    if (height > 10) return;
    r->right = SInt16(r->left + 10);
    r->bottom = SInt16(r->top + width);
  } else {
    // The mirror of the side-title rule: a collapsed palette keeps 10 pixels, never 0.
    if (width > 10) return;
    r->right = SInt16(r->left + height);
    r->bottom = SInt16(r->top + 10);
  }
}

Rect windowstandardstate(const Rect& offscreen, SInt16 menubarheight, const Rect& available) {
  Rect r = offscreen;
  InsetRect(&r, 3, 3);
  r.top = SInt16(r.top + menubarheight + 18);
  Rect out;
  SectRect(&r, &available, &out);
  return out;
}
