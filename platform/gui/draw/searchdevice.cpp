// Temporary colour devices over a port's pixels.
#include "platform/gui/draw/searchdevice.h"

#include "platform/core/draw/colortable.h"

#include <map>
#include <memory>

namespace {

// A device with the pixel map it points to; the handles point into the record.
struct searchdevice {
  GDevice device{};
  // Stands in for a handle's master pointer. These pointers aim at members of the same record, so
  // it must not be copied or moved; the map therefore holds it by unique_ptr.
  GDPtr devicepointer = &device;
  PixMap pixels{};
  PixMap* pixelspointer = &pixels;
};

std::map<GDHandle, std::unique_ptr<searchdevice>>& devices() {
  static std::map<GDHandle, std::unique_ptr<searchdevice>> made;
  return made;
}

constexpr SInt16 kSearchDepth = 8;

}  // namespace

GDHandle NewSearchDevice(CGrafPtr port, CTabHandle table) {
  if (port == nullptr || port->portPixMap == nullptr || *port->portPixMap == nullptr) return nullptr;
  const PixMap& over = **port->portPixMap;
  auto made = std::make_unique<searchdevice>();
  // The pixels are shared with the port, not copied, so the device must not be used once they are
  // gone.
  made->pixels.baseAddr = over.baseAddr;
  made->pixels.rowBytes = SInt16(over.rowBytes | kPixMapFlag);
  made->pixels.bounds = over.bounds;
  made->pixels.pixelType = 0;
  made->pixels.pixelSize = kSearchDepth;
  made->pixels.cmpCount = 1;
  made->pixels.cmpSize = kSearchDepth;
  made->pixels.pmTable = table != nullptr ? CopyColorTable(table) : GetCTable(kSearchDepth);
  made->device.gdPMap = &made->pixelspointer;
  made->device.gdRect = over.bounds;
  // Moving the unique_ptr into the map leaves the record where it is, so this address stays good.
  const GDHandle handle = &made->devicepointer;
  devices()[handle] = std::move(made);
  return handle;
}

void DisposeSearchDevice(GDHandle device) {
  const auto found = devices().find(device);
  if (found == devices().end()) return;
  // The table lies outside the record, so it is disposed of before erase frees the record that
  // points to it.
  DisposeCTable(found->second->pixels.pmTable);
  devices().erase(found);
}
