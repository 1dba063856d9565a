/*
 * Compares the municipalities that the built-in table lists for a state with the rows of Kavel for
 * one period, and picks the defaults for the state and period choosers. compute reads the period's
 * rows in stored order and sets apart any row whose code, UF or name disagrees with the table. It
 * keeps the IIP of the first good row of each code, then walks the state's municipalities in table
 * order to split them into received and missing. Every query goes through run, so a failed prepare
 * or exec surfaces as a StepError carrying the engine's message.
 */
#include "state/ReportingStatus.h"

#include "common/KavelFields.h"
#include "common/NumberText.h"
#include "common/RiskBands.h"
#include "common/SqlEngine.h"
#include "common/StepError.h"
#include "state/KavelChoices.h"
#include "state/KavelTotals.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace ReportingStatus {

namespace {

// Binds the values positionally, in list order, to the ? placeholders. The query is forward-only,
// so callers can read its rows only once, in order, through next().
QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw StepError(query.lastError().text());
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec())
        throw StepError(query.lastError().text());
    return query;
}

} // namespace

QString Status::summary() const
{
    // An expected of zero gives a share of 0 instead of a division by zero. For example, 312
    // received out of 853 expected gives about 36.58, which NumberText::fixed renders with one
    // decimal.
    const long double share = expected == 0 ? 0.0L : 100.0L * received.size() / expected;
    return QStringLiteral("%1 de %2 municípios (%3 %)")
        .arg(received.size())
        .arg(expected)
        .arg(NumberText::fixed(share, 1));
}

QString riskOf(const QVariant &iip)
{
    // A null IIP maps to band -1 without calling riskIndex, and any negative band also yields "Sem
    // classe", so riskBands is only ever indexed with a non-negative band.
    const int band = iip.isNull() ? -1 : KavelTotals::riskIndex(iip.toDouble());
    return band < 0 ? QStringLiteral("Sem classe") : QString::fromUtf8(riskBands[band].risk);
}

Status compute(const QSqlDatabase &db, const QString &uf, const QString &periodo)
{
    const MunicipalityTable &table = MunicipalityTable::builtIn();
    Status status;
    status.uf = uf;
    status.periodo = periodo;
    const QVector<MunicipalityTable::Municipality> all = table.ofState(uf);
    // An unknown UF is an error, not an empty status with an expected of 0.
    if (all.isEmpty())
        throw StepError(QStringLiteral("UF desconhecida: %1").arg(uf));
    status.expected = int(all.size());

    QHash<int, QVariant> iipOf; // the codes received, with the IIP of their first row
    // The engine's stored order decides which row counts as the first of each code below.
    QSqlQuery rows = run(db,
                         QStringLiteral("SELECT Municipio, UF, CodMun, IIP FROM Kavel WHERE Periodo = ? ORDER BY %1")
                             .arg(SqlEngine::of(db).storedOrder()),
                         {periodo});
    while (rows.next()) {
        const QString municipio = rows.value(0).toString();
        const QString rowUf = rows.value(1).toString();
        const QVariant code = rows.value(2);
        // A null code is never looked up, so it always ends up with the "sem código" reason.
        const MunicipalityTable::Municipality *known = code.isNull() ? nullptr : table.byCode(code.toLongLong());
        // Only rows that concern this state: by their UF or by their code.
        if (rowUf != uf && !(known && known->uf == uf))
            continue;
        // The reasons are tested in order: no known municipality, then a UF mismatch, then a name
        // mismatch. A row whose UF is "SP" but whose code belongs to an MG municipality passes the
        // filter when computing MG and is set apart with the UF reason.
        QString reason;
        if (!known)
            reason = code.isNull() ? QStringLiteral("sem código do município")
                                   : QStringLiteral("código %1 não é de nenhum município do IBGE").arg(code.toString());
        else if (known->uf != rowUf)
            reason = QStringLiteral("o código %1 é de %2-%3, não da UF %4")
                         .arg(code.toString(), known->name, known->uf, rowUf);
        else if (!MunicipalityTable::sameName(known->name, municipio))
            reason = QStringLiteral("o código %1 é de %2-%3, não de %4")
                         .arg(code.toString(), known->name, known->uf, municipio);
        // A row set apart never counts as received, even when its code is known.
        if (!reason.isEmpty()) {
            status.apart.append({municipio, rowUf, code, reason});
            continue;
        }
        // Later rows of the same code are ignored, which is why each municipality is received at
        // most once, carrying its first row's IIP.
        if (!iipOf.contains(known->code))
            iipOf.insert(known->code, rows.value(3));
    }
    // Every code in iipOf belongs to this state, so each municipality lands in exactly one of
    // received or missing, both in table order, and expected equals their combined size.
    for (const MunicipalityTable::Municipality &m : all) {
        const auto it = iipOf.constFind(m.code);
        if (it == iipOf.constEnd())
            status.missing.append(m);
        else
            status.received.append({m, *it, riskOf(*it)});
    }
    return status;
}

QString defaultUf(const QSqlDatabase &db)
{
    // Ranks the non-empty UFs by row count; a tie goes to the UF whose largest stored-order value
    // is largest. With no qualifying row, q.next() fails and an empty QString is returned.
    QSqlQuery q = run(db,
                      QStringLiteral("SELECT UF FROM Kavel WHERE UF IS NOT NULL AND UF <> '' GROUP BY UF "
                                     "ORDER BY count(*) DESC, max(%1) DESC LIMIT 1")
                          .arg(SqlEngine::of(db).storedOrder()),
                      {});
    return q.next() ? q.value(0).toString() : QString();
}

// The filtered count ranks periods by this state's rows first, so a period with none of them can
// still win on the total count when the state has no rows at all.
QString defaultPeriodo(const QSqlDatabase &db, const QString &uf)
{
    // The period of most rows of the state; of ties, the one imported last.
    QSqlQuery q = run(db,
                      QStringLiteral("SELECT Periodo FROM Kavel WHERE Periodo IS NOT NULL AND Periodo <> '' "
                                     "GROUP BY Periodo ORDER BY count(*) FILTER (WHERE UF = ?) DESC, count(*) DESC, "
                                     "max(%1) DESC LIMIT 1")
                          .arg(SqlEngine::of(db).storedOrder()),
                      {uf});
    return q.next() ? q.value(0).toString() : QString();
}

QStringList periods(const QSqlDatabase &db)
{
    // Returns only the periods list that KavelChoices::read builds.
    return KavelChoices::read(db).periods;
}

} // namespace ReportingStatus
