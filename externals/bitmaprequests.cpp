// The bitmap-graphic requests of externals.
#include "externals/bitmaprequests.h"

#include "externals/requesttexts.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"

namespace {

constexpr int16_t kFailed = 1;

// The answer of the last request, read by the external before its next one.
kvx_pix pix{};

// Rows are padded: one-bit rows to a multiple of 2 bytes, eight-bit rows to a multiple of 4. A
// width of 17 gives (17 + 15) / 16 * 2 = 4 bytes for one bit per pixel and (17 + 3) / 4 * 4 = 20
// for eight.
int16_t rowbytes(const Rect& r, bool eightbit) {
  const int width = r.right - r.left;
  return int16_t(eightbit ? (width + 3) / 4 * 4 : (width + 15) / 16 * 2);
}

}  // namespace

void lowpix(kvx_xcmdblock* block, spotkey how) {
  Handle spots = nullptr;
  SInt16 index = 0;
  // The order of the two tests matters: spots and index are used only once requestspot has
  // succeeded.
  if (!requestspot(block, classgraphic, how, &spots, &index) || recordsof<spot>(spots)[index].type != stylebitmap) {
    block->result = kFailed;
    return;
  }
  const wind& shown = mainglobals.current;
  const bool oncard = block->inArgs[0] != 0;
  checkerr(changevir(shown.project, oncard ? shown.cardstoreid : shown.backstoreid));
  // The reference points into the list's block, so it is taken after changevir, with no store call
  // between it and the copying below.
  const spot& s = recordsof<spot>(spots)[index];
  pix = kvx_pix{};
  pix.bitmap = reinterpret_cast<kvx_handle>(s.data);
  pix.colours = reinterpret_cast<kvx_handle>(oncard ? shown.cardclut : shown.backclut);
  pix.top = s.rect.top;
  pix.left = s.rect.left;
  pix.bottom = s.rect.bottom;
  pix.right = s.rect.right;
  pix.colourflag = s.textfont;
  // A nonzero textfont selects eight-bit rows, the same field the external receives as colourflag.
  pix.rowbytes = rowbytes(s.rect, s.textfont != 0);
  pix.mode = ink(s);
  block->outArgs[0] = pointerword(&pix);
}

bool bitmaprequest(kvx_xcmdblock* block) {
  switch (block->request) {
    case KVX_REQ_GET_PIX_BY_NAME: lowpix(block, spotkey::name); break;
    case KVX_REQ_GET_PIX_BY_ID: lowpix(block, spotkey::id); break;
    case KVX_REQ_GET_PIX_BY_NUM: lowpix(block, spotkey::number); break;
    default: return false;
  }
  return true;
}
