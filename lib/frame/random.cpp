// The run's one random generator. Draws are made from the generator's raw output (not through
// a standard distribution), so a seed replays the same run with any standard library.
#include "frame/random.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace rv {

namespace {

std::mt19937_64 generator;

// RAVUVADU_SEED as a whole number, or nothing when it is unset or not one.
bool seedFromEnvironment(std::uint64_t& seed) {
    const char* text = std::getenv("RAVUVADU_SEED");
    if (text == nullptr || *text < '0' || *text > '9') return false;
    const char* last = text + std::strlen(text);
    const auto [end, error] = std::from_chars(text, last, seed);
    return error == std::errc() && end == last;
}

}  // namespace

void seedRandom() {
    std::uint64_t seed = 0;
    if (!seedFromEnvironment(seed)) {
        seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
    seedRandomWith(seed);
}

void seedRandomWith(std::uint64_t seed) { generator.seed(seed); }

std::int32_t randomBelow(std::int32_t n) {
    if (n <= 0) return 0;
    const auto range = static_cast<std::uint64_t>(n);
    // Rejects the top sliver of the generator's range so that every result is equally likely.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % range;
    std::uint64_t draw = generator();
    while (draw >= limit) draw = generator();
    return static_cast<std::int32_t>(draw % range);
}

bool chancePercent(int p) { return randomBelow(100) + 1 <= p; }

}  // namespace rv
