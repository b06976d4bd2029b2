// Cursors: the arrow, the four standard cursors, 'CURS' resources and the theme cursors, shown
// over every window of ours as the application's cursor; hiding, showing and obscuring.
#include "platform/gui/cursors.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"

#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include <xcb/xcb.h>

#include <array>
#include <cstring>
#include <optional>

namespace {

// Keeps one cursor for the whole application in Qt's override cursor. SetCursor and SetThemeCursor
// choose the wanted cursor, an animated frame can lie over it, and a hide count and an obscured
// flag blank both. These are shared variables: each setter changes its part and calls apply(),
// which works out the cursor to show from all of them. Without an application apply() shows
// nothing, but the state stays and counts at the next apply() once there is one.
struct StandardCursor {
  SInt16 id;
  ThemeCursor theme;
  std::array<UInt16, 16> rows;
  Point hotSpot;
};

// The images of the four standard cursors; on screen they show as the desktop's own shapes.
constexpr std::array kStandardCursors{
    StandardCursor{iBeamCursor, kThemeIBeamCursor,
                   {0x0C60, 0x0280, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100,
                    0x0100, 0x0100, 0x0280, 0x0C60},
                   Point{8, 7}},
    StandardCursor{crossCursor, kThemeCrossCursor,
                   {0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0xFFFE, 0x0100, 0x0100, 0x0100, 0x0100,
                    0x0100, 0x0100, 0x0100, 0x0000},
                   Point{7, 7}},
    StandardCursor{plusCursor, kThemePlusCursor,
                   {0x0380, 0x0380, 0x0380, 0x0380, 0x0380, 0x0380, 0xFFFE, 0xFFFE, 0xFFFE, 0x0380, 0x0380, 0x0380,
                    0x0380, 0x0380, 0x0380, 0x0000},
                   Point{7, 7}},
    StandardCursor{watchCursor, kThemeWatchCursor,
                   {0x3F00, 0x3F00, 0x3F00, 0x3F00, 0x4080, 0x8440, 0x8440, 0x8460, 0x9C40, 0x8040, 0x4080, 0x3F00,
                    0x3F00, 0x3F00, 0x3F00, 0x0000},
                   Point{8, 8}},
};

struct ThemeShape {
  ThemeCursor theme;
  Qt::CursorShape shape;
};
// Several theme cursors share one Qt shape, such as plus and cross, so the theme value is kept
// beside the cursor in wantedShape and CurrentCursorShape can still tell them apart. The busy
// cursor is not here because busyFrame draws it.
constexpr std::array kThemeShapes{
    ThemeShape{kThemeArrowCursor, Qt::ArrowCursor},          ThemeShape{kThemeCopyArrowCursor, Qt::DragCopyCursor},
    ThemeShape{kThemeAliasArrowCursor, Qt::DragLinkCursor},  ThemeShape{kThemeContextualMenuArrowCursor, Qt::ArrowCursor},
    ThemeShape{kThemeIBeamCursor, Qt::IBeamCursor},          ThemeShape{kThemeCrossCursor, Qt::CrossCursor},
    ThemeShape{kThemePlusCursor, Qt::CrossCursor},           ThemeShape{kThemeWatchCursor, Qt::WaitCursor},
    ThemeShape{kThemeClosedHandCursor, Qt::ClosedHandCursor}, ThemeShape{kThemeOpenHandCursor, Qt::OpenHandCursor},
    ThemeShape{kThemePointingHandCursor, Qt::PointingHandCursor},
    ThemeShape{kThemeCountingUpHandCursor, Qt::PointingHandCursor},
    ThemeShape{kThemeSpinningCursor, Qt::WaitCursor},        ThemeShape{kThemeResizeLeftCursor, Qt::SizeHorCursor},
    ThemeShape{kThemeResizeRightCursor, Qt::SizeHorCursor},  ThemeShape{kThemeResizeLeftRightCursor, Qt::SizeHorCursor},
    ThemeShape{kThemeNotAllowedCursor, Qt::ForbiddenCursor},
};

constexpr int kBusyFrames = 8;
constexpr int kBusySize = 16;

// Eight spokes round a hub, the black one a step further round in each frame.
QCursor busyFrame(UInt32 frame) {
  QPixmap image(kBusySize, kBusySize);
  // A new pixmap's pixels are undefined, so they are cleared before the spokes are drawn.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(kBusySize / 2.0, kBusySize / 2.0);
  // Any frame number is accepted and wraps: frame 10 darkens spoke 2, which after two turns of 45
  // degrees points right.
  const int dark = int(frame % kBusyFrames);
  for (int spoke = 0; spoke < kBusyFrames; ++spoke) {
    painter.setPen(QPen(spoke == dark ? Qt::black : Qt::gray, 2.0, Qt::SolidLine, Qt::RoundCap));
    // Each spoke runs from 3 to 7 pixels from the centre; the round cap of the 2 pixel pen takes
    // it to 8, the edge of the 16 pixel square.
    painter.drawLine(QPointF(0, -3), QPointF(0, -7));
    painter.rotate(360.0 / kBusyFrames);
  }
  // Painting must end before the pixmap is handed to the cursor.
  painter.end();
  return QCursor(image, kBusySize / 2, kBusySize / 2);
}

// Made only once the application exists: a cursor is a pixmap.
std::optional<QCursor> wanted;
std::optional<QCursor> animatedFrame;  // shown over the wanted cursor while set
SInt32 wantedShape = kThemeArrowCursor;
int hideLevel = 0;
bool obscured = false;

// Blank wins over the animated frame, and that over the wanted cursor, with the arrow when nothing
// is wanted. Qt stacks override cursors, so an existing one is changed in place; setting one each
// time would pile up entries.
void apply() {
  if (!qApp) return;
  const QCursor shown = hideLevel > 0 || obscured ? QCursor(Qt::BlankCursor)
                        : animatedFrame       ? *animatedFrame
                                              : wanted.value_or(QCursor(Qt::ArrowCursor));
  if (QGuiApplication::overrideCursor()) QGuiApplication::changeOverrideCursor(shown);
  else QGuiApplication::setOverrideCursor(shown);
}

void want(const QCursor& cursor, SInt32 shape) {
  wanted = cursor;
  wantedShape = shape;
  apply();
}

// What was asked of an X display so far goes out now.
void sendToDisplay() {
  // Does nothing without an application or when Qt does not run on X11, where there is no
  // connection to flush.
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) xcb_flush(connection);
}

// Data and mask get the same rows, so set pixels are black and the rest let the screen show. Row
// 0x0C60 is stored as the bytes 0C 60.
Cursor recordOf(const StandardCursor& standard) {
  Cursor c{};
  for (std::size_t i = 0; i < 16; ++i) {
    putbe16(c.data + 2 * i, standard.rows[i]);
    putbe16(c.mask + 2 * i, standard.rows[i]);
  }
  c.hotSpot = standard.hotSpot;
  return c;
}

// Compares contents, not addresses, because GetCursor makes a new record for each call.
bool sameImage(const Cursor& a, const Cursor& b) {
  return std::memcmp(a.data, b.data, 32) == 0 && std::memcmp(a.mask, b.mask, 32) == 0 &&
         a.hotSpot.h == b.hotSpot.h && a.hotSpot.v == b.hotSpot.v;
}

CursHandle newCursorHandle(const Cursor& record) {
  auto h = reinterpret_cast<CursHandle>(NewHandle(sizeof(Cursor)));
  if (h) **h = record;
  return h;
}

}  // namespace

// Drops every outstanding hide at once, however many there were, so no ShowCursor calls are needed
// after it.
void InitCursor() {
  animatedFrame.reset();
  hideLevel = 0;
  obscured = false;
  wanted.reset();  // the arrow; no cursor object before the application exists
  wantedShape = kThemeArrowCursor;
  apply();
}

void SetCursor(const Cursor* cursor) {
  if (!cursor) return;
  // A record equal to a standard cursor goes through its theme cursor, so it shows as the
  // desktop's shape and reads as that theme value, not -1.
  for (const StandardCursor& standard : kStandardCursors)
    if (sameImage(*cursor, recordOf(standard))) {
      SetThemeCursor(standard.theme);
      return;
    }
  // Format_Mono takes the leftmost pixel from the top bit, as 'CURS' rows have it; the default of
  // fromData is the opposite order and would mirror each group of eight pixels.
  const QBitmap data = QBitmap::fromData(QSize(16, 16), cursor->data, QImage::Format_Mono);
  const QBitmap mask = QBitmap::fromData(QSize(16, 16), cursor->mask, QImage::Format_Mono);
  want(QCursor(data, mask, cursor->hotSpot.h, cursor->hotSpot.v), -1);
}

CursHandle GetCursor(SInt16 cursorID) {
  for (const StandardCursor& standard : kStandardCursors)
    if (standard.id == cursorID) return newCursorHandle(recordOf(standard));
  Handle resource = GetResource(fourcc("CURS"), cursorID);
  // 32 bytes of data, 32 of mask and 4 of hot spot make 68; cursorfromresource reads them all
  // without a check of its own.
  if (!resource || GetHandleSize(resource) < 68) return nullptr;
  return newCursorHandle(cursorfromresource(reinterpret_cast<const UInt8*>(*resource)));
}

Cursor cursorfromresource(const UInt8* curs) {
  Cursor record{};
  std::memcpy(record.data, curs, 32);
  std::memcpy(record.mask, curs + 32, 32);
  record.hotSpot = Point{getbe16s(curs + 64), getbe16s(curs + 66)};
  return record;
}

OSStatus SetThemeCursor(ThemeCursor cursor) {
  if (cursor == kThemeBusyCursor) {
    want(busyFrame(0), SInt32(cursor));
    return noErr;
  }
  for (const ThemeShape& t : kThemeShapes)
    if (t.theme == cursor) {
      want(QCursor(t.shape), SInt32(cursor));
      return noErr;
    }
  return paramErr;
}

OSStatus SetAnimatedThemeCursor(ThemeCursor cursor, UInt32 frame) {
  if (cursor != kThemeBusyCursor) return paramErr;
  // The wanted cursor is left alone, so EndAnimatedThemeCursor has it to go back to.
  animatedFrame = busyFrame(frame);
  apply();
  sendToDisplay();
  return noErr;
}

void EndAnimatedThemeCursor() {
  if (!animatedFrame) return;
  animatedFrame.reset();
  apply();
  sendToDisplay();
}

void HideCursor() {
  ++hideLevel;
  apply();
}

void ShowCursor() {
  // The count stops at 0, so a surplus show does not cancel a later hide. Two hides and one show
  // leave it at 1, still blank.
  if (hideLevel > 0) --hideLevel;
  apply();
}

void ObscureCursor() {
  obscured = true;
  apply();
}

void RevealObscuredCursor() {
  if (!obscured) return;
  obscured = false;
  apply();
}

// Hiding and animated frames do not change this answer; it is the value last given to want(), or
// the arrow after InitCursor.
SInt32 CurrentCursorShape() { return wantedShape; }

Boolean IsCursorShowing() { return hideLevel == 0 && !obscured; }

OSErr MovePointerTo(Point global) {
  if (QGuiApplication::instance() == nullptr || QGuiApplication::platformName() == QLatin1String("wayland"))
    return paramErr;
  QCursor::setPos(global.h, global.v);
  return noErr;
}
