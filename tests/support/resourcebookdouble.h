// A double of the object cache holding one project's resource book, for tests of code that finds
// resources through getvir and putvir: objects by store id, with the uses not yet released.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/core/mactypes.h"

class ResourceBookDouble {
 public:
  ResourceBookDouble();  // an empty book (store record 3)
  ~ResourceBookDouble();
  ResourceBookDouble(const ResourceBookDouble&) = delete;
  ResourceBookDouble& operator=(const ResourceBookDouble&) = delete;

  // A resource object, listed on a page of its own.
  void add(OSType type, SInt32 id, const std::string& name, const std::string& data);
  // The answers of getvir and putvir for the double's project.
  SInt16 getvir(UInt32 storeid, Handle* object);
  SInt16 putvir();

  // A test may replace any object with bytes of its own; those the double made stay listed here.
  std::map<UInt32, Handle> objects;
  int uses = 0;

 private:
  std::set<UInt32> resources;
};
