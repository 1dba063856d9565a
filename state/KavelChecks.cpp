/*
 * Finds suspicious values in rows of Kavel without refusing them. checkRow() judges one row alone.
 * ImportChecks adds warnings for a code and period already in the table or earlier in the same
 * import. checkResult() runs checkRow() over a whole result set and then flags the rows that share
 * a code and period. Values are looked up by column name through an index built once from
 * KavelFields::names(). olderDuplicates() and keepNewest() share one SQL condition to count and
 * then delete the rows that a later-stored row repeats. ImportChecks must see rows in import
 * order, since each check() records its key for the rows after it.
 */
#include "state/KavelChecks.h"

#include "common/ContainerClasses.h"
#include "common/DataSet.h"
#include "common/KavelFields.h"
#include "common/NumberText.h"
#include "common/RiskBands.h"
#include "common/SqlEngine.h"
#include "common/StepError.h"
#include "common/Transaction.h"
#include "common/UserQuestions.h"
#include "common/Windows1252.h"
#include "state/MunicipalityTable.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace KavelChecks {

namespace {

constexpr double tolerance = 0.5;

int column(const QString &name)
{
    // Built on first use and kept for the rest of the run.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const QStringList &names = KavelFields::names();
        for (int i = 0; i < names.size(); ++i)
            h.insert(names[i], i);
        return h;
    }();
    // An unknown name yields 0, the first column, not an error.
    return index.value(name);
}

QVariant get(const Row &row, const QString &name)
{
    // A row shorter than the index gives a null QVariant, which the checks treat as empty.
    return row.value(column(name));
}

QString shown(const QVariant &value)
{
    // Doubles use the user's locale with up to 12 significant digits, so the decimal separator
    // matches what the user typed.
    if (value.isNull())
        return QStringLiteral("vazio");
    if (value.typeId() == QMetaType::Double)
        return NumberText::userLocale().toString(value.toDouble(), 'g', 12);
    return value.toString();
}

QString sum(double value)
{
    return NumberText::fixed(value, 1);
}

// A pair of UTF-8 bytes read one byte per character: a lead byte Ã or Â and
// a continuation byte 0x80 to 0xBF.
bool looksGarbled(const QString &text)
{
    // Stops before the last character, since a lead byte needs a following one.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QChar(0xC3) && text[i] != QChar(0xC2))
            continue;
        // The next character is mapped back to its Windows-1252 byte. An empty result counts as
        // byte 0 and a "?" result is rejected, so only a single byte from 0x80 to 0xBF matches.
        // For example "é" stored as C3 A9 and read one byte per character gives "Ã©", and ©
        // encodes to 0xA9.
        const QByteArray next = Windows1252::encode(text.mid(i + 1, 1));
        const auto byte = next.isEmpty() ? 0 : static_cast<unsigned char>(next[0]);
        if (byte >= 0x80 && byte <= 0xBF && next != "?")
            return true;
    }
    return false;
}

QString pairKey(const Row &row)
{
    // An empty key means no duplicate check for this row. The tab keeps code 12 with period 3
    // apart from code 1 with period 23.
    const QVariant code = get(row, KavelFields::CodMun);
    const QVariant periodo = get(row, KavelFields::Periodo);
    if (code.isNull() || periodo.isNull())
        return QString();
    return code.toString() + QLatin1Char('\t') + periodo.toString();
}

QString who(const Row &row)
{
    return QStringLiteral("%1-%2, período %3")
        .arg(get(row, KavelFields::Municipio).toString(), get(row, KavelFields::UF).toString(),
             get(row, KavelFields::Periodo).toString());
}

// Forward-only because each result is read once; a failing statement throws StepError with the
// driver's text.
QSqlQuery run(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        throw StepError(query.lastError().text());
    return query;
}

// The rows of a code and period that another row, stored after them, repeats.
QString olderRows(const QSqlDatabase &db)
{
    // A row counts as older when another row with the same code and period has a greater
    // storage-order value. The newest row of each pair therefore never matches and survives a
    // delete.
    return QStringLiteral("FROM Kavel WHERE CodMun IS NOT NULL AND Periodo IS NOT NULL AND EXISTS (SELECT 1 FROM "
                          "Kavel AS newer WHERE newer.CodMun = Kavel.CodMun AND newer.Periodo = Kavel.Periodo AND "
                          "newer.%1 > Kavel.%1)")
        .arg(SqlEngine::of(db).storedOrder());
}

} // namespace

QStringList checkRow(const Row &row)
{
    using namespace KavelFields;
    QStringList texts;
    const QString name = who(row);
    const auto warn = [&](const QString &text) { texts << name + QStringLiteral(": ") + text; };

    const QVariant code = get(row, CodMun);
    const QString municipio = get(row, Municipio).toString();
    const QString uf = get(row, UF).toString();
    // At most one code warning per row: the code is empty, unknown, or belongs to another
    // municipality or state.
    if (code.isNull()) {
        warn(QStringLiteral("o código do município está vazio"));
    } else if (const MunicipalityTable::Municipality *m = MunicipalityTable::builtIn().byCode(code.toLongLong()); !m) {
        warn(QStringLiteral("o código %1 não é de nenhum município do IBGE").arg(code.toString()));
    } else if (m->uf != uf || !MunicipalityTable::sameName(m->name, municipio)) {
        warn(
            QStringLiteral("o código %1 é de %2-%3, não de %4-%5").arg(code.toString(), m->name, m->uf, municipio, uf));
    }

    const QVariant iip = get(row, IIP);
    const QVariant ib = get(row, IB);
    if (!iip.isNull() && iip.toDouble() < 0)
        warn(QStringLiteral("IIP %1 abaixo de 0").arg(shown(iip)));
    if (!iip.isNull() && iip.toDouble() > 100)
        warn(QStringLiteral("IIP %1 acima de 100").arg(shown(iip)));
    if (!ib.isNull() && ib.toDouble() < 0)
        warn(QStringLiteral("IB %1 abaixo de 0").arg(shown(ib)));

    long long strata = 0;
    double classShares = 0;
    for (const RiskBand &band : riskBands) {
        const QString group = QString::fromUtf8(band.kavelGroup);
        strata += get(row, count(group)).toLongLong();
        classShares += get(row, share(group)).toDouble();
    }
    // With no strata counted, the shares are not summed; the warning is about an IIP that exists
    // without any strata.
    if (strata == 0 && !iip.isNull())
        warn(QStringLiteral("as contagens de estratos por classe de IIP são todas 0, mas o IIP (%1) foi calculado")
                 .arg(shown(iip)));
    else if (strata > 0 && std::abs(classShares - 100) > tolerance)
        warn(QStringLiteral("os percentuais de estratos por classe de IIP somam %1, não 100").arg(sum(classShares)));

    long long containers = 0;
    double containerShares = 0;
    for (QLatin1String cls : containerClasses) {
        const QVariant n = get(row, count(cls));
        const QVariant p = get(row, share(cls));
        containers += n.toLongLong();
        containerShares += p.toDouble();
        // Each container class needs both a count and a share or neither: 5 % with count 0, or 3
        // containers with share 0, warns.
        if (p.toDouble() > 0 && n.toLongLong() == 0)
            warn(QStringLiteral("criadouro %1 com %2 % e nenhum recipiente (N° %3)").arg(cls, shown(p), shown(n)));
        else if (n.toLongLong() > 0 && p.toDouble() == 0)
            warn(QStringLiteral("criadouro %1 com %2 recipientes e percentual %3").arg(cls, shown(n), shown(p)));
    }
    if (containers > 0 && std::abs(containerShares - 100) > tolerance)
        warn(QStringLiteral("os percentuais de criadouros somam %1, não 100").arg(sum(containerShares)));

    const QVariant iipAlb = get(row, IIPalb);
    const QVariant ibAlb = get(row, IBalb);
    // Albopictus indices are flagged only when both aegypti indices are empty.
    if ((!iipAlb.isNull() || !ibAlb.isNull()) && iip.isNull() && ib.isNull())
        warn(QStringLiteral("IIPalb %1 e IBalb %2 preenchidos, mas o IIP e o IB de Aedes aegypti estão vazios")
                 .arg(shown(iipAlb), shown(ibAlb)));

    for (const QString &field : {Municipio, UF, Periodo}) {
        const QString text = get(row, field).toString();
        if (looksGarbled(text))
            warn(QStringLiteral("o texto \"%1\" do campo %2 parece UTF-8 lido como Windows-1252").arg(text, field));
    }
    return texts;
}

ImportChecks::ImportChecks(const QSqlDatabase &db)
{
    // Loads every stored code and period once, joined by a tab as pairKey() joins them, so check()
    // needs no query per row.
    QSqlQuery pairs = run(db, QStringLiteral("SELECT DISTINCT CodMun, Periodo FROM Kavel "
                                             "WHERE CodMun IS NOT NULL AND Periodo IS NOT NULL"));
    while (pairs.next())
        m_stored.insert(pairs.value(0).toString() + QLatin1Char('\t') + pairs.value(1).toString());
}

QStringList ImportChecks::check(const Row &row)
{
    QStringList texts = checkRow(row);
    const QString key = pairKey(row);
    if (key.isEmpty())
        return texts;
    const QString prefix = who(row) + QStringLiteral(": ");
    const QString code = get(row, KavelFields::CodMun).toString();
    // A pair already in the table takes precedence, so such a row gets only that warning even if
    // it also repeats within the import.
    if (m_stored.contains(key))
        texts << prefix
                     + QStringLiteral("o código %1 já tem um registro deste período na tabela (arquivo reenviado?)")
                           .arg(code);
    else if (m_imported.contains(key))
        texts << prefix
                     + QStringLiteral("o código %1 e este período aparecem em mais de um arquivo desta importação")
                           .arg(code);
    // Recorded after the lookup, so the first file of a repeated pair is not warned and the second
    // is.
    m_imported.insert(key);
    return texts;
}

Row rowAt(const DataSet &result, int position)
{
    Row row;
    for (const FieldDef &def : KavelFields::columns())
        row << result.valueAt(position, result.fieldIndex(def.name));
    return row;
}

QVector<Finding> checkResult(const DataSet &result)
{
    // A closed result throws before any row is read.
    if (!result.isActive())
        throw StepError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    QVector<Finding> findings;
    QHash<QString, QVector<int>> positions; // by code and period
    QVector<Row> rows;
    // First pass: the warnings of each row alone and the positions of each code and period key.
    for (int r = 0; r < result.recordCount(); ++r) {
        const Row row = rowAt(result, r);
        const QString municipio = get(row, KavelFields::Municipio).toString();
        const QString periodo = get(row, KavelFields::Periodo).toString();
        for (const QString &text : checkRow(row))
            findings.append({r, municipio, periodo, text});
        const QString key = pairKey(row);
        if (!key.isEmpty())
            positions[key].append(r);
        rows.append(row);
    }
    // Second pass: each row of a repeated key gets its own finding that lists every position
    // 1-based, so rows 0 and 4 sharing a key both report "registros n° 1, 5".
    for (int r = 0; r < rows.size(); ++r) {
        const QString key = pairKey(rows[r]);
        const QVector<int> same = key.isEmpty() ? QVector<int>() : positions.value(key);
        if (same.size() < 2)
            continue;
        QStringList numbers;
        for (int p : same)
            numbers << QString::number(p + 1);
        findings.append({r, get(rows[r], KavelFields::Municipio).toString(),
                         get(rows[r], KavelFields::Periodo).toString(),
                         who(rows[r])
                             + QStringLiteral(": o código %1 e este período aparecem %2 vezes (registros n° %3)")
                                   .arg(get(rows[r], KavelFields::CodMun).toString())
                                   .arg(same.size())
                                   .arg(numbers.join(QStringLiteral(", ")))});
    }
    // The stable sort groups findings by row and keeps each row's checkRow() warnings ahead of its
    // duplicate finding.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding &a, const Finding &b) { return a.row < b.row; });
    return findings;
}

int olderDuplicates(const QSqlDatabase &db)
{
    QSqlQuery q = run(db, QStringLiteral("SELECT count(*) ") + olderRows(db));
    // A query without a result row counts as 0.
    return q.next() ? q.value(0).toInt() : 0;
}

int keepNewest(const QSqlDatabase &db, UserQuestions &ask)
{
    const int older = olderDuplicates(db);
    // Returns 0 without deleting when there is nothing older or the user declines.
    if (older == 0
        || !ask.question(QStringLiteral("Atenção!"),
                         QStringLiteral("%1 registro(s) repetem o código e o período de um registro importado depois. "
                                        "Apagar os mais antigos e manter só o mais novo de cada um?")
                             .arg(older),
                         true))
        return 0;
    Transaction transaction(db);
    QSqlQuery remove(db);
    // The delete reuses the counting condition. If it fails, StepError is thrown before commit()
    // is reached.
    if (!remove.exec(QStringLiteral("DELETE ") + olderRows(db)))
        throw StepError(remove.lastError().text());
    // The number reported is what the engine says it removed, which is not necessarily the count
    // the user was asked about.
    const int removed = remove.numRowsAffected();
    transaction.commit();
    return removed;
}

} // namespace KavelChecks
