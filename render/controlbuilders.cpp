// Control builders by button style.
#include "render/controlbuilders.h"

#include "platform/core/pstring.h"
#include "platform/gui/icons.h"
#include "platform/gui/windoworder.h"
#include "render/controlfonts.h"
#include "render/controlparking.h"
#include "render/controlsettings.h"
#include "render/iconcontent.h"
#include "render/popupmenus.h"
#include "render/renderers/iconresources.h"
#include "render/spotfields.h"
#include "render/tabcontrols.h"
#include "shell/globals.h"
#include "shell/userproptext.h"
#include "store/objectrecords.h"
#include "values/osprobes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The bit of a spot's flags that lets BuildPopup replace the spot's width with the measured one.
constexpr UInt32 kAutoWidth = 0x400;
// Passed to the popup creators in place of a real menu id, so that they look for no menu; where
// there is one, its handle is attached afterwards.
constexpr MenuID kNoMenu = -12345;

// Does nothing unless controls have their own fonts. The flags choose which parts of the style
// count, and OverrideControlFont may change the style before the control gets it.
void setfont(spot* s, ControlRef c, SInt16 flags) {
  if (!controlsownfonts()) return;
  ControlFontStyleRec style = spotfontstyle(s, flags);
  OverrideControlFont(s, &style);
  SetControlFontStyle(c, &style);
}

void setsize(ControlRef c, SInt16 code) {
  const SInt16 size = code;
  SetControlData(c, 0, kControlSizeTag, sizeof size, &size);
}

WindowRef window() { return mainglobals.current.window; }

// The text of a list property cut at returns, empty lines kept out of the count.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  // The tokenizer gets a writable copy, and keeps its place between calls: the null argument
  // continues in the same text, so the copy must outlive the loop.
  std::string copy = text;
  for (char* line = myStrTok(copy.data(), "\r"); line; line = myStrTok(nullptr, "\r")) out.emplace_back(line);
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// Without radioData lines the spot is a single radio button. With them it becomes a group holding
// one button per line, and the title names the line that is on.
ControlRef buildradio(spot* s, ConstStr255Param title, SRefCon reference) {
  std::string data;
  const std::vector<std::string> items =
      userproptext(s->userprops, "radioData", &data) ? lines(data) : std::vector<std::string>{};
  ControlRef c = nullptr;
  if (items.empty()) {
    // The mixed flag counts only while the spot is highlighted: 0 is off, 1 on, 2 mixed.
    const SInt32 value = !(s->flags & spotflaghilited) ? 0 : (s->flags & spotflagmixedvalue) ? 2 : 1;
    if (CreateRadioButtonControl(window(), &kParkedRect, title, value, (s->flags & spotflagautohilite) != 0, &c) != noErr)
      return nullptr;
    setsize(c, controlsizecode(s));
    return c;
  }
  if (CreateRadioGroupControl(window(), &kParkedRect, &c) != noErr) return nullptr;
  HideControl(c);
  for (const std::string& line : items) {
    Str255 label;
    SetPascal(label, line);
    ControlRef member = nullptr;
    // Case is ignored but accents count: for the lines Red and Green and the title "green", the
    // second button is on and the group's value becomes 2.
    const SInt32 on = EqualString(label, title, false, true) ? 1 : 0;
    // A failed member ends the list, and the group is still returned with the members made so far.
    if (CreateRadioButtonControl(window(), &kParkedRect, label, on, true, &member) != noErr) break;
    setsize(member, controlsizecode(s));
    SetControlColorProc(member, (s->flags & spotflagautobackground) ? Pfindbehindcolor : nullptr);
    // The caller gets only the group back, so the members must receive the reference here.
    SetControlReference(member, reference);
    EmbedControl(member, c);
    HideControl(c);
  }
  // The member that is on is the group's choice, and the spot's.
  setcontrolvalue(s, SInt16(GetControl32BitValue(c)));
  return c;
}

ControlRef buildround(spot* s) {
  ControlButtonContentInfo content{};
  // Only content types 0 and 5 show an icon. When the lookup finds none, the zeroed content stays
  // as it is and the button is made without a graphic.
  if (iconid(*s) != 0 && (getContentType(s) == 0 || getContentType(s) == 5)) {
    content.u.iconRef = lookupicon(iconid(*s));
    if (content.u.iconRef) content.contentType = kControlContentIconRef;
  }
  ControlRef c = nullptr;
  if (CreateRoundButtonControl(window(), &kParkedRect, controlsizecode(s) == 0 ? 1 : 0, &content, &c) != noErr) {
    // No control took the icon, so it is given back here; the success path leaves it alone.
    releasecontent(&content);
    return nullptr;
  }
  // The maximum is raised before the range and value are copied to the spot; they come from the
  // new control and replace what the spot held.
  SetControl32BitMaximum(c, 10);
  setcontrolmin(s, SInt16(GetControl32BitMinimum(c)));
  setcontrolmax(s, SInt16(GetControl32BitMaximum(c)));
  setcontrolvalue(s, SInt16(GetControl32BitValue(c)));
  SetControl32BitValue(c, getcontrolvalue(s));
  // Inactive wins over highlighted: a disabled spot, or one in a window that is not in front,
  // never shows as pressed here.
  const bool inactive = (s->flags & spotflagdisabled) || !IsWindowHilited(window());
  HiliteControl(c, inactive ? -1 : (s->flags & spotflaghilited) ? kControlButtonPart : 0);
  return c;
}

ControlRef buildimagewell(spot* s) {
  ControlRef c = nullptr;
  // The well is created empty and receives its content afterwards; without an icon id it stays
  // empty.
  if (CreateImageWellControl(window(), &kParkedRect, nullptr, &c) != noErr) return nullptr;
  if (iconid(*s) != 0) {
    const ControlButtonContentInfo content = iconcontent(s, pictureframe::uninverted);
    SetImageWellContentInfo(c, &content);
  }
  return c;
}

}  // namespace

SInt16 controlsizecode(const spot* s) { return getTabOrArrowOrBtnSize(s); }

ControlRef BuildPushButton(spot* s, ConstStr255Param title) {
  ControlRef c = nullptr;
  if (iconid(*s) == 0) {
    if (CreatePushButtonControl(window(), &kParkedRect, title, &c) != noErr) return nullptr;
  } else {
    ControlButtonContentInfo content{};
    const SInt32 id = iconid(*s);
    IconRef icon = nullptr;
    // Resource ids are signed 16-bit numbers, so only an id in that range can name an icon family
    // resource. Any other id goes straight to lookupicon.
    if (id >= -32768 && id <= 32767) {
      IconFamily* own = nullptr;
      if (geticns(id, &own)) icon = own;
      // Also covers the case where geticns found nothing, since a null icon is not a valid
      // reference either.
      if (!IsValidIconRef(icon)) icon = static_cast<IconRef>(lookupicon(id));
    } else {
      icon = static_cast<IconRef>(lookupicon(id));
    }
    if (icon) {
      content.contentType = kControlContentIconRef, content.u.iconRef = icon;
    } else {
      content.contentType = kControlContentCIconRes, content.u.resID = SInt16(id);
    }
    // Right-aligned text (-1) puts the icon on the left; any other alignment puts it on the right.
    const UInt16 place = textalign(*s) == -1 ? kControlPushButtonIconOnLeft : kControlPushButtonIconOnRight;
    if (CreatePushButtonWithIconControl(window(), &kParkedRect, title, &content, place, &c) != noErr) {
      releasecontent(&content);
      return nullptr;
    }
  }
  // The font can only be set once the control exists, so both ways of creating the button meet
  // here.
  setfont(s, c, kControlUseFontMask | kControlUseFaceMask | kControlUseSizeMask);
  if (s->flags & spotflagdefault) {
    const Boolean yes = true;
    SetControlData(c, 0, kControlPushButtonDefaultTag, 1, &yes);
  }
  return c;
}

namespace {

// Graphic and text by the spot's text alignment (the system's direction is left to right): a
// graphic centred with the text below, or at the aligned side with the text beside it; without
// a graphic the text alone is aligned, 4 pixels in (20 right of a menu's arrow).
void placebevelcontents(ControlRef c, bool graphic, SInt16 alignment, bool menu) {
  // Alignments not named below leave the control's own placement. Centred text without a graphic,
  // for instance, gets no call at all.
  if (graphic) {
    if (alignment == 1) {
      SetBevelButtonGraphicAlignment(c, kControlBevelButtonAlignCenter, 0, 0);
      SetBevelButtonTextPlacement(c, kControlBevelButtonPlaceBelowGraphic);
    } else if (alignment == -2 || alignment == 0) {
      SetBevelButtonGraphicAlignment(c, kControlBevelButtonAlignLeft, 2, 0);
      SetBevelButtonTextPlacement(c, kControlBevelButtonPlaceToRightOfGraphic);
    } else if (alignment == -1) {
      SetBevelButtonGraphicAlignment(c, kControlBevelButtonAlignRight, menu ? 20 : 2, 0);
      SetBevelButtonTextPlacement(c, kControlBevelButtonPlaceToLeftOfGraphic);
    }
  } else if (alignment == -2 || alignment == -1 || alignment == 0) {
    SetBevelButtonTextAlignment(c, alignment, alignment == -1 && menu ? 20 : 4);
  }
}

}  // namespace

ControlRef BuildBevelBtn(spot* s, ConstStr255Param title, ConstStr255Param name, SRefCon) {
  const SInt16 behaviour = getBevelBtnBehavior(s);
  // 0x400 marks a button with a menu and is not a behaviour for the system, so it is passed on as
  // 0. The offset bit is then added on its own.
  UInt16 given = behaviour == 0x400 ? 0 : UInt16(behaviour);
  if (getBevelButtonOffsetContent(s)) given |= kControlBehaviorOffsetContents;
  MenuRef menu = nullptr;
  SInt16 chosen = 1;
  MenuID menuid = 0;
  if (behaviour == 0x400) menu = populateMenu(s, name, &chosen, &menuid);
  // The control is created with the menu's id, so the menu must be in the menu list by then. The
  // hierMenu position keeps it out of the menu bar.
  if (menu && GetMenuHandle(menuid) != menu) InsertMenu(menu, hierMenu);
  ControlRef c = nullptr;
  const ControlButtonContentInfo none{};
  if (CreateBevelButtonControl(window(), &kParkedRect, title, UInt16(getBevelStyle(s)), given, &none,
                               menu ? menuid : 0, 0, 0, &c) != noErr) {
    // The menu belongs to this function until a control has it, so a failed creation disposes of
    // it.
    if (menu) DisposeMenu(menu);
    return nullptr;
  }
  // Style 3 also needs the button kind, which the creation call has no parameter for, so it is set
  // as control data.
  if (getBevelStyle(s) == 3) {
    const SInt16 rounded = 15;
    SetControlData(c, 0, kControlBevelButtonKindTag, sizeof rounded, &rounded);
  }
  if (menu) {
    SetControlTitle(c, title);
    SetControlData(c, 0, kControlBevelButtonMenuHandleTag, sizeof menu, &menu);
    SetBevelButtonMenuValue(c, chosen);
  }
  setfont(s, c, kControlUseFontMask | kControlUseFaceMask | kControlUseSizeMask);
  if (iconid(*s) != 0) {
    const ControlButtonContentInfo content = iconcontent(s, pictureframe::kept);
    SetBevelButtonContentInfo(c, &content);
  }
  placebevelcontents(c, iconid(*s) != 0, textalign(*s), menu != nullptr);
  setfont(s, c, kControlUseFontMask | kControlUseSizeMask);
  const SInt16 hilite = (s->flags & spotflaghilited) ? 1 : 0;
  // Without auto-highlight the spot's own state rules. The maximum is raised first, for example
  // from 0 to 1 for a highlighted spot, or the control would hold the value at 0.
  if (!(s->flags & spotflagautohilite)) {
    setcontrolvalue(s, hilite);
    setcontrolmax(s, std::max(getcontrolmax(s), hilite));
    SetControl32BitMaximum(c, getcontrolmax(s));
    SetControl32BitValue(c, hilite);
  } else {
    // With auto-highlight the control rules: its range goes to the spot, and the value is read
    // back after setting because the control may have limited it.
    setcontrolmin(s, SInt16(GetControl32BitMinimum(c)));
    setcontrolmax(s, SInt16(GetControl32BitMaximum(c)));
    SetControl32BitValue(c, hilite);
    setcontrolvalue(s, SInt16(GetControl32BitValue(c)));
  }
  return c;
}

ControlRef BuildPopup(spot* s, ConstStr255Param title, ConstStr255Param name) {
  SInt16 chosen = 1;
  MenuID menuid = 0;
  MenuRef menu = populateMenu(s, name, &chosen, &menuid);
  if (!menu) menuid = kNoMenu;
  ControlRef c = nullptr;
  // Created over the spot's own rectangle instead of the parked one, then hidden at once so that
  // it does not show before it has been measured and fitted.
  if (CreatePopupButtonControl(window(), &s->rect, title, menuid, false, 0, 0, normal, &c) != noErr) {
    if (menu) DisposeMenu(menu);
    return nullptr;
  }
  HideControl(c);
  if (controlsownfonts()) {
    ControlFontStyleRec style = spotfontstyle(s, kControlUseFontMask | kControlUseSizeMask);
    OverrideControlFont(s, &style);
    SetControlFontStyle(c, &style);
  }
  // The control may already have found the menu by its id; the handle is attached only if it did
  // not.
  if (!GetControlPopupMenuHandle(c) && menu) SetControlPopupMenuHandle(c, menu);
  // Values are item numbers counted from 1. The range is set before the value, which would
  // otherwise be limited to the old range.
  SetControl32BitMinimum(c, 1);
  SetControl32BitMaximum(c, menu ? CountMenuItems(menu) : 0);
  SetControl32BitValue(c, chosen);
  setcontrolvalue(s, chosen);
  Rect best{};
  CalculateOurOwnControlRect(c, &best, s->textfont, s->textsize);
  Rect r = s->rect;
  // Without the flag the spot keeps its width and only its height is fitted; with it the width
  // never falls below kBestWidthMinimum.
  if (s->flags & kAutoWidth) r.right = SInt16(r.left + std::max<int>(kBestWidthMinimum, best.right - best.left));
  const SInt16 height = SInt16(best.bottom - best.top);
  // The fitted height is centred on the spot: from 100 to 140 with a best height of 21, the middle
  // is 120 and the result runs from 110 to 131.
  const SInt16 middle = SInt16((s->rect.top + s->rect.bottom) / 2);
  r.top = SInt16(middle - height / 2);
  r.bottom = SInt16(r.top + height);
  // The spot itself takes the fitted rectangle. Building again from 110 to 131 gives the middle
  // 120 once more, so the popup does not creep.
  s->rect = r;
  SetControlBounds(c, &r);
  return c;
}

// popupData is looked at first, then checkbox. If the chosen special box cannot be created,
// control falls through to the plain box at the end; a failed popup box does not try the checkbox.
ControlRef BuildGroupBox(spot* s, ConstStr255Param title) {
  const bool primary = s->type == 220;
  ControlRef c = nullptr;
  std::string data;
  if (userproptext(s->userprops, "popupData", &data)) {
    SInt16 chosen = 1;
    MenuID menuid = 0;
    MenuRef menu = populateMenu(s, title, &chosen, &menuid);
    if (CreatePopupGroupBoxControl(window(), &kParkedRect, title, primary, kNoMenu, true, 0, -2, normal, &c) == noErr) {
      // The box was created without a menu id, so this is how it gets its menu, before the item
      // range and the chosen item are set.
      SetControlData(c, 0, kControlGroupBoxMenuHandleTag, sizeof menu, &menu);
      HideControl(c);
      if (controlsownfonts()) setfont(s, c, kControlUseFontMask | kControlUseSizeMask);
      // Without a menu the maximum is 0, below the minimum of 1.
      const SInt16 items = menu ? SInt16(CountMenuItems(menu)) : 0;
      SetControl32BitMinimum(c, 1);
      SetControl32BitMaximum(c, items);
      SetControl32BitValue(c, chosen);
      SetControlPopupMenuHandle(c, menu);
      setcontrolmin(s, 1);
      setcontrolmax(s, items);
      setcontrolvalue(s, chosen);
      return c;
    }
    if (menu) DisposeMenu(menu);
  } else if (userproptext(s->userprops, "checkbox", &data)) {
    if (CreateCheckGroupBoxControl(window(), &kParkedRect, title, getcontrolvalue(s), primary, true, &c) == noErr) {
      setcontrolmax(s, 3);
      setcontrolmin(s, 0);
      return c;
    }
  }
  if (CreateGroupBoxControl(window(), &kParkedRect, title, primary, &c) != noErr) return nullptr;
  // A plain box has no state of its own, so the spot goes back to value 0 in a range of 0 to 1.
  setcontrolvalue(s, 0);
  setcontrolmax(s, 1);
  setcontrolmin(s, 0);
  return c;
}

Rect fontfittedrect(spot* s) {
  ControlFontStyleRec style = spotfontstyle(s, kControlUseFontMask | kControlUseSizeMask);
  OverrideControlFont(s, &style);
  Rect best{};
  // Measures the control already stored in the spot, so it must have been built. An invalid handle
  // gives an empty rectangle.
  CalculateOurOwnControlRect(static_cast<ControlRef>(s->control), &best, s->textfont, s->textsize);
  return best;
}

void CalculateOurOwnControlRect(ControlRef control, Rect* best, SInt16 font, SInt16 size) {
  *best = Rect{};
  if (!IsValidControlHandle(control)) return;
  ControlKindRec kind{};
  GetControlKind(control, &kind);
  MenuRef made = nullptr;
  // The best size of bevel and popup buttons depends on their menu and font, so both are settled
  // before measuring. The font set here stays on the control afterwards.
  if (kind.kind == fourcc("bevl") || kind.kind == fourcc("popb")) {
    Str255 title;
    GetControlTitle(control, title);
    MenuRef menu = GetControlPopupMenuHandle(control);
    // The title stands for the items of a button that has none, while it is measured.
    if (!menu && title[0] > 0) {
      if (const MenuID id = freecontrolmenuid()) menu = made = NewMenu(id, title);
    }
    if (menu && CountMenuItems(menu) == 0 && title[0] > 0) {
      // AppendMenu gives characters such as "/" and ";" a special meaning, so a blank item is
      // added and SetMenuItemText then puts the title in literally.
      AppendMenu(menu, reinterpret_cast<ConstStr255Param>("\x01 "));
      SetMenuItemText(menu, 1, title);
      SetControlPopupMenuHandle(control, menu);
    }
    ControlFontStyleRec style{};
    style.flags = kControlUseFontMask | kControlUseSizeMask;
    style.font = font;
    style.size = size;
    GetFontSize(&style);
    SetControlFontStyle(control, &style);
  }
  GetBestControlRect(control, best, nullptr);
  // At least 24 pixels wide: a best rectangle from 0 to 16 is widened to 24.
  if (best->right - best->left < 24) best->right = SInt16(best->left + 24);
  if (made) {
    // Detached before it is disposed of, or the control would keep a handle to a dead menu.
    SetControlPopupMenuHandle(control, nullptr);
    DisposeMenu(made);
  }
}

// Chooses the builder by the spot's type code. The result is null when creation fails or the type
// has no control, so callers must check it.
ControlRef buildcontrol(spot* s, ConstStr255Param title, SRefCon reference, SInt32 value, SInt32 minimum,
                        SInt32 maximum) {
  WindowRef w = window();
  ControlRef c = nullptr;
  const Rect& off = kParkedRect;
  Str255 name;
  name[0] = 0;
  // The name's handle holds bare characters without a length byte or end mark; its size is the
  // length.
  if (s->name) SetPascal(name, std::string_view(*s->name, size_t(GetHandleSize(s->name))));
  const SInt16 size = controlsizecode(s);
  switch (s->type) {
    case 201:
      return BuildPushButton(s, title);
    case 203:
      return buildradio(s, title, reference);
    case 204:
      if (CreateCheckBoxControl(w, &off, title, value, (s->flags & spotflagautohilite) != 0, &c) == noErr) setsize(c, size);
      return c;
    case 205:
      return BuildBevelBtn(s, title, name, reference);
    case 206:
      return BuildPopup(s, title, name);
    case 207:
      return buildround(s);
    case 209:
      // Sliders run from 0 to 100 whatever minimum and maximum the caller gives.
      if (CreateSliderControl(w, &off, value, 0, 100, UInt16(getOrientation(s)), gettickcount(s), true, nullptr, &c) ==
          noErr)
        setsize(c, size);
      return c;
    case 210:
      return BuildTabs(s);
    case 229:
      return BuildDataBrowser(s, &s->rect);
    case 230:
      return BuildSegmentedControl(s);
    case 211:
      return buildimagewell(s);
    case 212:
      if (CreateDisclosureButtonControl(w, &off, value, true, &c) == noErr && RunningOnCarbonXdothree()) setsize(c, size);
      return c;
    case 213:
      // A view size of 0 means none was set, and 10 is used instead.
      if (CreateThemeScrollBarControl(w, &off, value, minimum, maximum, getviewsize(s) ? getviewsize(s) : 10, &c) ==
          noErr)
        setsize(c, size);
      return c;
    case 214:
    case 215:
      // Type 214 shows progress within the caller's range; 215 is the indeterminate bar and gets 0
      // to 100. Only size code 2 is kept, every other becomes 0.
      if (CreateProgressBarControl(w, &off, value, s->type == 214 ? minimum : 0, s->type == 214 ? maximum : 100,
                                   s->type == 215, &c) == noErr)
        setsize(c, size == 2 ? 2 : 0);
      return c;
    case 216:
      CreateRelevanceBarControl(w, &off, value, 0, 100, &c);
      return c;
    case 217:
      CreateLittleArrowsControl(w, &off, value, minimum, maximum, 1, &c);
      return c;
    case 218:
      if (CreateChasingArrowsControl(w, &off, &c) == noErr) SetControlDrawHandler(c, PdrawRTsetidlerBGproc);
      return c;
    case 219:
      CreateDisclosureTriangleControl(w, &off, 1, title, 0, false, true, &c);
      return c;
    case 220:
    case 221:
      return BuildGroupBox(s, title);
    case 222:
      if (CreatePopupArrowControl(w, &off, UInt16(getOrientation(s)), UInt16(size), &c) == noErr) setsize(c, size);
      return c;
    case 223:
      CreatePlacardControl(w, &off, &c);
      return c;
    // These two types have no system control, so null here is not a failure.
    case 224:
    case 227:
      return nullptr;
    case 225:
    case 226:
      CreateWindowHeaderControl(w, &off, s->type == 226, &c);
      return c;
    case 228:
      CreateSeparatorControl(w, &off, &c);
      return c;
    default:  // 202, 208 and any other code: an invisible classic button
      return NewControl(w, &off, title, false, SInt16(value), 0, 100, 0, 0);
  }
}
