/*
 * Holds the fixed English texts that the check rows are put together from, and the operator that
 * joins them to names, times and counts. Many are fragments, not whole sentences: a leading or
 * trailing space, a colon or a missing full stop is part of the text, because the row code adds no
 * spacing of its own around them. Changing one therefore means reading the line that joins it. The
 * constants are views of string literals, so they cost no allocation and stay valid for the whole
 * run.
 */
#pragma once

#include <string>
#include <string_view>

// The words of the check list before a service. A row's text made of a name and fixed words
// keeps the fixed words here, to be put after (or before) the name.
namespace Studio::SundayCheckWords {

// A text followed by fixed words.
inline std::string operator+(std::string text, std::string_view more) {
  // `text` is the function's own copy, so a name passed in stays unchanged, and a chain of + keeps
  // extending one string. The left side must already be a std::string, because a string_view does
  // not turn into one by itself; rows that open with fixed words wrap them first. Files outside
  // this namespace need a using-declaration, since both argument types belong to std and lookup
  // would not find the operator here.
  text.append(more);
  return text;
}

// Destinations.
inline constexpr std::string_view nowhereTitle = "Nowhere to stream to yet";
inline constexpr std::string_view nowhereSentence =
    "The service will be recorded on this computer only. Add YouTube, Facebook or a server in "
    "step 2.";
// Begins with a space because a name goes before it, as do the other fragments here that open with
// one.
inline constexpr std::string_view noKeyTitle = " has no stream key";
inline constexpr std::string_view noKeySentence = " will not get the service until you add it.";
inline constexpr std::string_view addKey = "Add the key";
// The first half of a title that closes with the ellipsis below; what is being tested goes between
// them.
inline constexpr std::string_view testingTitle = "Testing ";
inline constexpr std::string_view testingTitleEnd = "…";
inline constexpr std::string_view testingSentence =
    "Connecting without sending a picture. This takes a few seconds.";
inline constexpr std::string_view acceptedTitle = " accepted the key in a test";
inline constexpr std::string_view untestedTitle = " has not been tested";
inline constexpr std::string_view liveTitle = " is live now";
inline constexpr std::string_view refusedTitle = " did not accept the test";
inline constexpr std::string_view testConnect = "Test connect";
inline constexpr std::string_view testAgain = "Test again";

// Recording.
inline constexpr std::string_view underAnHour = "Room to record: under an hour";
// Ends in a space and has no unit: the number and the word for hours are added after it.
inline constexpr std::string_view aboutHours = "Room to record: about ";
inline constexpr std::string_view hour = "hour";
inline constexpr std::string_view hours = "hours";
// Spaces on both sides, as it joins two pieces of text.
inline constexpr std::string_view atSize = " at ";
inline constexpr std::string_view recordingOn = "Recording is on";
inline constexpr std::string_view gettingFull = "The recording disk is getting full";
inline constexpr std::string_view cannotStart = "The recording cannot start";
inline constexpr std::string_view shortPartsTitle = "This disk splits recordings into short parts";

// Sounds.
inline constexpr std::string_view notConnected = " is not connected";
// Starts with a colon and no space, so that it sits directly against the name: "Pulpit: we have
// not heard anyone yet".
inline constexpr std::string_view notHeardYet = ": we have not heard anyone yet";
inline constexpr std::string_view saySomething =
    "Say something into it. The bar moves when it hears you.";
inline constexpr std::string_view heardSpeaking = ": heard speaking";
inline constexpr std::string_view reconnect = "Reconnect";

// Pictures.
inline constexpr std::string_view noPicture = ": no picture";
inline constexpr std::string_view checkCable = "Check its cable and that it is switched on.";
inline constexpr std::string_view notPluggedTitle = "A picture is not plugged in";
// This and the next are the singular and plural verb after a list of parts; both run on into
// notPluggedEnd, which supplies the space and the full stop.
inline constexpr std::string_view showsOne = " shows";
inline constexpr std::string_view showMany = " show";
inline constexpr std::string_view notPluggedEnd = " a picture input that is not plugged in.";
// The verb for one input or for several, always followed by notChecked: "Camera 2" gives "Camera 2
// is not being checked".
inline constexpr std::string_view isOne = " is";
inline constexpr std::string_view areMany = " are";
inline constexpr std::string_view notChecked = " not being checked";
// This and inNextToCheck each end in a space and are each followed by the same pronoun, so the two
// must be worded to take "it" as well as "them".
inline constexpr std::string_view putScene = "Put a scene that shows ";
inline constexpr std::string_view inNextToCheck = " in Next to check ";
inline constexpr std::string_view it = "it";
inline constexpr std::string_view them = "them";
inline constexpr std::string_view frameRateTitle = "Your switcher's frame rate";
inline constexpr std::string_view camerasRight = "The cameras point the right way";
inline constexpr std::string_view youLooked = "You looked at them.";
inline constexpr std::string_view camerasQuestion = "Are the cameras pointing the right way?";
inline constexpr std::string_view onlyYouCanTell =
    "We can see a picture; only you can tell if it is the right one.";
inline constexpr std::string_view looksRight = "Looks right";

// Content.
inline constexpr std::string_view noMusic = "No music under the countdown";
inline constexpr std::string_view addMusic = "Add music in Scenes, Pre-service, if you want some.";
inline constexpr std::string_view musicTracks = "Music under the countdown: ";
inline constexpr std::string_view track = "track";
inline constexpr std::string_view tracks = "tracks";
inline constexpr std::string_view musicPlays = "It plays while the countdown is on.";
// Used with `minutes` around the number: 10 gives "Countdown: 10 minutes".
inline constexpr std::string_view countdownMinutes = "Countdown: ";
inline constexpr std::string_view minutes = " minutes";
inline constexpr std::string_view runsFromShown = "It runs from when it is shown.";
// Used with fromWhenShown around the number, for the case where a planned start is known: "The
// countdown runs 10 minutes from when it is shown".
inline constexpr std::string_view countdownRuns = "The countdown runs ";
inline constexpr std::string_view fromWhenShown = " minutes from when it is shown";
// Ends in a space for the start time; the row adds the full stop. The same holds for
// serviceStartsAt.
inline constexpr std::string_view reachZeroAtStart =
    "Make it reach zero when the service starts, at ";
// The start of a button label, completed by the time the button would set, so the operator reads
// the result before pressing.
inline constexpr std::string_view use = "Use ";
// For a countdown that agrees with the start or has none to agree with. The longer form,
// theCountdownReachesZeroAt, heads the row where the two times differ.
inline constexpr std::string_view reachesZeroAt = "Countdown reaches zero at ";
inline constexpr std::string_view whenServiceStarts = "When the service starts.";
inline constexpr std::string_view theCountdownReachesZeroAt = "The countdown reaches zero at ";
inline constexpr std::string_view serviceStartsAt = "The service starts at ";
inline constexpr std::string_view nameOnScreen = "Name on screen: ";
inline constexpr std::string_view shownIn = "Shown in ";
// The part's name goes between this and isEmpty. The name on screen itself cannot be quoted, being
// the thing that is blank.
inline constexpr std::string_view nameInPart = "The name on screen in ";
inline constexpr std::string_view isEmpty = " is empty";
inline constexpr std::string_view typeTheName = "Type the name before it is shown.";
inline constexpr std::string_view addTheName = "Add the name";
inline constexpr std::string_view noSlides = "No sermon slides yet";
inline constexpr std::string_view chooseSlidesSentence =
    "Choose this Sunday's slides, or say there are none.";
inline constexpr std::string_view chooseSlides = "Choose slides";
inline constexpr std::string_view sermonSlides = "Sermon slides: ";
inline constexpr std::string_view slide = "slide";
// The plural that goes with `slide` after a count: 1 gives "Sermon slides: 1 slide", 12 gives
// "Sermon slides: 12 slides".
inline constexpr std::string_view slidesWord = "slides";
inline constexpr std::string_view readyToShow = "Ready to show.";

// What this computer cannot see.
inline constexpr std::string_view otherStreamTitle = "We cannot see your other stream";
inline constexpr std::string_view otherStreamSentence =
    "Open it on your switcher or service and check that it is ready.";
inline constexpr std::string_view youTubeTitle = "We cannot see your YouTube event";
inline constexpr std::string_view youTubeSentence =
    "Open it and check the title, the time and that it is not private.";
inline constexpr std::string_view openYouTube = "Open YouTube";
inline constexpr std::string_view facebookTitle = "We cannot see your Facebook event";
inline constexpr std::string_view facebookSentence = "Open it and check the title and the time.";
inline constexpr std::string_view openFacebook = "Open Facebook";
// The platform's studio home page and its business site's page for making a live video.
inline constexpr std::string_view youTubeStudio = "https://studio.youtube.com/";
inline constexpr std::string_view facebookLiveVideo =
    "https://business.facebook.com/latest/live_video_creation";

}  // namespace Studio::SundayCheckWords
