// Fuzzing the settings file: any text gives settings whose every value is one the file accepts (or the
// default), and what the game then writes reads back to the same settings.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "store/settings.h"

using namespace korvalis;

namespace {

// Every number is inside its key's range and on its steps (one of its values, when it lists them), or is the default (which may be "not known");
// every word is one its key allows.
struct InRange {
    const Settings& values;
    void operator()(const NumberSetting& n) const {
        const int v = values.*n.field;
        bool onSteps = v >= n.low && v <= n.high && (v - n.low) % n.step == 0;
        if (!n.only.empty() && std::find(n.only.begin(), n.only.end(), v) == n.only.end()) onSteps = false;
        if (!onSteps && v != Settings{}.*n.field) std::abort();
    }
    void operator()(const FlagSetting&) const {}
    // A word is one of its key's words, or left empty (not chosen yet).
    void operator()(const WordSetting& w) const {
        const std::string& v = values.*w.field;
        if (v.empty()) return;
        for (std::string_view word : w.words)
            if (v == word) return;
        std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Settings read = parseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const SettingKey& key : kSettingKeys) std::visit(InRange{read}, key.value);
    const std::string written = settingsText(read);
    if (!(parseSettings(written) == read)) std::abort();
    if (settingsText(parseSettings(written)) != written) std::abort();
    return 0;
}
