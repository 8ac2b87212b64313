/*
 * Checks the readers between a browser's DevTools byte stream and the data taken from it.
 * NulFrames cuts the stream into messages at NUL bytes, DevToolsMessage parses one message as an
 * answer or an event, and ScreencastFrame takes picture data from a matching event, whose text
 * base64Bytes can decode. Well-formed input is checked first, then refusals, and at the end all
 * four run over randomly damaged text.
 */
#include "Platform/Web/DevToolsMessage.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Platform/Base/Base64.h"
#include "Platform/Web/NulFrames.h"
#include "Platform/Web/ScreencastFrame.h"

namespace {

using Platform::DevToolsMessage;

TEST(DevToolsMessage, ReadsAnswersAndEventsOfTheBrowserAndOfSessions) {
  // Unknown keys such as "extra" are ignored, and an answer without a sessionId gets an empty one.
  auto answer = DevToolsMessage::parse(R"({"id":7,"result":{"targetId":"T1"},"extra":[1]})");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->id, 7);
  EXPECT_FALSE(answer->isEvent());
  EXPECT_EQ(answer->body.value("targetId", ""), "T1");
  EXPECT_EQ(answer->sessionId, "");

  auto refusal =
      DevToolsMessage::parse(R"({"id":8,"error":{"code":-32000,"message":"No"},"sessionId":"S"})");
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->error, "No");
  EXPECT_EQ(refusal->sessionId, "S");

  auto event = DevToolsMessage::parse(R"({"method":"Page.loadEventFired","sessionId":"S"})");
  ASSERT_TRUE(event);
  EXPECT_TRUE(event->isEvent());
  EXPECT_EQ(event->method, "Page.loadEventFired");
  // The event has no params, yet its body is still an object, so callers can look up keys without
  // checking first.
  EXPECT_TRUE(event->body.is_object());
  EXPECT_EQ(event->sessionId, "S");
}

TEST(DevToolsMessage, RefusesWhatIsNoMessage) {
  // Each text breaks one rule: it must be a JSON object with nothing after it, an id must be an
  // integer, a method a non-empty string, result and params objects, and sessionId a string. An
  // object with neither id nor method is refused too.
  for (const char* text : {"", "not json", "[1,2]", "42", R"({"id":"seven"})", R"({"id":1.5})",
                           R"({"id":1,"result":[]})", R"({"method":5})", R"({"method":""})",
                           R"({"params":{}})", R"({"method":"A","params":"x"})",
                           R"({"method":"A","sessionId":3})", R"({"method":"A"} trailing)"}) {
    EXPECT_FALSE(DevToolsMessage::parse(text)) << text;
  }
}

TEST(NulFrames, CutsMessagesAtEachNulWhateverPiecesTheyArriveIn) {
  // The last message has no NUL yet, so it stays pending and is not handed out. The stream is 20
  // bytes long: pieces of 1 split every message, while a piece of 100 delivers everything in one
  // call.
  const std::string stream = std::string("{\"a\":1}") + '\0' + "{\"b\":2}" + '\0' + "{\"c\"";
  for (std::size_t piece : {1u, 2u, 5u, 100u}) {
    Platform::NulFrames frames;
    std::vector<std::string> messages;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      EXPECT_TRUE(frames.feed(std::string_view(stream).substr(at, piece),
                              [&](std::string&& message) { messages.push_back(message); }));
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"{\"a\":1}", "{\"b\":2}"})) << piece;
  }
}

TEST(NulFrames, AMessageOverTheLimitBreaksTheStreamForGood) {
  Platform::NulFrames frames(8);
  std::vector<std::string> messages;
  const auto keep = [&](std::string&& message) { messages.push_back(message); };
  // Exactly 8 bytes still fit the limit of 8, the closing NUL not counted.
  EXPECT_TRUE(frames.feed(std::string("12345678") + '\0', keep));
  EXPECT_TRUE(frames.feed("12345", keep));
  // The limit applies across pieces: 5 bytes are pending and 4 more make 9. The "ok" behind it is
  // complete and short, but is not delivered, since the stream is already broken.
  EXPECT_FALSE(frames.feed(std::string("6789") + '\0' + "ok" + '\0', keep));
  EXPECT_TRUE(frames.broken());
  EXPECT_EQ(messages, std::vector<std::string>{"12345678"});
}

TEST(Base64Bytes, DecodesStandardTextAndRefusesAnythingElse) {
  struct Case {
    const char* text;
    std::optional<std::string> bytes;
  };
  // The refusals cover a length that is no multiple of four, padding in the wrong place, a single
  // digit holding only 6 bits, a newline, and the URL-safe digits - and _.
  const Case cases[] = {
      {"", std::string()},
      {"TWFu", std::string("Man")},
      {"TWE=", std::string("Ma")},
      {"TQ==", std::string("M")},
      {"+/+/", std::string("\xfb\xff\xbf")},
      {"TWF", std::nullopt},
      {"TW=u", std::nullopt},
      {"T===", std::nullopt},
      {"TWFu\n", std::nullopt},
      {"TW-_", std::nullopt},
      {"=TWF", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto bytes = Platform::base64Bytes(c.text);
    // Asserted rather than expected, because the comparison below dereferences the expected bytes
    // whenever decoding succeeded.
    ASSERT_EQ(bytes.has_value(), c.bytes.has_value()) << c.text;
    if (bytes) {
      EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.bytes) << c.text;
    }
  }
}

TEST(ScreencastFrame, IsTakenFromItsEventOnly) {
  auto frame = DevToolsMessage::parse(
      R"({"method":"Page.screencastFrame","params":{"data":"TWFu","sessionId":3,"metadata":{}}})");
  ASSERT_TRUE(frame);
  const auto taken = Platform::ScreencastFrame::of(*frame);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->data, "TWFu");
  // The sessionId inside params is a number to acknowledge the frame with, unlike the text
  // sessionId beside the method.
  EXPECT_EQ(taken->ack, 3);
  // All four parse as messages, so the refusal comes from the frame reader: another event, data
  // that is no string, no number to acknowledge, and an answer instead of an event.
  for (const char* text :
       {R"({"method":"Page.loadEventFired","params":{"data":"TWFu","sessionId":3}})",
        R"({"method":"Page.screencastFrame","params":{"data":5,"sessionId":3}})",
        R"({"method":"Page.screencastFrame","params":{"data":"TWFu"}})",
        R"({"id":1,"result":{"data":"TWFu","sessionId":3}})"}) {
    auto message = DevToolsMessage::parse(text);
    ASSERT_TRUE(message) << text;
    EXPECT_FALSE(Platform::ScreencastFrame::of(*message)) << text;
  }
}

// The same readers the fuzz targets drive, over random bytes and mangled messages, so that the
// normal suite also finds a reader that crashes or reads out of bounds.
TEST(DevToolsMessage, RandomBytesAndMangledMessagesAreReadSafely) {
  // The fixed seed makes every run read the same texts, so a failure can be repeated.
  std::mt19937 random(29);
  const std::string seed =
      R"({"method":"Page.screencastFrame","sessionId":"S","params":{"data":"TWFu","sessionId":3}})";
  for (int round = 0; round < 3000; ++round) {
    std::string text = seed;
    const int changes = 1 + static_cast<int>(random() % 6);
    for (int change = 0; change < changes; ++change) {
      text[random() % text.size()] = static_cast<char>(random() % 256);
    }
    // Every third round also cuts the text, to anything from 0 bytes to one less than its full
    // length.
    if (round % 3 == 0) text.resize(random() % text.size());
    auto message = DevToolsMessage::parse(text);
    if (message) Platform::ScreencastFrame::of(*message);
    // The uncut text is 88 bytes, over this limit of 64, so both sides of the limit are exercised.
    // A piece is handed out only where a change happened to write a NUL.
    Platform::NulFrames frames(64);
    frames.feed(text, [](std::string&& piece) { (void)DevToolsMessage::parse(piece); });
    (void)Platform::base64Bytes(text);
  }
}

}  // namespace
