// Korvalis: the personal project, its theme and its late requirements.
#pragma once

#include <string>

#include "sim/page.h"
#include "store/text.h"

namespace korvalis {

void chooseTheme(int theme);      // asks before throwing away development
void applyTheme(int theme);
void prepareProject();            // the one general hour before a theme
void openRequirements(Page page);
Text themeChangeQuestion();  // "Будет потеряно N минут разработки. Сменить тему?", in its plural form
// The automatic opening after an action that began before specAt and ended at or after it, unless the
// player is `practising` (a practice question is open).
bool requirementsJustPublished(int minuteBefore, bool practising);
void openPublishedRequirements();  // badge 31, specOpened, the requirements page

}  // namespace korvalis
