// The property listings of buttons, fields and graphics: every property of one object, one line
// each in a fixed order per class (the value of `properties`, and of the object clipboard's lists).
#pragma once

struct objread;
struct fred;

// By the class of the descriptor's spot: the button, field or graphic listing into a new value;
// 0 with the value untouched for any other class. 43 for a style without a name, 11 when the
// spot's id is not in its list, 37 when memory runs out (the value untouched on any error).
short GetSpotProps(const objread* descriptor, fred* value);
short GetGraphicProps(const objread* descriptor, fred* value);
short GetButtonProps(const objread* descriptor, fred* value);
short GetFieldProps(const objread* descriptor, fred* value);
