// Externals' requests for a field's text and a bitmap graphic of the shown card or its background:
// the card flag chooses the list, a field's changed record is read before its packed text.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "externals/sdk/kvexternal.h"
#include "externals/xcmdcallback.h"
#include "fields/fieldediting.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "store/fieldtext.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "tests/values/fieldputfixture.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/txrecord.h"

namespace {

// Sends request blocks to the callback that serves externals and checks which object list a name
// is looked up in and which copy of a field's text comes back. request() fills the block,
// fieldtext() turns a text answer into a string, and changed() and append() read or alter the
// project around a call. The text test is one chain that opens a field, closes it and then edits
// the record left behind, so its steps can't be reordered.
constexpr SInt16 kPlain = 0;

class FieldRequests : public FieldPutTest {
 protected:
  // The result starts at -1, so a request that never sets it can't pass for a success, which is 0.
  // The block carries the address of name_, and each call overwrites that buffer.
  kvx_xcmdblock request(int16_t code, bool oncard, const char* name) {
    SetPascal(name_, name);
    kvx_xcmdblock block{};
    block.request = code;
    block.result = -1;
    block.inArgs[0] = oncard ? 1 : 0;
    block.inArgs[1] = reinterpret_cast<intptr_t>(name_);
    PxcmdRTcallback(&block);
    return block;
  }
  // The text request 20 answers (its zero byte dropped), or "failed".
  std::string fieldtext(bool oncard, const char* name) {
    const kvx_xcmdblock block = request(KVX_REQ_GET_FIELD_BY_NAME, oncard, name);
    Handle h = reinterpret_cast<Handle>(block.outArgs[0]);
    // The handle is read as a C string, so a text with a zero byte inside would be cut there.
    const std::string text = block.result == 0 && h != nullptr ? std::string(*h) : "failed";
    if (h != nullptr) DisposeHandle(h);
    return text;
  }
  static SInt16 changed(SInt32 storeid) {
    SInt16 flag = 0;
    EXPECT_EQ(testvir(mainglobals.current.project, storeid, &flag), noErr);
    return flag;
  }
  // The selection is collapsed at the end, so the insertion replaces nothing. A failed ASSERT
  // leaves only this helper, and the calling test goes on.
  static void append(TXHandle rec, const std::string& text) {
    TXSetSelection(TXGetTextLength(rec), TXGetTextLength(rec), rec);
    ASSERT_EQ(TXInsert(text.data(), SInt32(text.size()), nullptr, nullptr, rec), noErr);
  }

  Str255 name_{};
};

TEST_F(FieldRequests, TheCardFlagChoosesTheListAndAChangedRecordIsReadFirst) {
  EXPECT_EQ(fieldtext(true, "plain"), "one two");
  EXPECT_EQ(fieldtext(false, "Notes"), "notes one");
  EXPECT_EQ(fieldtext(true, "Notes"), "failed") << "not a field of the card";

  ASSERT_EQ(putupfieldutil(project_->window(), mainglobals.current.cardspots, kPlain), 0);
  append(mainglobals.openfieldrec, " open");
  EXPECT_EQ(fieldtext(true, "Plain"), "one two open") << "the open field's live text";
  putdownfieldutil();  // a text field keeps its record, here unflagged: the packed text stays

  auto* live = static_cast<TXHandle>(cardspot(kPlain).liverecord);
  ASSERT_NE(live, nullptr);
  append(live, " kept");
  SetTXRecDirtyFlag(live, 1);
  EXPECT_EQ(fieldtext(true, "Plain"), "one two open kept") << "the changed record, not the packed text";
  // Only the flag changes here. The record still holds " kept", so the old answer proves that the
  // flag decides which copy is read.
  SetTXRecDirtyFlag(live, 0);
  EXPECT_EQ(fieldtext(true, "Plain"), "one two") << "an unflagged record: the packed text";
}

TEST_F(FieldRequests, ABitmapGraphicComesFromTheListTheCardFlagChoosesWhichIsMarkedChanged) {
  const struct {
    bool oncard;
    // The first rect is 282 - 250 = 32 pixels wide, two words or 4 bytes a row; the second is 26 -
    // 10 = 16, one word or 2 bytes.
    Rect rect;
    int16_t rowbytes;  // one bit a pixel, in whole 16-bit words
  } cases[] = {{true, Rect{200, 250, 232, 282}, 4}, {false, Rect{240, 10, 256, 26}, 2}};
  for (const auto& c : cases) {
    const SInt32 chosen = c.oncard ? mainglobals.current.cardstoreid : mainglobals.current.backstoreid;
    const SInt32 other = c.oncard ? mainglobals.current.backstoreid : mainglobals.current.cardstoreid;
    // The first pass has already marked the card, which is the other list of the second pass, so
    // the flag is compared with its earlier state and not with 0.
    const SInt16 otherbefore = changed(other);
    const kvx_xcmdblock block = request(KVX_REQ_GET_PIX_BY_NAME, c.oncard, "dots");
    ASSERT_EQ(block.result, 0) << c.oncard;
    const auto* pix = reinterpret_cast<const kvx_pix*>(block.outArgs[0]);
    EXPECT_EQ((std::array{pix->top, pix->left, pix->bottom, pix->right}),
              (std::array{c.rect.top, c.rect.left, c.rect.bottom, c.rect.right}))
        << c.oncard;
    EXPECT_EQ(pix->rowbytes, c.rowbytes) << c.oncard;
    const Handle colours = c.oncard ? mainglobals.current.cardclut : mainglobals.current.backclut;
    EXPECT_EQ(reinterpret_cast<Handle>(pix->colours), colours) << c.oncard;
    EXPECT_EQ(changed(chosen), 1) << c.oncard;
    EXPECT_EQ(changed(other), otherbefore) << c.oncard;
  }
  EXPECT_EQ(request(KVX_REQ_GET_PIX_BY_NAME, true, "Plain").result, 1) << "a field is no bitmap";
}

}  // namespace
