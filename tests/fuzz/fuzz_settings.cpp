// Fuzzing the settings file: any text gives settings whose every value is one the file accepts (or the
// default), and what the game then writes reads back to the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "store/settings.h"

using namespace korvalis;

namespace {

// Every number is inside its key's range and on its steps, or is the default (which may be "not known").
struct InRange {
    const Settings& values;
    void operator()(const NumberSetting& n) const {
        const int v = values.*n.field;
        const bool onSteps = v >= n.low && v <= n.high && (v - n.low) % n.step == 0;
        if (!onSteps && v != Settings{}.*n.field) std::abort();
    }
    void operator()(const FlagSetting&) const {}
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
