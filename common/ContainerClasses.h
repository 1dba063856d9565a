#pragma once

#include <QLatin1String>

#include <array>

// The classes of water container in which Ae. aegypti larvae are counted, in
// their fixed order: every column, heading and share per class follows it.
inline constexpr std::array<QLatin1String, 7> containerClasses{
    QLatin1String("A1"), QLatin1String("A2"), QLatin1String("B"), QLatin1String("C"),
    QLatin1String("D1"), QLatin1String("D2"), QLatin1String("E")};
