// Korvalis: opening the university's letter.
#include "pages/dismissal.h"

#include "pages/interface.h"
#include "pages/model.h"
#include "pages/shell.h"
#include "store/text.h"

namespace korvalis {

void openDismissal() {
    ui.app.letterShown = true;
    ui.confirmMessage = Text(N_("Уведомление об отчислении"));
    ui.focus = 0;  // the notice's only button, so Enter closes it at once
}

}  // namespace korvalis
