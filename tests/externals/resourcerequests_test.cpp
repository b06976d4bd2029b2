// The resource requests of external code, made through the callback entry over a real project.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "externals/codelife.h"
#include "externals/coderecords.h"
#include "externals/projectcode.h"
#include "externals/routinetable.h"
#include "externals/xcall.h"
#include "externals/xcmdcallback.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "store/objectcache.h"
#include "store/projectrecord.h"
#include "store/projectroutes.h"
#include "tests/externals/externalsproject.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/scripttesting.h"
#include "tests/support/tempdir.h"

namespace {

// PtrToHand copies the bytes into a new handle that belongs to the caller. The add and replace
// requests leave it with the caller too, so each test disposes of it after its last request.
Handle texthandle(const std::string& text) {
  Handle h = nullptr;
  EXPECT_EQ(PtrToHand(text.data(), &h, Size(text.size())), noErr);
  return h;
}

// Reads by the handle's size and not up to a zero byte, so binary library data compares whole.
std::string textof(Handle h) { return h != nullptr ? std::string(*h, size_t(GetHandleSize(h))) : "(none)"; }

// The project starts with three resources, in this order: library code "echo" (XCmd 128), a
// fragment "frag" (Xcmd 129) and a text "note" (TEXT 130). The two code types differ only in the
// case of one letter, and the numbers expected below rest on this order.
class ResourceRequests : public ExternalsProject {
 protected:
  void SetUp() override {
    ExternalsProject::SetUp();
    fixtureproject p;
    addresource(p, fourcc("XCmd"), 128, "echo", examplelibrary("echo"));
    addresource(p, fourcc("Xcmd"), 129, "frag", "a PowerPC fragment");
    addresource(p, fourcc("TEXT"), 130, "note", "hello");
    // The resources have to be in the fixture before it is written, since the project is then
    // opened from what was written.
    write(p);
    open();
  }

  // Makes the request with the words; the block as answered.
  kvx_xcmdblock request(int16_t code, std::vector<intptr_t> words) {
    kvx_xcmdblock block{};
    block.request = code;
    // No test expects -1, so a request that leaves the result untouched cannot pass for a success,
    // which is 0.
    block.result = -1;
    // Words not given stay zero from the block's initialization. The count is not checked against
    // inArgs, so a caller must not pass more words than it holds.
    for (size_t i = 0; i < words.size(); ++i) block.inArgs[i] = words[i];
    PxcmdRTcallback(&block);
    return block;
  }
  // The address points into names_ and holds only until the next call, which may move the arrays
  // as the vector grows. A request can therefore take one name made here, not two.
  intptr_t name(const char* text) {
    names_.emplace_back();
    SetPascal(names_.back().data(), text);
    return reinterpret_cast<intptr_t>(names_.back().data());
  }
  // The resource's data by type and name, or "(none)".
  std::string data(OSType type, const char* text) {
    const kvx_xcmdblock block = request(KVX_REQ_GET_RESOURCE_BY_NAME, {intptr_t(type), name(text)});
    if (block.result != 0) return "(none)";
    Handle h = reinterpret_cast<Handle>(block.outArgs[0]);
    const std::string bytes = textof(h);
    DisposeHandle(h);
    return bytes;
  }
  // Lists the code directory in its own order; with a count of zero the directory handle is not
  // touched.
  std::vector<SInt8> kinds() const {
    std::vector<SInt8> out;
    for (SInt16 i = 0; i < project_->codedircount; ++i) out.push_back(reinterpret_cast<XCodeRecord*>(*project_->codedir)[i].kind);
    return out;
  }

  std::vector<std::array<unsigned char, 256>> names_ = std::vector<std::array<unsigned char, 256>>();
};

TEST_F(ResourceRequests, ReadByNumberAndNameCountAndDescribe) {
  kvx_xcmdblock block = request(KVX_REQ_GET_RESOURCE_BY_NUM, {intptr_t(fourcc("TEXT")), 130});
  ASSERT_EQ(block.result, 0);
  EXPECT_EQ(textof(reinterpret_cast<Handle>(block.outArgs[0])), "hello");
  DisposeHandle(reinterpret_cast<Handle>(block.outArgs[0]));
  // The stored name is "note", so this finds it only if names match without regard to case.
  EXPECT_EQ(data(fourcc("TEXT"), "NOTE"), "hello");
  EXPECT_EQ(request(KVX_REQ_GET_RESOURCE_BY_NUM, {intptr_t(fourcc("TEXT")), 131}).result, 1);
  EXPECT_EQ(request(KVX_REQ_GET_RESOURCE_BY_NAME, {intptr_t(fourcc("TEXT")), 0}).result, 1);  // no name
  block = request(KVX_REQ_COUNT_RESOURCES, {});
  EXPECT_EQ(block.outArgs[0], 3);
  block = request(KVX_REQ_GET_RESOURCE_INFO, {-4, intptr_t(fourcc("TEXT"))});
  ASSERT_EQ(block.result, 0);
  const auto* info = reinterpret_cast<const kvx_resourceinfo*>(block.outArgs[0]);
  EXPECT_EQ(info->type, fourcc("TEXT"));
  EXPECT_EQ(info->number, 130u);
  // Positions start at 1 and run across types: the only TEXT resource is third because two code
  // resources come before it.
  EXPECT_EQ(info->position, 3u);
  // The data is 5 bytes, so the reported size must cover more than the data alone.
  EXPECT_GT(info->size, 5u);
  EXPECT_EQ(PascalView(info->name), "note");
  EXPECT_EQ(request(KVX_REQ_GET_RESOURCE_INFO, {4, 0}).result, 1);
  EXPECT_EQ(request(4999, {}).result, 2);
}

// A number is unique within its type only: XCmd may take 130 while TEXT still holds it, and both
// TEXT and Xcmd may become 500. A number already in use is refused even when the resource asking
// is the one that has it.
TEST_F(ResourceRequests, RenumberingKeepsNumbersUniqueAndTheCounterAhead) {
  const intptr_t text = intptr_t(fourcc("TEXT"));
  EXPECT_EQ(request(KVX_REQ_SET_RESOURCE_NUMBER, {intptr_t(fourcc("XCmd")), 128, 130}).result, 0);  // another type's number
  EXPECT_EQ(request(KVX_REQ_SET_RESOURCE_NUMBER, {text, 131, 500}).result, 1);                   // none numbered 131
  EXPECT_EQ(request(KVX_REQ_SET_RESOURCE_NUMBER, {text, 130, 500}).result, 0);
  EXPECT_EQ(request(KVX_REQ_SET_RESOURCE_NUMBER, {intptr_t(fourcc("Xcmd")), 129, 500}).result, 0);
  EXPECT_EQ(request(KVX_REQ_SET_RESOURCE_NUMBER, {text, 500, 500}).result, 1);  // the number is taken
  Handle bytes = texthandle("x");
  const kvx_xcmdblock added = request(KVX_REQ_ADD_RESOURCE, {text, name("later"), reinterpret_cast<intptr_t>(bytes)});
  DisposeHandle(bytes);
  EXPECT_EQ(added.result, 0);
  // Renumbering to 500 moved the counter along, so the next resource gets 501 and not 131.
  EXPECT_EQ(added.outArgs[0], 501);
}

TEST_F(ResourceRequests, AddedCodeIsCallableAtOnceAndTakesThePlaceOfItsName) {
  Handle library = texthandle(examplelibrary("echo"));
  const intptr_t xcmd = intptr_t(fourcc("XCmd"));
  EXPECT_EQ(request(KVX_REQ_ADD_RESOURCE, {xcmd, name("echo2"), reinterpret_cast<intptr_t>(library)}).result, 0);
  EXPECT_EQ(run("echo2 1"), "1:1");
  // A library named like a fragment drops the fragment's record; a fragment named like a
  // library stands beside it.
  EXPECT_EQ(request(KVX_REQ_ADD_RESOURCE, {xcmd, name("FRAG"), reinterpret_cast<intptr_t>(library)}).result, 0);
  // The directory went from library, fragment to library, fragment, library with "echo2"; adding
  // "FRAG" then took the fragment out and put a third library in, leaving three records.
  EXPECT_EQ(kinds(), (std::vector<SInt8>{kCodeLibraryXcmd, kCodeLibraryXcmd, kCodeLibraryXcmd}));
  EXPECT_EQ(request(KVX_REQ_ADD_RESOURCE, {intptr_t(fourcc("Xcmd")), name("echo"), reinterpret_cast<intptr_t>(library)}).result, 0);
  EXPECT_EQ(kinds().size(), 4u);
  EXPECT_EQ(run("echo 2"), "1:2");
  DisposeHandle(library);
  EXPECT_EQ(request(KVX_REQ_ADD_RESOURCE, {xcmd, 0, 0}).result, 1);
}

TEST_F(ResourceRequests, ReplacedCodeRunsOnUntilReleased) {
  // This first run has to come before the replacement, because it prepares the copy that the later
  // run still uses.
  EXPECT_EQ(run("echo \"a\""), "1:a");
  Handle upper = texthandle(examplelibrary("upper"));
  EXPECT_EQ(request(KVX_REQ_REPLACE_RESOURCE_BY_NAME, {intptr_t(fourcc("XCmd")), name("echo"), reinterpret_cast<intptr_t>(upper)}).result, 0);
  DisposeHandle(upper);
  EXPECT_EQ(run("echo \"a\""), "1:a");  // the prepared copy
  EXPECT_EQ(data(fourcc("XCmd"), "echo"), examplelibrary("upper"));
  EXPECT_EQ(request(KVX_REQ_REPLACE_RESOURCE_BY_NUM, {intptr_t(fourcc("TEXT")), 130, 0}).result, 1);  // no data
}

TEST_F(ResourceRequests, DeletingRunningCodeCondemnsItAndAResourceInUseStays) {
  EXPECT_EQ(run("echo 1"), "1:1");
  // With a call in progress the deleted code cannot be freed at once: its record leaves the
  // directory immediately, while the code waits on the condemned list.
  mainglobals.xcalldepth = 1;  // as inside the external's own call
  EXPECT_EQ(request(KVX_REQ_DELETE_RESOURCE_BY_NAME, {intptr_t(fourcc("XCmd")), name("echo")}).result, 0);
  EXPECT_TRUE(kinds() == std::vector<SInt8>{kCodeFragmentXcmd});
  ASSERT_NE(mainglobals.condemnedcode, nullptr);
  // The depth goes back to zero before the sweep, as it would once the external has returned; the
  // sweep then empties the list.
  mainglobals.xcalldepth = 0;
  killcondemnedaways();
  EXPECT_EQ(mainglobals.condemnedcode, nullptr);
  EXPECT_EQ(run("echo 1"), "not found");
  // A resource the store holds in use is refused, its directory record kept.
  const XCodeRecord fragment = *reinterpret_cast<XCodeRecord*>(*project_->codedir);
  Handle held = nullptr;
  // getvir puts the resource in use until the matching putvir below. Between the two the delete
  // answers 1 and changes nothing; after putvir the same request succeeds.
  ASSERT_EQ(getvir(project_, SInt32(fragment.storeid), &held), noErr);
  EXPECT_EQ(request(KVX_REQ_DELETE_RESOURCE_BY_NUM, {intptr_t(fourcc("Xcmd")), 129}).result, 1);
  EXPECT_EQ(kinds().size(), 1u);
  ASSERT_EQ(putvir(project_, SInt32(fragment.storeid)), noErr);
  EXPECT_EQ(request(KVX_REQ_DELETE_RESOURCE_BY_NUM, {intptr_t(fourcc("Xcmd")), 129}).result, 0);
  EXPECT_TRUE(kinds().empty());
  EXPECT_EQ(request(KVX_REQ_DELETE_RESOURCE_BY_NUM, {intptr_t(fourcc("Xcmd")), 129}).result, 1);
}

TEST_F(ResourceRequests, RenamingFollowsInTheDirectory) {
  EXPECT_EQ(request(KVX_REQ_SET_RESOURCE_NAME, {intptr_t(fourcc("XCmd")), 128, name("shout")}).result, 0);
  EXPECT_EQ(run("shout 1"), "1:1");
  EXPECT_EQ(run("echo 1"), "not found");
  // A fragment renamed like a library is shadowed by it.
  EXPECT_EQ(request(KVX_REQ_SET_RESOURCE_NAME, {intptr_t(fourcc("Xcmd")), 129, name("SHOUT")}).result, 0);
  // Only the directory loses the fragment. Its resource stays in the project, as the read by its
  // new name shows next.
  EXPECT_TRUE(kinds() == std::vector<SInt8>{kCodeLibraryXcmd});
  EXPECT_EQ(data(fourcc("Xcmd"), "shout"), "a PowerPC fragment");
  EXPECT_EQ(request(KVX_REQ_SET_RESOURCE_NAME, {intptr_t(fourcc("TEXT")), 999, name("x")}).result, 1);
}

}  // namespace
