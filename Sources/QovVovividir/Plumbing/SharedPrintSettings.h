#pragma once

class QPrinter;

namespace QovVovividir::SharedPrintSettings {

// The session's print settings, where every print starts: the printer or file, copies,
// collation, colour, duplex, page order and resolution. Made on first use, kept for the
// process. Main queue only.
QPrinter& printer();

// Gives `to` the settings of `from` listed above; paper, margins and the job's name stay the
// job's own. A print works on such a copy, so nothing chosen for one print comes back here.
void copy(const QPrinter& from, QPrinter& to);

}  // namespace QovVovividir::SharedPrintSettings
