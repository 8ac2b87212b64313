#pragma once

#include <filesystem>

#include "QovVovividir/TessaryApp/Shell.h"

// What the person does in each run of the application, through its window.
namespace ClipQuit {

// Makes clips of the Sunday service from After's welcome (the sermon the service's log found,
// as suggested), sends it and, once `word` exists, quits while it is on its way, answering the
// question with Quit.
bool quitWhileSending(QovVovividir::Shell& shell, const std::filesystem::path& word);

// Finds the upload that did not finish on After's clip page, says what the page tells of it
// ("story: " and its story, "chip: " and the title of its chip of the share sent) and carries
// it on to its end.
bool carryOn(QovVovividir::Shell& shell);

}  // namespace ClipQuit
