#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "InputKit/Contract/SavedSource.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/Encoding.h"

namespace {

// The saved records the fuzz target starts from.
constexpr std::array<std::string_view, 4> seeds{
    R"({"role":"camera"})",
    R"({"role":"switcher","pairedSound":"6F0C2A51-9E1B-4C3D-8A7F-2B4E5D6C7A8B","identity":)"
    R"({"serial":"A1B2C3","vendor":7899,"product":48725,"name":"UltraStudio Recorder",)"
    R"("location":18022400}})",
    R"({"role":"camera","identity":{"name":"HD Pro Webcam C920","location":4294967295}})",
    R"({"role":"camera","identity":{"name":"USB Audio","vendor":3468,"product":4}})",
};

// Bytes that often matter to a JSON reader.
constexpr std::string_view interesting = "{}[]\":,-.0123456789eE+ \\nulltruefalse\x80\xff";

std::string mutated(std::mt19937& random) {
  std::string text(seeds[random() % seeds.size()]);
  const int edits = 1 + static_cast<int>(random() % 4);
  for (int edit = 0; edit < edits; ++edit) {
    const std::size_t at = text.empty() ? 0 : random() % text.size();
    const char byte = random() % 2 == 0 ? interesting[random() % interesting.size()]
                                        : static_cast<char>(random() % 256);
    switch (random() % 4) {
      case 0:
        if (!text.empty()) text[at] = byte;
        break;
      case 1:
        text.insert(at, 1, byte);
        break;
      case 2:
        if (!text.empty()) text.erase(at, 1 + random() % 8);
        break;
      default:
        text.resize(at);
        break;
    }
  }
  return text;
}

// The same reading as the fuzz target's, in the normal suite with a fixed seed: every text is
// read or refused with a decoding error, and what is read reads back the same.
TEST(SavedSourceBytes, AnyBytesAreReadOrRefusedWithADecodingError) {
  std::mt19937 random(0x5a7ed);
  int read = 0;
  for (int round = 0; round < 10000; ++round) {
    std::string text;
    if (round % 5 == 0) {
      text.resize(random() % 64);
      for (char& c : text) c = static_cast<char>(random() % 256);
    } else {
      text = mutated(random);
    }
    try {
      const auto saved = StreamBase::decodeJson<InputKit::SavedSource>(text);
      ++read;
      EXPECT_EQ(StreamBase::decodeJson<InputKit::SavedSource>(StreamBase::encodeJsonText(saved)),
                saved)
          << text;
    } catch (const StreamBase::DecodingError&) {
    } catch (const std::exception& error) {
      ADD_FAILURE() << "not a decoding error for " << text << ": " << error.what();
    }
  }
  // Mutations of valid records are read often enough for the round trip to be tried.
  EXPECT_GT(read, 100);
}

}  // namespace
