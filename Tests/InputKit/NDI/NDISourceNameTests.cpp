#include "InputKit/Adapters/NDI/NDISourceName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using InputKit::ndiSourceName;

TEST(NDISourceName, NamesBecomeValidTextWithoutTheCharacterACutBroke) {
  const std::string e = "\xC3\xA9";                      // é
  const std::string fffd = "\xEF\xBF\xBD";               // U+FFFD
  std::string cut = std::string(254, 'a') + "\xE2\x82";  // € cut after two of its three bytes
  struct Case {
    std::string slot;
    std::size_t longest;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"HALL-PC (Cam 1)", 255, "HALL-PC (Cam 1)"},
      {std::string("MIXER\0junk", 10), 255, "MIXER"},
      {"Caf" + e, 255, "Caf" + e},
      // A name cut at the slot's length loses the incomplete last character.
      {std::string(254, 'a') + e, 255, std::string(254, 'a')},
      {cut, 255, std::string(254, 'a')},
      {std::string(253, 'a') + "\xF0\x9F\x8E", 255, std::string(253, 'a')},
      // A shorter name ending that way was sent so: the piece is replaced.
      {"Cam\xE2\x82", 255, "Cam" + fffd},
      // Each maximal ill-formed part becomes one U+FFFD.
      {"A\xFF"
       "B",
       255, "A" + fffd + "B"},
      {"\xC0\xAF", 255, fffd + fffd},
      {"\xED\xA0\x80", 255, fffd + fffd + fffd},
      {"\xF4\x90\x80\x80", 255, fffd + fffd + fffd + fffd},
      {"x\xE2\x82y", 255, "x" + fffd + "y"},
      // Never more than the longest is read.
      {std::string(300, 'n'), 255, std::string(255, 'n')},
  };
  for (const Case& c : cases) EXPECT_EQ(ndiSourceName(c.slot, c.longest), c.name) << c.slot;
}

}  // namespace
