// Saves the current port and a port's text settings, makes that port current, and puts both
// back when it goes out of scope: measuring must leave the caller's drawing state alone.
#pragma once

#include "platform/gui/draw/port.h"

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
