// The pieces of the engine's progress lines and the range guards of the values it stores,
// shared by the alien's day, its moves, the encounter stages, ship combat and the planet assault.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "encounter.h"

namespace rv {

// Green, `indent` blanks, the arrow and a blank: the start of every progress line.
std::string progressArrow(int indent);
// The acting alien's name in light cyan, green after it.
std::string alienText(const Encounter& e);
// "      » " and the alien's name, the start of most encounter lines.
std::string alienLine(const Encounter& e);
// An amount shown to players: thousands separators, yellow, green after it.
std::string amountText(std::int64_t v);
// A count or a number without separators, yellow, green after it.
std::string countText(std::int64_t v);
// ", [" + n + "]" with n in yellow.
std::string recordTag(std::int64_t n);
// A planet's name without trailing blanks in magenta, green after it.
std::string planetText(const std::string& name);

// v kept inside the range of the field type T it is stored in.
template <typename T>
T fieldValue(std::int64_t v) {
    return static_cast<T>(std::clamp<std::int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// v less d, stopping at 0, kept inside T.
template <typename T>
T lessNotBelowZero(std::int64_t v, std::int64_t d) {
    return fieldValue<T>(std::max<std::int64_t>(v - d, 0));
}

// The day a killed pilot (or the alien) may play again: currentDay + deathDelayDays.
std::int16_t deathDelayedDay(const ConfigRecord& config);

}  // namespace rv
