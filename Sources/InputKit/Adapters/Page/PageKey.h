#pragma once

#include <string>

namespace InputKit {

// A key the operator pressed or let go in the browsing view, as the page is told it: keys that
// type nothing (Enter, Backspace, Tab, the arrows) and keys held with a modifier. Typed words go
// to the page as text instead.
struct PageKey {
  // The modifiers held, as bits.
  static constexpr int alt = 1;
  static constexpr int control = 2;
  static constexpr int meta = 4;
  static constexpr int shift = 8;

  bool down = true;
  std::string key;     // the key's value: "Enter", "Backspace", "ArrowLeft", "a"
  std::string code;    // the key's place on the keyboard: "Enter", "KeyA"
  int virtualKey = 0;  // its Windows virtual-key code: 13 for Enter
  int modifiers = 0;
  std::string text;  // what pressing it types, if anything: "\r" for Enter
};

}  // namespace InputKit
