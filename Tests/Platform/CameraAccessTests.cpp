#include "Platform/Capture/CameraAccess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Support/TemporaryFolder.h"

namespace {

using Platform::CameraAccess;

TEST(CameraAccess, RefusesOnlyWhenThereAreVideoNodesAndNoneIsOpenToThisUser) {
  TestSupport::TemporaryFolder devices;
  EXPECT_TRUE(CameraAccess::isAllowed(devices.path()));
  EXPECT_TRUE(CameraAccess::isAllowed(devices / "missing"));

  // Names that are not video nodes, and a node that cannot be reached.
  std::ofstream(devices / "video");
  std::ofstream(devices / "videox1");
  std::ofstream(devices / "v4l-subdev0");
  std::filesystem::create_symlink(devices / "gone", devices / "video0");
  EXPECT_FALSE(CameraAccess::isAllowed(devices.path()));

  std::ofstream(devices / "video12");
  EXPECT_TRUE(CameraAccess::isAllowed(devices.path()));
}

}  // namespace
