#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "QovVovividir/Kit/Look/Fonts.h"
#include "QovVovividir/Kit/Look/Resources.h"

// One application object for every test of the program, on Qt's offscreen platform unless the
// person running the tests names another, over the resources the build made, with the app's
// text face registered as the program does at its start.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  setenv("TESSARY_RESOURCES", TESSARY_BUILT_RESOURCES, 0);
  QApplication application(argc, argv);
  QovVovividir::Fonts::registerFrom(QovVovividir::Resources::folder() / "Fonts");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
