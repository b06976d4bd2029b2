// Drawing embedded objects of field text: pictures, picture and link iotas, older iotas, and the
// text of a link in its colour with its underline style.
#include "fields/fieldobjects.h"

#include "fields/objectclip.h"
#include "fields/objectkinds.h"
#include "platform/core/bigendian.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/imagefiles.h"
#include "render/renderers/grayout.h"
#include "render/renderers/pens.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "textengine/formats/scraptags.h"
#include "textengine/objects/objecthandlers.h"
#include "textengine/txdraw.h"
#include "textengine/txrecord.h"

#include <algorithm>

using namespace fieldobjects;

namespace {

// Draws embedded objects by kind: each handler sets up an ObjectClip, and pictures end in one
// shared routine that also grays them. Link text takes its font, ascent and underline from the run
// at the object's offset. Handlers that find no record, or get no clip, draw nothing and still
// answer noErr.
void drawpicture(Handle picture, const Rect* destination) {
  if (picture) DrawPicture(reinterpret_cast<PicHandle>(picture), destination);
  if (textShouldBeGrayed()) GrayOutBox(destination);
}

OSErr drawtextlink(const iota& record, const Rect* destination, TXObjectHandle object) {
  if (record.data == nullptr) return kTXErrUnknownObjectType;
  TXRunInfo run{};
  _TXGetExtRunInfo((**object).offset, &run, (**object).owner);
  // The run found at the offset must belong to this object, since its font and ascent are used
  // below.
  if (run.runStyle.tsObject != object) return kTXErrNoObject;
  LinkStyle(run, false);
  // Text is drawn from its baseline: a top of 10 and an ascent of 12 put the pen at 22.
  MoveTo(destination->left, SInt16(destination->top + run.runStyle.runAscent));
  const Handle text = record.data;
  DrawLinkText(*text, SInt32(GetHandleSize(text)), 0, mainglobals.objectposition, run);
  return noErr;
}

}  // namespace

void LinkStyle(const TXRunInfo& run, bool pressed) {
  RGBColor colour = pressed ? RGBColor{0xFFFF, 0, 0} : RGBColor{0, 0, 0xFFFF};
  // The graying alters the colour itself, so it has to come before the colour is set.
  if (textShouldBeGrayed()) grayTextRGB(&colour);
  RGBForeColor(&colour);
  TextFont(run.runStyle.tsFont);
  TextSize(run.runStyle.tsSize);
  TextFace(Style(run.runStyle.tsFace | underline));
}

void DrawLinkText(const char* text, SInt32 length, Fixed slop, SInt16 position, const TXRunInfo& run) {
  const UInt16 style = run.runStyle.tsUnderline;
  // Style 0 and styles past the end of the table pass tag 0: with 5 entries, 1 to 4 are looked up
  // and 5 gives 0.
  _TXDrawStyledText(text, length, slop, position, style > 0 && style < _txUnderlineTags.size() ? _txUnderlineTags[style] : 0);
}

OSErr HandleDrawPicture(const Rect* destination, TXObjectHandle object) {
  ObjectClip clip(*destination);
  if (clip.made()) drawpicture((**object).hData, destination);
  return noErr;
}

OSErr HandleDrawIota(const Rect* destination, TXObjectHandle object) {
  const iota* found = iotaof(object);
  if (found == nullptr) return noErr;
  const iota record = *found;
  // Clips to the owner's view and the card window's interior, not to the destination, so a partly
  // scrolled object stays inside the field.
  ObjectClip clip((**object).owner);
  if (!clip.made()) return noErr;
  if (record.kind == kPicture) {
    drawpicture(record.data, destination);
    return noErr;
  }
  if (record.kind != kLink) return noErr;
  const OSType link = GetLinkType(record);
  if (link == kImageLink) {
    const OSType type = GetLinkImageType(record);
    // An image link with type 0 is drawn as a picture too; other types go to the image drawing
    // together with the narrowed clip.
    if (type == kPicture || type == 0) {
      drawpicture(record.data, destination);
    } else {
      if (record.data) drawimagedata(record.data, type, destination, clip.region());
      if (textShouldBeGrayed()) GrayOutBox(destination);
    }
  } else if (link == kTextLink) {
    // LinkStyle changes the foreground colour, so it is kept here and put back even when
    // drawtextlink fails.
    RGBColor fore{};
    GetForeColor(&fore);
    const OSErr err = drawtextlink(record, destination, object);
    RGBForeColor(&fore);
    return err;
  } else if (link == kAnchorLink) {
    RGBColor back{};
    GetBackColor(&back);
    RGBBackColor(&kWhite);
    // An anchor shows no content: its box is just erased with white as the background colour.
    EraseRect(destination);
    RGBBackColor(&back);
  }
  return noErr;
}

OSErr HandleDrawLegacyIota(const Rect* destination, TXObjectHandle object) {
  const iota* record = iotaof(object);
  // Only records with the older tag, the picture kind and data are drawn; the rest count as done
  // without error.
  if (record == nullptr || record->tag != legacyiotatag || record->kind != kPicture || record->data == nullptr)
    return noErr;
  const Handle picture = record->data;
  ObjectClip clip(*destination);
  if (clip.made()) drawpicture(picture, destination);
  return noErr;
}
