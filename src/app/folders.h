// Korvalis: start-up in the right folders.
#pragma once

#include "store/locations.h"

namespace korvalis {

// Finds the program's folders (store/locations.h), makes the folder that holds the assets the working
// directory and points the diagnostic reports at the writable folder. In a diagnostic mode it says on
// stderr where the reports go. Throws std::filesystem::filesystem_error when a folder cannot be entered.
GameFolders enterGameFolders(const char* argv0, bool diagnosticMode);

}  // namespace korvalis
