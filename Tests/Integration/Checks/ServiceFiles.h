#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Checks/HarnessProcess.h"
#include "Checks/MarkerTimes.h"

namespace IntegrationChecks {

// What a whole service left behind, read as a viewer and an editor would meet it: the files of
// the program (recording parts, streams nginx received), the service logs, and what a harness
// said about them on its way.

// The lines, one a line, for a failure's message.
std::string joined(const std::vector<std::string>& lines);

// Waits until the harness is live, the journal names part 1 and `seconds` have gone by, then
// kills it, as a crash would end it. Every check of the harness must have held but for the
// health watch's word on a busy machine. The one part it said it recorded, when all that came
// and the crash left the journal behind; none otherwise.
std::optional<std::filesystem::path> killedWhileLive(HarnessProcess& process, int seconds,
                                                     const std::filesystem::path& journal);
// Expects the harness started again to have offered to carry on once the repair was done, and
// to have carried on.
void expectCarriedOn(HarnessProcess& process);
// Expects the harness to end the service, tidy up and exit well, every check held but for the
// health watch's word on a busy machine.
void expectEndedWell(HarnessProcess& process);

// The paths of the "part <path>" lines.
std::vector<std::filesystem::path> partsSaid(const HarnessProcess& process);
// The last count of dropped pictures the harness said for the output ("recorder", "stream").
int dropsSaid(const HarnessProcess& process, const std::string& output);
// Where the run said the program showed the marker's flash, against its whole second: the
// compositor shows the test picture's frame within a frame of its time, a frame more when a
// picture comes late.
void expectPhaseSaid(const HarnessProcess& process);

// What a file of the program held: its length in seconds and, for each flash measured, the
// seconds by which it follows its beep.
struct Played {
  double seconds = 0;
  std::vector<double> offsets;
};

// The marker's times in each file, read side by side.
std::vector<MarkerTimes> markersOf(const std::vector<std::filesystem::path>& files);

// A file of the program as the service writes and streams it: H.264 1920×1080 at 30 a second
// with AAC 48 kHz stereo, decoding without errors, a picture for every frame of its length
// but those its output said it dropped, and the marker's flashes with their beeps, but those
// of dropped pictures. `dropped` is none when the output's count cannot hold the file's drops.
// `covered` is how long the program covered the marker on purpose (the Holding slide over the
// camera, with its fades): the flashes of those seconds are missing while the tone beeps on.
Played expectProgram(const std::filesystem::path& file, const MarkerTimes& markers,
                     std::optional<int> dropped, double covered = 0);

// A run's part and its stream carry the same program, so their sound lies alike against their
// pictures: a packet of priming lost or counted twice on one side shows here.
void expectAlike(const std::filesystem::path& part, const Played& partPlayed,
                 const std::filesystem::path& stream, const Played& streamPlayed);

// The service log's lines, each parsed.
std::vector<nlohmann::json> logLines(const std::filesystem::path& file);
// The files below the folder whose names end so, in order.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder,
                                           const std::string& ending = "");
// Expects nothing half-done below the folder: no ".unfinished" or ".repairing" file.
void expectNothingHalfDone(const std::filesystem::path& folder);

}  // namespace IntegrationChecks
