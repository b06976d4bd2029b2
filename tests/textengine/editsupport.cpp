// Test helpers for editing text records.
#include "editsupport.h"

#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "textengine/editing/txedit.h"
#include "textengine/txarrays.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"

#include <QCoreApplication>
#include <QCursor>
#include <gtest/gtest.h>

// Builds laid-out text records for tests, either over a window's port or in an EditRecord with its
// own pixel world, and sends them mouse moves and keys. Both ways set the font first, create the
// record, hand it a handle with the text and then compute the lines. NewRecordOverWindow returns
// null if the record cannot be created.
TXHandle NewRecordOverWindow(WindowRef window, const Rect& content, std::string_view text, UInt32 features) {
  SetPort(GetWindowPort(window));
  TextFont(3);
  TextSize(12);
  const LongRect r{0, 0, content.bottom - content.top, content.right - content.left};
  TXHandle rec = nullptr;
  if (TXNew(&r, &r, features, &rec) != noErr) return nullptr;
  Handle h = nullptr;
  PtrToHand(text.data(), &h, Size(text.size()));
  TXUseText(h, rec);
  TXCalText(rec);
  return rec;
}

void MoveMouse(Point global) {
  QCursor::setPos(global.h, global.v);
  // Delivers the move before returning, so callers can check its effect at once.
  QCoreApplication::processEvents();
}

EditRecord::EditRecord(std::string_view text, UInt32 features, SInt16 width, SInt16 height)
    : world_(32, width, height) {
  TextFont(3);
  TextSize(12);
  const LongRect r{0, 0, height, width};
  // EXPECT is used because ASSERT returns a value-less return, which constructors do not allow.
  EXPECT_EQ(TXNew(&r, &r, features, &rec_), noErr);
  Handle h = nullptr;
  EXPECT_EQ(PtrToHand(text.data(), &h, Size(text.size())), noErr);
  EXPECT_EQ(TXUseText(h, rec_), noErr);
  EXPECT_EQ(TXCalText(rec_), noErr);
}

EditRecord::~EditRecord() { TXDispose(rec_); }

// Goes by the stored length, so zero bytes in the text survive.
std::string EditRecord::text() const { return std::string(TXTextPtr(rec_), size_t((*rec_)->textLength)); }

std::pair<SInt32, SInt32> EditRecord::selection() const { return {(*rec_)->selStart, (*rec_)->selEnd}; }

void EditRecord::type(std::string_view keys, UInt16 modifiers) {
  // Going through UInt8 keeps characters from 0x80 up from becoming negative key codes.
  for (char c : keys) TXKey(SInt16(UInt8(c)), modifiers, rec_);
}
