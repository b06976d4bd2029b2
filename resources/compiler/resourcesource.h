// The engine's resources in their readable form: one file per resource, turned into resource data.
//
// A resource is the file <root>/<TYPE>/<id>[ <name>].<kind>: TYPE is the four-character type (the
// folder's name), id a signed 16-bit number, the name optional. Kinds:
//   .strs    a 'STR#' list: lines "N: text" with N counting from 1, "#" starting a comment line;
//            the escapes \r, \n, \t and \\ in the text
//   .txt     the file's text as it is
//   .fields  one typed field a line: i8, i16, i32, u16, u32 (decimal or 0x hex), "ostype ABCD",
//            "pstr \"text\"" (escapes as above plus \"), "hex 00 01 FF"; "#" starts a comment
//   .effect  a visual effect description ('tran'): lines "type CODE" (the effect's four-character
//            code), "reverse N" (i16, 0 unless given) and any number of "param CODE N" (a 32-bit
//            parameter atom of that code, id 1); "#" starts a comment. The data is the code, the
//            reverse flag, the parameter length and the parameters as a flattened atom container
//            with a 'what' atom holding the code first, or length 0 without any param line
//   .ditl    a dialog item list ('DITL'): one item a line, "<kind> top,left,bottom,right
//            [disabled] <data>"; kinds user, button, checkbox, radio, static and edit (data a
//            quoted text, escapes as in pstr), control, icon and picture (data a resource id),
//            user (no data); "#" starts a comment line. Items are numbered from 1 in line order
//   .tone    a touch tone ('snd ', format 2): one line "dtmf LOW HIGH", two frequencies in Hz; the
//            data is 100 ms of their sum, 8-bit offset binary at 22,050 Hz, under one buffer command
//   .bin     the file's bytes as they are
// Folder names, resource names and texts are UTF-8 and are stored as Mac Roman.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mactypes.h"

struct CompiledResource {
  ResType type = 0;
  SInt16 id = 0;
  std::optional<std::string> name;  // Mac Roman
  std::string data;
  std::string source;  // the file it came from, for messages
};

// Where a source is wrong: its line (from 1; 0 for the file as a whole) and what is wrong.
struct SourceError {
  int line = 0;
  std::string message;
};

// The data of one kind from a file's content; false with *error filled.
bool CompileStringList(std::string_view text, std::string* data, SourceError* error);
bool CompileText(std::string_view text, std::string* data, SourceError* error);
bool CompileFields(std::string_view text, std::string* data, SourceError* error);
bool CompileEffect(std::string_view text, std::string* data, SourceError* error);
bool CompileItemList(std::string_view text, std::string* data, SourceError* error);
bool CompileTone(std::string_view text, std::string* data, SourceError* error);

// Every resource under root, sorted by type and id. Problems go to *errors as "path:line: message"
// (or "path: message"); the result is complete only when there are none.
std::vector<CompiledResource> CompileResourceFolder(const std::filesystem::path& root,
                                                    std::vector<std::string>* errors);

// Writes the resources as one resource file, replacing the file in one step; false with a message.
bool WriteCompiledResources(const std::vector<CompiledResource>& resources, const std::string& path,
                            std::string* error);
