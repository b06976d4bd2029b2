// Test objects of every kind.
#include "objectbuilders.h"

#include <cstring>

#include "platform/core/bigendian.h"
#include "store/bitmapcodec.h"

Handle texthandle(const std::string& text) {
  Handle h = nullptr;
  PtrToHand(text.data(), &h, Size(text.size()));
  return h;
}

std::string textof(Handle h) { return std::string(*h, size_t(GetHandleSize(h))); }

std::vector<UInt8> bytesof(Handle h) {
  const auto* p = reinterpret_cast<const UInt8*>(*h);
  return std::vector<UInt8>(p, p + GetHandleSize(h));
}

Handle byteshandle(const std::vector<UInt8>& bytes) {
  Handle h = nullptr;
  PtrToHand(bytes.data(), &h, Size(bytes.size()));
  return h;
}

Handle sampleprops() {
  return listhandle<uprop>({{0x1234, texthandle("color"), texthandle("red")}, {0x99, texthandle("n"), texthandle("")}});
}

Handle samplealts() { return listhandle<alt>({{1, texthandle("info")}, {300, texthandle("link")}}); }

spot samplespot(SInt16 type, SInt16 spotclass, UInt32 id) {
  spot s{};
  s.type = type;
  s.spotclass = spotclass;
  s.id = id;
  s.flags = 0x08000007;
  s.rect = Rect{10, 20, 40, 84};
  s.display = {0, 1, 0, 1, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0};
  s.penpattern.fill(0xFF);
  s.penwidth = 1;
  s.penheight = 1;
  s.name = texthandle("spot " + std::to_string(id));
  s.script = texthandle("on mouseUp\rend mouseUp" + std::string(24, '\0'));
  return s;
}

Handle samplespots() {
  spot button = samplespot(200, classbutton, 101);
  button.userprops = sampleprops();
  spot field = samplespot(styletextfield, classfield, 102);
  field.data = texthandle("field text");
  field.alts = samplealts();
  spot bitmap = samplespot(stylebitmap, classgraphic, 103);
  bitmap.rect = Rect{0, 0, 3, 16};
  bitmap.data = byteshandle({0, 0, 0xFF, 0xFF, 0x12, 0x34});
  spot colour = samplespot(stylebitmap, classgraphic, 104);
  colour.rect = Rect{0, 0, 2, 4};
  colour.textfont = 1;
  colour.data = byteshandle({1, 2, 3, 4, 1, 2, 3, 4});
  spot inner = samplespot(101, classgraphic, 106);
  spot group = samplespot(stylegroup, classgraphic, 105);
  group.data = listhandle<spot>({inner});
  spot outer = samplespot(stylegroup, classgraphic, 107);
  outer.data = listhandle<spot>({group});
  outer.contents = texthandle("x");
  return listhandle<spot>({button, field, bitmap, colour, outer});
}

Handle sampleobject(SInt16 kind) {
  switch (kind) {
    case kindproject: {
      project p{};
      p.kind = kindproject;
      p.rect = Rect{0, 0, 342, 512};
      p.script = texthandle("on openProject\rend openProject");
      p.patterns = texthandle(std::string(8 * 4, '\x55'));
      p.brushes = texthandle("brushes");
      p.further38 = texthandle("odd");
      p.userprops = sampleprops();
      return recordhandle(p);
    }
    case kindbook: {
      std::vector<UInt8> flat{0, 1, 0, 0, 0, 2, 0, 0, 0, 100, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0, 0, 9};
      return byteshandle(flat);
    }
    case kindwindow: {
      windowobject w{};
      w.kind = kindwindow;
      w.flags = 0xF;
      w.cards = 3;
      w.nextid = 100;
      w.rect = Rect{100, 100, 400, 500};
      w.rect2 = Rect{120, 100, 300, 350};
      w.name = texthandle("Main window");
      w.script = texthandle("");
      w.contents = texthandle("");
      w.dircount = 2;
      return recordhandle(w, {{2, 7}, {1, 12}});
    }
    case kindmenu: {
      menu m{};
      m.kind = kindmenu;
      m.flags = 2;
      m.rect = Rect{60, 40, 256, 290};
      m.name = texthandle("Edit");
      m.script = texthandle("");
      menuitem cut{};
      cut.commandkey = 'X';
      cut.flags = 0x100;
      cut.text = texthandle("Cut");
      cut.script = texthandle("on menuPick\rend menuPick");
      cut.userprops = sampleprops();
      menuitem line{};
      line.flags = 2;
      line.text = texthandle("-");
      line.script = texthandle("");
      m.items = listhandle<menuitem>({cut, line});
      return recordhandle(m);
    }
    case kindresource: {
      res r{};
      r.kind = kindresource;
      r.name = texthandle("icon");
      r.data = texthandle("abc");
      return recordhandle(r);
    }
    case kindcard: {
      card c{};
      c.kind = kindcard;
      c.rect = Rect{44, 4, 337, 500};
      c.name = texthandle("first card");
      c.script = texthandle("");
      c.spots = samplespots();
      c.backtexts = texthandle("texts");
      c.alts = samplealts();
      c.userprops = sampleprops();
      return recordhandle(c);
    }
    case kindbackground: {
      back b{};
      b.kind = kindbackground;
      b.cardheight = 342;
      b.cardwidth = 512;
      b.name = texthandle("bg");
      b.script = texthandle("s");
      b.spots = samplespots();
      b.further48 = texthandle("plain");
      return recordhandle(b);
    }
    default: return nullptr;
  }
}
