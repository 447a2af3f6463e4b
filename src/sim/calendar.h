// Korvalis: midnight, the weeks, the scholarship, the classes and the random evening events.
#pragma once

namespace korvalis {

// The event step run by spendTime after every step; previousMinute is where the step began.
void runEvents(int previousMinute);
void payStipend();
// "Проверить зачисление" before 09:00 on 14 Dec: badge 16 and nothing else.
void checkStipendArrival();
bool stipendCheckOffered();   // before 62460 and no scholarship paid yet

bool weeklyWorkDue();
void doWeeklyWork();
int weeklySubject();          // Subject of this week's work: week mod 6

bool classToday();
int classTravel();            // 0 online (Tuesdays from week 3), else 45
int classTopic();             // Topic of this week's class: the week number
// The four choices of the class list (0 listen, 1 take notes, 2 sleep, 3 personal project), with the time
// of day, topic and travel taken when the list was built.
void attendClass(int choice, int timeOfDay, int topic, int travel);

void performRandomEvent(int index);  // effect and post of random event 0..11

}  // namespace korvalis
