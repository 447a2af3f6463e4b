// Korvalis: the canteen: every food of the menu, then the three meals that can be stocked up at home.
#include <string>

#include "pages/daily.h"
#include "pages/model.h"
#include "pages/rows.h"
#include "sim/content.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {

namespace {

// A meal with portions at home shows them instead of the price: eating takes one of them first.
Text priceTag(int item) {
    const Food& food = kFoods[item];
    if (item < kMealCount && game.pantry[item] > 0) return _("в запасе %d", game.pantry[item]);
    if (food.price > 0) return Text::joined("%s ₽", {food.price});
    return _("бесплатно");
}

Text effect(int item) {
    const Food& food = kFoods[item];
    return item < kMealCount ? _("Сытость +%d", food.full) : _("Энергия до +%d", food.energy);
}

}  // namespace

void buildCanteenRows() {
    for (int item = 0; item < kFoodCount; ++item) {
        const Food& food = kFoods[item];
        timed(Text::joined("%s    %s", {food.name, priceTag(item)}),
              Text::joined("%s   /   %s%s", {effect(item), food.minutes, _(" мин")}), food.minutes,
              [item] { consume(item); }, "food-" + std::to_string(item));
    }
    for (int item : {2, 3, 4}) {
        const Food& food = kFoods[item];
        addItem(Text::joined("%s%s", {_("Купить 3 порции   /   "), food.name}),
                Text::joined("%s ₽    •    %s", {3 * food.price, _("дома %d", game.pantry[item])}),
                [item] { runAskingFirst([item] { buyThree(item); }); }, kCream, "buy-three-" + std::to_string(item));
    }
}

}  // namespace korvalis
