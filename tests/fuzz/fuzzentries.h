// The entry of every fuzz target: any bytes through one reader of outside data, with its checks.
//
// Each returns 0; a broken invariant (a leak included) traps. libFuzzer calls them through the
// generated LLVMFuzzerTestOneInput of each target; the replay test runs every corpus file
// through them with the normal compiler.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Gives the fuzz targets one shared signature, a read-only byte range in and an int out, so a
// single caller can drive any of them. The bytes are const, so an entry that changes its input
// works on a copy in a handle or string. Entries may run one after another in one process, so an
// entry must put back or reset the shared state it touches. The builders at the end go the other
// way and compose input strings from separate pieces.
int fuzzatomize(const std::uint8_t* data, std::size_t size);
int fuzzstore(const std::uint8_t* data, std::size_t size);
int fuzzpacked(const std::uint8_t* data, std::size_t size);
int fuzzbitmap(const std::uint8_t* data, std::size_t size);
int fuzzresourcefork(const std::uint8_t* data, std::size_t size);
int fuzzappledouble(const std::uint8_t* data, std::size_t size);
// The table is snapshotted before the read, since names must be compared as they came. With the
// routine, the name "AB" answers family 0x0241 (length 2, then 'A'), and an empty name answers
// 0x7F7F. The changed flag must be true exactly when some entry's first two words differ.
int fuzzfonttable(const std::uint8_t* data, std::size_t size);
int fuzzplist(const std::uint8_t* data, std::size_t size);
int fuzzinifile(const std::uint8_t* data, std::size_t size);
int fuzzdesktopentry(const std::uint8_t* data, std::size_t size);
int fuzzscriptstorage(const std::uint8_t* data, std::size_t size);
int fuzzmachineprofile(const std::uint8_t* data, std::size_t size);
int fuzzlinecollect(const std::uint8_t* data, std::size_t size);
int fuzzsndresource(const std::uint8_t* data, std::size_t size);
int fuzzdatetime(const std::uint8_t* data, std::size_t size);
// The first byte modulo 10 picks the form: 0 to 5 are flavours, 6 to 9 packed parts, so 17 gives
// 7, the legacy iota. The second pass inverts the native flag; without that it would not undo the
// first. Inputs under two bytes return at once.
int fuzzflippers(const std::uint8_t* data, std::size_t size);
int fuzzuserdirs(const std::uint8_t* data, std::size_t size);
int fuzzmountinfo(const std::uint8_t* data, std::size_t size);
int fuzzfilenames(const std::uint8_t* data, std::size_t size);
int fuzzlocate(const std::uint8_t* data, std::size_t size);
int fuzzsetfieldtext(const std::uint8_t* data, std::size_t size);
int fuzzdialogs(const std::uint8_t* data, std::size_t size);
int fuzzresourcedialogs(const std::uint8_t* data, std::size_t size);
int fuzzmenuresources(const std::uint8_t* data, std::size_t size);
int fuzzscript(const std::uint8_t* data, std::size_t size);
int fuzzresourcebook(const std::uint8_t* data, std::size_t size);
int fuzzmenutext(const std::uint8_t* data, std::size_t size);
int fuzzanchortext(const std::uint8_t* data, std::size_t size);
int fuzzhittest(const std::uint8_t* data, std::size_t size);
// One region is reused for every call, so the final empty check also shows that an unknown name
// clears what earlier names left. A list that fails to unpack is disposed as a plain handle, an
// unpacked one through dumpspot.
int fuzzframeregions(const std::uint8_t* data, std::size_t size);
int fuzzicons(const std::uint8_t* data, std::size_t size);
int fuzzrenderers(const std::uint8_t* data, std::size_t size);
int fuzzindent(const std::uint8_t* data, std::size_t size);
int fuzzpicture(const std::uint8_t* data, std::size_t size);
int fuzzfieldtext(const std::uint8_t* data, std::size_t size);
int fuzztextformats(const std::uint8_t* data, std::size_t size);
int fuzztextedit(const std::uint8_t* data, std::size_t size);
int fuzztsmevent(const std::uint8_t* data, std::size_t size);
int fuzzimagefiles(const std::uint8_t* data, std::size_t size);
int fuzzcontroldata(const std::uint8_t* data, std::size_t size);
int fuzzpictinfo(const std::uint8_t* data, std::size_t size);
int fuzzpictureinfo(const std::uint8_t* data, std::size_t size);
int fuzzrulerinfo(const std::uint8_t* data, std::size_t size);
int fuzzuserpanetext(const std::uint8_t* data, std::size_t size);
// The input runs twice, and handles are counted only around the second run, so whatever first use
// leaves loaded is not taken for a leak. Inputs above 65536 bytes are skipped.
int fuzzfilterlist(const std::uint8_t* data, std::size_t size);
int fuzzfieldlists(const std::uint8_t* data, std::size_t size);
int fuzzclipboard(const std::uint8_t* data, std::size_t size);
// The paste replaces "b\r" in "ab\rcd", so a successful result starts with "a" and ends with "cd";
// a failed one must leave the text untouched. Three flavors must list as 14 characters, 3 * 5 - 1.
int fuzzforeignclipboard(const std::uint8_t* data, std::size_t size);
// The receiving window is made once, kept, and hidden again after each drop. Items count from 1,
// so 0 and the count plus one must give empty data.
int fuzzforeigndrag(const std::uint8_t* data, std::size_t size);
// An insertion is accepted when common prefix plus common suffix cover the old text: "abc" to
// "aXbYc" gives 1 + 1, less than 3, and fails. Undo is tested only if no field was added.
int fuzzforeigndrop(const std::uint8_t* data, std::size_t size);
int fuzzbinaryplist(const std::uint8_t* data, std::size_t size);
int fuzztextencodings(const std::uint8_t* data, std::size_t size);
int fuzzscriptencodings(const std::uint8_t* data, std::size_t size);
int fuzzextdata(const std::uint8_t* data, std::size_t size);
int fuzzscanobj(const std::uint8_t* data, std::size_t size);
int fuzzexternalimage(const std::uint8_t* data, std::size_t size);
int fuzzrtfreader(const std::uint8_t* data, std::size_t size);
int fuzzrtfroundtrip(const std::uint8_t* data, std::size_t size);
int fuzzrtfstream(const std::uint8_t* data, std::size_t size);
int fuzzfieldobjects(const std::uint8_t* data, std::size_t size);
int fuzzpaintlists(const std::uint8_t* data, std::size_t size);
int fuzzpaintpaste(const std::uint8_t* data, std::size_t size);
int fuzzlearnedwords(const std::uint8_t* data, std::size_t size);
int fuzzspelling(const std::uint8_t* data, std::size_t size);
int fuzzplaintext(const std::uint8_t* data, std::size_t size);
int fuzzrtfdocument(const std::uint8_t* data, std::size_t size);
int fuzzcalendarstore(const std::uint8_t* data, std::size_t size);
int fuzzdocuments(const std::uint8_t* data, std::size_t size);
int fuzzitemtexts(const std::uint8_t* data, std::size_t size);
int fuzzpicturegather(const std::uint8_t* data, std::size_t size);
// The first byte is the search length, so a search has at most 255 characters. Mode 1 must find
// nothing.
int fuzzfindmatch(const std::uint8_t* data, std::size_t size);
int fuzzarithmetic(const std::uint8_t* data, std::size_t size);
int fuzzremotereply(const std::uint8_t* data, std::size_t size);
int fuzzudisksreply(const std::uint8_t* data, std::size_t size);
int fuzzbusevent(const std::uint8_t* data, std::size_t size);
int fuzzmace(const std::uint8_t* data, std::size_t size);
int fuzzappleevent(const std::uint8_t* data, std::size_t size);
int fuzzprogramaddress(const std::uint8_t* data, std::size_t size);
int fuzzinstrumentreply(const std::uint8_t* data, std::size_t size);

// Inputs of the entries that read pieces: the text-format entry's eight format pieces over a
// random seed, and the text-editing entry's text and seven flavors.
std::string textformatsfuzzinput(std::uint32_t seed, const std::array<std::string, 8>& pieces);
// The array's size is part of its type, so a caller passes all eight pieces, empty ones included.
std::string texteditfuzzinput(std::uint32_t seed, std::uint32_t options, std::uint8_t encoding,
                              const std::array<std::string, 8>& pieces);
// The clipboard entry's input: its seed, the mask of pieces put, its switches and the pieces
// TEXT, styl, FISH, WEpf, WEru, WEcf, WEst, SOUP, utxt, PICT and another program's plain text.
constexpr std::size_t kClipboardPieceCount = 11;
// The mask has 16 bits for eleven pieces; growing the count past 16 needs a wider mask.
std::string clipboardfuzzinput(std::uint32_t seed, std::uint16_t mask, std::uint8_t switches,
                               const std::array<std::string, kClipboardPieceCount>& pieces);
