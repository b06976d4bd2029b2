// The object getter: pen, fill, shape, native-control and field properties of buttons, fields and
// graphics, the shadow of a window, and the kind of any object.
#include "properties/spotproperties.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "commands/iotalisting.h"
#include "fields/fieldgeometry.h"
#include "properties/globalproperties.h"
#include "properties/listselection.h"
#include "properties/objectproperty.h"
#include "properties/propertyconverters.h"
#include "properties/propertygroups.h"
#include "properties/rulerinfoset.h"
#include "properties/spotpatterns.h"
#include "properties/spotwords.h"
#include "render/controlparking.h"
#include "render/controlsettings.h"
#include "render/pictures/pictureproperties.h"
#include "render/spotfields.h"
#include "script/atom.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "textengine/txrecord.h"
#include "values/fred.h"
#include "values/fredbuilders.h"
#include "values/objectpredicates.h"

namespace {

// Answers a script's request for one property of an object, or for its kind. propspot and propkind
// have propertyobject resolve the object into a descriptor, build the value, and then call
// writeobj on the descriptor. For a spot, propspot goes to spotvalue, which tries the picture
// properties, the embedded objects and nativevalue before its own switch, so a token answered
// early never reaches a later step. The builders put their result into value and return 0 or a
// script error number.
constexpr short kErrBadObject = 2;
constexpr short kErrOfExpected = 5;
constexpr short kErrOfNoThe = 55;
constexpr short kErrNoProperty = 43;
constexpr short kErrNotAPolygon = 80;
constexpr short kErrNotATextGraphic = 81;
constexpr short kErrNotAnArc = 93;
constexpr short kErrNotARoundRect = 94;
constexpr short kErrGraphicShadow = 95;
constexpr short kErrNotANativeControl = 208;
constexpr short kErrNotThisStyle = 210;
constexpr UInt32 kWindowShadowBit = 0x8000;
constexpr UInt32 kBevelPopupFlag = 0x4;
constexpr SInt16 kPopupBehavior = 0x400;

short wordvalue(std::string_view word, fred* value) { return charstonewfred(word.data(), long(word.size()), value); }

// Large is code 0 of every size but a progress bar's, whose large is 2.
short sizeword(const spot& s, fred* value) {
  const SInt16 code = getTabOrArrowOrBtnSize(&s);
  const bool progress = s.type == 214 || s.type == 215;
  // Code 0 reads as "small" for types 214 and 215, while for the other types it is the one code
  // that reads as "large".
  return wordvalue((progress ? code == 2 : code == 0) ? "large" : "small", value);
}

short iconvalue(const spot& s, fred* value) {
  const SInt32 icon = iconid(s);
  // With content type 5, a number that does not fit 16 signed bits is taken as a four-character
  // type: 0x61626364 comes out as abcd, while 128 stays a number.
  if (hascontentype(&s) && getContentType(&s) == 5 && (icon < -32768 || icon > 32767))
    return restypetonewfred(OSType(icon), value);
  return longtonewfred(icon, value);
}

short currentvalue(const spot& s, fred* value) { return longtonewfred(spotcurrentvalue(s), value); }

short textdata(const objread& d, const spot& s, fred* value) {
  if (s.type != styletext) return kErrNotATextGraphic;
  // The spot counts as being edited when the list and the index both match the selected graphic
  // and an edit record exists. The text then comes from that record, as typed so far; otherwise it
  // comes from the spot's stored data.
  const bool editing = mainglobals.graphicspots == d.spotlist && mainglobals.selectedgraphic == d.spotindex &&
                       mainglobals.graphicrec != nullptr;
  if (editing) {
    Handle text = TXGetText(mainglobals.graphicrec);
    return charstonewfred(*text, GetHandleSize(text), value);
  }
  return datatotext(s.data, value);
}

// The native-control properties: 208 or 210 for objects without them, -1 for another token.
short nativevalue(SInt16 token, const spot& s, fred* value) {
  const bool native = isversion4spot(&s) != 0;
  switch (token) {
    case spottoken::currentvalue: return native ? currentvalue(s, value) : kErrNotANativeControl;
    case spottoken::maximumvalue: return native ? longtonewfred(spotcontrolmaximum(s), value) : kErrNotANativeControl;
    case spottoken::minimumvalue: return native ? longtonewfred(spotcontrolminimum(s), value) : kErrNotANativeControl;
    case spottoken::viewsize:
      // A native control other than type 213 gets 208 here as well, whereas the style-bound
      // properties below answer 210.
      return native && s.type == 213 ? longtonewfred(spotviewsize(s), value) : kErrNotANativeControl;
    case spottoken::tickmarks: return native && s.type == 209 ? longtonewfred(spottickcount(s), value) : kErrNotThisStyle;
    case spottoken::behavior:
      return native && s.type == stylebevelbutton ? wordvalue(wordofcode(behaviorwords, getBevelBtnBehavior(&s)), value)
                                                  : kErrNotThisStyle;
    case spottoken::bevelstyle:
      return native && s.type == stylebevelbutton ? wordvalue(wordofcode(bevelstylewords, getBevelStyle(&s)), value)
                                                  : kErrNotThisStyle;
    case spottoken::contenttype:
      return native && hascontentype(&s) ? wordvalue(wordofcode(contenttypewords, getContentType(&s)), value)
                                         : kErrNotThisStyle;
    case spottoken::offsetcontents: return booltonewfred(getBevelButtonOffsetContent(&s) != 0, value);
    case spottoken::orientation:
      return native && hasorientation(&s) ? wordvalue(wordofcode(orientationwords(s.type), getOrientation(&s)), value)
                                          : kErrNotThisStyle;
    case spottoken::arrowsize:
    case spottoken::buttonsize: return hasize(&s) ? sizeword(s, value) : kErrNotThisStyle;
    case spottoken::tabsize:
      // This test comes first because the one token has two meanings: a number for a field with
      // text, a size word for a control.
      if (usestexttwo(&s)) return longtonewfred(s.display[displaytabsize], value);
      return hasize(&s) ? sizeword(s, value) : kErrNotThisStyle;
    case spottoken::scrollbarsize:
      return hasbarsize(&s) ? wordvalue(wordofcode(barsizewords, getScrollBarSize(&s)), value) : kErrNotThisStyle;
    case spottoken::icon: return iconvalue(s, value);
    default: return -1;
  }
}

// The lines of the objects embedded in the field's text.
short objectsvalue(const objread& d, fred* value) {
  std::string lines;
  // An error returns before the value is made, so partly collected lines are dropped.
  if (const short err = addiotas(d, &lines, 0, tkobjects)) return err;
  return charstonewfred(lines.data(), long(lines.size()), value);
}

short spotvalue(SInt16 token, const objread& d, const spot& s, fred* value) {
  if (ispicturepropertytoken(token)) return getpictureproperty(token, s, value);
  if (token == spottoken::objects) return objectsvalue(d, value);
  // Just -1 lets the token through to the switch below. A 0 means the value is already made, and
  // an error number must not be replaced by a second attempt.
  if (const short native = nativevalue(token, s, value); native != -1) return native;
  switch (token) {
    case spottoken::fillback: return longtonewfred(fillback(s) + 1, value);
    case spottoken::fillfore: return longtonewfred(fillfore(s) + 1, value);
    case spottoken::penback: return longtonewfred(penback(s) + 1, value);
    case spottoken::penfore: return longtonewfred(penfore(s) + 1, value);
    case spottoken::fillpat:
    case spottoken::penpat: {
      // Native controls have no pattern properties, in line with the button listing, which leaves
      // out their fill and pen lines.
      if (isversion4spot(&s)) return kErrNoProperty;
      const Pattern& pattern = token == spottoken::fillpat ? fillpat(s) : penpat(s);
      const SInt16 n = patternnumber(d.location.projectrecord, pattern);
      // A pattern missing from the table reads as the word Unknown, where the full listings write
      // the number 0.
      return n > 0 ? longtonewfred(n, value) : wordvalue("Unknown", value);
    }
    case spottoken::penheight: return longtonewfred(s.penheight, value);
    case spottoken::penwidth: return longtonewfred(s.penwidth, value);
    // The mean of the two pen sizes as a whole number: width 1 and height 4 give 5 / 2 = 2.
    case spottoken::linesize: return longtonewfred((s.penwidth + s.penheight) / 2, value);
    case spottoken::ink: return modetofred(ink(s), s.spotclass, value);
    case spottoken::filled: return booltonewfred(showfill(s), value);
    case spottoken::showpen: return booltonewfred(showpen(s), value);
    case spottoken::themefill: return longtonewfred(themefill(s), value);
    case spottoken::themepen: return longtonewfred(themepen(s), value);
    case spottoken::shadow: return s.spotclass == classgraphic ? kErrGraphicShadow : longtonewfred(s.shadowoffset, value);
    case spottoken::arcangle: return s.type == stylearc ? longtonewfred(arcangle(s), value) : kErrNotAnArc;
    case spottoken::startangle: return s.type == stylearc ? longtonewfred(startangle(s), value) : kErrNotAnArc;
    case spottoken::roundheight: return s.type == styleroundrect ? longtonewfred(roundheight(s), value) : kErrNotARoundRect;
    case spottoken::roundwidth: return s.type == styleroundrect ? longtonewfred(roundwidth(s), value) : kErrNotARoundRect;
    case spottoken::points: {
      if (s.type == styleline) {
        // A line keeps its two ends in a rectangle, so they go out through the rectangle builder.
        // Polygons have a list of points and need buildpts.
        const Rect ends = arcrect(s);
        return rectonewfred(&ends, value);
      }
      return s.type == stylepolygon || s.type == stylepolygonbutton ? buildpts(&s, value) : kErrNotAPolygon;
    }
    case spottoken::selected: return booltonewfred(s.hilite != 0, value);
    case spottoken::part: return longtonewfred(d.spotindex + 1, value);
    case spottoken::hasparent: {
      // spotparent takes pointers to both, so it gets copies; the descriptor must keep naming the
      // same spot.
      Handle list = d.spotlist;
      SInt16 index = d.spotindex;
      return booltonewfred(spotparent(&list, &index) != 0, value);
    }
    case spottoken::rulerunits:
      // The units are a code in the field's display settings, turned into a word. Spots without a
      // ruler are refused before the code is read.
      return fieldhasruler(&s) ? wordvalue(wordofcode(rulerunitwords, s.display[displayrulerunits]), value)
                               : kErrNotThisStyle;
    case spottoken::liststyle: {
      if (s.type != stylelistfield && s.type != stylelistfield2) return kErrNoProperty;
      Str255 words{};
      liststylenames(s.word74, words);
      return stringtonewfred(words, value);
    }
    case spottoken::hilitedlines: return hilitedlines(d, value);
    case spottoken::hilitedtext: return hilitedtext(d, value);
    case spottoken::textdata: return textdata(d, s, value);
    // An object's cursor is not settled: it reads as the empty text.
    case spottoken::cursor: return charstonewfred("", 0, value);
    default: return kErrNoProperty;
  }
}

bool windowshadow(const objread& d) {
  const Handle record = d.location.windowrecord;
  // The bit stands for a window without a shadow, so a clear bit reads as true. A missing window
  // record reads as false.
  return record != nullptr && (recordsof<windowobject>(record)->flags & kWindowShadowBit) == 0;
}

}  // namespace

// Works out the value for both the currentValue property and the button listing, so the two agree.
// For a bevel button with a pop-up menu it is the chosen menu item; for other spots it is the
// control's value.
SInt16 spotcurrentvalue(const spot& s) {
  // The style is tested first, so the pop-up flag and the behavior are looked at for bevel buttons
  // alone. All three tests must hold for the button to count as a menu.
  if (s.type == stylebevelbutton && (s.flags & kBevelPopupFlag) != 0 && getBevelBtnBehavior(&s) == kPopupBehavior) {
    SInt16 chosen = 0;
    // Without a control, or when the call fails, the answer is 0. The reset also discards anything
    // a failed call may have stored.
    if (s.control == nullptr || GetBevelButtonMenuValue(static_cast<ControlRef>(s.control), &chosen) != noErr)
      chosen = 0;
    return chosen;
  }
  return spotcontrolvalue(s);
}

// Tells whether the atoms begin with a graphic, alone or after a card or background token. The
// second atom is read just when the first is one of those two, so one must follow in that case.
short isgrcont(const atom* atoms) {
  if (atoms[0].token == tkgraphic) return 1;
  return (atoms[0].token == tkcard || atoms[0].token == tkbkgnd) && atoms[1].token == tkgraphic ? 1 : 0;
}

short propspot(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  // A leading "the" moves the property's token to the second atom.
  const SInt16 token = atoms[0].token == tkthe ? atoms[1].token : atoms[0].token;
  // Paragraph formats are read over a chunk's range too.
  const bool ruler = proptables::listed(spottoken::ruler, token);
  // Stays zeroed for the paragraph formats: getrulerinfo makes the value itself and fills no
  // descriptor.
  objread d{};
  short err = ruler ? getrulerinfo(context, atoms, source, variables, used, value)
                    : propertyobject(context, atoms, source, variables, used, &d);
  // Error 5 says that no "of" and object followed the property. After "the" the word is then tried
  // as a global property, with two atoms used; without it the script gets error 55.
  if (err == kErrOfExpected) {
    *used = 2;
    return atoms[0].token == tkthe ? lowglobal(token, value) : kErrOfNoThe;
  }
  // A paragraph format is finished here, whether it worked or not. It must not go on, since the
  // code below reads the descriptor.
  if (err != 0 || ruler) return err;
  // Shadow is the one property here that a window has too, so it is tested before windows and
  // other objects that are not spots are turned away with error 2.
  if (token == spottoken::shadow && d.kind == refwindow) {
    err = booltonewfred(windowshadow(d), value);
  } else if (d.kind != refspot) {
    err = kErrBadObject;
  } else {
    // Taken by value, so spotvalue reads a local copy while it makes the new value.
    const spot copy = namedspot(d);
    err = spotvalue(token, d, copy, value);
  }
  // Reached after a failed property as well, so a descriptor that propertyobject filled gets its
  // writeobj call either way.
  writeobj(&d);
  return err;
}

short propkind(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  objread d{};
  // On an error the function leaves at once, without writeobj, because no object was resolved.
  if (const short err = propertyobject(context, atoms, source, variables, used, &d)) return err;
  std::string_view word;
  switch (d.kind) {
    case refitem: word = "item"; break;
    case refmenu: word = "menu"; break;
    case refcard: word = "card"; break;
    case refbackground: word = "background"; break;
    case refwindow: word = "window"; break;
    case refproject: word = "project"; break;
    // Other kinds leave the word empty, which gives error 43 below unless the object is a spot,
    // whose word depends on its class.
    default: break;
  }
  short err = 0;
  if (d.kind == refspot) {
    Str255 text{};
    err = spotkindstring(namedspot(d).spotclass, text);
    // The value is made after the class has yielded a word, so an error from spotkindstring is
    // passed on with the value untouched.
    if (err == 0) err = stringtonewfred(text, value);
  } else {
    err = word.empty() ? kErrNoProperty : wordvalue(word, value);
  }
  writeobj(&d);
  return err;
}
