// Pictures: the picture handle, playing a picture into the current port, its bounds and depth,
// and recording one from drawing calls.
//
// A picture handle holds the picture's bytes as they are stored (big-endian, pictformat.h), so
// it can be kept in a project or a file unchanged; read its frame with QDGetPictureBounds.
// Playing maps the frame onto the destination rectangle and hands every operation to the
// current port's bottleneck procedures (drawprocs.h), so a port's bits procedure sees each
// bitmap of the picture once. Recording starts with OpenPicture in the current port: from then
// on the standard procedures of that port record the calls (version 2, state opcodes only when
// the state changed) instead of drawing them, up to ClosePicture.
#pragma once

#include <functional>

#include "platform/gui/draw/port.h"

// The start of a picture's bytes: u16 picSize, then the frame (top, left, bottom, right), each
// big-endian.
struct Picture {
  UInt8 picSize[2];
  UInt8 picFrame[8];
};
using PicPtr = Picture*;
using PicHandle = Picture**;

// Plays the picture into the current port, its frame mapped onto dstRect. The port's pen, text,
// patterns, colours and clip are restored afterwards. A damaged picture is drawn up to the damage.
void DrawPicture(PicHandle picture, const Rect* dstRect);
// The frame of the picture (0, 0, 0, 0 for a handle too short to hold one).
Rect* QDGetPictureBounds(PicHandle picture, Rect* bounds);

// What GetPictInfo tells of a picture.
struct PictInfoSummary {
  SInt16 version;  // 1 or 2
  SInt16 depth;    // the deepest bitmap in the picture (1 for one-bit bitmaps), 0 with none
  Rect sourceRect; // the frame
};
// noErr, paramErr for a handle without a picture, or kPictDamaged (pictreader.h) for damage
// (what was read before it is reported).
OSErr GetPictInfo(PicHandle picture, PictInfoSummary* info);

// Starts recording in the current port; the handle (the frame and nothing else yet) is the
// caller's. Null without a port, while the port already records, or when memory is short.
PicHandle OpenPicture(const Rect* picFrame);
// Ends the recording of the current port: the handle receives the whole picture.
void ClosePicture();
// The picture of what draw does in an offscreen world of depth bits a pixel over frame, current
// and clipped to frame while it draws; null when the world or the picture cannot be had. The
// port and device current before are current again afterwards.
PicHandle RecordOffscreenPicture(const Rect& frame, SInt16 depth, const std::function<void()>& draw);
void KillPicture(PicHandle picture);
// Records a comment (through the port's comment procedure); dataHandle may be null.
void PicComment(SInt16 kind, SInt16 dataSize, Handle dataHandle);
Boolean IsPortPictureBeingDefined(GrafPtr port);
