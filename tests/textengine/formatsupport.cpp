// Test helpers for the text formats.
#include "formatsupport.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "textengine/txarrays.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

std::string HandleBytes(Handle h) { return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string(); }

Handle BytesHandle(std::string_view bytes) {
  Handle h = nullptr;
  EXPECT_EQ(PtrToHand(bytes.data(), &h, Size(bytes.size())), noErr);
  return h;
}

std::string Fixture(std::string_view name) {
  std::ifstream in(std::string(KV_TEXTFORMATS_FIXTURES) + "/" + std::string(name), std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string RunScrap(std::initializer_list<std::pair<SInt32, UInt32>> entries) {
  std::string bytes;
  for (const auto& [offset, index] : entries) {
    appendbe32(&bytes, UInt32(offset));
    appendbe32(&bytes, index);
  }
  return bytes;
}

TXStyleAttributes PlainStyle(SInt16 font, SInt16 size, UInt8 face) {
  TXStyleAttributes s{};
  s.tsFont = font;
  s.tsSize = size;
  s.tsFace = face;
  s.tsBackColor = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
  s.tsTransferMode = 1;
  return s;
}

std::string FormatDump(TXHandle rec) {
  std::ostringstream out;
  out << "text " << std::string(TXTextPtr(rec), size_t((*rec)->textLength)).size() << ";";
  for (SInt32 i = 0; i < (*rec)->nStyleRuns; ++i) {
    const TXStyleRunEntry run = TXStyleRuns(rec)[i];
    const TXStyleAttributes& s = TXStyles(rec)[run.styleIndex].style;
    out << " " << run.runStart << ":" << s.tsFont << "/" << s.tsSize << "/" << int(s.tsFace) << "/"
        << int(s.tsMoreFace) << "/" << s.tsColor.red << "," << s.tsColor.green << "," << s.tsColor.blue << "/"
        << s.tsBackColor.red << "/" << s.tsTransferMode << "/" << s.tsBaselineShift << "/" << s.tsUnderline << "/"
        << s.tsEncoding;
    if (TXObjectHandle o = s.tsObject)
      out << "/obj " << (**o).offset << " " << (**o).size.v << "x" << (**o).size.h << " b" << (**o).baseline << " "
          << HandleBytes((**o).hData);
  }
  out << ";";
  for (SInt32 i = 0; i < (*rec)->nParaRuns; ++i) {
    const TXParaRunEntry run = TXParaRuns(rec)[i];
    const TXRuler& r = TXRulers(rec)[run.rulerIndex].ruler;
    out << " " << run.paraStart << ":" << int(r.alignment) << "/" << int(r.direction) << "/" << int(r.borderStyle)
        << "/" << r.leftIndent << "/" << r.rightIndent << "/" << r.firstLineIndent << "/" << r.lineSpacing << "/"
        << r.spaceBefore << "/" << r.spaceAfter;
  }
  return out.str();
}
