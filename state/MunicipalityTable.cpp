/*
 * Loads the built-in municipality table once from a tab-separated resource and answers lookups by
 * code, by state and by spelling of a name. builtIn() fills a list in file order plus a hash from
 * code to list index, which byCode() uses. ofState() and states() scan the list.
 */
#include "state/MunicipalityTable.h"

#include "common/StepError.h"

#include <QFile>
#include <QTextStream>

namespace {

QString folded(const QString &name)
{
    QString out;
    for (const QChar c : name.normalized(QString::NormalizationForm_D)) {
        // NFD splits accented letters into a base letter plus a non-spacing mark. Dropping the
        // marks and both apostrophe forms, then case folding, makes "São  Paulo" and "sao paulo"
        // equal once simplified() collapses the blanks.
        if (c.category() == QChar::Mark_NonSpacing || c == QLatin1Char('\'') || c == QChar(0x2019))
            continue;
        out += c.toCaseFolded();
    }
    return out.simplified();
}

} // namespace

const MunicipalityTable &MunicipalityTable::builtIn()
{
    // A static local is initialised only on the first call that completes. If the read throws, the
    // next call tries again.
    static const MunicipalityTable table = [] {
        MunicipalityTable t;
        QFile file(QStringLiteral(":/state/municipios.tsv"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw StepError(QStringLiteral("A tabela de municípios não acompanha o programa."));
        QTextStream in(&file);
        in.setEncoding(QStringConverter::Utf8);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList parts = line.split(QLatin1Char('\t'));
            bool ok = false;
            // The columns are state, code and name. A line with other than three fields, or with a
            // non-integer code, stops the whole load.
            const int code = parts.value(1).toInt(&ok);
            if (parts.size() != 3 || !ok)
                throw StepError(QStringLiteral("Linha inválida na tabela de municípios: %1").arg(line));
            // A repeated code keeps both rows in the list, but the hash then points at the later
            // one.
            t.m_byCode.insert(code, int(t.m_all.size()));
            t.m_all.append({code, parts[0], parts[2]});
        }
        return t;
    }();
    return table;
}

const MunicipalityTable::Municipality *MunicipalityTable::byCode(long long code) const
{
    const auto it = m_byCode.constFind(int(code));
    // Codes outside 0 to 9999999, or not in the table, give null. Otherwise the pointer refers
    // into the shared table.
    if (code < 0 || code > 9999999 || it == m_byCode.constEnd())
        return nullptr;
    return &m_all[*it];
}

QVector<MunicipalityTable::Municipality> MunicipalityTable::ofState(const QString &uf) const
{
    QVector<Municipality> list;
    for (const Municipality &m : m_all)
        if (m.uf == uf)
            list << m;
    return list;
}

QStringList MunicipalityTable::states() const
{
    QStringList list;
    for (const Municipality &m : m_all)
        if (!list.contains(m.uf))
            list << m.uf;
    list.sort();
    return list;
}

bool MunicipalityTable::sameName(const QString &a, const QString &b)
{
    return folded(a) == folded(b);
}
