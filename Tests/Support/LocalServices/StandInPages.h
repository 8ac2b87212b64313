#pragma once

#include "LocalServices/Exchange.h"

namespace LocalServices {

// The pages of the web site that the app opens in the browser, beside the sign-in: the terms,
// the privacy policy, and the pages where designs, backgrounds, presentations and clips are
// made. Each says it is a stand-in: making things happens on the maker's site, not reached here.
void answerStandInPages(TestSupport::LocalWebServer& server);

}  // namespace LocalServices
