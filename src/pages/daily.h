// Korvalis: the rows of the pages about the student's day: the day plan, study and materials, the canteen,
// daily life and the bank.
//
// Like every row builder these only append to ui.items and draw nothing. They offer the rules of the
// simulation and never decide an effect themselves; a value a row needs when clicked (the wait until the
// next event, the class's time of day, the topic) is taken when the row is built, which is the frame the
// click came from.
#pragma once

namespace korvalis {

void buildDayPlanRows();    // "План дня": today, the deadline, the launcher of the other pages, the waits
void buildStudyRows();      // "Учёба": the class of the day, the six topics, the README
void buildMaterialsRows();  // "Материалы": the ways to study the open topic and the practice question
void buildCanteenRows();    // "Еда": the fourteen foods and the three meals to stock up on
void buildLifeRows();       // "Быт": the weekly work, sleep, rest, side income, tidying up
void buildBankRows();       // "Банк": balance, the scholarship check and the statement, newest first

}  // namespace korvalis
