// Korvalis: the bank: the balance, the scholarship check on its morning, and the statement, newest first.
#include <algorithm>
#include <cstring>
#include <string>

#include "pages/daily.h"
#include "pages/model.h"
#include "sim/calendar.h"
#include "sim/clock.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {

void buildBankRows() {
    addItem(Text::joined("%s%s ₽", {_("На карте   "), game.cash}),
            _("Поступления %d ₽   /   расходы %d ₽   /   стипендия 14-го в 09:00", game.earned, game.spent),
            nullptr, kAmber);

    if (stipendCheckOffered()) addItem(N_("Проверить зачисление"), N_("Стипендия поступит в 09:00."), checkStipendArrival, kCream);

    // The statement is a ring: only the last 128 lines are still there.
    const int oldest = std::max(game.ledgerCount - kLedgerRing, 0);
    for (int k = game.ledgerCount - 1; k >= oldest; --k) {
        const LogEntry& entry = game.ledger[k % kLedgerRing];
        // Bounded by the entry's size: a damaged save may leave a text without its terminator.
        addItem(formatDate(entry.minute), std::string(entry.text, strnlen(entry.text, kTextBytes)), nullptr, kCream);
    }
}

}  // namespace korvalis
