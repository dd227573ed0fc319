// One random generator per run, seeded from RAVUVADU_SEED when set, else from the clock.
#pragma once
#include <cstdint>

namespace rv {

void seedRandom();                                         // reads RAVUVADU_SEED or the clock
void seedRandomWith(std::uint64_t seed);
std::int32_t randomBelow(std::int32_t n);                  // 0 .. n-1; 0 when n <= 0
bool chancePercent(int p);                                 // randomBelow(100) + 1 <= p

}  // namespace rv
