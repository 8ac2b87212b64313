#pragma once

#include <functional>
#include <string>
#include <vector>

#include "InputKit/Contract/BrowseView.h"

namespace InputKitTests {

// A small view to browse a page in, as a browse window would give it: 320 x 180 points, y
// growing downwards, and no files picked when the page asks for some.
struct SmallBrowseHost final : InputKit::BrowseHost {
  double width() const override { return 320; }
  double height() const override { return 180; }
  bool flipped() const override { return true; }
  void chooseFiles(bool, std::function<void(std::vector<std::string>)> chosen) override {
    chosen({});
  }
};

}  // namespace InputKitTests
