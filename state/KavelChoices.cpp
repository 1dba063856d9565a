/*
 * Collects the distinct states and periods stored in Kavel. On a server engine the SQL groups and
 * orders them. Otherwise one pass through SqliteStatement keeps a sorted set of state texts and,
 * for each period, the highest rowid seen, then orders the periods by that rowid, highest first.
 * Both paths skip empty texts.
 */
#include "state/KavelChoices.h"

#include "common/KavelFields.h"
#include "common/SqlEngine.h"
#include "common/SqliteStatement.h"
#include "common/StepError.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KavelChoices {

namespace {

// On a server the engine groups and orders the texts itself.
Lists readOnServer(const QSqlDatabase &db)
{
    const SqlEngine &engine = SqlEngine::of(db);
    const QString uf = engine.quoted(KavelFields::UF), periodo = engine.quoted(KavelFields::Periodo),
                  table = engine.quoted(KavelFields::table);
    Lists lists;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(
            QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL AND %1 <> '' ORDER BY %1").arg(uf, table)))
        throw StepError(q.lastError().text());
    while (q.next())
        lists.ufs << q.value(0).toString();
    // Each period is ranked by the largest storage-order value among its rows, so the period
    // stored last comes first.
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL AND %1 <> '' GROUP BY %1 ORDER BY max(%3) DESC")
                    .arg(periodo, table, engine.storedOrder())))
        throw StepError(q.lastError().text());
    while (q.next())
        lists.periods << q.value(0).toString();
    return lists;
}

} // namespace

Lists read(const QSqlDatabase &db)
{
    if (SqlEngine::isServer(db))
        return readOnServer(db);
    // Names are quoted here with plain double quotes rather than through the engine.
    SqliteStatement rows(db, QStringLiteral("SELECT rowid, \"%1\", \"%2\" FROM \"%3\"")
                                 .arg(KavelFields::UF, KavelFields::Periodo, KavelFields::table));
    // A few dozen distinct texts among many rows: each row is looked up as
    // the engine holds it, and only a new text is copied.
    std::set<std::string, std::less<>> ufs;
    // Maps each period to the greatest rowid carrying it; std::less<> lets a string_view look up a
    // key without building a string.
    std::map<std::string, qint64, std::less<>> lastRowOf;
    while (rows.step()) {
        const QByteArrayView uf = rows.textView(1);
        // Empty texts are skipped, and a state text is copied only the first time it appears.
        if (!uf.isEmpty() && ufs.find(std::string_view(uf.data(), uf.size())) == ufs.end())
            ufs.emplace(uf.data(), uf.size());
        const QByteArrayView period = rows.textView(2);
        if (period.isEmpty())
            continue;
        const qint64 row = rows.int64(0);
        const auto found = lastRowOf.find(std::string_view(period.data(), period.size()));
        // A new period stores its own copy; a known one keeps the larger rowid, so rows read in
        // any order give the same result.
        if (found == lastRowOf.end())
            lastRowOf.emplace(std::string(period.data(), period.size()), row);
        else
            found->second = std::max(found->second, row);
    }
    Lists lists;
    // std::set iterates in byte order of the texts.
    for (const std::string &uf : ufs)
        lists.ufs << QString::fromStdString(uf);
    // The pointers into the map's keys stay valid because the map is not changed after this point.
    std::vector<std::pair<qint64, const std::string *>> byLastRow;
    for (const auto &[period, row] : lastRowOf)
        byLastRow.emplace_back(row, &period);
    // Highest rowid first: period A last seen at rowid 10 and B at rowid 7 give A, then B.
    std::sort(byLastRow.begin(), byLastRow.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[row, period] : byLastRow)
        lists.periods << QString::fromStdString(*period);
    return lists;
}

} // namespace KavelChoices
