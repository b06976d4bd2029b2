// The folders a bare image name is looked for in, their order, and images imported from them
// and from memory as pictures.
#include "system/imagesearch.h"

#include "fields/imageimport.h"

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "store/projectrecord.h"

#include "tests/system/systemtestsupport.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <string>
#include <vector>

namespace {

// Points the engine's folders into a fresh tree with one folder each.
class ImageSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The values are matched to the fields of saved_ by position alone. Several share a type, so
    // two in the wrong order would still compile and be restored to the wrong globals.
    saved_ = {mainglobals.current.project, mainglobals.appvref,       mainglobals.appdirid,
              mainglobals.defaultvolume,   mainglobals.defaultfolder, mainglobals.picturesfolder,
              mainglobals.extrafolder,     mainglobals.settings};
    // The block starts out zeroed, which leaves the standalone flag off until a test sets it. It
    // is made after the old handle has been saved.
    mainglobals.settings = NewHandleClear(kSettingsSize);
    usetree();
  }
  void TearDown() override {
    // The test's own settings go first, while the global still refers to them; after the restore
    // below this would dispose of the engine's handle instead. The project pointer must be put
    // back too, as project_ ends with the fixture.
    DisposeHandle(mainglobals.settings);
    mainglobals.current.project = saved_.project;
    mainglobals.appvref = saved_.appvref;
    mainglobals.appdirid = saved_.appdirid;
    mainglobals.defaultvolume = saved_.defaultvolume;
    mainglobals.defaultfolder = saved_.defaultfolder;
    mainglobals.picturesfolder = saved_.pictures;
    mainglobals.extrafolder = saved_.extra;
    mainglobals.settings = saved_.settings;
  }
  // Can be called again within a test to start over with empty folders. A new tree has new folder
  // IDs, so every global that refers to a folder is set again here.
  void usetree() {
    tree_ = std::make_unique<HFSTree>();
    for (const char* folder : {"Project", "App", "Desktop", "Pictures", "Extra"}) tree_->makefolder(folder);
    project_.fs.volume = kBootVolumeRefNum;
    project_.fs.folderid = tree_->folderid("Project");
    mainglobals.current.project = &project_;
    mainglobals.appvref = mainglobals.defaultvolume = kBootVolumeRefNum;
    mainglobals.appdirid = tree_->folderid("App");
    mainglobals.defaultfolder = tree_->folderid("Desktop");
    mainglobals.picturesfolder = {kBootVolumeRefNum, tree_->folderid("Pictures")};
    mainglobals.extrafolder = {kBootVolumeRefNum, tree_->folderid("Extra")};
  }
  // The flag is the first byte of the settings block; the handle is dereferenced once to reach the
  // block and then indexed.
  void standalone(bool on) { (*mainglobals.settings)[0] = char(on ? 1 : 0); }

  struct {
    file* project;
    SInt16 appvref;
    SInt32 appdirid;
    SInt16 defaultvolume;
    SInt32 defaultfolder;
    folderref pictures, extra;
    Handle settings;
  } saved_{};
  std::unique_ptr<HFSTree> tree_;
  file project_{};
};

TEST_F(ImageSearch, BareNamesAreFoundInTheFoldersInOrder) {
  struct Case {
    std::vector<const char*> holders;  // the folders that hold "a.png"
    bool standalone;
    const char* found;  // empty: not found
  };
  // Most cases put the file in two folders, and the expected one shows which is searched first:
  // Project, Desktop, Pictures, then Extra. With standalone on, App comes before Desktop and Extra
  // is no longer searched; with it off, App is not searched.
  const std::vector<Case> cases{
      {{"Desktop", "Project"}, false, "Project"},
      {{"Desktop", "Pictures"}, false, "Desktop"},
      {{"Pictures", "Extra"}, false, "Pictures"},
      {{"Extra"}, false, "Extra"},
      {{"Extra"}, true, ""},
      {{"App", "Desktop"}, true, "App"},
      {{"App"}, false, ""},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    // Each case needs an empty tree, or a file left by an earlier case could be found first.
    usetree();
    for (const char* holder : cases[i].holders) tree_->makefile(std::string(holder) + ":a.png", "x");
    standalone(cases[i].standalone);
    const std::string expected = *cases[i].found ? tree_->posix(std::string(cases[i].found) + ":a.png") : "";
    EXPECT_EQ(findimagename("a.png"), expected);
  }
}

TEST_F(ImageSearch, NoProjectEmptyAndOverlongNamesAndFolders) {
  tree_->makefolder("Project:b.png");  // a folder of that name is passed over
  tree_->makefile("Desktop:b.png", "x");
  EXPECT_EQ(findimagename("b.png"), tree_->posix("Desktop:b.png"));
  // With no current project that step is skipped, and the search goes on to the default folder.
  mainglobals.current.project = nullptr;
  EXPECT_EQ(findimagename("b.png"), tree_->posix("Desktop:b.png"));
  EXPECT_EQ(findimagename(""), "");
  // At 300 bytes the name is longer than the 255 a Pascal string can hold, and the result is
  // empty, as for a name not found.
  EXPECT_EQ(findimagename(std::string(300, 'b')), "");
  EXPECT_EQ(findimagename("missing.png"), "");
}

// A picture as it is stored: its size word, its frame, then an end.
std::string picturebytes(SInt16 top, SInt16 left, SInt16 bottom, SInt16 right) {
  std::string bytes(2, '\0');
  // Each edge is written high byte first, so 20 becomes 00 14. With the size word and the six
  // closing bytes the whole picture comes to 16 bytes.
  for (SInt16 edge : {top, left, bottom, right}) bytes += {char(UInt16(edge) >> 8), char(edge & 0xFF)};
  return bytes + std::string("\x00\x11\x02\xFF\x00\xFF", 6);
}

// Takes width before height, while a frame lists bottom before right: pngof(3, 2) is expected to
// import with the frame {0, 0, 2, 3}.
std::string pngof(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(0xFF336699);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// An image 30000 pixels square with hardly any data: its pixels would take 3.6 GB at 32 bits.
const std::string kHugePNG(
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x75\x30\x00\x00\x75\x30"
    "\x08\x02\x00\x00\x00\xE9\x45\x6F\xED\x00\x00\x00\x0B\x49\x44\x41\x54\x78\x9C\x63\x60\x40\x05\x00"
    "\x00\x10\x00\x01\x39\xBD\x8F\x65\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82",
    68);

TEST_F(ImageSearch, ImagesImportAsPictures) {
  // The two files share a name but differ in size, so the frame of the result tells which was
  // imported: 3 by 2 for the project's, 5 by 4 for the desktop's.
  tree_->makefile("Project:a.png", pngof(3, 2));
  tree_->makefile("Desktop:a.png", pngof(5, 4));
  // A picture file has 512 bytes of header before its picture. This one ends right there, so
  // nothing is left to import, while b.pict below has the same filler followed by a real picture.
  tree_->makefile("Desktop:short.pict", std::string(512, 'x'));
  const std::string picture = picturebytes(0, 0, 4, 6);
  tree_->makefile("Desktop:b.pict", std::string(512, 'x') + picture);
  tree_->makefile("Desktop:huge.png", kHugePNG);
  // Builds an import to be run later, with its own copy of the text. The path handle stays the
  // caller's, so it is disposed of here, unlike the data handle below.
  auto path = [](const std::string& text) {
    return [text](PicHandle* out) {
      Handle h = texthandle(text);
      const SInt32 err = importimage(h, out);
      DisposeHandle(h);
      return err;
    };
  };
  // The data handle is the import's: nothing of it may be left over on any path.
  auto data = [](const std::string& bytes, OSType subtype) {
    // The handle is made when the import runs and not when the table is built. Made earlier, it
    // would already be in the live count, and its release would upset the comparison.
    return [bytes, subtype](PicHandle* out) { return importimagedata(texthandle(bytes), out, subtype); };
  };
  struct Case {
    const char* what;
    std::function<SInt32(PicHandle*)> import;
    SInt32 result;
    Rect frame;
    // For b.pict this is the 16 bytes of the picture alone, which shows that the 512 bytes of
    // header were not kept.
    Size size;  // of the picture's handle; 0: any
  };
  // Failures are told apart by their codes. In the case with top 20 and bottom 10, the top is
  // brought down to the bottom, which gives {10, 0, 10, 8}, a frame without height.
  const std::vector<Case> cases{
      {"a bare name beside the project wins over the desktop", path("a.png"), 0, {0, 0, 2, 3}, 0},
      {"a full path", path(tree_->hfs("Desktop:a.png")), 0, {0, 0, 4, 5}, 0},
      {"a picture file, its header left", path(tree_->posix("Desktop:b.pict")), 0, {0, 0, 4, 6}, Size(picture.size())},
      {"a picture file of 512 bytes", path(tree_->hfs("Desktop:short.pict")), 123, {}, 0},
      {"a bare name found nowhere", path("missing.png"), 183, {}, 0},
      {"an empty path", path(""), 183, {}, 0},
      {"pixels the memory guard refuses", path(tree_->hfs("Desktop:huge.png")), 37, {}, 0},
      {"a frame with top 20 and bottom 10", data(picturebytes(20, 0, 10, 8), fourcc("PICT")), 0, {10, 0, 10, 8}, 0},
      {"picture data too short for a frame", data("PICT", fourcc("PICT")), 190, {}, 0},
      {"image data of its subtype", data(pngof(3, 2), fourcc("PNGf")), 0, {0, 0, 2, 3}, 0},
      {"a subtype is only a hint", data(pngof(3, 2), fourcc("JPEG")), 0, {0, 0, 2, 3}, 0},
      {"data of no image format", data("just some words", 0), 182, {}, 0},
      {"image data whose pixels the guard refuses", data(kHugePNG, fourcc("PNGf")), 37, {}, 0},
      {"a path as a short string",
       [this](PicHandle* out) {
         Str255 text;
         SetPascal(text, tree_->hfs("Desktop:a.png"));
         return importimageshort(text, out);
       },
       0, {0, 0, 4, 5}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const long live = LiveHandleCount();
    // The pointer starts as a value that is neither null nor a real handle, so a failed import
    // that forgot to set it to null would be noticed.
    PicHandle pic = reinterpret_cast<PicHandle>(-1);
    EXPECT_EQ(c.import(&pic), c.result);
    if (c.result != 0) {
      EXPECT_EQ(pic, nullptr);
    } else {
      ASSERT_NE(pic, nullptr);
      Rect frame{};
      QDGetPictureBounds(pic, &frame);
      EXPECT_EQ(frame.top, c.frame.top);
      EXPECT_EQ(frame.left, c.frame.left);
      EXPECT_EQ(frame.bottom, c.frame.bottom);
      EXPECT_EQ(frame.right, c.frame.right);
      if (c.size) {
        EXPECT_EQ(GetHandleSize(reinterpret_cast<Handle>(pic)), c.size);
      }
      KillPicture(pic);
    }
    // By now the picture has been released, so any difference is a handle the import left behind
    // or released once too often. This is checked for failed imports as well.
    EXPECT_EQ(LiveHandleCount(), live);
  }
  // A file's full path from its volume, folder and name.
  FSSpec file{kBootVolumeRefNum, tree_->folderid("Project"), {}};
  SetPascal(file.name, "a.png");
  Str255 full;
  fullpathoffile(&file, full);
  EXPECT_EQ(pascaltext(full), tree_->hfs("Project:a.png"));
}

}  // namespace
