// The drawing state of the port a text record draws into, saved and put back around measuring
// and drawing, so that the caller's state is left alone.
#pragma once

#include "platform/gui/draw/port.h"

// What drawing text changes in a port: its pen, font, face, size, text mode and foreground.
struct TXQDEnvironment {
  GrafPtr savedPort;
  PenState pen;
  SInt16 font;
  Style face;
  SInt16 size;
  SInt16 mode;
  RGBColor fore;
};

// Saves the current port, makes port current, saves its drawing state, then resets the pen and
// sets text mode srcOr.
void _TXSaveQDEnvironment(GrafPtr port, TXQDEnvironment* environment);
// Restores the pen, font, face, size, text mode and foreground, then the saved port.
void _TXRestoreQDEnvironment(const TXQDEnvironment* environment);

// Saves the current port and a port's text settings, makes that port current, and puts both
// back when it goes out of scope: measuring needs no more than that.
class TXPortTextState {
 public:
  explicit TXPortTextState(GrafPtr port) {
    GetPort(&saved_);
    if (port) SetPort(port);
    if (GrafPtr p = CurrentPort()) {
      font_ = p->txFont;
      face_ = p->txFace;
      size_ = p->txSize;
    }
  }
  ~TXPortTextState() {
    if (CurrentPort()) {
      TextFont(font_);
      TextFace(face_);
      TextSize(size_);
    }
    SetPort(saved_);
  }
  TXPortTextState(const TXPortTextState&) = delete;
  TXPortTextState& operator=(const TXPortTextState&) = delete;

 private:
  GrafPtr saved_ = nullptr;
  SInt16 font_ = 0;
  Style face_ = 0;
  SInt16 size_ = 0;
};
