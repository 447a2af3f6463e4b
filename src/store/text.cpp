// Korvalis: a shown text as a value: its marks, its Russian forms and its slots.
#include "store/text.h"

#include <ostream>

namespace korvalis {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Text Text::withContext(std::string_view context, std::string_view message, std::vector<TextPart> args) {
    Text text(message, std::move(args));
    text.context_ = context;
    return text;
}

Text Text::counted(std::string_view one, std::string_view few, std::string_view many, long long n,
                   std::vector<TextPart> args) {
    // The count becomes the first argument, so the first unnumbered slot of each form takes it:
    // with n = 5, "%d минут" gives "5 минут".
    args.insert(args.begin(), TextPart(n));
    Text text(one, std::move(args));
    text.forms_[1] = few;
    text.forms_[2] = many;
    text.count_ = n;
    text.counted_ = true;
    return text;
}

Text Text::joined(std::string_view signs, std::vector<TextPart> args) {
    Text text(signs, std::move(args));
    text.joined_ = true;
    return text;
}

Text joinTexts(const std::vector<Text>& parts, std::string_view between, std::string_view before) {
    // Without parts even `before` is dropped, so no sign stands alone.
    if (parts.empty()) return Text();
    std::string signs(before);
    std::vector<TextPart> args;
    args.reserve(parts.size());
    for (const Text& part : parts) {
        if (!args.empty()) signs += between;
        signs += "%s";
        args.emplace_back(part);
    }
    // `before` and `between` are now part of the format, so fillSlots reads a percent sign in them
    // as it would in any message.
    return Text::joined(signs, std::move(args));
}

int russianPluralForm(long long n) {
    // Negating in unsigned arithmetic keeps the smallest long long from overflowing; -21 is judged
    // as 21 and gives form 0.
    const unsigned long long m = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    if (m % 10 == 1 && m % 100 != 11) return 0;
    // The last two digits rule out 12 to 14: 22 gives form 1, but 112 leaves 12 and falls through
    // to 2.
    if (m % 10 >= 2 && m % 10 <= 4 && (m % 100 < 12 || m % 100 > 14)) return 1;
    return 2;
}

std::string fillSlots(std::string_view format, const std::vector<std::string>& values) {
    std::string out;
    size_t next = 0;
    for (size_t at = 0; at < format.size();) {
        if (format[at] != '%' || at + 1 >= format.size()) {
            out += format[at++];
            continue;
        }
        if (format[at + 1] == '%') {
            out += '%';
            at += 2;
            continue;
        }
        // "%s", "%d", "%02d", "%2$s", "%1$02d"
        size_t k = at + 1;
        size_t number = 0;
        const size_t digitsFrom = k;
        while (k < format.size() && isDigit(format[k])) number = number * 10 + size_t(format[k++] - '0');
        size_t position = 0;
        // Digits before "$" name the value, and a width may follow: "%2$02d" reads position 2,
        // then width 2.
        if (k > digitsFrom && k < format.size() && format[k] == '$') {
            position = number;
            number = 0;
            ++k;
            while (k < format.size() && isDigit(format[k])) number = number * 10 + size_t(format[k++] - '0');
        } else if (k > digitsFrom && format[digitsFrom] != '0') {
            number = 0;  // a width without zeros is not one of ours
        }
        // Not a slot: only the percent sign is copied, and the characters after it are read again
        // as ordinary text.
        if (k >= format.size() || (format[k] != 's' && format[k] != 'd')) {
            out += format[at++];
            continue;
        }
        // A numbered slot leaves `next` alone, so "%2$s %s" takes the second value and then the
        // first.
        const size_t index = position > 0 ? position - 1 : next++;
        // A slot with no value left adds nothing.
        if (index < values.size()) {
            const std::string& value = values[index];
            // The width only adds zeros, never cuts: "%02d" turns "7" into "07" and leaves "123".
            if (format[k] == 'd' && value.size() < number) out.append(number - value.size(), '0');
            out += value;
        }
        at = k + 1;
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const Text& text) { return out << text.russian(); }

std::string Text::russian() const {
    // Returned without fillSlots, so percent signs in a finished text stay as written.
    if (finished_) return forms_[0];
    std::vector<std::string> values;
    values.reserve(args_.size());
    for (const TextPart& arg : args_) values.push_back(arg.nested ? arg.nested->russian() : arg.text);
    const std::string& form = counted_ ? forms_[russianPluralForm(count_)] : forms_[0];
    // An empty few or many form falls back to the first.
    return fillSlots(form.empty() ? forms_[0] : form, values);
}

}  // namespace korvalis
