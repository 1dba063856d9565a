#include "state/KavelChoices.h"

#include "common/KavelFields.h"
#include "common/SqliteStatement.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KavelChoices {

Lists read(const QSqlDatabase &db)
{
    SqliteStatement rows(db, QStringLiteral("SELECT rowid, \"%1\", \"%2\" FROM \"%3\"")
                                 .arg(KavelFields::UF, KavelFields::Periodo, KavelFields::table));
    // A few dozen distinct texts among many rows: each row is looked up as
    // the engine holds it, and only a new text is copied.
    std::set<std::string, std::less<>> ufs;
    std::map<std::string, qint64, std::less<>> lastRowOf;
    while (rows.step()) {
        const QByteArrayView uf = rows.textView(1);
        if (!uf.isEmpty() && ufs.find(std::string_view(uf.data(), uf.size())) == ufs.end())
            ufs.emplace(uf.data(), uf.size());
        const QByteArrayView period = rows.textView(2);
        if (period.isEmpty())
            continue;
        const qint64 row = rows.int64(0);
        const auto found = lastRowOf.find(std::string_view(period.data(), period.size()));
        if (found == lastRowOf.end())
            lastRowOf.emplace(std::string(period.data(), period.size()), row);
        else
            found->second = std::max(found->second, row);
    }
    Lists lists;
    for (const std::string &uf : ufs)
        lists.ufs << QString::fromStdString(uf);
    std::vector<std::pair<qint64, const std::string *>> byLastRow;
    for (const auto &[period, row] : lastRowOf)
        byLastRow.emplace_back(row, &period);
    std::sort(byLastRow.begin(), byLastRow.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[row, period] : byLastRow)
        lists.periods << QString::fromStdString(*period);
    return lists;
}

} // namespace KavelChoices
