// Test doubles of what the visual effects call of the window records, the redraw pipeline and
// the movies, over small 32-bit worlds: a card window, the shared offscreen world and a fixture
// project for resources, with a record of the calls.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/draw/gworld.h"
#include "shell/currentwindow.h"
#include "tests/support/fixturefile.h"

struct EffectHarness {
  // The window is windowwidth by windowheight (its interior, no scroll bars); the card is
  // cardwidth by cardheight; the card's objects draw as a solid cardcolor over the card.
  EffectHarness(SInt16 windowwidth, SInt16 windowheight, SInt16 cardwidth, SInt16 cardheight);
  ~EffectHarness();
  EffectHarness(const EffectHarness&) = delete;
  EffectHarness& operator=(const EffectHarness&) = delete;

  GWorldPtr window = nullptr;
  GWorldPtr offscreen = nullptr;  // the shared offscreen world, made 50 pixels larger than the window
  effectwindow current{};
  bool hascardwindow = true;
  UInt32 cardcolor = 0x3366CC;

  // The shared world's recorded bounds and lock count; dropping the world makes it unlockable.
  static Rect offscreenbounds();
  static int lockcount();
  void dropoffscreen();

  // Calls seen.
  int flushes = 0;
  int drawedits = 0;
  int squashes = 0;
  std::vector<SInt16> unsquashes;
  std::vector<Rect> validated;

  // Frames as the observer saw them: frame and count (0 of 0 for plain copies).
  std::vector<std::pair<SInt32, SInt32>> frames;
  std::function<void(SInt32 frame, SInt32 count)> onframe;

  // The card window's project: none until a `tran` resource is added, then a fixture project
  // holding those added so far, open through the object cache.
  void addprojecttran(SInt32 id, const std::string& name, const std::string& data);
  file* project() const { return current.project; }

  UInt32 windowpixel(int h, int v) const;
  void fillwindow(UInt32 value);

 private:
  fixtureproject described_;
  std::unique_ptr<FixtureFile> project_;
};

// The harness the doubles answer to (one at a time).
EffectHarness& harness();

// A description: type, reverse flag, parameter bytes.
std::string effectdescription(OSType type, SInt16 reverse, const std::string& params);
