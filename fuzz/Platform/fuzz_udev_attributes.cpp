// The attributes udev gives of a USB device and a video node (ids, serial number, bus and
// device path, device links), which come from the device itself: no text may read past its
// end or stop the program. The input is split at its first three line feeds into the pieces.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Platform/Hardware/UsbDevice.h"
#include "Platform/Hardware/VideoCaptureNodes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view pieces[4];
  for (std::string_view& piece : pieces) {
    const std::size_t end = rest.find('\n');
    piece = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  (void)Platform::usbHexID(pieces[0]);
  (void)Platform::usbSerial(pieces[1]);
  (void)Platform::usbLocation(pieces[2], pieces[3]);
  (void)Platform::VideoCaptureNodes::stableID(pieces[3], !pieces[1].empty(), pieces[0]);
  return 0;
}
