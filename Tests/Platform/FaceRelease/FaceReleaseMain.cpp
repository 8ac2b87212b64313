#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

// fontconfig's own configuration for the process is freed once the tests have run, so that what
// the leak checker finds at the end is what the faces left, not what fontconfig keeps for good.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  FcFini();
  return result;
}
