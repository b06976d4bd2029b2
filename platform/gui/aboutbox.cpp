// The about box, drawn through the port layer like any window of the engine.
#include "platform/gui/aboutbox.h"

#include <QApplication>
#include <QIcon>
#include <QImage>

#include "platform/core/macroman.h"
#include "platform/gui/dialogs/textbox.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/imagepixmap.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/screens.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windowrecord.h"
#include "platform/gui/windows.h"
#include "platform/gui/windowwidget.h"

namespace {

// Builds a small window, measures its texts in that window's port, sizes and places it, then draws
// the icon and the centred lines before showing it. Measuring and drawing both go through
// heightof, which also sets the port's face and size, so the window's port must be current for
// both passes. The caller's port is put back before the window is shown.
constexpr SInt16 kWidth = 300, kMargin = 16, kIconSide = 64, kGap = 8;
constexpr SInt16 kNameSize = 13, kTextSize = 10;
constexpr SInt16 kCentred = 1;

struct textline {
  std::string text;  // Mac Roman
  Style face;
  SInt16 size;
};

std::string macroman(const std::string& utf8) {
  std::string out;
  UTF8ToMacRoman(utf8, &out);  // a character Mac Roman lacks is left out
  return out;
}

// The height of the text wrapped to the box's width in its face and size, which become the port's.
SInt16 heightof(const textline& line) {
  TextFace(line.face);
  TextSize(line.size);
  return SInt16(TextBoxLines(line.text, kWidth - 2 * kMargin).size() * size_t(TextBoxLineHeight()));
}

}  // namespace

OSStatus HIAboutBox(const AboutBoxTexts& texts) {
  if (texts.name.empty()) return paramErr;
  std::vector<textline> lines{{macroman(texts.name), bold, kNameSize}};
  for (const std::string* text : {&texts.version, &texts.description})
    if (!text->empty()) lines.push_back({macroman(*text), normal, kTextSize});
  const QIcon icon = QApplication::windowIcon();
  // Either 72 or 0, so that without an icon the text starts right at the top margin.
  const SInt16 iconroom = icon.isNull() ? 0 : SInt16(kIconSide + kGap);

  const Rect screen = GetMainScreenBounds();
  // The height is a placeholder: text can be measured only once the window's port exists.
  const Rect small{0, 0, 1, kWidth};
  const WindowDefSpec frame{kWindowDefProcID, {.procID = documentProc}};
  WindowRef window = nullptr;
  if (const OSStatus err =
          CreateCustomWindow(&frame, kDocumentWindowClass, kWindowCloseBoxAttribute, &small, &window))
    return err;
  SetWindowKind(window, kAboutBoxWindowKind);
  window->ownedByFront = true;
  ApplyWindowLook(window);
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(window));
  SInt16 height = SInt16(kMargin + iconroom);
  for (const textline& line : lines) height = SInt16(height + heightof(line) + kGap);
  height = SInt16(height - kGap + kMargin);
  const SInt16 left = SInt16((screen.left + screen.right - kWidth) / 2);
  // On a screen running from 0 to 900, a box 120 high gets its top at 260, above the middle.
  const SInt16 top = SInt16((screen.top + screen.bottom - height) / 3);
  SizeWindow(window, kWidth, height, false);
  MoveWindow(window, left, top, false);

  const Rect all{0, 0, height, kWidth};
  EraseRect(&all);
  if (!icon.isNull()) {
    QImage image = icon.pixmap(kIconSide, kIconSide).toImage().convertToFormat(QImage::Format_ARGB32);
    // Centred by its actual width, as the icon may supply a smaller image than asked for.
    plotimage(image, SInt16((kWidth - image.width()) / 2), kMargin);
  }
  SInt16 at = SInt16(kMargin + iconroom);
  for (const textline& line : lines) {
    // Called for its effect on the port as well: without it, every line would be drawn in the last
    // measured style.
    const SInt16 tall = heightof(line);
    const Rect box{at, kMargin, SInt16(at + tall), SInt16(kWidth - kMargin)};
    TETextBox(line.text.data(), SInt32(line.text.size()), &box, kCentred);
    at = SInt16(at + tall + kGap);
  }
  SetPort(saved);
  ShowWindow(window);
  SelectWindow(window);
  return noErr;
}
