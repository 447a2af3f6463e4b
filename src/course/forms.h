// Korvalis: the two submission forms.
#pragma once

#include <string>

#include "store/text.h"

namespace korvalis {

void submit(int work);  // 5 the project, anything else every ready assignment

// The homework form row of the homework list.
struct FormRow {
    Text label;
    Text subtitle;
    bool acts;  // the row runs submit(0)
};
FormRow homeworkFormRow();

}  // namespace korvalis
