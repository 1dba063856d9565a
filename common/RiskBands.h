#pragma once

#include <array>
#include <limits>

// The risk classes of a stratum or a municipality by its Ae. aegypti building
// infestation index, bounds included: low, medium, high.
struct RiskBand
{
    long double low;
    long double high;       // infinity for the high class
    const char *kavelGroup; // the prefix of the band's columns of the summary record
    const char *risk;       // the class's name (UTF-8)

    // Compared at the precision of the value: a stored double 0.9 lies above 0.9L.
    constexpr bool contains(long double iip) const { return iip >= low && iip <= high; }
    constexpr bool contains(double iip) const { return iip >= double(low) && iip <= double(high); }
};

inline constexpr std::array<RiskBand, 3> riskBands{{
    {0.0L, 0.9L, "E<0,9", "Baixo"},
    {1.0L, 3.9L, "1<E<3,9", "Médio"},
    {4.0L, std::numeric_limits<long double>::infinity(), "E>4", "Alto"},
}};
