// The text of picture properties: single values and the pictureInfo lines.
#include "render/pictures/picturetext.h"

#include "platform/core/memory.h"
#include "render/pictures/filterlist.h"
#include "render/pictures/picturegeometry.h"
#include "render/pictures/pictinfo.h"
#include "script/tokens.h"
#include "store/altlists.h"
#include "store/objectrecords.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 6> kAspectWords{"clip", "fit", "fill", "reset", "center", "repeat"};

std::string recttext(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Builds the lines of one spot; the alt list is the spot's own for graphics and image wells.
class Lines {
 public:
  Lines(spot* s, Handle alts, bool withkey) : s_(s), alts_(alts), withkey_(withkey) {}

  void line(std::string_view key, const std::string& value) {
    if (withkey_) out_.append(key).push_back('=');
    out_ += value;
    out_.push_back('\r');
  }

  void property(SInt16 token) {
    switch (token) {
      case tkdontcachebits: line("dontCacheBits", GetDontCacheMode(alts_) ? "true" : "false"); break;
      case tkdestrect: line("destRect", rect(GetDestRect)); break;
      case tkimagerect: line("imageRect", rect(GetImageRect)); break;
      case tksourcerect: line("sourceRect", rect(GetSourceRect)); break;
      case tkmagnify: {
        char text[64];
        std::snprintf(text, sizeof text, "%f", double(GetMag(alts_)));
        line("magnify", text);
        break;
      }
      case tkopcolor: {
        RGBColor c;
        GetOpColor(alts_, &c);
        line("opColor", std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue));
        break;
      }
      case tkpicturedata: line("pictureData", alts_ ? "true" : "false"); break;
      case tkpicturepath: {
        Handle path = alts_ && getStorageMode(alts_) == 1 ? getaltdata(alts_, altpicture) : nullptr;
        line("picturePath", path && *path ? std::string(*path, std::size_t(GetHandleSize(path))) : "embedded");
        break;
      }
      case tkrotation: line("rotation", std::to_string(rotation())); break;
      case tkquad: {
        Point q[4] = {};
        GetQuad(alts_, q);
        std::string text;
        for (const Point& p : q) text += (text.empty() ? "" : ",") + std::to_string(p.h) + "," + std::to_string(p.v);
        line("quad", text);
        break;
      }
      case tkfilters: {
        Handle text = NewHandle(0);
        if (!text) return;
        static const unsigned char key[] = "\007filters";
        getfilterstring(text, withkey_, key, GetPictFilterHandle(alts_));
        out_.append(*text, std::size_t(GetHandleSize(text)));
        DisposeHandle(text);
        break;
      }
      case tkclickthrough: line("clickThrough", GetClickThrough(alts_) ? "true" : "false"); break;
      case tkclickthroughlevel: line("clickThroughLevel", std::to_string(GetClickThroughThreshold(alts_))); break;
      case tkaspect: {
        const UInt16 aspect = UInt16(GetAspectMode(alts_));
        line("aspect", std::string(aspect < kAspectWords.size() ? kAspectWords[aspect] : "unknown"));
        break;
      }
      case tkopacity: line("opacity", std::to_string(GetOpacity(alts_))); break;
      default: break;
    }
  }

  std::string& text() { return out_; }

 private:
  std::string rect(void (*get)(Handle, Rect*)) const {
    Rect r;
    get(alts_, &r);
    return recttext(r);
  }
  SInt16 rotation() const {
    PictInfo info;
    return readpictinfo(alts_, &info) ? info.rotation : SInt16(0);
  }

  spot* s_;
  Handle alts_;
  bool withkey_;
  std::string out_;
};

}  // namespace

short GetPictureInfo(spot* s, Handle text, SInt16 token) {
  if (!s || !text) return 0;
  const bool pictureholder = s->spotclass == classgraphic || s->type == kImageWellStyle;
  Handle alts = pictureholder ? s->alts : nullptr;
  Lines lines(s, alts, token == tkpictureinfo);
  if (token == tkpictureinfo) {
    for (SInt16 t : kPictureInfoOrder) lines.property(t);
  } else {
    lines.property(token);
  }
  std::string& out = lines.text();
  // Only the return this call appended goes.
  if (!out.empty() && out.back() == '\r') out.pop_back();
  if (out.empty()) return 0;
  return PtrAndHand(out.data(), text, Size(out.size())) == noErr ? 0 : 37;
}
