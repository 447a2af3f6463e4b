// Korvalis: the university's letter after a failed module, shown in the dialog layer.
#pragma once

namespace korvalis {

// Opens the letter over the results with its button focused, so Enter closes it at once. The headline is
// the dialog message, which also keeps every page widget below inert while the letter is open.
void openDismissal();

}  // namespace korvalis
