// Arrow moves by the display order of a line's segments: inside a right-to-left segment left and
// right are exchanged, and an offset on a direction boundary is carried across it to the same
// place in the neighbouring segment, before the move and after it.
#include "textengine/editing/txvisualarrows.h"

#include "textengine/editing/txselection.h"
#include "textengine/txarrays.h"
#include "textengine/txdraw.h"
#include "textengine/txinfo.h"
#include "textengine/txrecord.h"

#include <vector>

namespace {

struct Segment {
  SInt32 start, end;
  bool rightToLeft;
  // The offsets at the segment's left and right edges as drawn.
  SInt32 left() const { return rightToLeft ? end : start; }
  SInt32 right() const { return rightToLeft ? start : end; }
};

Boolean SLCrossDirectionBoundary(const TXLineEntry*, const TXStyleAttributes* style, const TXRuler*, const char*,
                                 SInt32 start, SInt32 length, SInt16, TXHandle, void* data) {
  const bool rightToLeft = !style->tsObject && (style->tsFlags & kTXRightToLeftFlag);
  static_cast<std::vector<Segment>*>(data)->push_back({start, start + length, rightToLeft});
  return false;
}

// The segment that shows the offset: the one holding it inside, else, at a boundary, the one of
// the caret's direction.
size_t homeOf(const std::vector<Segment>& segments, SInt32 offset, bool rightToLeft) {
  size_t found = segments.size();
  for (size_t i = 0; i < segments.size(); ++i) {
    const Segment& s = segments[i];
    if (offset < s.start || offset > s.end) continue;
    if (offset > s.start && offset < s.end) return i;
    if (found == segments.size() || s.rightToLeft == rightToLeft) found = i;
  }
  return found;
}

// One character further inside a segment, logically forward or back.
SInt32 step(SInt32 offset, bool forward, TXHandle rec) {
  if (forward) return offset + (TXCharByte(offset, rec) ? 2 : 1);
  return offset - (TXCharByte(offset - 1, rec) ? 2 : 1);
}

// At a joint of two segments whose directions differ, the offset the caret's side shows there.
SInt32 carriedAcross(const std::vector<Segment>& segments, size_t index, SInt32 offset, bool rightToLeft) {
  const Segment& s = segments[index];
  if (offset == s.right() && index + 1 < segments.size() && s.rightToLeft != rightToLeft)
    return segments[index + 1].left();
  if (offset == s.left() && index > 0 && s.rightToLeft != rightToLeft) return segments[index - 1].right();
  return offset;
}

}  // namespace

SInt32 _TXVisualArrowOffset(SInt32 offset, bool towardsRight, SInt16 direction, TXHandle rec) {
  const SInt32 line = TXOffsetToLine(offset, rec);
  std::vector<Segment> segments;
  _TXSegmentLoop(line, line, SLCrossDirectionBoundary, &segments, rec);
  const bool rightToLeft = direction == -1;
  size_t index = homeOf(segments, offset, rightToLeft);
  if (index == segments.size()) return offset;
  const Segment* s = &segments[index];
  const SInt32 edge = towardsRight ? s->right() : s->left();
  if (offset == edge) {
    // Carried across into the neighbouring segment, or off the line's end.
    const bool last = towardsRight ? index + 1 == segments.size() : index == 0;
    if (last) {
      TXParaInfo paragraph{};
      TXGetParaInfo(offset, &paragraph, rec);
      const bool forward = towardsRight == (paragraph.paraRuler.direction != -1);
      const SInt32 lineStart = TXLines(rec)[line].lineStart, next = TXLines(rec)[line + 1].lineStart;
      if (forward) return line + 1 < (*rec)->nLines ? next : offset;
      return lineStart > 0 ? step(lineStart, false, rec) : offset;
    }
    index = towardsRight ? index + 1 : index - 1;
    s = &segments[index];
    offset = towardsRight ? s->left() : s->right();
  }
  const bool forward = towardsRight != s->rightToLeft;
  return carriedAcross(segments, index, step(offset, forward, rec), rightToLeft);
}
