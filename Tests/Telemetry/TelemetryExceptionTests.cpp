/*
 * Checks how crash facts become a TelemetryException and how MetricKit payloads are read into
 * them. The constructor derives the type text from the exception and signal numbers and reduces
 * the frames to a strict form, and properties() lays the result out for sending.
 * MetricKitCrashes::exceptions takes raw bytes, finds the crash diagnostics and builds one
 * exception for each. Malformed input leads to an empty list or to fallback values, and no test
 * expects an error to be thrown.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "StreamBase/Coding/Json.h"
#include "Telemetry/Crashes/MetricKitCrashes.h"
#include "Telemetry/Crashes/TelemetryException.h"

namespace {

using StreamBase::Json;
using Telemetry::ErrorCategory;
using Telemetry::TelemetryException;
namespace MetricKitCrashes = Telemetry::MetricKitCrashes;

TEST(TelemetryException, TypeFromTheKnownNumbers) {
  struct Case {
    std::optional<std::int64_t> exceptionType;
    std::optional<std::int64_t> signal;
    std::string type;
  };
  // Each number that is present adds its part, the exception type before the signal, with a slash
  // only between two parts. Crash stands in when both are missing.
  for (const Case& each : std::vector<Case>{{1, 11, "EXC_1/SIG11"},
                                            {std::nullopt, 6, "SIG6"},
                                            {10, std::nullopt, "EXC_10"},
                                            {std::nullopt, std::nullopt, "Crash"}}) {
    EXPECT_EQ(
        TelemetryException(each.exceptionType, each.signal, ErrorCategory::other, true, {}).type,
        each.type);
  }
}

TEST(TelemetryException, CategoryFromTheFirstFragmentFound) {
  struct Case {
    std::string text;
    ErrorCategory category;
  };
  // The order of the checks matters where a text holds several fragments. The lines for codes 11,
  // 7 and 6 also contain SIGNAL, yet the more specific fault or abort decides, and only the code 5
  // line is left with signal. In the same way "out of memory after abort" counts as memory and not
  // as abort.
  for (const Case& each : std::vector<Case>{
           {"Namespace SIGNAL, Code 11 Segmentation fault: 11", ErrorCategory::badAccess},
           {"Namespace SIGNAL, Code 6 Abort trap: 6", ErrorCategory::abort},
           {"Namespace SIGNAL, Code 5 Trace/BPT trap: 5", ErrorCategory::signal},
           {"Namespace SIGNAL, Code 7 Bus error: 7", ErrorCategory::badAccess},
           {"EXC_BAD_ACCESS (SIGSEGV)", ErrorCategory::badAccess},
           {"the watchdog ended it", ErrorCategory::hang},
           {"App Hang", ErrorCategory::hang},
           {"JETSAM", ErrorCategory::memory},
           {"out of memory after abort", ErrorCategory::memory},
           {"Uncaught exception NSException", ErrorCategory::uncaughtException},
           {"", ErrorCategory::other},
           {"something else", ErrorCategory::other},
       }) {
    EXPECT_EQ(Telemetry::errorCategoryOf(each.text), each.category) << each.text;
  }
}

TEST(TelemetryException, FramesMustPassTheStrictForm) {
  // A frame passes with a name of 1 to 64 plain ASCII letters, digits, dots, underscores or
  // hyphens, then +0x and lower-case hex digits. The name with 65 letters fails where the one with
  // 64 passes, and the 17 hex digits are one more than a 64-bit offset can need. The accented
  // letter fails because its two UTF-8 bytes lie outside ASCII.
  std::vector<std::string> given{
      "QovVovividir+0x1a2b",
      "lib_c-2.so.6+0x0",
      "with space+0x10",
      std::string(65, 'a') + "+0x1",
      std::string(64, 'a') + "+0x1",
      "?+0x10",
      "name+0x-10",
      "name+0xABC",
      "name+0x12345678901234567",
      "name+0x",
      "+0x1",
      "caf\xc3\xa9+0x1",
  };
  const TelemetryException exception(std::nullopt, 11, ErrorCategory::signal, true, given);
  // A refused frame turns into "?" and is not dropped, so the other frames keep their place in the
  // stack.
  EXPECT_EQ(exception.frames, (std::vector<std::string>{"QovVovividir+0x1a2b", "lib_c-2.so.6+0x0",
                                                        "?", "?", std::string(64, 'a') + "+0x1",
                                                        "?", "?", "?", "?", "?", "?", "?"}));
  std::vector<std::string> many(45, "QovVovividir+0x1");
  // Index 39 is the fortieth frame. Finding it at the back shows that the cut takes the five
  // frames after it and none from the front.
  many[39] = "last+0x1";
  const TelemetryException kept(std::nullopt, std::nullopt, ErrorCategory::other, true, many);
  EXPECT_EQ(kept.frames.size(), 40u);
  EXPECT_EQ(kept.frames.back(), "last+0x1");
}

TEST(TelemetryException, PropertiesOfAFatalAndAHandledException) {
  // One frame of each sort: from the app itself, from a library, and a placeholder that belongs to
  // neither.
  const TelemetryException fatal(1, 11, ErrorCategory::badAccess, true,
                                 {"QovVovividir-probe+0x10", "libc.so.6+0x2", "?"});
  const Json properties = Telemetry::jsonObject(fatal.properties());
  EXPECT_EQ(properties.size(), 2u);
  EXPECT_EQ(properties["$exception_level"], "fatal");
  ASSERT_EQ(properties["$exception_list"].size(), 1u);
  const Json& exception = properties["$exception_list"][0];
  EXPECT_EQ(exception["type"], "EXC_1/SIG11");
  EXPECT_EQ(exception["value"], "bad_access");
  // The handled flag is the opposite of the constructor's fatal argument, which also picks the
  // level: true gives fatal and handled false, false gives error and handled true.
  EXPECT_EQ(exception["mechanism"], Json::parse(R"({"handled": false, "synthetic": false})"));
  EXPECT_EQ(exception["stacktrace"]["type"], "raw");
  const Json& frames = exception["stacktrace"]["frames"];
  ASSERT_EQ(frames.size(), 3u);
  // Reparsing both sides leaves member order out of the comparison.
  EXPECT_EQ(nlohmann::json::parse(frames[0].dump()),
            nlohmann::json::parse(R"({"platform": "custom", "lang": "cpp",
                                      "function": "QovVovividir-probe+0x10", "in_app": true})"));
  EXPECT_EQ(frames[1]["in_app"], false);
  EXPECT_EQ(frames[2]["in_app"], false);
  // The match is on the name of the binary and minds capitals: a suffix after a hyphen still
  // counts as the app's own, but a capital first letter does not.
  for (const auto& [frame, own] :
       std::vector<std::pair<std::string, bool>>{{"tessary+0x4f0", true},
                                                 {"tessary-pdf+0x10", true},
                                                 {"libQt6Widgets.so.6+0x10", false},
                                                 {"Tessary+0x10", false}}) {
    EXPECT_EQ(TelemetryException::isAppFrame(frame), own) << frame;
  }

  const TelemetryException handled(std::nullopt, std::nullopt, ErrorCategory::other, false, {});
  const Json handledProperties = Telemetry::jsonObject(handled.properties());
  EXPECT_EQ(handledProperties["$exception_level"], "error");
  EXPECT_EQ(handledProperties["$exception_list"][0]["mechanism"]["handled"], true);
  // Without frames the list is still sent, as an empty array.
  EXPECT_EQ(handledProperties["$exception_list"][0]["stacktrace"]["frames"], Json::array());
}

// A chain of `depth` frames, each the first sub-frame of the one before.
Json chain(int depth) {
  Json frames = Json::array();
  // Builds from the innermost frame outwards, because each frame has to contain the finished list
  // below it. For depth 2, lib1 is made first with no sub-frames and then placed inside lib0,
  // which ends up as the root. The level is also the offset, so lib1 reads as lib1+0x1.
  for (int level = depth - 1; level >= 0; --level) {
    Json frame{{"binaryName", "lib" + std::to_string(level)},
               {"offsetIntoBinaryTextSegment", level},
               {"subFrames", frames}};
    frames = Json::array({frame});
  }
  return frames;
}

Json payload(const Json& diagnostics) { return Json{{"crashDiagnostics", diagnostics}}; }

// Goes through text, since the reader takes bytes, so parsing is covered as well.
std::vector<TelemetryException> read(const Json& document) {
  return MetricKitCrashes::exceptions(document.dump());
}

TEST(MetricKitCrashes, ReadsEachCrashDiagnostic) {
  // The first stack is passed over because it is not marked threadAttributed, and the third
  // because the second is marked already. Within the chosen stack only the first root is followed,
  // so "ignored" does not show up. Offset 6699 is 0x1a2b, and the sub-frame without an offset gets
  // 0x0.
  const Json first{
      {"diagnosticMetaData",
       {{"exceptionType", 1},
        {"signal", 11},
        {"terminationReason", "Namespace SIGNAL, Code 11 Segmentation fault: 11"}}},
      {"callStackTree",
       {{"callStacks",
         Json::array({{{"callStackRootFrames", chain(1)}},
                      {{"threadAttributed", true},
                       {"callStackRootFrames",
                        Json::array({{{"binaryName", "QovVovividir"},
                                      {"offsetIntoBinaryTextSegment", 6699},
                                      {"subFrames", Json::array({{{"binaryName", "libc.so.6"}}})}},
                                     {{"binaryName", "ignored"}}})}},
                      {{"threadAttributed", true}, {"callStackRootFrames", chain(2)}}})}}}};
  // The composed message decides even when only the termination reason would match.
  const Json second{{"diagnosticMetaData",
                     {{"exceptionReason", {{"composedMessage", "plain words"}}},
                      {"terminationReason", "Segmentation fault"},
                      {"signal", 6}}}};
  // A diagnostic without any members still counts as a crash and yields an exception made of
  // fallbacks.
  const Json third = Json::object();
  const std::vector<TelemetryException> found = read(payload(Json::array({first, second, third})));
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].type, "EXC_1/SIG11");
  EXPECT_EQ(found[0].category, ErrorCategory::badAccess);
  EXPECT_TRUE(found[0].fatal);
  EXPECT_EQ(found[0].frames, (std::vector<std::string>{"QovVovividir+0x1a2b", "libc.so.6+0x0"}));
  EXPECT_EQ(found[1].type, "SIG6");
  // Segmentation fault alone would give badAccess; "plain words" matches no fragment and there is
  // no second look at the termination reason.
  EXPECT_EQ(found[1].category, ErrorCategory::other);
  EXPECT_EQ(found[2],
            TelemetryException(std::nullopt, std::nullopt, ErrorCategory::other, true, {}));
}

TEST(MetricKitCrashes, FollowsTheFirstBranchForAtMostFortyFrames) {
  const auto framesOf = [](const Json& roots) {
    // The stack carries no threadAttributed mark here, so these cases also show that an unmarked
    // stack is used when no marked one exists.
    const Json diagnostic{{"callStackTree", {{"callStacks", {{{"callStackRootFrames", roots}}}}}}};
    return read(payload(Json::array({diagnostic}))).at(0).frames;
  };
  const auto sixty = framesOf(chain(60));
  ASSERT_EQ(sixty.size(), 40u);
  EXPECT_EQ(sixty[0], "lib0+0x0");
  // The walk starts at the root, so the 20 deepest of the 60 frames are lost. Level 39 is 0x27.
  EXPECT_EQ(sixty[39], "lib39+0x27");
  EXPECT_EQ(framesOf(Json::array({{{"binaryName", "one"}}})), std::vector<std::string>{"one+0x0"});
  // A sub-frame list that holds something other than objects ends the walk there.
  EXPECT_EQ(framesOf(Json::array({{{"binaryName", "a"}, {"subFrames", Json::array({1})}}})),
            std::vector<std::string>{"a+0x0"});
  EXPECT_TRUE(framesOf(Json::array()).empty());
  // Roots that are not objects give no frames at all, not a "?" for each.
  EXPECT_TRUE(framesOf(Json::array({1, 2})).empty());
}

TEST(MetricKitCrashes, BadInputGivesTheFallbacksNeverAFailure) {
  struct Case {
    std::string what;
    std::string bytes;
    std::size_t exceptions;
  };
  // The brackets are balanced, so this is well-formed JSON whose only trouble is its depth. Code
  // that recurses once per level could run out of stack on it.
  std::string deep(100000, '[');
  deep += std::string(100000, ']');
  // One entry that is not an object discards the whole list: [1, {}] gives nothing, although {}
  // among objects would count as a crash. Nesting that is too deep likewise gives nothing, even
  // when it sits inside an otherwise usable diagnostic.
  for (const Case& each : std::vector<Case>{
           {"not JSON", "\x01\x02 not json", 0},
           {"empty", "", 0},
           {"a list at the top", "[]", 0},
           {"no diagnostics", "{}", 0},
           {"empty diagnostics", R"({"crashDiagnostics": []})", 0},
           {"diagnostics not objects", R"({"crashDiagnostics": [1, {}]})", 0},
           {"diagnostics not a list", R"({"crashDiagnostics": {}})", 0},
           {"deep nesting", deep, 0},
           {"deep nesting inside", R"({"crashDiagnostics": [{"x": )" + deep + "}]}", 0},
       }) {
    EXPECT_EQ(MetricKitCrashes::exceptions(each.bytes).size(), each.exceptions) << each.what;
  }

  // Splices raw JSON text together so that numbers such as 11.0 or 1e30 reach the parser exactly
  // as spelled. EXPECT_EQ does not stop the test, so an empty result is replaced by a default
  // exception to keep found[0] from reading past the end.
  const auto only = [](const std::string& meta, const std::string& frame) {
    const std::string text = R"({"crashDiagnostics": [{"diagnosticMetaData": )" + meta +
                             R"(, "callStackTree": {"callStacks": [{"callStackRootFrames": [)" +
                             frame + "]}]}}]}";
    const auto found = MetricKitCrashes::exceptions(text);
    EXPECT_EQ(found.size(), 1u) << text;
    return found.empty() ? TelemetryException() : found[0];
  };
  // A number counts only if it is written as an integer and fits 64 signed bits. So 11.5, 1e30,
  // 11.0, the text "1" and 18446744073709551615 are treated as missing, while -3 is kept with its
  // sign.
  EXPECT_EQ(only(R"({"signal": 11.5, "exceptionType": 1e30})", "{}").type, "Crash");
  EXPECT_EQ(only(R"({"signal": 11.0, "exceptionType": "1"})", "{}").type, "Crash");
  EXPECT_EQ(only(R"({"signal": 18446744073709551615})", "{}").type, "Crash");
  EXPECT_EQ(only(R"({"signal": -3})", "{}").type, "SIG-3");
  EXPECT_EQ(only(R"({"terminationReason": 5})", "{}").category, ErrorCategory::other);
  EXPECT_EQ(only(R"("not an object")", "{}").type, "Crash");
  struct Frame {
    std::string json;
    std::string frame;
  };
  // An offset that is missing, fractional or too large for 64 unsigned bits becomes 0x0, but a
  // negative one spoils the frame and gives "?". The largest value that fits,
  // 18446744073709551615, prints as sixteen f digits; one more falls back to 0x0. A name that is
  // missing, not text or outside the strict form gives "?" whatever the offset.
  for (const Frame& each : std::vector<Frame>{
           {R"({"binaryName": "a.b-c_d", "offsetIntoBinaryTextSegment": 6699})", "a.b-c_d+0x1a2b"},
           {R"({"binaryName": "with space", "offsetIntoBinaryTextSegment": 1})", "?"},
           {R"({"binaryName": ")" + std::string(65, 'x') + R"("})", "?"},
           {R"({"binaryName": "caf\u00e9"})", "?"},
           {R"({"offsetIntoBinaryTextSegment": 1})", "?"},
           {R"({"binaryName": "a", "offsetIntoBinaryTextSegment": -16})", "?"},
           {R"({"binaryName": "a"})", "a+0x0"},
           {R"({"binaryName": "a", "offsetIntoBinaryTextSegment": 1.5})", "a+0x0"},
           {R"({"binaryName": "a", "offsetIntoBinaryTextSegment": 18446744073709551615})",
            "a+0xffffffffffffffff"},
           {R"({"binaryName": "a", "offsetIntoBinaryTextSegment": 18446744073709551616})", "a+0x0"},
           {R"({"binaryName": 7, "offsetIntoBinaryTextSegment": 1})", "?"},
       }) {
    EXPECT_EQ(only("{}", each.json).frames, std::vector<std::string>{each.frame}) << each.json;
  }
}

}  // namespace
