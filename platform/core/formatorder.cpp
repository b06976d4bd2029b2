// Visual order of style runs and the directions of characters through ICU's bidirectional
// algorithm.
#include "platform/core/formatorder.h"

#include <unicode/ubidi.h>

#include <vector>

void GetFormatOrder(SInt16* ordering, SInt16 firstFormat, SInt16 lastFormat, Boolean lineRight,
                    StyleRunDirectionProcPtr rlDirProc, void* dirParam) {
  if (!ordering || lastFormat < firstFormat) return;
  const int count = lastFormat - firstFormat + 1;
  // Each run's embedding level: odd runs right to left. On a right-to-left line (level 1) a
  // left-to-right run sits one level deeper (2).
  std::vector<UBiDiLevel> levels(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const bool right = rlDirProc && rlDirProc(SInt16(i), dirParam);
    levels[size_t(i)] = lineRight ? (right ? 1 : 2) : (right ? 1 : 0);
  }
  std::vector<int32_t> visualToLogical(static_cast<size_t>(count));
  ubidi_reorderVisual(levels.data(), count, visualToLogical.data());
  for (int i = 0; i < count; ++i) ordering[i] = SInt16(firstFormat + visualToLogical[size_t(i)]);
}

std::vector<bool> RightToLeftUnits(const char16_t* units, std::size_t count) {
  std::vector<bool> rightToLeft(count, false);
  if (count == 0) return rightToLeft;
  UErrorCode status = U_ZERO_ERROR;
  UBiDi* bidi = ubidi_openSized(int32_t(count), 0, &status);
  if (U_SUCCESS(status)) ubidi_setPara(bidi, units, int32_t(count), UBIDI_DEFAULT_LTR, nullptr, &status);
  const UBiDiLevel* levels = U_SUCCESS(status) ? ubidi_getLevels(bidi, &status) : nullptr;
  if (U_SUCCESS(status) && levels)
    for (size_t i = 0; i < count; ++i) rightToLeft[i] = (levels[i] & 1) != 0;
  if (bidi) ubidi_close(bidi);
  return rightToLeft;
}
