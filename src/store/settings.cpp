// Korvalis: reading and writing "settings.txt".
#include "store/settings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "store/file_system.h"
#include "store/read_file.h"

namespace korvalis {

Settings settings;

namespace {

// A hand-edited file may be long; only its start is read, far more than all keys need.
constexpr size_t kSettingsReadLimit = 64 * 1024;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

size_t index(Control control) { return static_cast<size_t>(control); }

bool inRange(const NumberSetting& number, int value) {
    if (!number.only.empty() && std::find(number.only.begin(), number.only.end(), value) == number.only.end())
        return false;
    return value >= number.low && value <= number.high && (value - number.low) % number.step == 0;
}

// Sets the key from its text, or to its default when the text is malformed.
struct ValueReader {
    Settings& values;
    std::string_view text;
    const Settings defaults{};

    void operator()(const NumberSetting& number) const {
        int value = 0;
        const char* last = text.data() + text.size();
        auto [stop, error] = std::from_chars(text.data(), last, value);
        const bool good = !text.empty() && error == std::errc() && stop == last && inRange(number, value);
        values.*number.field = good ? value : defaults.*number.field;
    }
    void operator()(const FlagSetting& flag) const {
        values.*flag.field = text == "1" ? true : text == "0" ? false : defaults.*flag.field;
    }
    void operator()(const WordSetting& word) const {
        values.*word.field = defaults.*word.field;
        for (const std::string_view known : word.words)
            if (text == known) values.*word.field = std::string(known);
    }
    void operator()(const KeySetting& key) const {
        const std::optional<KeyChord> chord = keyChordFromName(text);
        // The default itself is kept as "the default", so that it is not written.
        const bool chosen = chord && keyMayBeChosen(chord->key) && *chord != controlInfo(key.control).key;
        values.keys[index(key.control)] = chosen ? *chord : KeyChord{};
    }
    void operator()(const ButtonSetting& button) const {
        const std::optional<PadButton> chosen = padButtonFromName(text);
        const bool own = chosen && hasPadButton(button.control) && *chosen != controlInfo(button.control).button;
        values.padButtons[index(button.control)] = own ? *chosen : PadButton::None;
    }
};

// The value's text, or nothing for a number the game does not know yet.
struct ValueWriter {
    const Settings& values;
    std::string& out;
    const char* name;

    void line(std::string_view value) const {
        out += name;
        out += ' ';
        out += value;
        out += '\n';
    }
    void operator()(const NumberSetting& number) const {
        const int value = values.*number.field;
        if (inRange(number, value)) line(std::to_string(value));
    }
    void operator()(const FlagSetting& flag) const { line(values.*flag.field ? "1" : "0"); }
    void operator()(const WordSetting& word) const {
        if (!(values.*word.field).empty()) line(values.*word.field);
    }
    void operator()(const KeySetting& key) const {
        const KeyChord chord = values.keys[index(key.control)];
        if (chord.key != 0) line(keyChordName(chord));
    }
    void operator()(const ButtonSetting& button) const {
        const PadButton chosen = values.padButtons[index(button.control)];
        if (chosen != PadButton::None) line(padButtonName(chosen));
    }
};

// Two controls on one key (or button) would leave one of them out of reach: the file's choices then all
// go, and every control has its default again.
void keepControlsApart(Settings& values) {
    bool keysClash = false, buttonsClash = false;
    for (int a = 0; a < kControlCount; ++a)
        for (int b = a + 1; b < kControlCount; ++b) {
            const Control first = Control(a), second = Control(b);
            keysClash = keysClash || boundKey(values, first) == boundKey(values, second);
            buttonsClash = buttonsClash || (hasPadButton(first) && hasPadButton(second) &&
                                            boundButton(values, first) == boundButton(values, second));
        }
    if (keysClash) values.keys = {};
    if (buttonsClash) values.padButtons = {};
}

}  // namespace

KeyChord boundKey(const Settings& values, Control control) {
    const KeyChord chosen = values.keys[index(control)];
    return chosen.key != 0 ? chosen : controlInfo(control).key;
}

PadButton boundButton(const Settings& values, Control control) {
    const PadButton chosen = values.padButtons[index(control)];
    return chosen != PadButton::None ? chosen : controlInfo(control).button;
}

Settings parseSettings(std::string_view text, std::span<const SettingKey> keys) {
    Settings values;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        size_t split = 0;
        while (split < line.size() && !isBlank(line[split])) ++split;
        const std::string_view name = line.substr(0, split);
        const std::string_view value = trimmed(line.substr(split));
        for (const SettingKey& key : keys)
            if (name == key.name) std::visit(ValueReader{values, value}, key.value);
    }
    keepControlsApart(values);
    return values;
}

std::string settingsText(const Settings& values, std::span<const SettingKey> keys) {
    std::string out;
    for (const SettingKey& key : keys) std::visit(ValueWriter{values, out, key.name}, key.value);
    return out;
}

void readSettings(const std::filesystem::path& folder, SettingsOnDisk& onDisk) {
    std::string text;
    bool whole = false;
    settings = readFileStart(folder / kSettingsFile, kSettingsReadLimit, text, whole) ? parseSettings(text)
                                                                                       : Settings{};
    onDisk.text = settingsText(settings);
    // A key counts as read where its line is the one the value taken from it writes back.
    std::vector<std::string>& keysRead = onDisk.keysRead;
    keysRead.clear();
    for (std::string_view rest = text; !rest.empty();) {
        const size_t end = rest.find('\n');
        const std::string_view line = trimmed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        size_t split = 0;
        while (split < line.size() && !isBlank(line[split])) ++split;
        const std::string asWritten =
            std::string(line.substr(0, split)) + ' ' + std::string(trimmed(line.substr(split))) + '\n';
        for (const SettingKey& key : kSettingKeys)
            if (line.substr(0, split) == key.name && settingsText(settings, std::span(&key, 1)) == asWritten)
                keysRead.emplace_back(key.name);
    }
}

bool settingRead(const SettingsOnDisk& onDisk, std::string_view key) {
    return std::find(onDisk.keysRead.begin(), onDisk.keysRead.end(), key) != onDisk.keysRead.end();
}

void readSettings(const std::filesystem::path& folder) {
    SettingsOnDisk onDisk;
    readSettings(folder, onDisk);
}

bool writeSettings(const std::filesystem::path& folder, SettingsOnDisk& onDisk) {
    // The same steps as the save's (a temporary file, forced to the disk, renamed over the old one, the
    // folder forced to the disk); a link or anything else but a file in its place is refused, not replaced.
    std::string text = settingsText(settings);
    if (!replaceFile(folder / kSettingsFile, text)) return false;
    onDisk.text = std::move(text);
    return true;
}

bool writeSettings(const std::filesystem::path& folder) {
    SettingsOnDisk onDisk;
    return writeSettings(folder, onDisk);
}

bool settingsChanged(const SettingsOnDisk& onDisk) { return !onDisk.text || settingsText(settings) != *onDisk.text; }

bool writeSettingsIfChanged(const std::filesystem::path& folder, SettingsOnDisk& onDisk) {
    return !settingsChanged(onDisk) || writeSettings(folder, onDisk);
}

}  // namespace korvalis
