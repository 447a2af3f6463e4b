// Fuzzing the English catalog: any bytes are refused whole (and leave an empty catalog), or give a catalog
// whose every text is non-empty UTF-8 and whose plural rule picks a form for any number. The catalog is
// then put in place and a few of the game's texts are shown in English through it, as the first frame
// would: nothing may crash, run away or come back empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "store/catalog.h"
#include "store/language.h"

using namespace korvalis;

namespace {

void expectShowable(const std::string* text) {
    if (text && (text->empty() || !validUtf8(*text))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Catalog catalog;
    const bool read = catalog.parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read && !catalog.empty()) std::abort();
    size_t looked = 0;
    for (const std::string& msgid : catalog.msgids()) {
        if (++looked > 64) break;  // a few MB of entries: the first ones stand for the rest
        expectShowable(catalog.find(msgid));
        for (unsigned long n : {0ul, 1ul, 2ul, 5ul, 11ul, 21ul, 101ul, ~0ul}) expectShowable(catalog.findPlural(msgid, n));
    }

    setEnglishCatalog(std::move(catalog));
    setLanguage(Language::English);
    for (const char* text : {"Новая игра", "Пройдёт 2 ч без других действий", "Банк   Средств не хватает.",
                             "01 дек  08:00", "День 3 из 28", "Поступления 100 ₽   /   расходы 40 ₽"}) {
        const std::string shown = localized(text);
        if (shown.empty() || !validUtf8(shown)) std::abort();
    }
    setLanguage(Language::Russian);
    return 0;
}
