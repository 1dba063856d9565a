/*
 * Turns free-text survey periods into sortable year*100+month keys and orders lists of periods by
 * them. dateKey() tries full numeric dates first, then a four-digit year with a month word, then
 * forms without a four-digit year, and finally cycle numbers. ordered() drops repeats, keys each
 * text once and stable-sorts the list.
 */
#include "state/PeriodOrder.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace PeriodOrder {

namespace {

// Lower case, without accents and ordinal marks: "Março" -> "marco", "1º" -> "1".
QString plain(const QString &text)
{
    QString out;
    // Compatibility decomposition also splits accented letters, leaving their accents as
    // non-spacing marks that are dropped.
    for (const QChar c : text.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c.toLower();
    }
    return out;
}

// The month a word names: full Portuguese names and their usual abbreviations.
int monthOfWord(const QString &word)
{
    static const char *const names[] = {"janeiro", "fevereiro", "marco",    "abril",   "maio",     "junho",
                                        "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    // Words of one or two letters never name a month.
    if (word.size() < 3)
        return 0;
    for (int m = 0; m < 12; ++m) {
        const QString name = QString::fromLatin1(names[m]);
        // Full names match exactly, and three- or four-letter words match as prefixes, with the
        // first month in calendar order winning: "mar" is 3, "mai" 5 and "set" 9.
        if (word == name || (word.size() < 5 && name.startsWith(word)))
            return m + 1;
    }
    return 0;
}

int fullYear(int year, int digits)
{
    if (digits == 4)
        return year;
    // Two-digit years pivot at 70: 26 is 2026 and 85 is 1985.
    return year < 70 ? 2000 + year : 1900 + year;
}

bool plausibleYear(int year)
{
    return year >= 1950 && year <= 2150;
}

} // namespace

std::optional<int> dateKey(const QString &period)
{
    const QString text = plain(period);

    // Numeric dates: 15/03/2026, 03/2026, 3-2026, 2026-03, 03/26.
    static const QRegularExpression dayMonthYear(QStringLiteral(R"((?<!\d)(\d{1,2})[/.-](\d{1,2})[/.-](\d{4})(?!\d))"));
    static const QRegularExpression monthYear(QStringLiteral(R"((?<!\d)(\d{1,2})[/.-](\d{4}|\d{2})(?![\d/.-]))"));
    static const QRegularExpression yearMonth(QStringLiteral(R"((?<!\d)(\d{4})[/.-](\d{1,2})(?!\d))"));
    // A day/month/year or year-month form wins when the month is 1 to 12 and the year is
    // plausible; "15/03/2026" gives 202603.
    if (const auto m = dayMonthYear.match(text); m.hasMatch()) {
        const int month = m.captured(2).toInt();
        const int year = m.captured(3).toInt();
        if (month >= 1 && month <= 12 && plausibleYear(year))
            return year * 100 + month;
    }
    if (const auto m = yearMonth.match(text); m.hasMatch()) {
        const int year = m.captured(1).toInt();
        const int month = m.captured(2).toInt();
        if (month >= 1 && month <= 12 && plausibleYear(year))
            return year * 100 + month;
    }

    // Words and numbers, in order.
    static const QRegularExpression tokenPattern(QStringLiteral(R"(\d+|[a-z]+)"));
    QStringList tokens;
    for (auto it = tokenPattern.globalMatch(text); it.hasNext();)
        tokens << it.next().captured();

    int month = 0;
    int year = 0;
    // The year is the first plausible four-digit number, and the month is the first word that
    // names one.
    for (int i = 0; i < tokens.size() && !year; ++i)
        if (tokens[i].size() == 4 && tokens[i].front().isDigit() && plausibleYear(tokens[i].toInt()))
            year = tokens[i].toInt();
    for (const QString &t : tokens)
        if (!month && t.front().isLetter())
            month = monthOfWord(t);

    // Without a four-digit year, only a numeric month/short year or a month name followed by two
    // digits gives a key: "03/26" gives 202603 and "Jan/12" gives 201201. Anything else has no
    // key.
    if (!year) {
        if (const auto m = monthYear.match(text);
            m.hasMatch() && m.captured(1).toInt() >= 1 && m.captured(1).toInt() <= 12) {
            return fullYear(m.captured(2).toInt(), int(m.captured(2).size())) * 100 + m.captured(1).toInt();
        }
        // A month name with a two-digit year: "Jan/12", "mar 26".
        if (month) {
            static const QRegularExpression nameShortYear(QStringLiteral(R"([a-z]\s*[/.-]?\s*(\d{2})(?!\d))"));
            if (const auto m = nameShortYear.match(text); m.hasMatch())
                return fullYear(m.captured(1).toInt(), 2) * 100 + month;
        }
        return std::nullopt;
    }
    if (month)
        return year * 100 + month;
    // With a year but no month word, a month/year pair counts only when its year is that same
    // year; "03/2026" gives 202603.
    if (const auto m = monthYear.match(text); m.hasMatch()) {
        const int number = m.captured(1).toInt();
        if (number >= 1 && number <= 12 && m.captured(2).toInt() == year)
            return year * 100 + number;
    }

    // "1º ciclo 2026", "LIRAa 2 - 2026", "3º trimestre/2026", "2º semestre 2026":
    // the number of a cycle of the year stands for the month it starts in.
    static const QRegularExpression cycle(
        QStringLiteral(R"((?<!\d)(\d)\s*(?:o|a)?\s*(ciclo|lira|liraa|levantamento|trimestre|semestre)|)"
                       R"((ciclo|lira|liraa|levantamento|trimestre|semestre)\s*(?:n\s*)?(\d)(?!\d))"));
    // Semesters split the year in two and the other kinds in four, and cycle n maps to its first
    // month: "2º semestre 2026" gives 202607 and "LIRAa 2 - 2026" gives 202604. A number beyond
    // the count falls through.
    if (const auto m = cycle.match(text); m.hasMatch()) {
        const bool numberFirst = !m.captured(1).isEmpty();
        const int number = (numberFirst ? m.captured(1) : m.captured(4)).toInt();
        const QString kind = numberFirst ? m.captured(2) : m.captured(3);
        const int perYear = kind == QLatin1String("semestre") ? 2 : 4;
        if (number >= 1 && number <= perYear)
            return year * 100 + (number - 1) * (12 / perYear) + 1;
    }
    // A year with no recognised month or cycle keys to month 0, so it sorts before that year's
    // months.
    return year * 100;
}

QStringList ordered(const QStringList &periods)
{
    struct Entry
    {
        QString text;
        std::optional<int> key;
    };
    QVector<Entry> entries;
    QSet<QString> seen;
    for (const QString &p : periods) {
        // Only exact repeats are dropped, so texts that differ in case or spacing stay apart.
        if (p.trimmed().isEmpty() || seen.contains(p))
            continue;
        seen.insert(p);
        entries.push_back({p, dateKey(p)});
    }
    // Dated entries come before undated ones and sort by key. Equal keys and all undated entries
    // keep their input order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (a.key.has_value() != b.key.has_value())
            return a.key.has_value();
        return a.key && *a.key < *b.key;
    });
    QStringList out;
    for (const Entry &e : entries)
        out << e.text;
    return out;
}

} // namespace PeriodOrder
