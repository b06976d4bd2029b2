// Reference texts: the phrase that names the object a descriptor holds, appended to a handle, in
// the short, long or abbreviated style. Every text reads back (readobj) to the same object.
//
// Names are cut to 255 bytes and lose trailing zero bytes; an empty name counts as none and the
// object is then named by its id. A name or path holding a double quote or a return is written as
// a parenthesised concatenation, ("say " & quote & "hi" & quote), so that the text cannot end the
// literal early when it is tokenized again; every other name is written between quotes as it is.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/mactypes.h"

struct file;
struct objread;
struct wind;

enum : SInt16 { styleshort = 9001, stylelong = 9002, styleabbreviated = 9003 };

// The name as a literal between quotes, or as the concatenation that gives it back.
std::string quotedname(std::string_view name);

// short: the file name; long: project and the path; any other style: project and the file name.
void buildfilename(file* f, SInt16 style, Handle out);
void buildwindid(const objread* d, SInt16 style, Handle out);
void buildwindname(const objread* d, SInt16 style, Handle out);
void buildbackid(const objread* d, SInt16 style, Handle out);
void buildbackname(const objread* d, SInt16 style, Handle out);
void buildcardid(const objread* d, SInt16 style, Handle out);
void buildcardname(const objread* d, SInt16 style, Handle out);
void buildspotid(const objread* d, SInt16 style, Handle out);
void buildspotname(const objread* d, SInt16 style, Handle out);
// The embedded object always names its field by id in the id form, by name when it has one in
// the name form.
void buildiotaid(const objread* d, SInt16 style, Handle out);
void buildiotaname(const objread* d, SInt16 style, Handle out);
void buildmenuid(const objread* d, SInt16 style, Handle out);
void buildmenuname(const objread* d, SInt16 style, Handle out);
void builditemid(const objread* d, SInt16 style, Handle out);
void builditemname(const objread* d, SInt16 style, Handle out);

// What a builder appends, as a string (empty when memory is short).
std::string referencetext(void (*builder)(const objread*, SInt16, Handle), const objread& d, SInt16 style = stylelong);
// The long id (or name) reference of an open window's entry.
std::string windowreferencetext(const wind& entry, bool ids);
