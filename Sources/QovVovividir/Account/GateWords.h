/*
 * Keeps the sign-in texts as compile-time views of string literals, which live for the whole run,
 * so a view may be kept or passed on without copying its text.
 */
#pragma once

#include <string_view>

// The words of the sign-in page and its cards.
namespace QovVovividir::GateWords {

// The longer sentences spell this name out themselves, so a rename must also reach didntComeBack,
// acceptDocuments and reportsExplained.
inline constexpr std::string_view productName = "Tessary";
inline constexpr std::string_view by = "by";
// Contains the word that `by` holds alone; a change to one needs the same change in the other.
inline constexpr std::string_view byMaker = "by Brevane";

inline constexpr std::string_view headline = "Bring your church's content into the stream";
inline constexpr std::string_view slidesTitle = "This Sunday's slides";
inline constexpr std::string_view slidesDetail = "Your approved Quillory deck downloads on its own.";
inline constexpr std::string_view graphicsTitle = "Tolvaras and backgrounds";
inline constexpr std::string_view graphicsDetail = "Lower thirds and backgrounds that match.";
inline constexpr std::string_view clipsTitle = "Clips after the service";
inline constexpr std::string_view clipsDetail = "Send the sermon and get clips and posts back.";

inline constexpr std::string_view signInTitle = "Sign in to Brevane";
inline constexpr std::string_view signIn = "Sign in";
inline constexpr std::string_view createAccount = "Create an account";
// "Both" means signIn and createAccount, so the sentence holds only while exactly these two
// actions lead to the browser.
inline constexpr std::string_view bothOpenBrowser =
    "Both open your browser. You come back here when you are done.";
inline constexpr std::string_view notSetUp = "This copy of the app isn't set up to sign in yet.";
inline constexpr std::string_view signInOnce =
    "You sign in once. After that the app works without internet.";

inline constexpr std::string_view waitingTitle = "Waiting for you in the browser";
inline constexpr std::string_view finishThere =
    "Finish there. A new account also confirms its email there.";
inline constexpr std::string_view openAgain = "Open again";
inline constexpr std::string_view browserNotOpened = "The browser could not be opened.";
inline constexpr std::string_view cancel = "Cancel";
// Quotes the label in openAgain word for word; the two must change together, or the hint names a
// button that isn't there.
inline constexpr std::string_view didntComeBack =
    "Didn't come back? Press Open again, then choose Open Tessary on the web page.";

inline constexpr std::string_view signedInTitle = "You're signed in";
inline constexpr std::string_view yourChurch = "Your church";
// The spaces belong to the value: "A" and "B" joined with it read "A · B" with no further padding.
// In UTF-8 the dot takes two bytes, so size() is 4 for three characters.
inline constexpr std::string_view churchSeparator = " \u00B7 ";
inline constexpr std::string_view continueTitle = "Continue";
inline constexpr std::string_view worksOffline =
    "From now on the app opens and works without internet.";

inline constexpr std::string_view oneMoment = "One moment";
inline constexpr std::string_view checkingAccount = "Checking your account.";
inline constexpr std::string_view beforeYouStart = "Before you start";
inline constexpr std::string_view reportsTitle = "Usage and error reports";
// Names both documents with the same words as termsOfService and privacyPolicy; keep the three in
// step.
inline constexpr std::string_view acceptDocuments =
    "To use Tessary, accept the Brevane Terms of Service and Privacy Policy.";
inline constexpr std::string_view termsOfService = "Terms of Service";
inline constexpr std::string_view privacyPolicy = "Privacy Policy";
inline constexpr std::string_view sendReports = "Send usage and error reports";
// The pieces are joined with nothing between them, so the space before a closing quote is what
// keeps two words apart.
inline constexpr std::string_view reportsExplained =
    "They show us where Tessary goes wrong: the screens and steps used, alarms and crashes. Never "
    "your cameras, slides, names, files or stream keys. Change it any time in Settings \u203A "
    "Privacy.";
inline constexpr std::string_view acceptAndContinue = "Accept and continue";
// Ends in a space so that the text appended to it can follow directly.
inline constexpr std::string_view lastUpdated = "Last updated ";

}  // namespace QovVovividir::GateWords
