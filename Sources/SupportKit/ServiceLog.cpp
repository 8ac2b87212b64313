/*
 * Turns records into redacted JSON lines and hands them, on one serial queue, to the writer that
 * holds the file. Opening a log claims a path that no other log of this process has, opens the
 * writer and then prunes the folder. From then on enqueue does both the encoding and the writing
 * on the queue, so the writer needs no lock of its own. The reading functions work from paths
 * alone and do not pass through the queue, so a line still waiting there is missing from a tail
 * unless flush ran first.
 */
#include "SupportKit/ServiceLog.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <mutex>
#include <set>
#include <utility>

#include "Platform/Base/Precondition.h"
#include "Platform/Files/ReadFile.h"
#include "SupportKit/DateText.h"
#include "SupportKit/Files.h"
#include "SupportKit/Redact.h"

namespace SupportKit {

namespace fs = std::filesystem;
using StreamBase::Json;

namespace {

// Tests the general category, so letters and numbers of every script count, not just ASCII.
bool isLetterOrNumber(UChar32 c) { return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_N_MASK)) != 0; }

// The current files this process has opened: a second run of the same name gets its own file.
struct OpenedFiles {
  std::mutex lock;
  // Paths are not given back when a log closes, so a name stays taken for the life of the process.
  std::set<fs::path> files;

  // Looks in the set and not on the disk: "run" gives run.log the first time, even when an earlier
  // start left that file, and run-2.log the second time. The folder is made absolute and
  // normalized first, so two spellings of it meet in one entry.
  fs::path claim(const fs::path& folder, const std::string& name) {
    const fs::path base = fs::absolute(folder).lexically_normal();
    const std::lock_guard guard(lock);
    fs::path file = base / (name + ".log");
    for (int count = 2; files.contains(file); ++count) {
      file = base / (name + "-" + std::to_string(count) + ".log");
    }
    files.insert(file);
    return file;
  }
};

OpenedFiles& openedFiles() {
  static OpenedFiles shared;
  return shared;
}

std::string repairedUtf8(std::string_view bytes) {
  std::string text;
  // ICU puts U+FFFD in place of malformed sequences, such as a character cut in half.
  icu::UnicodeString::fromUTF8(icu::StringPiece(bytes.data(), static_cast<int32_t>(bytes.size())))
      .toUTF8String(text);
  return text;
}

}  // namespace

std::string_view ServiceLog::name(Kind kind) { return StreamBase::caseTexts<Kind>.text(kind); }

std::string ServiceLog::fileName(std::string_view run) {
  const icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(run.data(), static_cast<int32_t>(run.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> characters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  TESSARY_PRECONDITION(U_SUCCESS(status), "the character breaks of a run name can be found");
  characters->setText(text);
  icu::UnicodeString kept;
  // Goes by whole user-visible characters, so an accent stays with its letter and an emoji of
  // several code points becomes a single "-". A "/" or "." is replaced too: "a/b.c" gives "a-b-c",
  // which adds no folder level and no extension.
  for (int32_t start = characters->first(), end = characters->next();
       end != icu::BreakIterator::DONE; start = end, end = characters->next()) {
    const UChar32 first = text.char32At(start);
    const bool keep =
        isLetterOrNumber(first) || first == u'-' || first == u'_' || first == u' ' || first == u',';
    if (keep) {
      kept.append(text, start, end - start);
    } else {
      kept.append(u'-');
    }
  }
  std::string name;
  kept.toUTF8String(name);
  return name;
}

std::optional<std::string> ServiceLog::line(Kind kind, Platform::Date at, const Json& value) {
  try {
    Json record = Json::object();
    record["kind"] = std::string(name(kind));
    record["t"] = DateText::withMilliseconds(at);
    record["value"] = value;
    // Redacting the values rather than the written text keeps every line JSON.
    std::string text = StreamBase::jsonText(Redact::json(record), StreamBase::KeyOrder::sorted);
    if (!Json::accept(text)) return std::nullopt;
    text += '\n';
    return text;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Reading file_ for the writer relies on file_ being declared before writer_.
ServiceLog::ServiceLog(fs::path file, std::int64_t maxBytes)
    : file_(std::move(file)), writer_(file_, rolledFile(file_), maxBytes) {}

Platform::Expected<std::shared_ptr<ServiceLog>> ServiceLog::open(const fs::path& folder,
                                                                 const std::string& run,
                                                                 std::int64_t maxBytes,
                                                                 std::int64_t keepRuns) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return Platform::failed(error, "The log folder could not be made.");
  // The constructor is private, so std::make_shared cannot reach it.
  std::shared_ptr<ServiceLog> log(
      new ServiceLog(openedFiles().claim(folder, fileName(run)), maxBytes));
  if (auto opened = log->writer_.open(); !opened) return Platform::failed(opened.error());
  // The function gives run.log and run.1.log the same name, so both files of a run belong
  // together. A negative keepRuns counts as 0.
  Files::prune(folder, "log", static_cast<std::size_t>(std::max<std::int64_t>(keepRuns, 0)),
               [](const fs::path& file) { return current(file).filename().string(); });
  return log;
}

void ServiceLog::enqueue(Kind kind, Platform::Date at, std::function<Json()> encode) {
  queue_.async([this, kind, at, encode = std::move(encode)] {
    std::optional<std::string> text;
    try {
      // The encoder runs as an argument, before line is entered, so what it throws is caught here
      // and not inside line.
      text = line(kind, at, encode());
    } catch (const std::exception&) {
    }
    // One lost line counts once, whether its encoding or its write failed.
    if (!text || !writer_.write(*text)) dropped_.fetch_add(1);
  });
}

void ServiceLog::flush() {
  queue_.sync([this] { writer_.synchronize(); });
}

fs::path ServiceLog::rolledFile(const fs::path& file) {
  fs::path rolled = file;
  rolled.replace_extension("1.log");
  return rolled;
}

// Undoes rolledFile: "run.1.log" has the stem "run.1" and becomes "run.log", while "run.log" comes
// back as it is. fileName leaves no dot in a run name, so a name cannot pass for a rolled one.
fs::path ServiceLog::current(const fs::path& file) {
  const fs::path stem = file.stem();
  if (stem.extension() != ".1") return file;
  return file.parent_path() / (stem.stem().string() + ".log");
}

std::optional<fs::path> ServiceLog::newest(const fs::path& folder) {
  const std::vector<fs::path> files = Files::newestFirst(folder, "log");
  if (files.empty()) return std::nullopt;
  return current(files.front());
}

Platform::Expected<std::string> ServiceLog::tail(const fs::path& file, std::int64_t bytes) {
  TESSARY_PRECONDITION(bytes >= 0, "a log's tail is zero bytes or more");
  Platform::Expected<std::string> text = Platform::readWholeFile(file);
  if (!text) return text;
  const auto wanted = static_cast<std::size_t>(bytes);
  // The predecessor is read only when the current file is too short, and one that cannot be read
  // is passed over.
  if (text->size() < wanted) {
    if (const auto earlier = Platform::readWholeFile(rolledFile(file))) text = *earlier + *text;
  }
  const bool cut = text->size() > wanted;
  if (cut) text = text->substr(text->size() - wanted);
  std::string repaired = repairedUtf8(*text);
  // With 8 bytes wanted of "aaaa\nbbbb\ncccc\n" the cut leaves "bb\ncccc\n", and dropping up to
  // the first line feed gives "cccc\n". A piece without a line feed is kept.
  if (cut) {
    const auto lineFeed = repaired.find('\n');
    if (lineFeed != std::string::npos) repaired.erase(0, lineFeed + 1);
  }
  return repaired;
}

}  // namespace SupportKit
