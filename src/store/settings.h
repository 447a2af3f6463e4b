// Korvalis: "settings.txt", the settings that live outside the playthrough.
//
// The save and "prefs.txt" keep the four switches of the settings page byte for byte; everything else the
// player sets or the window remembers lives here, in a small text file beside them:
//
//     music_volume 70
//     window_width 1600
//
// One `key value` a line. Reading starts from the defaults; a key the game does not know is skipped, a
// value that is malformed or out of range gives that key its default, and a missing or unreadable file
// gives all the defaults, with no message. The file is written whole under another name and renamed over
// the old one, through the same calls as the save, so a stop half-way leaves the old file or the new one.
// The diagnostic modes neither read nor write it.
//
// Adding a setting: a field of Settings with its default, and one line in kSettingKeys. Nothing else
// reads or writes the key names.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "store/controls.h"

namespace korvalis {

constexpr const char* kSettingsFile = "settings.txt";
constexpr const char* kSettingsTempFile = "settings.txt.tmp";  // the whole new file, before its rename

// A window size or position that was never stored: lies outside its key's range, so it is not written.
constexpr int kUnknownWindowSize = 0;
constexpr int kUnknownWindowPosition = -1000000;

struct Settings {
    int musicVolume = 100;           // per cent, in steps of 10; 0 plays no music, as if it were off
    int soundVolume = 100;           // per cent, in steps of 10; the click
    bool quietInBackground = true;   // music and sounds fade out while the window is not in front
    bool fullScreen = false;         // borderless full screen (F11)
    // The normal window (not full screen) as it was last seen, in screen coordinates.
    int windowWidth = kUnknownWindowSize, windowHeight = kUnknownWindowSize;
    int windowX = kUnknownWindowPosition, windowY = kUnknownWindowPosition;
    std::string language;            // "ru" or "en" once the player (or the first run) chose; empty before
    bool askBeforeLong = false;      // an action of three hours or more, or of more than half the cash, asks first
    bool highContrast = false;       // darker layers under pages and dialogs, darker rows, a thicker focus ring
    std::string narration;           // "on" or "off" once the player chose; empty: on while a screen reader runs
    int textSize = 100;              // per cent: every text, and the rows and panels that hold it, grow by it
    // The keys and gamepad buttons of the player's choice, by control (store/controls.h); key 0 and
    // PadButton::None are the control's default. No two controls share a key, nor a button.
    std::array<KeyChord, kControlCount> keys{};
    std::array<PadButton, kControlCount> padButtons{};

    bool operator==(const Settings&) const = default;
};

// The settings of this run: read at start-up in a player's game, otherwise the defaults.
extern Settings settings;

// The kinds of value a key may hold.
struct NumberSetting {
    int Settings::*field;
    int low, high;  // a value outside is malformed; a field holding one is not written (not known yet)
    int step = 1;   // a value must be low + a whole number of steps
    std::span<const int> only = {};  // when not empty, the only values it may take
};
struct FlagSetting {
    bool Settings::*field;  // "0" or "1"
};
struct WordSetting {
    std::string Settings::*field;
    std::span<const std::string_view> words;  // the values it may take; an empty field is not written
};
// A control's key ("space", "shift+tab") or gamepad button ("a", "lb"); the default is not written.
struct KeySetting {
    Control control;
};
struct ButtonSetting {
    Control control;
};
inline constexpr std::string_view kLanguageWords[] = {"ru", "en"};
inline constexpr std::string_view kNarrationWords[] = {"on", "off"};
inline constexpr int kTextSizes[] = {100, 125, 150, 200};
struct SettingKey {
    const char* name;
    std::variant<NumberSetting, FlagSetting, WordSetting, KeySetting, ButtonSetting> value;  // another kind: one more alternative, read and written in settings.cpp
};

// Every key of the file, in the order it is written.
inline const SettingKey kSettingKeys[] = {
    {"music_volume", NumberSetting{&Settings::musicVolume, 0, 100, 10}},
    {"sound_volume", NumberSetting{&Settings::soundVolume, 0, 100, 10}},
    {"quiet_in_background", FlagSetting{&Settings::quietInBackground}},
    {"full_screen", FlagSetting{&Settings::fullScreen}},
    {"window_width", NumberSetting{&Settings::windowWidth, 960, 32768}},
    {"window_height", NumberSetting{&Settings::windowHeight, 540, 32768}},
    {"window_x", NumberSetting{&Settings::windowX, -100000, 100000}},
    {"window_y", NumberSetting{&Settings::windowY, -100000, 100000}},
    {"language", WordSetting{&Settings::language, kLanguageWords}},
    {"ask_before_long", FlagSetting{&Settings::askBeforeLong}},
    {"high_contrast", FlagSetting{&Settings::highContrast}},
    {"narration", WordSetting{&Settings::narration, kNarrationWords}},
    {"text_size", NumberSetting{&Settings::textSize, 100, 200, 25, kTextSizes}},
    {"key_select", KeySetting{Control::Select}},
    {"key_back", KeySetting{Control::Back}},
    {"key_next", KeySetting{Control::Next}},
    {"key_previous", KeySetting{Control::Previous}},
    {"key_up", KeySetting{Control::Up}},
    {"key_down", KeySetting{Control::Down}},
    {"key_left", KeySetting{Control::Left}},
    {"key_right", KeySetting{Control::Right}},
    {"key_full_screen", KeySetting{Control::FullScreen}},
    {"key_narration", KeySetting{Control::Narration}},
    {"key_repeat", KeySetting{Control::Repeat}},
    {"key_status", KeySetting{Control::Status}},
    {"key_whole_page", KeySetting{Control::WholePage}},
    {"pad_select", ButtonSetting{Control::Select}},
    {"pad_back", ButtonSetting{Control::Back}},
    {"pad_up", ButtonSetting{Control::Up}},
    {"pad_down", ButtonSetting{Control::Down}},
    {"pad_left", ButtonSetting{Control::Left}},
    {"pad_right", ButtonSetting{Control::Right}},
};

// The key and the button a control has now: the player's choice, else the default.
KeyChord boundKey(const Settings& values, Control control);
PadButton boundButton(const Settings& values, Control control);

// The settings a text gives, starting from the defaults (the keys are the game's unless a test names
// others). Keys that would leave two controls on one key all go back to their defaults, and so do the
// buttons: a hand-edited file never takes a control away.
Settings parseSettings(std::string_view text, std::span<const SettingKey> keys = kSettingKeys);
// The file's text: one line "key value\n" per key, in table order; numbers not known yet are left out.
std::string settingsText(const Settings& values, std::span<const SettingKey> keys = kSettingKeys);

// What a run knows of its settings file: the text it last read or wrote, so that an unchanged file is not
// written again (none before either), and the keys the file it read gave. The run keeps it
// (ui.app.settingsOnDisk in a player's game).
struct SettingsOnDisk {
    std::optional<std::string> text;
    std::vector<std::string> keysRead;  // the keys whose values the file last read gave
};

// Reads `settings` from the file in `folder`: the defaults when it is missing or cannot be read. With
// `onDisk`, notes what the file now stands for.
void readSettings(const std::filesystem::path& folder);
void readSettings(const std::filesystem::path& folder, SettingsOnDisk& onDisk);
// Writes `settings` into `folder` by the crash-safe rename; false when any step failed (the old file, if
// there was one, is then still whole). With `onDisk`, notes what was written.
bool writeSettings(const std::filesystem::path& folder);
bool writeSettings(const std::filesystem::path& folder, SettingsOnDisk& onDisk);
// Whether the file readSettings last read into `onDisk` gave `key` a value the game takes: a default that depends on
// the device (the text size of a touch screen) is chosen only for a key it did not.
bool settingRead(const SettingsOnDisk& onDisk, std::string_view key);
// True when `settings` differ from what `onDisk` says was last read or written.
bool settingsChanged(const SettingsOnDisk& onDisk);
// Writes only when settingsChanged(onDisk); true when the file is up to date afterwards.
bool writeSettingsIfChanged(const std::filesystem::path& folder, SettingsOnDisk& onDisk);

}  // namespace korvalis
