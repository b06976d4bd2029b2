// Test helpers for the text engine: the GUI application fonts need, a drawing port current for
// one test, a text record with a given text, and the record's invariants.
#pragma once

#include "tests/support/guiapplication.h"
#include "textengine/txtypes.h"

#include <array>
#include <string>
#include <string_view>

// A 32-bit world made current while the object lives, its text font set (Geneva 12 by default).
class CurrentWorld {
 public:
  explicit CurrentWorld(SInt16 font = 3, SInt16 size = 12);
  ~CurrentWorld();
  CurrentWorld(const CurrentWorld&) = delete;
  CurrentWorld& operator=(const CurrentWorld&) = delete;

 private:
  GWorldPtr world_ = nullptr;
  GrafPtr saved_ = nullptr;
};

// A record over a destination rectangle of the given width (view the same), disposed with the
// object.
class TestRecord {
 public:
  explicit TestRecord(SInt32 width = 200, UInt32 features = 0);
  ~TestRecord();
  TestRecord(const TestRecord&) = delete;
  TestRecord& operator=(const TestRecord&) = delete;

  TXHandle rec() const { return rec_; }
  operator TXHandle() const { return rec_; }
  // Replaces the text (Mac Roman bytes) and lays it out.
  void setText(std::string_view bytes);
  std::string text() const;

 private:
  TXHandle rec_ = nullptr;
};

// Empty when the record keeps all of its invariants, else what is wrong.
std::string RecordProblems(TXHandle rec);
// The text and the run arrays as text, for failure messages.
std::string RecordDump(TXHandle rec);
// Empty when the line array equals a layout of the whole text from scratch (the record is left
// laid out from scratch), else the first difference.
std::string LayoutDifference(TXHandle rec);
// Inserts an object's placeholder byte at offset with a descriptor of the given size (no handler
// table: its data is released with it).
TXObjectHandle AttachObject(TXHandle rec, SInt32 offset, SInt16 height, SInt16 width);
// A style with only the face set, for face changes (mode 0x2).
TXStyleAttributes FaceStyle(UInt8 face);
// Width in pixels of bytes in a font, size and face of the current port.
SInt32 WidthOf(std::string_view bytes, SInt16 font = 3, SInt16 size = 12, UInt8 face = 0);
// The record's whole text in the eight flavors the text-format fuzz entry reads, as our writers
// make them: WEst, WEru, WEcf, WEpf, styl, SOUP, FISH and UTF-16.
std::array<std::string, 8> WrittenFlavors(TXHandle rec);
