// Tests of the bundle folders and of Info.plist values.
#include "platform/core/bundle.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Points KV_RESOURCES_DIR somewhere else for one test and puts the old value back.
class ResourcesFolderOverride {
 public:
  explicit ResourcesFolderOverride(const char* folder) {
    const char* old = std::getenv("KV_RESOURCES_DIR");
    if (old != nullptr) saved_ = old, hadSaved_ = true;
    if (folder != nullptr) setenv("KV_RESOURCES_DIR", folder, 1);
    else unsetenv("KV_RESOURCES_DIR");
  }
  ~ResourcesFolderOverride() {
    if (hadSaved_) setenv("KV_RESOURCES_DIR", saved_.c_str(), 1);
    else unsetenv("KV_RESOURCES_DIR");
  }

 private:
  std::string saved_;
  bool hadSaved_ = false;
};

TEST(Bundle, ResourcesFolderComesFromTheEnvironmentOrTheExecutable) {
  std::string executable = std::filesystem::canonical("/proc/self/exe").string();
  EXPECT_EQ(BundleExecutableFolder() + "/" + std::filesystem::path(executable).filename().string(), executable);
  {
    TempDir folder;
    ResourcesFolderOverride override(folder.path().c_str());
    EXPECT_EQ(BundleResourcesFolder(), folder.path());
  }
  {
    ResourcesFolderOverride override("");
    EXPECT_EQ(BundleResourcesFolder(), BundleExecutableFolder() + "/Resources");
  }
  ResourcesFolderOverride override(nullptr);
  EXPECT_EQ(BundleResourcesFolder(), BundleExecutableFolder() + "/Resources");
}

TEST(Bundle, InfoValuesByType) {
  TempDir folder;
  std::ofstream(folder.file("Info.plist")) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>CFBundleName</key><string>Kestravox</string>
  <key>CFBundleVersion</key><integer>45</integer>
  <key>Scale</key><real>1.5</real>
  <key>IsKestravoxStandalone</key><false/>
  <key>Icon</key><data>AA==</data>
</dict></plist>)";
  ResourcesFolderOverride override(folder.path().c_str());
  std::string error;
  ASSERT_TRUE(BundleLoadInfo(&error)) << error;
  EXPECT_EQ(BundleInfoString("CFBundleName"), "Kestravox");
  EXPECT_EQ(BundleInfoString("CFBundleVersion"), "45");
  EXPECT_EQ(BundleInfoString("Scale"), "1.5");
  EXPECT_EQ(BundleInfoString("IsKestravoxStandalone"), std::nullopt) << "a boolean has no text";
  EXPECT_EQ(BundleInfoString("Icon"), std::nullopt);
  EXPECT_EQ(BundleInfoString("Missing"), std::nullopt);
  EXPECT_EQ(BundleInfoBool("IsKestravoxStandalone"), false);
  EXPECT_EQ(BundleInfoBool("CFBundleName"), std::nullopt);
}

TEST(Bundle, MissingOrDamagedInfoGivesAnErrorAndNoValues) {
  TempDir folder;
  {
    ResourcesFolderOverride override(folder.path().c_str());
    std::string error;
    EXPECT_FALSE(BundleLoadInfo(&error));
    EXPECT_NE(error.find("Info.plist"), std::string::npos) << error;
    EXPECT_EQ(BundleInfoString("CFBundleName"), std::nullopt);
  }
  TempDir damaged;
  std::ofstream(damaged.file("Info.plist")) << "<plist><dict><key>CFBundleName</key><string>Kes";
  ResourcesFolderOverride override(damaged.path().c_str());
  std::string error;
  EXPECT_FALSE(BundleLoadInfo(&error));
  EXPECT_NE(error.find("damaged"), std::string::npos) << error;
  EXPECT_EQ(BundleInfoString("CFBundleName"), std::nullopt);
}

TEST(Bundle, MissingApplicationResourceFile) {
  TempDir folder;
  ResourcesFolderOverride override(folder.path().c_str());
  EXPECT_EQ(OpenApplicationResources(), resFNotFound);
  EXPECT_EQ(ApplicationResourceFile(), -1);
}

}  // namespace
