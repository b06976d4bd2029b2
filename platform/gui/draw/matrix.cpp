// 3 x 3 mapping matrices: building, concatenating, quadrilateral mapping and the packed form.
#include "platform/gui/draw/matrix.h"

#include "platform/core/bigendian.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Doubles = double[3][3];

void fromRecord(const MatrixRecord& m, Doubles d) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) d[r][c] = c < 2 ? m.matrix[r][c] / 65536.0 : m.matrix[r][c] / double(kFract1);
}

void toRecord(const Doubles d, MatrixRecord* m) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const double scale = c < 2 ? 65536.0 : double(kFract1);
      const double rounded = std::round(d[r][c] * scale);
      // A degenerate mapping can give NaN: it keeps no value rather than an undefined one.
      m->matrix[r][c] = rounded == rounded ? Fixed(std::clamp(rounded, -2147483648.0, 2147483647.0)) : 0;
    }
}

void multiply(const Doubles a, const Doubles b, Doubles out) {
  Doubles t;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) t[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[r][c] = t[r][c];
}

void concat(MatrixRecord* m, const Doubles step) {
  Doubles d;
  fromRecord(*m, d);
  multiply(d, step, d);
  toRecord(d, m);
}

// The mapping of the unit square onto a quadrilateral (x, y pairs).
bool squareToQuad(const double q[8], Doubles out) {
  const double x0 = q[0], y0 = q[1], x1 = q[2], y1 = q[3], x2 = q[4], y2 = q[5], x3 = q[6], y3 = q[7];
  const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
  double g = 0, h = 0;
  if (sx != 0 || sy != 0) {
    const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
    const double det = dx1 * dy2 - dx2 * dy1;
    if (det == 0) return false;
    g = (sx * dy2 - dx2 * sy) / det;
    h = (dx1 * sy - sx * dy1) / det;
  }
  const double rows[3][3] = {{x1 - x0 + g * x1, y1 - y0 + g * y1, g},
                             {x3 - x0 + h * x3, y3 - y0 + h * y3, h},
                             {x0, y0, 1}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[r][c] = rows[r][c];
  return true;
}

bool invert(const Doubles m, Doubles out) {
  const double a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0],
               h = m[2][1], i = m[2][2];
  const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  if (std::fabs(det) < 1e-12) return false;
  const double inv[3][3] = {{(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det},
                            {(f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det},
                            {(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det}};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) out[r][k] = inv[r][k];
  return true;
}

}  // namespace

void SetIdentityMatrix(MatrixRecord* m) {
  if (!m) return;
  *m = MatrixRecord{{{kFixed1, 0, 0}, {0, kFixed1, 0}, {0, 0, kFract1}}};
}

void TranslateMatrix(MatrixRecord* m, Fixed deltaH, Fixed deltaV) {
  if (!m) return;
  const Doubles step = {{1, 0, 0}, {0, 1, 0}, {FromFixed(deltaH), FromFixed(deltaV), 1}};
  concat(m, step);
}

void RotateMatrix(MatrixRecord* m, Fixed degrees, Fixed aboutX, Fixed aboutY) {
  if (!m) return;
  const double a = FromFixed(degrees) * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
  const double x = FromFixed(aboutX), y = FromFixed(aboutY);
  const Doubles step = {{c, s, 0}, {-s, c, 0}, {x - x * c + y * s, y - x * s - y * c, 1}};
  concat(m, step);
}

void ScaleMatrix(MatrixRecord* m, Fixed scaleX, Fixed scaleY, Fixed aboutX, Fixed aboutY) {
  if (!m) return;
  const double sx = FromFixed(scaleX), sy = FromFixed(scaleY), x = FromFixed(aboutX), y = FromFixed(aboutY);
  const Doubles step = {{sx, 0, 0}, {0, sy, 0}, {x - x * sx, y - y * sy, 1}};
  concat(m, step);
}

OSErr QuadToQuadMatrix(const Fixed source[8], const Fixed dest[8], MatrixRecord* m) {
  if (!source || !dest || !m) return paramErr;
  double s[8], d[8];
  for (int i = 0; i < 8; ++i) s[i] = FromFixed(source[i]), d[i] = FromFixed(dest[i]);
  Doubles toSource, toDest, fromSource, out;
  if (!squareToQuad(s, toSource) || !squareToQuad(d, toDest) || !invert(toSource, fromSource)) return paramErr;
  multiply(fromSource, toDest, out);
  toRecord(out, m);
  return noErr;
}

void MatrixToDoubles(const MatrixRecord& m, double out[3][3]) { fromRecord(m, out); }

bool MapThroughMatrix(const MatrixRecord& m, double x, double y, double* outX, double* outY) {
  Doubles d;
  fromRecord(m, d);
  const double w = x * d[0][2] + y * d[1][2] + d[2][2];
  if (std::fabs(w) < 1e-12) return false;
  *outX = (x * d[0][0] + y * d[1][0] + d[2][0]) / w;
  *outY = (x * d[0][1] + y * d[1][1] + d[2][1]) / w;
  return true;
}

void PackMatrix(const MatrixRecord& m, UInt8 out[kPackedMatrixSize]) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) putbe32(out + 4 * (3 * r + c), UInt32(m.matrix[r][c]));
}

void UnpackMatrix(const UInt8 in[kPackedMatrixSize], MatrixRecord* m) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m->matrix[r][c] = getbe32s(in + 4 * (3 * r + c));
}
