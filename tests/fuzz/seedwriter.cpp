// Writes the seed inputs of every fuzz target from the engine's own writers, each as
// <corpus>/<target>/seed-<name>: stores, packed objects and lists, paint images, resource forks,
// sidecars, font tables, pictures from the picture recorder, the text engine's stored formats, the
// engine's own Info.plist, the golden scripts, Word XML packages and web archives from textglue's
// writers.
//
// Usage: fuzz_seeds <corpus folder> <golden scripts folder>. Run it when a writer changes; the
// seeds are checked in beside the inputs that found faults.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/bundle.h"
#include "platform/core/dialogtemplates.h"
#include "platform/core/resourcefile.h"
#include "platform/core/files/appledouble.h"
#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourceformat.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/record.h"
#include "platform/gui/draw/text.h"
#include "platform/core/atomcontainer.h"
#include "platform/core/bigendian.h"
#include "render/pictures/filterlist.h"
#include "shell/textrecordflags.h"
#include "render/pictures/pictinfo.h"
#include "media/sound/sndresource.h"
#include "store/bitmapcodec.h"
#include "store/packedlists.h"
#include "store/packedobjects.h"
#include "store/storefile.h"
#include "fields/rtf/rtfentries.h"
#include "tests/fuzz/documentseeds.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/store/objectbuilders.h"
#include "tests/textengine/textsupport.h"
#include "textengine/fonttable.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<UInt8>;

// main sets this from its first argument before calling any seed function, and writeseed reads it
// for every path, so no seed may be written before that assignment.
fs::path corpus;

// Creates the target's folder on demand and opens the file with truncation, so a rerun replaces a
// seed of the same name. Two seeds of one target must not share a name, or the later one replaces
// the earlier. A seed that is no longer written stays on disk from the last run.
void writeseed(const char* target, const std::string& name, const Bytes& bytes) {
  const fs::path folder = corpus / target;
  fs::create_directories(folder);
  std::ofstream(folder / ("seed-" + name), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

// Takes the front by value and grows that copy, so the caller's bytes are untouched. Calls nest:
// the inner one runs first, and the outer one then appends to its result or puts more before it.
Bytes frontedby(Bytes front, const Bytes& rest) {
  front.insert(front.end(), rest.begin(), rest.end());
  return front;
}

// Copies one byte per character, so Mac characters above 0x7F keep their value, and zero bytes
// survive when the argument carries its own length.
Bytes textbytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Reads to the end of the stream. A file that cannot be opened gives an empty vector, and so an
// empty seed.
Bytes filebytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The packed bytes are copied into the vector before the output handle is disposed. The sample
// object is made here and given up here, so callers hold only the copy.
Bytes packedobject(SInt16 kind) {
  Handle object = sampleobject(kind);
  Handle out = NewHandle(0);
  fast(object, out);
  const Bytes bytes = bytesof(out);
  DisposeHandle(out);
  dump(object);
  return bytes;
}

// Uses up the list: dumplist is called on it at the end, so the caller must not touch it again.
// The copy starts 4 bytes in and stops at used, not at the handle's size, because the writer
// reports the two counts separately. It must leave used at 4 or more for that range to be valid.
Bytes packedlist(OSErr (*write)(Handle, Size*, Size*, Handle), Handle list, void (*dumplist)(Handle)) {
  Handle out = NewHandle(0);
  Size used = 0, capacity = 0;
  write(out, &used, &capacity, list);
  const Bytes bytes(*out + 4, *out + used);
  DisposeHandle(out);
  dumplist(list);
  return bytes;
}

// packedseeds writes one seed for each kind here; storeseeds takes them in this order, so the
// order decides which kinds the smaller store holds.
const SInt16 kKinds[] = {kindproject, kindbook, kindwindow, kindmenu, kindresource, kindcard, kindbackground};

void storeseeds(const fs::path& scratch) {
  FSRef folder{};
  Boolean isfolder = false;
  // The store calls name a file by volume, folder node and Pascal name, so the scratch path is
  // first turned into a reference that carries the first two.
  FSPathMakeRef(reinterpret_cast<const UInt8*>(scratch.c_str()), &folder, &isfolder);
  Str255 name;
  SetPascal(name, "Seed");
  // With 3 records the store holds the first three kinds. With 12 the index wraps at 7, so records
  // 8 to 12 repeat the first five kinds.
  for (int records : {3, 12}) {
    // Both rounds, and an interrupted earlier run, use the same file name, so the old store goes
    // before a new one is created.
    deletestar(folder.volume, SInt32(folder.node), name);
    createstar(folder.volume, SInt32(folder.node), name);
    file f{};
    openstar(folder.volume, SInt32(folder.node), name, &f);
    for (int i = 0; i < records; ++i) {
      Handle h = byteshandle(packedobject(kKinds[size_t(i) % std::size(kKinds)]));
      SInt32 id = 0;
      addstar(&f, &id, h);
      DisposeHandle(h);
    }
    // One deletion after the additions puts a removed record into the seed too. The number in the
    // seed's name therefore counts the records added, not those left.
    delstar(&f, 1);
    f.dirty = 1;
    // The store has to be flushed and closed before filebytes reads it back, since that reads the
    // file on disk through a stream of its own.
    flushstar(&f);
    closestar(&f);
    writeseed("store", std::to_string(records) + "-records", filebytes(scratch / "Seed"));
  }
}

// Each seed starts with two bytes. The first tells the form: 0 an object, 1 spots, 2 props, 3
// alts, 4 and 5 the two iota forms. The second is 0, except in the "-short" seeds, which also set
// bit 8 in the first: short spots start with 9 and 6, the short card with 8 and 9.
void packedseeds() {
  for (SInt16 kind : kKinds) writeseed("packed", "kind-" + std::to_string(kind), frontedby({0, 0}, packedobject(kind)));
  // The lambda gives dumpspot the plain one-handle signature packedlist asks for. It captures
  // nothing, so it converts to a function pointer.
  writeseed("packed", "spots", frontedby({1, 0}, packedlist(fastspot, samplespots(), [](Handle h) { dumpspot(h); })));
  writeseed("packed", "props", frontedby({2, 0}, packedlist(fastprop, sampleprops(), dumprop)));
  writeseed("packed", "alts", frontedby({3, 0}, packedlist(fastalt, samplealts(), dumpalt)));
  writeseed("packed", "spots-short", frontedby({1 | 8, 6}, packedlist(fastspot, samplespots(), [](Handle h) { dumpspot(h); })));
  writeseed("packed", "card-short", frontedby({0 | 8, 9}, packedobject(kindcard)));
  using packer = OSErr (*)(Handle);
  // The mode does double duty: it is the seed's first byte, and it picks the tag and the seed name
  // that go with the packer. The two must stay in step.
  for (auto [mode, pack] : {std::pair<UInt8, packer>{4, packiota}, {5, packlegacyiota}}) {
    iota object{mode == 4 ? iotatag : legacyiotatag, 100, fourcc("HLnk"), texthandle("target"), texthandle("name"),
                nullptr, samplealts(), sampleprops()};
    Handle record = recordhandle(object);
    // The packer gets only the record's handle, and the seed is then read from that same handle,
    // so the packed form replaces the record.
    pack(record);
    writeseed("packed", mode == 4 ? "iota" : "legacy-iota", frontedby({mode, 0}, bytesof(record)));
    DisposeHandle(record);
  }
}

// Sampled sounds: a recording in format 1 and 2, and headers of every kind.
void soundseeds() {
  const std::string samples = "\x80\xC0\xFF\x40\x00\x80";
  std::string recording = recordedsnd(samples, 22050);
  writeseed("sndresource", "format-1", Bytes(recording.begin(), recording.end()));
  // The conversion rewrites the string in place, so the format 1 seed has to be written before it.
  sndformat1to2(&recording);
  writeseed("sndresource", "format-2", Bytes(recording.begin(), recording.end()));
  struct longheader {
    const char* name;
    UInt8 encoding;
    UInt32 channels, frames;
    UInt16 bits;
    const char* format;
    SInt16 compression;
    std::size_t databytes;
  };
  // The data sizes must agree with the other columns. For extended-16, 2 channels of 3 frames of 2
  // bytes make 12; for sowt, 2 by 2 by 2 make 8. For ima4 and MAC3 the frames count packets: 2
  // packets of 34 bytes make 68, and 4 of 2 bytes make 8.
  for (const longheader& h : {longheader{"extended-16", 0xFF, 2, 3, 16, "\0\0\0\0", 0, 12},
                              longheader{"ima4", 0xFE, 1, 2, 16, "ima4", -2, 68},
                              longheader{"ulaw", 0xFE, 1, 8, 8, "ulaw", -2, 8},
                              longheader{"sowt", 0xFE, 2, 2, 16, "sowt", -1, 8},
                              longheader{"mace3", 0xFE, 1, 4, 8, "MAC3", 3, 8}}) {
    // A format 2 resource with one command. The command 0x8050 has the offset flag set, and its
    // last four bytes give where the sound header begins. These bytes are 14 long, so the header
    // follows directly at offset 14; adding a command here would mean changing that number.
    Bytes b = {0, 2, 0, 0, 0, 1, 0x80, 0x50, 0, 0, 0, 0, 0, 14};
    // Appends the low bytes of v, highest first, as the resource is big-endian. The 16.16 rate
    // 22050 shifted left by 16 comes out as 56 22 00 00 in hex.
    auto put = [&b](UInt32 v, int bytes) {
      for (int k = bytes - 1; k >= 0; --k) b.push_back(UInt8(v >> (8 * k)));
    };
    // Five long words fill header bytes 0 to 19, so the encoding byte lands at offset 20, where a
    // reader looks to tell the header kinds apart. The second word holds the channels here, where
    // the standard header has its sample count.
    put(0, 4), put(h.channels, 4), put(22050u << 16, 4), put(0, 4), put(0, 4);
    b.push_back(h.encoding), b.push_back(60);
    put(h.frames, 4);
    // These zeros bring the header to 40 bytes: 22 up to the frame count, 4 for the count and 14
    // here. Either branch below adds 24 more, so the sample data starts 64 bytes into the header
    // in both.
    b.insert(b.end(), 14, 0);
    if (h.encoding == 0xFF) {
      put(0, 8), put(h.bits, 2), b.insert(b.end(), 14, 0);
    } else {
      b.insert(b.end(), h.format, h.format + 4);
      // The cast keeps the two's complement form of a negative compression number: -2 is written
      // as FF FE.
      put(0, 12), put(UInt16(h.compression), 2), put(0, 4), put(h.bits, 2);
    }
    // The factor makes neighbouring bytes differ: 0, 37, 74 and so on, wrapping past 255, so the
    // eighth byte is 259 - 256 = 3.
    for (std::size_t k = 0; k < h.databytes; ++k) b.push_back(UInt8(k * 37));
    writeseed("sndresource", h.name, b);
  }
}

// The packed rows are fronted by colour, height and the width in two bytes, because the unpacker
// needs the shape from outside. The mono image starts 0, 12, 0, 40. The height has a single byte,
// so an image here can be at most 255 rows high.
void bitmapseeds() {
  struct image {
    const char* name;
    SInt16 colour, height, width;
  };
  for (const image& i : {image{"mono", 0, 12, 40}, image{"colour", 1, 9, 23}}) {
    const Rect rect{0, 0, i.height, i.width};
    const long rowbytes = i.colour ? colorrowbytes(i.width) : imagerowbytes(i.width);
    Bytes pixels(size_t(rowbytes * i.height));
    // Rows 0, 3, 6 and so on are one repeated byte, which packs as runs. The rows between cycle
    // through 0, 2, 4, 1, 3 with no two neighbours equal, so the packer meets stretches it cannot
    // shorten as well.
    for (size_t n = 0; n < pixels.size(); ++n) pixels[n] = UInt8((n / size_t(rowbytes)) % 3 == 0 ? 0xAA : n * 7 % 5);
    Handle bits = byteshandle(pixels);
    Handle packed = nullptr;
    packbits(bits, rect, i.colour, &packed);
    writeseed("bitmap", i.name,
              frontedby({UInt8(i.colour), UInt8(i.height), UInt8(i.width >> 8), UInt8(i.width)}, bytesof(packed)));
    DisposeHandle(bits);
    DisposeHandle(packed);
  }
}

// The two STR resources stand on either side of the STR# one, so the builder gets items not
// grouped by type. The empty STR# is just its zero count, given as a view of length 2 because a
// plain literal would end at its first zero.
std::string builtfork() {
  const std::vector<ResourceForkItem> items{{fourcc("STR "), 128, 0, "greeting", "\x05hello"},
                                            {fourcc("STR#"), 200, resPurgeable, std::nullopt, std::string_view("\0\0", 2)},
                                            {fourcc("STR "), 129, resLocked, std::nullopt, "\x02hi"}};
  std::string fork;
  BuildResourceFork(items, mapCompact, "kept", &fork);
  return fork;
}

// An import list naming a resource the fork holds, one it lacks and one too short to name any.
std::string importfork() {
  // Starts with a big-endian count of 3, then Pascal strings of a four-letter type followed by a
  // name: "XCmdecho" is 4 + 4 = 8 bytes and "XCmdmissing" 4 + 7 = 11. The last has length 3, less
  // than the type alone. The count's explicit length keeps its leading zero.
  const std::string list = std::string("\0\x03", 2) + "\x08XCmdecho" + "\x0bXCmdmissing" + "\x03XCm";
  const std::vector<ResourceForkItem> items{{fourcc("STR#"), 998, 0, std::nullopt, list},
                                            {fourcc("XCmd"), 128, 0, "echo", "not a library"}};
  std::string fork;
  BuildResourceFork(items, 0, "", &fork);
  return fork;
}

// The fork from builtfork is used twice, alone and as the resource fork entry of the AppleDouble
// file, so both targets start from the same resources.
void forkseeds() {
  const std::string fork = builtfork();
  writeseed("resourcefork", "built", textbytes(fork));
  writeseed("resourcefork", "importlist", textbytes(importfork()));
  writeseed("resourcefork", "engine", filebytes(fs::path(BundleResourcesFolder()) / kApplicationResourceFile));
  AppleDouble sidecar;
  // Finder info is 32 bytes: 14 from the literal, whose explicit length keeps the zeros inside it,
  // and 18 of padding. Changing one length means changing the other.
  SetEntry(&sidecar, kAppleDoubleFinderInfo, std::string("TEXTKVOX\x01\x00\x00\x10\x00\x20", 14) + std::string(18, '\0'));
  SetEntry(&sidecar, kAppleDoubleResourceFork, fork);
  writeseed("appledouble", "finder-info-and-fork", textbytes(FormatAppleDouble(sidecar)));
}

void fonttableseeds() {
  EnsureGuiApplication();
  CurrentWorld world;
  TestRecord rec;
  rec.setText("Three fonts in one text");
  TXStyleAttributes style{};
  // Characters 0 to 5 are "Three" and 6 to 11 are "fonts"; the rest of the text keeps the font it
  // started with.
  for (auto [start, font] : {std::pair<SInt32, SInt16>{0, kFontIDCourier}, {6, kFontIDTimes}}) {
    style.tsFont = font;
    _TXSetStyleRange(start, start + 5, kTXCopyFont, &style, rec);
  }
  Handle table = NewHandle(0);
  TXBuildFontTable(table, nullptr, rec);
  const Bytes fish = bytesof(table);
  DisposeHandle(table);
  // Built by hand in the layout of a TextEdit style scrap: a two-byte count, then 20-byte elements
  // with the font number at bytes 8 and 9. The count must match the number of fonts in the loop
  // below.
  Bytes scrap{0, 3};
  for (SInt16 font : {SInt16(kFontIDCourier), SInt16(kFontIDTimes), SInt16(3)}) {
    Bytes element(20, 0);
    element[8] = UInt8(UInt16(font) >> 8);
    element[9] = UInt8(font);
    scrap.insert(scrap.end(), element.begin(), element.end());
  }
  // After the mode byte comes the font table's length in two bytes, then the table, then the
  // scrap. The length is what lets a reader find where the scrap starts.
  for (UInt8 mode : {0, 1})
    writeseed("fonttable", mode ? "routine" : "system",
              frontedby(frontedby({mode, UInt8(fish.size() >> 8), UInt8(fish.size())}, fish), scrap));
}

void textseeds(const fs::path& scripts) {
  writeseed("plist", "info", filebytes(fs::path(BundleResourcesFolder()) / "Info.plist"));
  for (const auto& item : fs::directory_iterator(scripts)) {
    // Only the scripts themselves become seeds; other files in the golden folder are passed over,
    // and subfolders are not entered. Each script goes to two targets, the second with a leading
    // byte of 1.
    if (item.path().extension() != ".mur") continue;
    const Bytes text = filebytes(item.path());
    writeseed("script", item.path().stem().string(), text);
    writeseed("atomize", item.path().stem().string(), frontedby({1}, text));
  }
}

}  // namespace

// A spot list of every style the renderers draw, shown, filled and framed, with its options bytes
// (colour on the screen; colour into another port in the button tool).
void rendererseeds() {
  std::vector<spot> spots;
  // The indices used below depend on this order: spots[1] is type 104, spots[4] is 200 and
  // spots[5] is 202. Insert a new type at the end, or adjust them.
  for (SInt16 type : {102, 104, 106, 107, 200, 202, 300, 301}) {
    spot s = samplespot(type, type >= 300 ? classfield : type >= 200 ? classbutton : classgraphic, UInt32(type));
    s.rect = Rect{4, 4, 40, 50};
    s.display[1] = s.display[3] = 1;
    s.shadowoffset = 2;
    spots.push_back(s);
  }
  // A QuickDraw polygon: its size of 22 bytes, its bounding box, then three points, vertical
  // first. That is 2 + 8 + 3 * 4 = 22. The box equals the rectangle given to each spot above.
  const Bytes polygon = {0, 22, 0, 4, 0, 4, 0, 40, 0, 50, 0, 4, 0, 4, 0, 40, 0, 50, 0, 4, 0, 4};
  spots[1].data = byteshandle(polygon);
  spots[5].data = byteshandle(polygon);
  spots[4].name = texthandle("\x02OK");
  spots[4].flags |= 2;
  Handle list = listhandle<spot>(spots);
  const Bytes packed = packedlist(fastspot, list, [](Handle h) { dumpspot(h); });
  writeseed("renderers", "shapes", frontedby({0x04}, packed));
  writeseed("renderers", "shapes-port", frontedby({0x0E}, packed));
}

// A background's custom frame: an outline with a hole, a drag strip named in capitals, a line
// that takes no part, a polygon close box and a one-bit bitmap outline.
void frameregionseeds() {
  std::vector<spot> spots;
  // Returns the index, not a reference, because a later call may move the vector's storage. The
  // spots are numbered from 1 in the order they are added.
  const auto named = [&](SInt16 type, Rect rect, const std::string& name) {
    spot s = samplespot(type, classgraphic, UInt32(spots.size() + 1));
    s.rect = rect;
    s.name = texthandle(name);
    spots.push_back(s);
    return spots.size() - 1;
  };
  named(100, Rect{0, 0, 150, 200}, "structureRgn");
  named(102, Rect{40, 50, 110, 150}, "knockoutRgn");
  named(100, Rect{0, 0, 20, 200}, "DRAGRGN");
  named(103, Rect{130, 0, 140, 200}, "dragRgn");
  const size_t close = named(104, Rect{2, 180, 18, 198}, "closeRgn");
  // A triangle pointing down, with points (2, 180), (2, 198) and (18, 189), vertical first; the
  // bounding box before them repeats the spot's rectangle.
  spots[close].data = byteshandle({0, 22, 0, 2, 0, 180, 0, 18, 0, 198, 0, 2, 0, 180, 0, 2, 0, 198, 0, 18, 0, 189});
  const size_t bitmap = named(105, Rect{150, 0, 152, 16}, "structureRgn");
  // Two rows of 16 pixels, two bytes each, to fit the 2 by 16 rectangle. The first row has a gap
  // of eight pixels in its middle, the second is solid.
  spots[bitmap].data = byteshandle({0xF0, 0x0F, 0xFF, 0xFF});
  Handle list = listhandle<spot>(spots);
  writeseed("frameregions", "frame", packedlist(fastspot, list, [](Handle h) { dumpspot(h); }));
}

// Picture info records: a new one and one with every option, each with a change record naming
// every field; filter lists: two filters with parameters, one without, and a damaged length.
void pictureseeds() {
  PictInfo fresh;
  SetPictInfo_NotValid(&fresh);
  fresh.aspect = 2, fresh.flags = 0x20000;
  // Each record starts as a copy of the one before, so fields not named here keep the values set
  // for the fresh one.
  PictInfo full = fresh;
  full.storageMode = 1, full.aspect = 5, full.rotation = 45, full.flags = 0xFC01E;
  full.imageRect = Rect{0, 0, 30, 40}, full.sourceRect = Rect{5, 5, 20, 30}, full.requestedSourceRect = Rect{5, 5, 40, 50};
  full.magnify = 2.0f, full.transparency = 50, full.clickThroughLevel = 9;
  full.quad = {Point{0, 0}, Point{0, 40}, Point{30, 44}, Point{28, 2}};
  PictInfo change = full;
  change.changeMask = 0x9BA4B;
  auto record = [](const PictInfo& info) {
    Bytes out(kPictInfoSize);
    packpictinfo(info, out.data());
    return out;
  };
  const Bytes head = {0, 0, 0, 3, 0, 10, 0, 8, 0, 70, 0, 90};  // style, ink, the rectangle moved to
  // The seed is a front of 12 bytes, the picture's record, then the change record, each record
  // kPictInfoSize long. The last 8 bytes of the front are the rectangle: 10, 8, 70, 90 here.
  writeseed("pictinfo", "new", frontedby(frontedby(head, record(fresh)), record(change)));
  writeseed("pictinfo", "every-option", frontedby(frontedby({5, 0, 3, 0, 0, 2, 0, 2, 0, 50, 0, 70}, record(full)), record(change)));
  Handle list = nullptr;
  const std::string parameters = FlattenAtomContainer({LongAtom(fourcc("what"), 1, fourcc("edge"))});
  for (const auto& [code, name, data] : {std::tuple{fourcc("blur"), "\004Blur", std::string(FlattenAtomContainer({}))},
                                         std::tuple{fourcc("edge"), "\004Edge", parameters},
                                         std::tuple{fourcc("shrp"), "\006NoData", std::string()}}) {
    // Empty data is passed as a null handle, not as a handle of no bytes, so the third filter has
    // no parameters at all.
    Handle bytes = data.empty() ? nullptr : byteshandle(Bytes(data.begin(), data.end()));
    Handle entry = flattenFilterInfo(code, 1, reinterpret_cast<const unsigned char*>(name), bytes);
    addfilter(&list, entry);
    DisposeHandle(entry);
    if (bytes) DisposeHandle(bytes);
  }
  Bytes filters = bytesof(list);
  writeseed("filterlist", "three", filters);
  // Overwrites four bytes of the same buffer, so the intact list has to be written first.
  putbe32(filters.data() + 2, 4000);
  writeseed("filterlist", "past-the-end", filters);
  DisposeHandle(list);
}

// The engine's own dialogs and alert, each template fronted by its kind and length, then its items.
void dialogseeds() {
  // Opening a resource file makes it the current one, and Get1Resource searches only the current
  // file, so this must come before the first lookup.
  const short file = FSOpenResFile((fs::path(BundleResourcesFolder()) / kApplicationResourceFile).string(), fsRdPerm);
  const auto resource = [](ResType type, short id) {
    Handle h = Get1Resource(type, id);
    // The bytes are copied out, so they outlast the file's closing. A missing resource gives an
    // empty string, and its seed then has a length of 0 in place of the template.
    return h != nullptr ? std::string(*h, size_t(GetHandleSize(h))) : std::string();
  };
  const auto seed = [&](const char* name, UInt8 kind, const std::string& head, short items) {
    Bytes bytes{kind, UInt8(head.size() >> 8), UInt8(head.size())};
    const std::string list = resource(fourcc("DITL"), items);
    bytes.insert(bytes.end(), head.begin(), head.end());
    bytes.insert(bytes.end(), list.begin(), list.end());
    writeseed("dialogs", name, bytes);
  };
  // The item list is looked up under the template's own number, not under the list number stored
  // inside the template, so this works only for dialogs that use one number for both.
  for (const short id : {50, 100, 130, 204, 650}) seed(("dialog-" + std::to_string(id)).c_str(), 0, resource(fourcc("DLOG"), id), id);
  seed("alert-110", 1, resource(fourcc("ALRT"), 110), 110);
  if (file > 0) CloseResFile(file);
}

// A picture recorded from the drawing calls over a 60 by 80 frame, in a world of that depth.
Bytes recorded(SInt16 depth, void (*draw)()) {
  GWorldPtr world = nullptr;
  const Rect frame{0, 0, 60, 80};
  NewGWorld(&world, depth, &frame, nullptr, nullptr, 0);
  SetGWorld(world, nullptr);
  // Recording belongs to the port that is current now. Drawing sent to another port is not
  // recorded, and draw must leave this port current again for ClosePicture, as copyworld does.
  PicHandle picture = OpenPicture(&frame);
  draw();
  ClosePicture();
  const Bytes bytes = bytesof(reinterpret_cast<Handle>(picture));
  KillPicture(picture);
  DisposeGWorld(world);
  return bytes;
}

// A world of that depth with a pattern of pixels, copied into the picture (packed rows, or
// direct pixels at depth 32) once whole and once stretched through a mask region.
void copyworld(SInt16 depth) {
  GrafPtr picture = nullptr;
  GetPort(&picture);
  GWorldPtr source = nullptr;
  const Rect bounds{0, 0, 16, 24};
  NewGWorld(&source, depth, &bounds, nullptr, nullptr, 0);
  SetGWorld(source, nullptr);
  // Bands two rows high with one row left between them, starting at left edges 0, 3, 1, 4, 2 and
  // 0. The largest v is 15, and 15 * 4000 = 60000 still fits the 16-bit colour; that last band is
  // cut off at the world's bottom.
  for (SInt16 v = 0; v < 16; v += 3) {
    const RGBColor colour{UInt16(v * 4000), UInt16(0xFFFF - v * 4000), 0x8000};
    RGBForeColor(&colour);
    const Rect band{v, SInt16(v % 5), SInt16(v + 2), 24};
    PaintRect(&band);
  }
  // The pattern was painted into the source world. The port being recorded must be current again
  // before the copies and the mask, or they would not reach the picture.
  SetPort(picture);
  // The first rectangle is 16 by 24 like the source, so it copies without scaling. The second is
  // 36 by 48: 2.25 times the height and twice the width.
  const Rect whole{2, 2, 18, 26}, stretched{20, 30, 56, 78};
  CopyBits(GetPortBitMapForCopyBits(source), GetPortBitMapForCopyBits(picture), &bounds, &whole, srcCopy, nullptr);
  RgnHandle mask = NewRgn();
  // Between OpenRgn and CloseRgn framing adds to the region and draws nothing, so the oval becomes
  // the mask without appearing in the picture.
  OpenRgn();
  FrameOval(&stretched);
  CloseRgn(mask);
  CopyBits(GetPortBitMapForCopyBits(source), GetPortBitMapForCopyBits(picture), &bounds, &stretched, srcOr, mask);
  DisposeRgn(mask);
  DisposeGWorld(source);
}

void drawshapes() {
  Pattern gray;
  GetQDGlobalsGray(&gray);
  const Rect a{4, 4, 24, 36}, b{10, 30, 50, 70}, c{30, 6, 56, 40};
  FrameRect(&a);
  // The pen size and gray pattern hold for the calls that follow until PenNormal, so the picture
  // records state changes between shapes as well as the shapes.
  PenSize(2, 3);
  FrameOval(&b);
  PenPat(&gray);
  PaintRoundRect(&c, 12, 8);
  PenNormal();
  const RGBColor red{0xFFFF, 0, 0}, blue{0, 0, 0xFFFF};
  RGBForeColor(&red);
  RGBBackColor(&blue);
  PaintArc(&b, 45, 120);
  FillOval(&a, &gray);
  InvertRect(&c);
  EraseArc(&a, 0, 90);
  MoveTo(0, 0);
  // Moves and lines take horizontal first, unlike rectangles: this ends on the bottom right pixel
  // of the 80 wide, 60 high frame.
  LineTo(79, 59);
  // Until ClosePoly the lines are gathered and not drawn. The last LineTo returns to the starting
  // point, which closes the outline.
  PolyHandle poly = OpenPoly();
  MoveTo(40, 5);
  LineTo(70, 30);
  LineTo(20, 50);
  LineTo(40, 5);
  ClosePoly();
  FramePoly(poly);
  FillPoly(poly, &gray);
  KillPoly(poly);
  // The rectangle ends at row 24 and the oval starts at row 30, so the region has two separate
  // parts.
  RgnHandle region = NewRgn();
  OpenRgn();
  FrameRect(&a);
  FrameOval(&c);
  CloseRgn(region);
  PaintRgn(region);
  FrameRgn(region);
  DisposeRgn(region);
}

void drawtext() {
  // Smaller than the 60 by 80 frame, so the recorded clip cuts into the text: the baselines fall
  // at 12, 26, 37 and 57, the last below the clip's bottom edge of 50.
  const Rect clip{0, 0, 50, 70};
  ClipRect(&clip);
  struct run {
    SInt16 font, size;
    Style face;
    const char* text;
  };
  SInt16 v = 12;
  // The last literal is split because the letter a is also a hex digit and would otherwise be
  // taken into the escape before it.
  for (const run& r : {run{kFontIDTimes, 12, 0, "\x05Times"}, run{kFontIDCourier, 9, bold | italic, "\x07Courier"},
                       run{3, 18, underline | outline, "\x06Geneva"}, run{kFontIDTimes, 10, shadow, "\x04\x8E\x8A" "a\xA5"}}) {
    TextFont(r.font);
    TextSize(r.size);
    TextFace(r.face);
    MoveTo(4, v);
    DrawString(reinterpret_cast<ConstStr255Param>(r.text));
    DrawChar('!');
    v = SInt16(v + r.size + 2);
  }
  PicComment(100, 0, nullptr);
  Handle data = byteshandle({1, 2, 3, 4});
  PicComment(190, 4, data);
  DisposeHandle(data);
}

// recorded takes a plain function without arguments, so each depth needs a function of its own.
void drawonebitcopy() { copyworld(1); }
void drawdeepcopy() { copyworld(32); }
void draweightbitcopy() { copyworld(8); }

// The picture comments gathering follows: a group around shapes, a text block of two runs, a
// commented polygon and an image in two bands.
void drawcomments() {
  const Rect a{4, 4, 20, 30}, b{24, 10, 40, 60};
  // The comments work in pairs around the drawing they describe, and each pair is closed before
  // the next opens: 140 with 141, 150 with 151, 160 with 161, 142 with 143.
  PicComment(140, 0, nullptr);
  PaintRect(&a);
  FrameOval(&b);
  PicComment(141, 0, nullptr);
  Handle centred = byteshandle({2, 0, 0, 0, 0, 0});
  PicComment(150, 6, centred);
  DisposeHandle(centred);
  MoveTo(4, 50);
  DrawString(reinterpret_cast<ConstStr255Param>("\x03one"));
  TextFace(bold);
  // There is no move before this string, so it carries on from where the pen stopped after the
  // first. The two runs make one line, differing only in face.
  DrawString(reinterpret_cast<ConstStr255Param>("\x04 two"));
  TextFace(0);
  PicComment(151, 0, nullptr);
  PicComment(160, 0, nullptr);
  MoveTo(50, 5);
  LineTo(75, 30);
  LineTo(50, 55);
  LineTo(50, 5);
  PicComment(161, 0, nullptr);
  PicComment(142, 0, nullptr);
  // copyworld copies its source twice, which gives the two images inside this pair.
  copyworld(8);
  PicComment(143, 0, nullptr);
}

// The eight-bit copies are recorded in an eight-bit world, the others in a 32-bit one. Each seed
// is recorded afresh, because recorded disposes of its picture and world.
void pictureplayerseeds() {
  EnsureGuiApplication();
  writeseed("picture", "shapes", recorded(32, drawshapes));
  writeseed("picture", "text", recorded(32, drawtext));
  writeseed("picture", "bits-one-bit", recorded(32, drawonebitcopy));
  writeseed("picture", "bits-eight-bit", recorded(8, draweightbitcopy));
  writeseed("picture", "bits-direct", recorded(32, drawdeepcopy));
  writeseed("picturegather", "shapes", recorded(32, drawshapes));
  writeseed("picturegather", "text", recorded(32, drawtext));
  writeseed("picturegather", "bits-eight-bit", recorded(8, draweightbitcopy));
  writeseed("picturegather", "comments", recorded(32, drawcomments));
}

// Every stored format of the text engine, written from records of plain text, of styled runs
// with rulers, and of text with an embedded object, over a few random texts.
void textformatseeds() {
  EnsureGuiApplication();
  CurrentWorld world;
  struct sample {
    const char* name;
    void (*shape)(TXHandle rec);
  };
  const sample samples[] = {
      {"plain", [](TXHandle) {}},
      {"styled-rulers",
       [](TXHandle rec) {
         TXStyleAttributes style{};
         style.tsFont = kFontIDTimes, style.tsSize = 14, style.tsFace = bold;
         // The first range covers "Some". The second, 6 to 14, runs across the return at offset 9,
         // so a style run spans two paragraphs; the second ruler range likewise starts in the
         // second paragraph and ends in the third.
         _TXSetStyleRange(0, 4, kTXCopyFont | kTXCopySize | kTXCopyFace, &style, rec);
         style.tsFont = kFontIDCourier, style.tsSize = 9, style.tsFace = italic | underline;
         style.tsColor = RGBColor{0xFFFF, 0, 0x8000};
         _TXSetStyleRange(6, 14, kTXCopyFont | kTXCopySize | kTXCopyFace | kTXCopyColor, &style, rec);
         TXRuler ruler{};
         ruler.alignment = 1;
         _TXSetRulerRange(0, 3, 0x6FF, &ruler, rec);
         ruler.alignment = 2;
         _TXSetRulerRange(15, 18, 0x6FF, &ruler, rec);
       }},
      {"object",
       [](TXHandle rec) {
         (*rec)->refCon |= kTXRefConAllowObjects;
         // Offset 3 lies inside the word "Some", so the object has text on both sides.
         _TXInsertObjectAtOffset(3, fourcc("TEST"), byteshandle({'o', 'b', 'j'}), Point{5, 6}, rec);
       }},
  };
  for (const sample& s : samples) {
    TestRecord rec;
    rec.setText("Some text\rin two\r\x8Eparas");
    s.shape(rec);
    const std::array<std::string, 8> flavors = WrittenFlavors(rec);
    // The first argument is a constant, so it brings no difference between one run of the tool and
    // the next.
    const std::string input = textformatsfuzzinput(20261217, flavors);
    writeseed("textformats", s.name, textbytes(input));
  }
}

// RTF: our writer's documents (styled text, pictures, settings), other writers' forms written by
// hand (hyperlinks, package attachments, charsets, Unicode escapes, binary data) and pandoc's.
void rtfseeds() {
  EnsureGuiApplication();
  CurrentWorld world;
  TestRecord rec;
  rec.setText("Plain bold italic\rcentred\tline \xA5\x8E\rlast");
  TXStyleAttributes style{};
  style.tsFont = kFontIDTimes, style.tsSize = 14, style.tsFace = bold;
  // The ranges follow the text set above: 6 to 10 is "bold", 11 to 17 "italic", and the ruler's 18
  // to 20 lies in "centred". Changing the text means recounting them.
  _TXSetStyleRange(6, 10, kTXCopyFont | kTXCopySize | kTXCopyFace, &style, rec);
  style.tsFont = kFontIDCourier, style.tsSize = 9, style.tsFace = italic | underline;
  style.tsColor = RGBColor{0xFFFF, 0, 0x8000};
  _TXSetStyleRange(11, 17, kTXCopyFont | kTXCopySize | kTXCopyFace | kTXCopyColor, &style, rec);
  TXRuler ruler{};
  ruler.alignment = 1;
  // The indent is a 16.16 fixed-point number, so 36 is shifted into the upper half.
  ruler.leftIndent = 36 << 16;
  _TXSetRulerRange(18, 20, 0x6FF, &ruler, rec);
  Handle written = NewHandle(0);
  RTFWriteHandleCrutch(0, TXGetTextLength(rec), rec, written, "{\\info{\\title Seed}}", 1);
  const Bytes ours = bytesof(written);
  DisposeHandle(written);
  // Some samples depend on exact counts. In "binary", \bin3 takes the next three bytes as data, so
  // their braces open and close nothing. In "codepages", the signed values -10179 and -8704 are
  // the UTF-16 halves D83D and DE00, which make one character; the final -8704 stands alone as a
  // half without its partner.
  const std::pair<const char*, std::string> samples[] = {
      {"hyperlink", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Helvetica;}}a{\\field{\\*\\fldinst{HYPERLINK \"http://x/\"}}"
                    "{\\fldrslt{\\f0\\fs28 here}}}b{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}"},
      {"package", "{\\rtf1\\mac a{{\\NeXTGraphic a.png \\width120 \\height80}\xAC}b{\\field{\\*\\fldinst{HYPERLINK "
                  "\"http://y/\"}}{\\fldrslt{{\\NeXTGraphic B.jpg \\width120 \\height80}\xAC}}}c}"},
      {"pictures", "{\\rtf1 {\\pict\\macpict\\picw4\\pich4\\picscalex50 000a00000000000400041101a000ff}"
                   "{\\pict\\wmetafile8\\picwgoal200 0102}{\\*\\shppict{\\pict\\pngblip 89504e47}}}"},
      {"charsets", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset238 Arial CE;}{\\f1\\fcharset204 Arial Cyr;}"
                   "{\\f2\\fcharset186 Baltic;}}\\f0 \\'b9\\f1 \\'e0\\f2 \\'e8\\plain\\uc1\\u233\\'e9\\'80}"},
      {"codepages", "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset128 Gothic;}{\\f1\\fcharset78 Osaka;}"
                    "{\\f2\\fcharset134 Song;}}\\f0 \\'82\\'a0\\f1 \\'82\\'a0\\f2 \\'c4\\'e3\\plain \\'e0\\'82"
                    "\\uc1\\u-10179?\\u-8704?\\uc0\\u-8704}"},
      {"settings", "{\\rtf1\\paperw11906\\paperh16838\\margl1134\\deftab708\\notabind{\\info{\\author A}"
                   "{\\*\\company B}}{\\*\\macprintrecord 0001ff}{\\colortbl;\\red255\\green0\\blue0;}"
                   "\\pard\\qj\\sl-360\\li-20\\fi-360\\brdrb\\brdrdot\\widctlpar\\cf1\\highlight1\\super x\\sub y"
                   "\\nosupersub\\expnd0 z\\lang1033 w\\par}"},
      {"binary", "{\\rtf1 a\\bin3 {\\}b\\bin0 c{\\*\\unknown skip}{\\unknown keep}\\Par}"},
      {"damaged", "{\\rtf1 {\\b a}}}{"},
  };
  std::vector<std::pair<std::string, Bytes>> seeds{{"writer", ours}};
  for (const auto& [name, text] : samples) seeds.emplace_back(name, textbytes(text));
  // The pipeline's exit status is pandoc's, and its error output is dropped. Where pandoc is not
  // installed the status is not 0, so that seed is left out and the rest are still written.
  if (std::FILE* pipe = ::popen("printf 'one **bold** *it*\\n\\ntwo [link](http://z/)\\n' | pandoc -s -f markdown -t rtf 2>/dev/null", "r")) {
    std::string text;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    if (::pclose(pipe) == 0 && !text.empty()) seeds.emplace_back("pandoc", textbytes(text));
  }
  // Each document gives four seeds: two for the reader, with first bytes 0 and 3, one for the
  // round trip as it stands, and one for the stream target behind two bytes.
  for (const auto& [name, bytes] : seeds) {
    writeseed("rtfreader", name, frontedby({0}, bytes));
    writeseed("rtfreader", name + "-package", frontedby({3}, bytes));
    writeseed("rtfroundtrip", name, bytes);
    writeseed("rtfstream", name, frontedby({0x00, 0x40}, bytes));
  }
  // The streaming reader's own cases: escapes and line breaks where a cut may fall.
  writeseed("rtfstream", "breaks",
            frontedby({0x00, 0x2C}, textbytes("{\\rtf1\\mac{\\fonttbl{\\f0\\froman Times;}}{\\colortbl;\\red10\\green20\\blue30;}"
                                              "\\f0\\fs28 one\\b\\cf1  two\\'e9\\\\\\\r\nthree{\\pict{\\x}\\} 0a}\\b0"
                                              "\\li600 four\\\\\nfive\\par}")));
  // The ignorable group holds an escaped brace, which does not count towards nesting, and a nested
  // group, which does. A hex escape with one digit, text before the opening brace and surplus
  // closing braces follow the same aim of testing where a skip ends.
  writeseed("rtfstream", "skips", frontedby({0x00, 0x09}, textbytes("x{\\rtf1 a{\\*\\x \\{ {y}}{\\info t}\\'4}}}b")));
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <corpus folder> <golden scripts folder>\n", argv[0]);
    return 2;
  }
  corpus = argv[1];
  // The folder's name is fixed, so a run that stopped early leaves files the next one finds. Only
  // storeseeds works in it, and it is removed at the end.
  const fs::path scratch = fs::temp_directory_path() / "kvfuzzseeds";
  fs::create_directories(scratch);
  storeseeds(scratch);
  packedseeds();
  rendererseeds();
  frameregionseeds();
  pictureseeds();
  bitmapseeds();
  soundseeds();
  forkseeds();
  fonttableseeds();
  pictureplayerseeds();
  textformatseeds();
  textseeds(argv[2]);
  dialogseeds();
  rtfseeds();
  for (const auto& [name, bytes] : documentseeds()) writeseed("documents", name, Bytes(bytes.begin(), bytes.end()));
  fs::remove_all(scratch);
  return 0;
}
