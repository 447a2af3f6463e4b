// Korvalis: the row builders of the coursework pages (homework list, work screen, project, requirements,
// practice and exam, assistant).
//
// Like every row builder they only append to ui.items; what a row does is a rule of src/course, so the
// screen, the self-check and the play-through reach the same rules through the same rows.
#pragma once

namespace korvalis {

void drawHomeworkPage();      // the five assignments, the side actions and the homework form
void task(int work);          // the work screen of one item: header, the rows of its stage, submitting
void drawProjectPage();       // requirements, the project's work rows, preparation and themes
void drawRequirementsPage();  // the one page the teacher finally published
void exam(bool real);         // one question: the exam when real, else a practice question
void drawAssistantPage();     // the coding assistant's five requests

}  // namespace korvalis
