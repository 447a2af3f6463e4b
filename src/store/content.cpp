// Korvalis: reading the achievement descriptions and the exam questions.
#include "store/content.h"

#include <sstream>
#include <stdexcept>

#include "store/read_file.h"

namespace korvalis {

namespace {

constexpr size_t kContentReadLimit = size_t(4) << 20;

// The files are read as text: a carriage return before the line feed (a file saved on Windows) is not
// part of the line, and neither is a byte-order mark in front of the first line.
bool readLine(std::istream& in, std::string& line, bool first) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    return true;
}

}  // namespace

bool parseBadges(std::istream& in, std::array<std::string, kBadgeCount>& out) {
    for (int k = 0; k < kBadgeCount; ++k)
        if (!readLine(in, out[k], k == 0)) return false;
    return true;
}

bool parseQuestionLine(const std::string& line, Question& out) {
    // Five fields end at a "|"; the explanation is all that follows the fifth.
    std::string fields[5];
    size_t at = 0;
    for (std::string& field : fields) {
        size_t bar = line.find('|', at);
        if (bar == std::string::npos) return false;
        field = line.substr(at, bar - at);
        at = bar + 1;
    }
    const std::string& correct = fields[4];
    if (correct.size() != 1 || correct[0] < '0' || correct[0] > '2') return false;
    if (at >= line.size()) return false;
    out.text = fields[0];
    for (int k = 0; k < 3; ++k) out.options[k] = fields[1 + k];
    out.correct = correct[0] - '0';
    out.explanation = line.substr(at);
    return true;
}

bool parseQuestions(std::istream& in, std::vector<Question>& out) {
    out.clear();
    std::string line;
    for (bool first = true; readLine(in, line, first); first = false) {
        Question q;
        if (!parseQuestionLine(line, q)) return false;
        out.push_back(std::move(q));
        if (out.size() > size_t(kQuestionCount)) return false;
    }
    return out.size() == size_t(kQuestionCount);
}

void loadContent() {
    std::string text;
    bool whole = false;
    std::array<std::string, kBadgeCount> badges;
    {
        // Only the first 38 lines count, so a longer file is only read as far as the limit.
        if (!readFileStart(kBadgesFile, kContentReadLimit, text, whole)) throw std::runtime_error(kBadgesFile);
        std::istringstream in(std::move(text));
        if (!parseBadges(in, badges)) throw std::runtime_error(kBadgesFile);
    }
    std::vector<Question> list;
    {
        // Thirty lines never come near the limit; a file past it is not a questions file.
        if (!readFileStart(kQuestionsFile, kContentReadLimit, text, whole) || !whole)
            throw std::runtime_error(kQuestionsFile);
        std::istringstream in(std::move(text));
        if (!parseQuestions(in, list)) throw std::runtime_error(kQuestionsFile);
    }
    badgeDescriptions = std::move(badges);
    questions = std::move(list);
}

}  // namespace korvalis
