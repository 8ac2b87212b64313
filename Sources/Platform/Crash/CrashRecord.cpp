#include "Platform/Crash/CrashRecord.h"

#include <signal.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

namespace Platform {

namespace {

using Json = nlohmann::ordered_json;

struct Mapping {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::uint64_t fileOffset = 0;
  std::string path;
};

// The last second of the year 9999.
constexpr std::uint64_t latestUnixSecond = 253'402'300'799;

std::optional<std::uint64_t> number(std::string_view text, int base) {
  if (base == 16 && text.starts_with("0x")) text.remove_prefix(2);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// One line of /proc/<pid>/maps: "start-end perms offset device inode   path".
std::optional<Mapping> mapping(std::string_view line) {
  Mapping result;
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (fields.size() < 5 && at < line.size()) {
    const std::size_t end = line.find(' ', at);
    fields.push_back(
        line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) {
      at = line.size();
      break;
    }
    at = end + 1;
  }
  if (fields.size() < 5) return std::nullopt;
  const std::size_t dash = fields[0].find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto start = number(fields[0].substr(0, dash), 16);
  const auto end = number(fields[0].substr(dash + 1), 16);
  const auto offset = number(fields[2], 16);
  if (!start || !end || !offset) return std::nullopt;
  const std::size_t pathStart = line.find_first_not_of(' ', at);
  if (pathStart != std::string_view::npos) result.path = std::string(line.substr(pathStart));
  result.start = *start;
  result.end = *end;
  result.fileOffset = *offset;
  return result;
}

CrashRecord::Frame frameAt(std::uint64_t address, const std::vector<Mapping>& maps) {
  for (const Mapping& m : maps) {
    if (address < m.start || address >= m.end || m.path.empty()) continue;
    // The image starts where the binary's first page is mapped.
    std::uint64_t base = m.start - m.fileOffset;
    for (const Mapping& other : maps) {
      if (other.path == m.path && other.fileOffset == 0) {
        base = other.start;
        break;
      }
    }
    const std::size_t slash = m.path.rfind('/');
    return {slash == std::string::npos ? m.path : m.path.substr(slash + 1), address - base,
            address};
  }
  return {"?", address, address};
}

std::string timeStamp(Date date) {
  const auto seconds = static_cast<std::time_t>(date.unixSeconds());
  std::tm fields{};
  gmtime_r(&seconds, &fields);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
  return text;
}

Json frameTree(const std::vector<CrashRecord::Frame>& frames) {
  Json callers = Json::array();
  for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
    Json node = Json::object();
    node["binaryName"] = frame->binaryName;
    node["offsetIntoBinaryTextSegment"] = frame->offset;
    node["address"] = frame->address;
    node["sampleCount"] = 1;
    node["subFrames"] = std::move(callers);
    callers = Json::array({std::move(node)});
  }
  return callers;
}

}  // namespace

std::optional<CrashRecord> CrashRecord::parse(std::string_view text) {
  constexpr std::string_view magic = "tessary crash record 1\n";
  if (!text.starts_with(magic)) return std::nullopt;
  text.remove_prefix(magic.size());
  CrashRecord record;
  bool hasSignal = false;
  std::optional<std::uint64_t> pc;
  std::vector<std::uint64_t> raw;
  std::uint64_t seconds = 0;
  std::uint64_t nanoseconds = 0;
  std::vector<Mapping> maps;
  bool inMaps = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) break;  // a line cut short
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (inMaps) {
      if (auto m = mapping(line)) maps.push_back(std::move(*m));
      continue;
    }
    const std::size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    const std::string_view value = space == std::string_view::npos ? "" : line.substr(space + 1);
    if (key == "maps") {
      inMaps = true;
    } else if (key == "version") {
      record.appVersion = std::string(value);
    } else if (key == "signal") {
      if (const auto n = number(value, 10)) {
        record.signal = static_cast<int>(*n);
        hasSignal = true;
      }
    } else if (key == "code") {
      const bool negative = value.starts_with('-');
      const auto n = number(negative ? value.substr(1) : value, 10);
      if (n && *n <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        record.code = negative ? -static_cast<std::int64_t>(*n) : static_cast<std::int64_t>(*n);
      }
    } else if (key == "seconds") {
      // A time the recorder cannot have written (after the year 9999) counts as unreadable, as
      // a garbled number does.
      seconds = number(value, 10).value_or(0);
      if (seconds > latestUnixSecond) seconds = 0;
    } else if (key == "nanoseconds") {
      nanoseconds = number(value, 10).value_or(0);
    } else if (key == "pc") {
      pc = number(value, 16);
    } else if (key == "frame") {
      if (const auto n = number(value, 16)) raw.push_back(*n);
    }
  }
  if (!hasSignal) return std::nullopt;
  record.time =
      Date::fromUnixSeconds(static_cast<double>(seconds) + static_cast<double>(nanoseconds) * 1e-9);
  // The recorder's own frames and the signal trampoline stand before the failed instruction.
  std::size_t first = 0;
  if (pc) {
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == *pc) {
        first = i + 1;
        break;
      }
    }
    record.frames.push_back(frameAt(*pc, maps));
  }
  for (std::size_t i = first; i < raw.size(); ++i) record.frames.push_back(frameAt(raw[i], maps));
  return record;
}

std::string CrashRecord::terminationReason() const {
  const char* name = "Signal";
  switch (signal) {
    case SIGSEGV:
      name = "Segmentation fault";
      break;
    case SIGBUS:
      name = "Bus error";
      break;
    case SIGILL:
      name = "Illegal instruction";
      break;
    case SIGFPE:
      name = "Floating point exception";
      break;
    case SIGTRAP:
      name = "Trace/BPT trap";
      break;
    case SIGABRT:
      name = "Abort trap";
      break;
    default:
      break;
  }
  const std::string number = std::to_string(signal);
  return "Namespace SIGNAL, Code " + number + " " + name + ": " + number;
}

std::optional<int> CrashRecord::exceptionType() const {
  switch (signal) {
    case SIGSEGV:
    case SIGBUS:
      return 1;
    case SIGILL:
      return 2;
    case SIGFPE:
      return 3;
    case SIGTRAP:
      return 6;
    case SIGABRT:
      return 10;
    default:
      return std::nullopt;
  }
}

DiagnosticPayload CrashRecord::payload() const {
  Json meta = Json::object();
  meta["appVersion"] = appVersion;
  meta["platformArchitecture"] = "x86_64";
  if (const auto type = exceptionType()) meta["exceptionType"] = *type;
  meta["exceptionCode"] = code;
  meta["signal"] = signal;
  meta["terminationReason"] = terminationReason();

  Json stack = Json::object();
  stack["threadAttributed"] = true;
  stack["callStackRootFrames"] = frameTree(frames);
  Json tree = Json::object();
  tree["callStackPerThread"] = true;
  tree["callStacks"] = Json::array({std::move(stack)});

  Json crash = Json::object();
  crash["version"] = "1.0.0";
  crash["diagnosticMetaData"] = std::move(meta);
  crash["callStackTree"] = std::move(tree);

  Json payload = Json::object();
  payload["timeStampBegin"] = timeStamp(time);
  payload["timeStampEnd"] = timeStamp(time);
  payload["crashDiagnostics"] = Json::array({std::move(crash)});
  return DiagnosticPayload{payload.dump(-1, ' ', false, Json::error_handler_t::replace), time};
}

}  // namespace Platform
