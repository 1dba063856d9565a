#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Survey periods are free texts typed by each municipality ("Março 2026",
// "Jan/2012", "03/2026", "1º ciclo 2026"). They are ordered by the date they
// name; the ones that name none come after, in the order given.
namespace PeriodOrder {

// A month of a year, as year * 100 + month; month 0 for a text naming only a
// year. Nothing when the text names no year.
std::optional<int> dateKey(const QString &period);

// The distinct periods of `periods` (which lists them in the order first
// imported; repeats and blank texts are skipped), ordered by date, ties and
// undated texts keeping their order.
QStringList ordered(const QStringList &periods);

} // namespace PeriodOrder
