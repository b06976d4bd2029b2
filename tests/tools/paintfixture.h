// The paint tools' fixture: a card window over which scripted clicks and drags reach the tools,
// with plain drawing settings (a one-pixel black pen, black fill on white, solid patterns), and
// readers of the pixels of the last paint graphic of the card.
#pragma once

#include "platform/core/memory.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "store/objectrecords.h"
#include "tests/tools/browsefixture.h"
#include "tools/paintopen.h"
#include "tools/simulatedmouse.h"
#include "tools/tooldispatch.h"

constexpr UInt8 kBlack = 255, kWhite = 0, kRed = 35;

class PaintTools : public BrowseInput {
 protected:
  void SetUp() override {
    BrowseInput::SetUp();
    openwindow();
    saved_ = mainglobals;
    paintsettings& p = mainglobals.paint;
    p = paintsettings{};
    p.filled = p.showpen = 1;
    p.fillfore = p.penfore = kBlack;
    p.fillback = p.penback = kWhite;
    p.penwidth = p.penheight = 1;
    mainglobals.currentpatterns = nullptr;  // solid black
    mainglobals.currentbrushes = nullptr;   // a one-pixel dot
    mainglobals.createpaint = 1;
    mainglobals.allowemptypaint = 0;
    mainglobals.paintindex = -1;
    mainglobals.dragspeed = 0;
  }
  void TearDown() override {
    putdownbmap();
    mainglobals.paint = saved_.paint;
    mainglobals.currentpatterns = saved_.currentpatterns;
    mainglobals.currentbrushes = saved_.currentbrushes;
    mainglobals.createpaint = saved_.createpaint;
    mainglobals.allowemptypaint = saved_.allowemptypaint;
    mainglobals.theevent.modifiers = 0;
    BrowseInput::TearDown();
  }
  SInt32 drag(SInt16 tool, Point from, Point to, UInt16 modifiers = 0) {
    return toolcommand(tool, senderdrag, from, to, modifiers);
  }
  SInt32 click(SInt16 tool, Point at) { return toolcommand(tool, senderclick, at, at); }
  // A white 8-bit paint graphic over r, named "paint", open for painting.
  SInt16 paintgraphic(Rect r) {
    const SInt16 i = add(cards_, stylebitmap, r, "paint");
    UInt32 size = 0;
    SInt16 rowbytes = 0;
    calcsizewidth(8, &r, &size, &rowbytes);
    at(cards_, i).data = NewHandleClear(Size(size));
    at(cards_, i).textfont = 1;
    return i;
  }
  UInt8 pixel(SInt16 v, SInt16 h) {
    const spot& s = at(cards_, SInt16(countof<spot>(cards_) - 1));
    UInt32 size = 0;
    SInt16 rowbytes = 0;
    calcsizewidth(8, &s.rect, &size, &rowbytes);
    return UInt8((*s.data)[(v - s.rect.top) * rowbytes + (h - s.rect.left)]);
  }
  // The pixels of a row from h0 to h1 (excluded) that are of the colour.
  int count(SInt16 v, SInt16 h0, SInt16 h1, UInt8 colour) {
    int n = 0;
    for (SInt16 h = h0; h < h1; ++h) n += pixel(v, h) == colour;
    return n;
  }
  globalrecord saved_;
};
