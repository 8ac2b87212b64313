#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "NDIBridge/FakeRuntime/FakeNdiRuntime.h"
#include "NDIBridge/NDIBridge.h"
#include "Support/OwnProcess.h"
#include "Support/TemporaryFolder.h"

// The bridge opens its library once per process and never closes it, so every scenario here
// runs in a process of its own.

namespace {

namespace fs = std::filesystem;
using NDIBridgeTesting::FakeNdiRuntime;
using TestSupport::inProcessOfItsOwn;

std::string libraryIn(const std::string& folder) { return folder + "/" + NDI_BRIDGE_LIBRARY_NAME; }

const char* loadFrom(const char* folder) {
  ndi_set_bundled_dir(folder);
  return ndi_load();
}

TEST(NDIBridgeLoading, WithoutAFolderNothingIsOpened) {
  inProcessOfItsOwn([] {
    EXPECT_EQ(ndi_load(), nullptr);
    EXPECT_EQ(loadFrom(nullptr), nullptr);
    // A relative folder would be looked up from wherever the program was started.
    const fs::path here = fs::current_path();
    fs::current_path(FakeNdiRuntime::folder(""));
    EXPECT_EQ(loadFrom("complete"), nullptr);
    fs::current_path(here);
    char names[NDI_BRIDGE_NAME_BYTES];
    EXPECT_EQ(ndi_sources(names, 1, 0), 0);
    EXPECT_EQ(ndi_recv_open("HALL-PC (Cam 1)"), nullptr);
  });
}

TEST(NDIBridgeLoading, ALibraryPutThereLaterIsLoadedAndAnotherFolderChangesNothing) {
  inProcessOfItsOwn([] {
    const TestSupport::TemporaryFolder folder;
    const std::string dir = folder.path().string();
    EXPECT_EQ(loadFrom(dir.c_str()), nullptr);
    EXPECT_EQ(ndi_load(), nullptr);
    fs::copy_file(libraryIn(FakeNdiRuntime::folder("complete")), libraryIn(dir));
    const char* loaded = ndi_load();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(std::string(loaded), libraryIn(dir));
    EXPECT_EQ(loadFrom(FakeNdiRuntime::folder("withoutConnections").c_str()), loaded);
    EXPECT_EQ(loadFrom(nullptr), loaded);
  });
}

// A folder whose library path does not fit is refused, not cut: here the cut path would name
// another library that lies beside the one meant.
TEST(NDIBridgeLoading, AFolderTooLongForThePathIsRefusedInsteadOfCut) {
  inProcessOfItsOwn([] {
    const TestSupport::TemporaryFolder folder;
    fs::path deep = folder.path();
    const std::size_t name = std::string("/" NDI_BRIDGE_LIBRARY_NAME).size();
    constexpr std::size_t most = NDI_BRIDGE_PATH_BYTES;
    // Whole components of 100 bytes, then one of at least two to reach the limit exactly.
    while (deep.string().size() + 101 + 2 + name < most) deep /= std::string(100, 'd');
    deep /= std::string(most - name - deep.string().size() - 1, 'e');
    ASSERT_EQ(libraryIn(deep.string()).size(), most);
    fs::create_directories(deep);
    const std::string cut = libraryIn(deep.string()).substr(0, most - 1);
    fs::copy_file(libraryIn(FakeNdiRuntime::folder("complete")), cut);
    EXPECT_EQ(loadFrom(deep.string().c_str()), nullptr);
    // One byte shorter fits.
    const fs::path fitting =
        deep.parent_path() / std::string(deep.filename().string().size() - 1, 'f');
    fs::create_directories(fitting);
    fs::copy_file(libraryIn(FakeNdiRuntime::folder("complete")), libraryIn(fitting.string()));
    const char* loaded = loadFrom(fitting.string().c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(std::string(loaded).size(), most - 1);
  });
}

TEST(NDIBridgeLoading, ALibraryThatCannotRunIsUnavailableAndTriedAgain) {
  for (const char* variant : {"withoutCapture", "initializeFails"}) {
    SCOPED_TRACE(variant);
    inProcessOfItsOwn([variant] {
      EXPECT_EQ(loadFrom(FakeNdiRuntime::folder(variant).c_str()), nullptr);
      EXPECT_EQ(ndi_load(), nullptr);
      char names[NDI_BRIDGE_NAME_BYTES];
      EXPECT_EQ(ndi_sources(names, 1, 0), 0);
      EXPECT_EQ(ndi_recv_open("HALL-PC (Cam 1)"), nullptr);
      // A usable library is still taken afterwards.
      EXPECT_NE(loadFrom(FakeNdiRuntime::folder("complete").c_str()), nullptr);
    });
  }
}

TEST(NDIBridgeLoading, WithoutTheConnectionCountTheNumberOfSendersIsUnknown) {
  inProcessOfItsOwn([] {
    const char* loaded = loadFrom(FakeNdiRuntime::folder("withoutConnections").c_str());
    ASSERT_NE(loaded, nullptr);
    const FakeNdiRuntime fake(loaded);
    fake.setConnections(2);
    void* receiver = ndi_recv_open("HALL-PC (Cam 1)");
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(ndi_recv_connections(receiver), -1);
    ndi_recv_close(receiver);
  });
}

}  // namespace
