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
    // A key is one the game names and may give a control, or the default; a button only where the
    // gamepad has one for the control.
    void operator()(const KeySetting& k) const {
        const KeyChord chord = values.keys[size_t(k.control)];
        if (chord.key != 0 && (!keyMayBeChosen(chord.key) || keyChordName(chord).empty())) std::abort();
    }
    void operator()(const ButtonSetting& b) const {
        const PadButton button = values.padButtons[size_t(b.control)];
        if (button != PadButton::None && !hasPadButton(b.control)) std::abort();
    }
};

// No two controls end up on one key or one button, whatever the file said.
void controlsApart(const Settings& values) {
    for (int a = 0; a < kControlCount; ++a)
        for (int b = a + 1; b < kControlCount; ++b) {
            if (boundKey(values, Control(a)) == boundKey(values, Control(b))) std::abort();
            if (hasPadButton(Control(a)) && hasPadButton(Control(b)) &&
                boundButton(values, Control(a)) == boundButton(values, Control(b)))
                std::abort();
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Settings read = parseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const SettingKey& key : kSettingKeys) std::visit(InRange{read}, key.value);
    controlsApart(read);
    const std::string written = settingsText(read);
    if (!(parseSettings(written) == read)) std::abort();
    if (settingsText(parseSettings(written)) != written) std::abort();
    return 0;
}
