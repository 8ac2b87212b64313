#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <tl/expected.hpp>

#include "Platform/Base/Failure.h"
#include "Platform/Dispatch/Cancellation.h"

namespace QovVovividir {

// Turns a presentation file into a PDF of its slides through a presentation program installed
// here: LibreOffice without a window. Keynote and PowerPoint, which the program would drive
// through the AppleScript runner where they exist, are never found on this system. Plain
// blocking work: run it off the main queue. Conversions share nothing, so several may run at
// once; each may be stopped half-way, its program killed with every process it started.
struct SlideConverter {
  // The program that converts a file.
  struct Engine {
    struct Keynote {
      std::string bundleID;  // the identifier it was found under
      bool operator==(const Keynote&) const = default;
    };
    struct LibreOffice {
      std::filesystem::path soffice;  // its command-line program
      bool operator==(const LibreOffice&) const = default;
    };
    struct PowerPoint {
      bool operator==(const PowerPoint&) const = default;
    };

    std::variant<Keynote, LibreOffice, PowerPoint> value;

    static Engine keynote(std::string bundleID) { return {Keynote{std::move(bundleID)}}; }
    static Engine libreOffice(std::filesystem::path soffice) {
      return {LibreOffice{std::move(soffice)}};
    }
    static Engine powerPoint() { return {PowerPoint{}}; }

    // Its name in the operator's sentences: "Keynote", "LibreOffice", "Microsoft PowerPoint".
    std::string appName() const;

    bool operator==(const Engine&) const = default;
  };

  // What ended a conversion with a sentence of its own, the whole of what the operator reads.
  struct Failure {
    std::string message;
    // The system refused the program leave to control the presentation app.
    bool isNotAllowed = false;
    bool operator==(const Failure&) const = default;
  };
  // A conversion that made no PDF: one of its own failures, or the failure of the system (a
  // folder, a move, a program that cannot start), unchanged.
  using Problem = std::variant<Failure, Platform::Failure>;
  using Outcome = tl::expected<void, Problem>;

  // How long and how large one run of a program may grow before it is killed with every
  // process it started. Four GiB of address space let a deck of a thousand slides convert; a
  // hostile deck that would take the computer's memory fails instead.
  struct Limits {
    double timeoutSeconds = 180;
    std::uint64_t addressSpaceBytes = std::uint64_t{4} << 30;
  };

  using EngineLookup = std::function<std::optional<Engine>(const std::filesystem::path& file)>;
  using Run = std::function<Outcome(const Engine& with, const std::filesystem::path& source,
                                    const std::filesystem::path& target,
                                    const Platform::Cancellation& stop)>;

  EngineLookup engine = installed;
  Run run = [](const Engine& with, const std::filesystem::path& source,
               const std::filesystem::path& target, const Platform::Cancellation& stop) {
    return convert(with, source, target, Limits{}, stop);
  };

  // The engine that would convert the file, or none: only Keynote opens a Keynote file, and
  // Keynote is not here; any other file goes to LibreOffice when it is installed.
  static std::optional<Engine> installed(const std::filesystem::path& file);

  // Makes the PDF of the presentation at `destination`, making its folder. On success the PDF
  // there has at least one page; on any failure an earlier file there stays as it was, and
  // nothing of the work is left beside it. Cancelling `stop` ends a run under way as a failure
  // of the program, and one not begun yet before its program starts.
  Outcome make(const std::filesystem::path& source, const std::filesystem::path& destination,
               const Platform::Cancellation& stop = {}) const;

  // One run of one engine, leaving its PDF at `target`.
  static Outcome convert(const Engine& engine, const std::filesystem::path& source,
                         const std::filesystem::path& target, const Limits& limits,
                         const Platform::Cancellation& stop = {});

  // The failure of a program run, from the app's name and what the program said on its error
  // output.
  static Failure failure(std::string_view app, std::string_view said);

  // Where LibreOffice's program is when it is not on the path.
  static constexpr std::string_view libreOfficeProgram = "/usr/lib/libreoffice/program/soffice";

  static constexpr std::string_view needsKeynote =
      "This computer needs the free Keynote app to open Keynote files. A PDF export works "
      "without it.";
  static constexpr std::string_view needsAnApp =
      "This computer needs Keynote (free), PowerPoint or LibreOffice to open PowerPoint files. A "
      "PDF export works without them.";
  static constexpr std::string_view couldNotRead =
      "LibreOffice could not read this file. Save it as a PDF and add that instead.";
};

}  // namespace QovVovividir
