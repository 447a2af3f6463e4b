// Korvalis: the three saved games as the player sees them.
#include "pages/saves.h"

#include <ctime>
#include <string>

#include "pages/bookkeeping.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/playthrough.h"
#include "pages/shell.h"
#include "sim/clock.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/save.h"
#include "store/text.h"

namespace korvalis {

namespace fs = std::filesystem;

namespace {

// "3,4": course points as the results page writes them.
std::string pointsText(int score) { return std::to_string(score / 10) + "," + std::to_string(score % 10); }

// When the slot was played last, in the player's own clock: "03.01.2027  05:12".
std::string playedText(int64_t at) {
    const std::time_t t = static_cast<std::time_t>(at);
    std::tm local{};
#if defined(_WIN32)
    // The two platforms take the arguments in opposite order and report differently: localtime_s
    // returns 0 on success, localtime_r a null pointer on failure. A time that cannot be converted
    // gives an empty text.
    if (localtime_s(&local, &t) != 0) return "";
#else
    if (localtime_r(&t, &local) == nullptr) return "";
#endif
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%Y  %H:%M", &local);
    return text;
}

// The date here is the game's own calendar, from the saved minute; the player's real clock appears
// only in slotDetails.
Text slotLabel(int slot, const SlotSummary& s) {
    if (!s.filled) return _("Слот %d   /   пусто", slot);
    return _("Слот %d   /   %s", slot, dateText(s.minute));
}

// What a slot's rows are, whatever the slot holds now.
std::string slotRowId(int slot) { return "slot-" + std::to_string(slot); }

// Cash and points are shown for every filled slot, a score of 34 as "3,4". The other parts join
// only when they apply, so a save with no play time recorded gets no dangling separator.
Text slotDetails(const SlotSummary& s) {
    std::vector<Text> parts = {_("%d ₽   •   баллы %s", s.cash, pointsText(s.score))};
    if (s.over) parts.push_back(_("партия окончена"));
    if (s.playedAt > 0) parts.push_back(_("сыграно %s", playedText(s.playedAt)));
    return joinTexts(parts, "   •   ");
}

// The day a slot's game stands at, for the questions: "05 дек".
std::string slotDay(const SlotSummary& s) { return formatDate(s.minute).substr(0, formatDate(s.minute).find("  ")); }

}  // namespace

fs::path gameFolder() {
    // Slot 0 is a run without slots, saved straight in the save folder. An empty save folder is
    // handed back as it is, so no slot path is derived from it.
    if (ui.app.slot == 0 || ui.app.saveDir.empty()) return ui.app.saveDir;
    return slotFolder(ui.app.saveDir, ui.app.slot);
}

void useSlot(int slot) {
    // Set first, because both gameFolder calls below follow it. The game in memory is not touched:
    // loading or starting one is the caller's part.
    ui.app.slot = slot;
    std::error_code ignored;  // an uncreatable folder shows itself as failing saves
    fs::create_directories(gameFolder(), ignored);
    ui.slots.history = readHistory(gameFolder());
}

void refreshSlots() {
    if (ui.app.slot == 0) {
        ui.slots.summaries = {};
        return;
    }
    ui.slots.summaries = summarizeSlots(ui.app.saveDir);
}

// Looks at the summaries as last read, not at the disk, so call refreshSlots first when they may
// be stale.
bool anySlotFilled() {
    for (const SlotSummary& s : ui.slots.summaries)
        if (s.filled) return true;
    return false;
}

void chooseNewGameSlot() {
    if (ui.app.slot == 0) {  // a run without slots has its one game, replaced after a question
        if (ui.app.saveExists)
            confirmAction(N_("Начать модуль заново? Текущая партия заменится."), [] { startGameInSlot(0); });
        else
            startGameInSlot(0);
        return;
    }
    refreshSlots();
    if (!anySlotFilled()) {
        startGameInSlot(1);
        return;
    }
    // Turns the saves page into the question of which slot to use. The flag holds until a game
    // starts or is restored, or until openSavesPage clears it.
    ui.slots.choosingForNewGame = true;
    navigate(Page::Saves);
}

void openSavesPage() {
    refreshSlots();
    ui.slots.choosingForNewGame = false;
    navigate(Page::Saves);
}

void startGameInSlot(int slot) {
    if (slot != 0) {
        // The old game goes before useSlot, which then makes the folder and reads the history of
        // an already cleared slot.
        clearSlotForNewGame(ui.app.saveDir, slot);
        useSlot(slot);
        ui.app.saveExists = false;
    }
    ui.slots.choosingForNewGame = false;
    // Needed for slot 0 as well, which skips useSlot and would otherwise keep the last game's
    // days.
    ui.slots.history.clear();
    startNewGame(newGameSeed(), false);
    openFirstHintIfNew();
}

void continueSlot(int slot) {
    // The game already in memory is opened without reading the disk, since restoring would put the
    // saved state in place of the current one. A demo does not count as the slot's game.
    if (slot == ui.app.slot && ui.app.playthroughActive && !game.demo) {
        openPlaythrough();
        return;
    }
    // Restored before useSlot, so a save that cannot be read leaves the current slot and its
    // history as they were.
    if (!restore(slotFolder(ui.app.saveDir, slot))) {
        showToast(N_("Эту партию не удалось прочитать."));
        refreshSlots();
        return;
    }
    useSlot(slot);
    ui.app.saveExists = true;
    ui.app.newGameStarted = true;  // the jump to the saved clock is no news to report
    ui.slots.choosingForNewGame = false;
    openPlaythrough();
}

void importSaveFile(const fs::path& file) {
    if (ui.app.slot == 0) return;
    refreshSlots();
    int free = 0;
    // Counting down leaves the lowest free slot in `free`: with 1 and 3 empty it becomes 3, then
    // 1. Zero means that every slot is taken.
    for (int slot = kSlotCount; slot >= 1; --slot)
        if (!ui.slots.summaries[slot - 1].filled) free = slot;
    if (free == 0) {
        showToast(N_("Свободного слота нет: сначала удалите одну из партий."));
    } else if (importSave(file, ui.app.saveDir, free)) {
        showToast(_("Сохранение загружено в слот %d.", free));
        actionEffects().persist();
    } else {
        showToast(N_("Этот файл не сохранение Корвалиса (или оно повреждено)."));
    }
    refreshSlots();
}

void noteGameHistory() {
    if (ui.app.slot == 0 || game.demo) return;
    // The history is read again only when noteHistory reports true, so other saves spare that
    // reading.
    if (noteHistory(gameFolder(), playthroughOver())) ui.slots.history = readHistory(gameFolder());
}

std::string savesTitle() { return ui.slots.choosingForNewGame ? N_("Новая игра: выберите слот") : N_("Сохранения"); }

void buildSavesRows() {
    // Rows are built from the summaries alone, so whoever changes a slot on the disk must call
    // refreshSlots before the page shows it. Slots count from 1, the array from 0.
    const auto& all = ui.slots.summaries;
    if (ui.slots.choosingForNewGame) {
        // The empty slots come first: a new game needs no question there.
        for (const bool filled : {false, true})
            for (int slot = 1; slot <= kSlotCount; ++slot) {
                const SlotSummary& s = all[slot - 1];
                // One pass for empty slots, one for filled: with only slot 2 filled the order is
                // 1, 3, 2.
                if (s.filled != filled) continue;
                if (!filled) {
                    addItem(slotLabel(slot, s), N_("Новая партия начнётся здесь"), [slot] { startGameInSlot(slot); },
                            kTeal, slotRowId(slot));
                    continue;
                }
                // The summary is captured by value: the question still names the game this row
                // showed, even after refreshSlots rewrites the array.
                addItem(slotLabel(slot, s), slotDetails(s), [slot, s] {
                    confirmAction(_("Заменить партию слота %d (%s)? Она будет удалена.", slot, slotDay(s)),
                                  [slot] { startGameInSlot(slot); });
                }, kAmber, slotRowId(slot));
            }
        return;
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const SlotSummary& s = all[slot - 1];
        if (!s.filled) {
            addItem(slotLabel(slot, s), N_("Начать здесь новую партию"), [slot] { startGameInSlot(slot); }, kTeal,
                    slotRowId(slot));
            continue;
        }
        addItem(slotLabel(slot, s), slotDetails(s), [slot] { continueSlot(slot); }, kCream, slotRowId(slot));
        addWarning(_("Удалить партию слота %d", slot), N_("Сохранение и график месяца этой партии"), [slot, s] {
            confirmAction(_("Удалить партию слота %d (%s)? Вернуть её будет нельзя.", slot, slotDay(s)), [slot] {
                deleteSlot(ui.app.saveDir, slot);
                actionEffects().persist();
                // Deleting another slot leaves the game being played alone.
                if (slot == ui.app.slot) {
                    // The game in memory is gone with its slot; "Продолжить" goes on with the one played
                    // last among the others, if any.
                    ui.app.playthroughActive = false;
                    // The slot must change before the restore, because gameFolder follows it. If
                    // nothing can be restored, `saveExists` ends up false.
                    useSlot(lastPlayedSlot(ui.app.saveDir));
                    ui.app.saveExists = restore(gameFolder());
                    if (ui.app.saveExists) ui.app.newGameStarted = true;
                }
                refreshSlots();
            });
        }, slotRowId(slot) + "-delete");
    }
    if (ui.slots.offerDownload)
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            if (!all[slot - 1].filled) continue;
            addItem(_("Скачать сохранение слота %d", slot),
                    N_("Тот же файл, что хранит браузер: его можно загрузить в другом браузере или в игре на компьютере"),
                    [slot] {
                        const fs::path folder = slotFolder(ui.app.saveDir, slot);
                        // Chosen at the click, not when the row is built: the session file if it
                        // exists then, else the previous one. Slot 2 is offered as
                        // "korvalis-slot2.bin".
                        const fs::path file = fs::exists(folder / kSessionFile) ? folder / kSessionFile : folder / kPreviousFile;
                        ui.slots.offerDownload(file, "korvalis-slot" + std::to_string(slot) + ".bin");
                    },
                    kCream, slotRowId(slot) + "-download");
        }
    // Without a file chooser the row has no action and only tells the player to drop the file on
    // the window.
    if (ui.slots.chooseFile)
        addItem(N_("Загрузить из файла"), N_("Сохранение из файла займёт свободный слот"), [] { ui.slots.chooseFile(); },
                kCream, "import");
    else
        addItem(N_("Загрузить из файла"), N_("Перетащите файл сохранения (session.bin) в окно: он займёт свободный слот."),
                nullptr, kMist);
}

}  // namespace korvalis
