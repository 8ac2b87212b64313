/*
 * Copies bytes into a new string one sequence at a time: the lead byte gives the expected length
 * and the second byte's range, and whatever fails to complete becomes U+FFFD or, when cut off by
 * the end, may be left out.
 */
#include "Platform/Text/ValidText.h"

#include <cstdint>

namespace Platform {

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

// The length a sequence beginning with `lead` has, 0 when no sequence begins so, and the range
// its second byte must be in (the later ones are 0x80…0xBF).
struct Lead {
  std::size_t length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
};

// The narrowed second-byte ranges shut out overlong forms (after E0 and F0), surrogates (after ED)
// and values above U+10FFFF (after F4). Continuation bytes, C0, C1 and F5 upwards begin nothing
// and get length 0.
Lead leadOf(std::uint8_t lead) {
  if (lead < 0x80) return {1};
  if (lead >= 0xC2 && lead <= 0xDF) return {2};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  if (lead >= 0xF1 && lead <= 0xF3) return {4};
  return {};
}

}  // namespace

std::string validText(std::string_view bytes, CutCharacter cut) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    const Lead lead = leadOf(static_cast<std::uint8_t>(bytes[at]));
    if (lead.length == 0) {
      text += replacement;
      ++at;
      continue;
    }
    // Counts the bytes that fit, the lead included. For E2 82 41 it stops at 2: one U+FFFD stands
    // for E2 82, and 41 is read afresh as a lead.
    std::size_t good = 1;
    while (good < lead.length && at + good < bytes.size()) {
      const auto next = static_cast<std::uint8_t>(bytes[at + good]);
      const std::uint8_t from = good == 1 ? lead.low : 0x80;
      const std::uint8_t to = good == 1 ? lead.high : 0xBF;
      if (next < from || next > to) break;
      ++good;
    }
    if (good == lead.length) {
      // An incomplete sequence that reaches the end of the bytes, such as a final E2 82, adds
      // nothing under `dropped`. A byte that can begin no sequence was already replaced above,
      // even in last place.
      text.append(bytes.substr(at, good));
    } else if (at + good < bytes.size() || cut == CutCharacter::replaced) {
      text += replacement;
    }
    at += good;
  }
  return text;
}

}  // namespace Platform
