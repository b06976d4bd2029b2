// User items of resource dialogs: the scripted drawing and the box styles, each drawn in the
// dialog's port with its pen (and for text its font) restored afterwards.
#include "dialogs/useritemdrawing.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "dialogs/resourcedialogs.h"
#include "platform/core/draw/region.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/dialogs/textbox.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/quickdraw.h"
#include "platform/gui/windowports.h"
#include "shell/settings.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/textcompare.h"
#include "values/variables.h"

namespace {

// Paints a user item through drawresourceuseritem, which looks up the kind of drawing recorded in
// the dialog's view and runs either the scripted drawing or one entry of a table of box styles.
// The scripted drawing takes its action letter and argument from the item's variable at the moment
// of drawing, so a changed string shows at the next draw. Each drawing measures its item with
// itembox and then paints inside withpen, which supplies the port and a normal pen.
constexpr int kTextFontOffset = 12;
constexpr SInt16 kTextSize = 9;

Rect itembox(DialogRef dialog, DialogItemIndex item) {
  Rect box{};
  GetDialogItem(dialog, item, nullptr, &box);
  return box;
}

// Draws in the dialog's port with the pen as it was afterwards.
template <typename Draw>
void withpen(DialogRef dialog, Draw draw) {
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(dialog));
  PenState pen{};
  GetPenState(&pen);
  PenNormal();
  draw();
  // Pen calls act on the current port, so the pen is put back before the port is.
  SetPenState(&pen);
  SetPort(saved);
}

void drawtext(std::string_view text, const Rect& box) {
  GrafPtr port = nullptr;
  GetPort(&port);
  // withpen restores only the pen, so the font, size and face are kept and put back here.
  const SInt16 font = port->txFont, size = port->txSize;
  const Style face = port->txFace;
  TextFont(settingsword(kTextFontOffset));
  TextSize(kTextSize);
  TextFace(0);
  TETextBox(text.data(), SInt32(text.size()), &box, 0);
  TextFont(font);
  TextSize(size);
  TextFace(face);
}

void drawpicture(DialogRef dialog, long id, char letter, const Rect& box) {
  Handle picture = GetResource(fourcc("PICT"), SInt16(id));
  if (picture == nullptr) return;
  Rect frame{};
  QDGetPictureBounds(reinterpret_cast<PicHandle>(picture), &frame);
  // A frame with swapped edges is turned upright; otherwise its negative width or height would
  // make proportionalbox give up and return the whole box.
  frame = Rect{std::min(frame.top, frame.bottom), std::min(frame.left, frame.right), std::max(frame.top, frame.bottom),
               std::max(frame.left, frame.right)};
  const Rect destination = letter == 'p' ? proportionalbox(frame, box) : box;
  // The whole box is cleared, not just the destination, because a proportional picture leaves
  // margins where older drawing would show.
  EraseRect(&box);
  DrawPicture(reinterpret_cast<PicHandle>(picture), &destination);
  // What was just painted is taken out of the window's update region, so this drawing does not
  // call for another.
  ValidWindowRect(dialog, &box);
  ReleaseResource(picture);
}

}  // namespace

Rect proportionalbox(const Rect& frame, const Rect& box) {
  const double width = frame.right - frame.left, height = frame.bottom - frame.top;
  const SInt16 boxwidth = SInt16(box.right - box.left), boxheight = SInt16(box.bottom - box.top);
  // Rules out division by zero; an empty picture or box simply gets the box back.
  if (width <= 0 || height <= 0 || boxwidth <= 0 || boxheight <= 0) return box;
  const double ratio = width / height;
  Rect out = box;
  // A 200 by 100 picture in a 100 by 100 box has ratio 2 against 1: the height becomes 50 and the
  // result moves down 25. A 50 by 100 picture gets width 50 and moves right 25.
  if (ratio > double(boxwidth) / boxheight) {
    out.bottom = SInt16(box.top + SInt16(boxwidth / ratio));
    OffsetRect(&out, 0, SInt16((box.bottom - out.bottom) / 2));
  } else {
    out.right = SInt16(box.left + SInt16(ratio * boxheight));
    OffsetRect(&out, SInt16((box.right - out.right) / 2), 0);
  }
  return out;
}

void PdialogRTdialoguseraction(DialogRef dialog, DialogItemIndex item) {
  resourcedialogview view;
  if (!resourcedialogof(dialog, &view) || view.variables == nullptr) return;
  varentry entry{};
  if (getitemvars(view.variables, item, &entry, false, nullptr) != 0) return;
  const std::string text(fredtextview(recordof(entry)));
  if (text.size() < 5) return;
  const std::string after = text.substr(5);
  long number = 0;
  char letter = ' ';
  // For 128,p this reads 128 and p; for 128 alone the letter stays a space, and the picture is
  // stretched to the box.
  std::sscanf(after.c_str(), "%ld,%c", &number, &letter);
  const Rect box = itembox(dialog, item);
  withpen(dialog, [&] {
    switch (lowertable[UInt8(text[3])]) {
      case 'e': {
        Rect grown = box;
        InsetRect(&grown, -2, -2);
        EraseRect(&grown);
        break;
      }
      case 't':
        if (!after.empty()) drawtext(after, box);
        break;
      case 'p': drawpicture(dialog, number, letter, box); break;
      default: break;
    }
  });
}

void PdialogRTdrawBox(DialogRef dialog, DialogItemIndex item) {
  const Rect box = itembox(dialog, item);
  withpen(dialog, [&] { FrameRect(&box); });
}

void PdialogRTdrawDblLine(DialogRef dialog, DialogItemIndex item) {
  const Rect box = itembox(dialog, item);
  withpen(dialog, [&] {
    for (const SInt16 v : {box.top, SInt16(box.top + 2)}) {
      MoveTo(box.left, v);
      // The pen hangs to the right of its point, so a line drawn to right - 1 ends inside the box.
      LineTo(SInt16(box.right - 1), v);
    }
  });
}

void PdialogRTdrawGrayLine(DialogRef dialog, DialogItemIndex item) {
  const Rect box = itembox(dialog, item);
  withpen(dialog, [&] {
    Pattern gray;
    PenPat(GetQDGlobalsGray(&gray));
    MoveTo(box.left, box.top);
    LineTo(SInt16(box.right - 1), box.top);
  });
}

void PdialogRTdrawModalBox(DialogRef dialog, DialogItemIndex item) {
  const Rect box = itembox(dialog, item);
  withpen(dialog, [&] {
    PenSize(2, 2);
    FrameRect(&box);
  });
}

void PdialogRTdrawGrayBox(DialogRef dialog, DialogItemIndex item) {
  const Rect box = itembox(dialog, item);
  withpen(dialog, [&] {
    Pattern light;
    FillRect(&box, GetQDGlobalsLightGray(&light));
    // The frame comes after the fill, which would cover it.
    FrameRect(&box);
  });
}

void PdialogRTdrawGrayLineBox(DialogRef dialog, DialogItemIndex item) {
  const Rect box = itembox(dialog, item);
  withpen(dialog, [&] {
    Pattern gray;
    PenPat(GetQDGlobalsGray(&gray));
    FrameRect(&box);
  });
}

void drawresourceuseritem(DialogRef dialog, DialogItemIndex item) {
  resourcedialogview view;
  if (!resourcedialogof(dialog, &view) || item < 1 || item > view.itemcount) return;
  using draw = void (*)(DialogRef, DialogItemIndex);
  static constexpr draw boxstyles[] = {PdialogRTdrawBox,     PdialogRTdrawDblLine, PdialogRTdrawGrayLine,
                                       PdialogRTdrawModalBox, PdialogRTdrawGrayBox, PdialogRTdrawGrayLineBox};
  const useritemdrawing drawing = view.drawings[size_t(item - 1)];
  if (drawing == useritemdrawing::scripted) {
    PdialogRTdialoguseraction(dialog, item);
  } else if (drawing != useritemdrawing::none) {
    // The index is the distance from useritemdrawing::box, so the table must keep the enum's
    // order.
    boxstyles[SInt16(drawing) - SInt16(useritemdrawing::box)](dialog, item);
  }
}
