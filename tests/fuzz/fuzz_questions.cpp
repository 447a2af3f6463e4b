// Fuzzing the questions file: any text is either refused or gives exactly 30 questions, each with its
// correct answer among the three options and an explanation to show.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "store/content.h"

using namespace korvalis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<Question> out;
    if (!parseQuestions(in, out)) return 0;
    if (out.size() != size_t(kQuestionCount)) std::abort();
    for (const Question& q : out) {
        if (q.correct < 0 || q.correct > 2 || q.explanation.empty()) std::abort();
        if (q.text.find('\n') != std::string::npos || q.explanation.find('\n') != std::string::npos) std::abort();
    }
    return 0;
}
