// Korvalis: the two content texts shipped in `assets`, read once before the window opens.
//
// "assets/badges.txt": the first 38 lines describe the achievements, line k for badge bit k.
// "assets/questions.txt": exactly 30 lines "question|option|option|option|correct|explanation", where
// `correct` is the single character 0, 1 or 2 and the explanation is the non-empty rest of the line (it may
// hold "|" itself).
#pragma once

#include <array>
#include <istream>
#include <string>
#include <vector>

#include "sim/content.h"

namespace korvalis {

constexpr const char* kBadgesFile = "assets/badges.txt";
constexpr const char* kQuestionsFile = "assets/questions.txt";

// Parsers of the two texts; false when the text breaks a rule (nothing is promised about `out` then).
bool parseBadges(std::istream& in, std::array<std::string, kBadgeCount>& out);
bool parseQuestions(std::istream& in, std::vector<Question>& out);
bool parseQuestionLine(const std::string& line, Question& out);

// Reads both files (relative to the working directory) into badgeDescriptions and questions. On any
// failure throws std::runtime_error whose message is the path of the failing file; the tables then keep
// what they held before.
void loadContent();

}  // namespace korvalis
