#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Studio/Setup/SetupAnswers.h"

// The words of the first-run questions and of what the answers change in the interface. Absent
// answers (before the first run) read as a church that streams from this computer.
namespace Studio::SetupWords {

inline constexpr std::string_view switchQuestion = "How do you switch cameras?";
inline constexpr std::string_view senderQuestion = "Who sends the stream?";
inline constexpr std::string_view multiviewQuestion = "Is this exactly what viewers should see?";
inline constexpr std::string_view multiviewHint =
    "Some switchers send their multiview (several small pictures) on HDMI out. Choose the output "
    "that shows only the programme.";
inline constexpr std::string_view wordsQuestion =
    "Does your switcher already show words or lower thirds?";
inline constexpr std::string_view wordsHelp =
    "Our graphics sit above the switcher's picture, even over its Fade to Black.";
inline constexpr std::string_view mixQuestion = "Which sound is the church's mix?";

// The title of the go-live button.
std::string goLive(const std::optional<SetupAnswers>& answers);
// The note beside the go-live choice: another device streams, so it must be started too; or,
// with a switcher, that it may be streaming to the same channel.
std::optional<std::string> goLiveNote(const std::optional<SetupAnswers>& answers, bool hasSwitcher);
// The label of the Live monitor when it shows only what is recorded.
std::optional<std::string> liveLabel(const std::optional<SetupAnswers>& answers);
// The tag in the heading of the layer list when the graphics are only recorded.
std::optional<std::string> graphicsTag(const std::optional<SetupAnswers>& answers);
// The note in the Live monitor's pane when another device streams.
std::optional<std::string> otherStream(const std::optional<SetupAnswers>& answers);

// A note when the switcher's measured picture rate (pictures a second) is one of the common
// rates other than 30 and its multiples, which the program's 30 shows slightly unevenly; none
// for such a rate, for a rate near no common one, or for no measurement.
std::optional<std::string> frameRate(std::optional<double> rate);

}  // namespace Studio::SetupWords
