// 3 x 3 mapping matrices for transformed drawing: identity, translation, rotation, scaling,
// quadrilateral to quadrilateral, applying one to a point, and the packed form.
//
// A point (x, y) maps as the row (x, y, 1) times the matrix: x' = (x m00 + y m10 + m20) / w,
// y' = (x m01 + y m11 + m21) / w, w = x m02 + y m12 + m22. The first two columns are Fixed
// (16.16), the third is Fract (2.30), so the identity has 1.0 in both forms on its diagonal.
// y grows downwards, so a positive rotation turns clockwise on the screen. Each operation
// concatenates its mapping after the matrix's own. Packed form: the nine values row by row,
// big-endian, 36 bytes.
#pragma once

#include "platform/core/mactypes.h"

using Fixed = SInt32;
using Fract = SInt32;

struct MatrixRecord {
  Fixed matrix[3][3];
};

constexpr Fixed kFixed1 = 0x10000;
constexpr Fract kFract1 = 0x40000000;
// Rounded; values past the Fixed range saturate at its ends (as the classic conversion did), and
// NaN gives 0, so no conversion leaves the range of the type.
constexpr Fixed ToFixed(double v) {
  const double scaled = v * 65536.0 + (v < 0 ? -0.5 : 0.5);
  if (!(scaled == scaled)) return 0;
  if (scaled >= 2147483647.0) return 0x7FFFFFFF;
  if (scaled <= -2147483648.0) return Fixed(-0x7FFFFFFF - 1);
  return Fixed(scaled);
}
constexpr double FromFixed(Fixed f) { return f / 65536.0; }

void SetIdentityMatrix(MatrixRecord* m);
void TranslateMatrix(MatrixRecord* m, Fixed deltaH, Fixed deltaV);
void RotateMatrix(MatrixRecord* m, Fixed degrees, Fixed aboutX, Fixed aboutY);
void ScaleMatrix(MatrixRecord* m, Fixed scaleX, Fixed scaleY, Fixed aboutX, Fixed aboutY);
// m := the mapping of the quadrilateral source (four x, y pairs) onto dest; paramErr when the
// source is degenerate.
OSErr QuadToQuadMatrix(const Fixed source[8], const Fixed dest[8], MatrixRecord* m);

// The matrix as doubles, and a point through it (false when it maps to infinity).
void MatrixToDoubles(const MatrixRecord& m, double out[3][3]);
bool MapThroughMatrix(const MatrixRecord& m, double x, double y, double* outX, double* outY);

constexpr Size kPackedMatrixSize = 36;
void PackMatrix(const MatrixRecord& m, UInt8 out[kPackedMatrixSize]);
void UnpackMatrix(const UInt8 in[kPackedMatrixSize], MatrixRecord* m);
