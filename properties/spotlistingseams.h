// What the clipboard functions call of the property listing of an object, declared here with the
// signature the properties give it and defined by them (the program's stand-in has none to give).
#pragma once

struct objread;
struct fred;

// The object's properties as name,value lines chosen by its class, into a new text value: 0, or
// a script error number.
short GetSpotProps(const objread* descriptor, fred* value);
