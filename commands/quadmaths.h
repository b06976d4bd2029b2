// Arithmetic on quads (four points, the corners of a rectangle that may be turned or skewed) and
// the reading of a quad from text.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/mactypes.h"

using quad = std::array<Point, 4>;

// Eight whole numbers separated by commas (blanks around them allowed), h before v for each
// point: 0; 219 for another count, 2 for anything that is no number, 209 for a number outside
// 16 bits. Only numbers are read: the text is never run as script.
short readquad(std::string_view text, quad* q);
// Four such numbers, left, top, right, bottom: 0; 39 for another count, else as readquad.
short readrecttext(std::string_view text, Rect* r);
// Two such numbers, h and v: 0; 39 for another count, else as readquad.
short readpointnumbers(std::string_view text, Point* p);

// Turns the points by whole degrees (clockwise on screen for positive angles) about (cx, cy).
void rotatequad(quad* q, double degrees, double cx, double cy);
// Skews the points: h moves by fh times the distance from ov, v by fv times the distance from oh.
void skewquad(quad* q, double fh, double fv, double oh, double ov);
// Scales and moves the points so that their bounds fit the rectangle, keeping their proportions
// and centred in it.
void fitquad(quad* q, const Rect& into);
// The rectangle nearest the point inside r (its right and bottom edges lie outside).
Point pinrect(const Rect& r, Point p);
