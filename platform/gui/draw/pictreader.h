// The picture reader: walks a picture's opcodes (pictformat.h) within the block's size, keeps the
// drawing state they set and hands every drawing operation to a sink, in picture coordinates.
//
// Every size, count, row, run and region is checked against the data; a damaged opcode ends the
// walk there, so what came before it is still drawn. Bitmaps come out in the drawing layer's own
// pixel layout (qdtypes.h); 32-bit pixels carry alpha in their top byte (cmpCount 4) or 0, as the layer's
// own worlds do.
#pragma once

#include "platform/core/draw/qdtypes.h"
#include "platform/core/draw/regiondata.h"

#include <functional>
#include <string_view>
#include <vector>

// The state a picture's opcodes set, as the player applies it to the port.
struct PictState {
  bool hasClip = false;
  RegionData clip;
  unsigned clipChanges = 0;  // counts clip opcodes, so a player re-clips only on change
  Point pnSize{1, 1};
  SInt16 pnMode = patCopy;
  Pattern pnPat{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
  Pattern fillPat{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
  Pattern bkPat{{0, 0, 0, 0, 0, 0, 0, 0}};
  Point ovSize{0, 0};
  SInt16 txFont = 0;
  Style txFace = normal;
  SInt16 txMode = srcOr;
  SInt16 txSize = 0;
  RGBColor fgColor{0, 0, 0};
  RGBColor bkColor{0xFFFF, 0xFFFF, 0xFFFF};
  RGBColor opColor{0, 0, 0};
  bool hasHilite = false;
  RGBColor hiliteColor{0, 0, 0};
};

enum class PictShape { rect, rrect, oval, arc, poly, rgn };
enum class PictEventKind { shape, line, text, bits, comment };

// One drawing operation. Only the fields of its kind are set.
struct PictEvent {
  PictEventKind kind = PictEventKind::shape;
  // shape
  PictShape shape = PictShape::rect;
  GrafVerb verb = kQDGrafVerbFrame;
  Rect rect{};  // rect, rrect (oval size in the state), oval, arc
  SInt16 startAngle = 0, arcAngle = 0;
  const std::vector<Point>* points = nullptr;  // poly
  const RegionData* region = nullptr;          // rgn
  // line
  Point from{}, to{};
  // text: drawn at `from`
  std::string_view text;
  // bits
  const BitMap* bits = nullptr;  // a BitMap (1-bit) or a PixMap
  Rect srcRect{}, dstRect{};
  SInt16 mode = srcCopy;
  const RegionData* mask = nullptr;
  // comment
  SInt16 commentKind = 0;
  std::string_view commentData;
};

using PictSink = std::function<void(const PictState&, const PictEvent&)>;

enum : OSErr { kPictDamaged = -1 };  // ReadPicture: the walk stopped at damaged data

// Reads the picture in data[0, size). Answers noErr when it reached the end opcode, kPictDamaged
// when it stopped early (the sink has seen everything up to the damage), paramErr without a header.
OSErr ReadPicture(const UInt8* data, Size size, const PictSink& sink);
