/*
 * Recognizes a statement of the form "select * from T" that may be followed by one where, order by
 * or limit clause, and splits it into the table name and that clause. It scans by hand with a
 * small cursor class over the text. Its keyword, character and name tests move the cursor only
 * when they match. PlainSelect::of chains those tests in a fixed order. It then trims the blanks
 * and semicolons at the end and checks what remains with a second cursor and a search for set
 * operators or a second statement.
 */
#include "common/PlainSelect.h"

namespace {

// Blanks and word characters as the statement's keywords are told apart: ASCII only.
bool isBlank(QChar c)
{
    // Only ASCII blanks count, so a non-breaking space between "select" and "*" makes the
    // statement fail to match.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

bool isWordChar(QChar c)
{
    // Only ASCII characters count here, so a keyword directly followed by a non-ASCII letter still
    // ends as a whole word.
    return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_');
}

// A failed keyword, character or name test leaves the position as it was, so the caller can try
// another keyword at the same place, as the where, limit and order test does.
class Scanner
{
public:
    explicit Scanner(QStringView text) : m_text(text) {}

    qsizetype position() const { return m_at; }
    bool atEnd() const { return m_at >= m_text.size(); }

    // Skips blanks; how many there were.
    qsizetype blanks()
    {
        const qsizetype from = m_at;
        while (!atEnd() && isBlank(m_text[m_at]))
            ++m_at;
        return m_at - from;
    }

    // The keyword, in any case, as a whole word.
    bool keyword(QLatin1StringView word)
    {
        // Compares the next word.size() characters without regard to case: at "SELECT *", "select"
        // matches and end becomes 6.
        const qsizetype end = m_at + word.size();
        if (end > m_text.size() || m_text.mid(m_at, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        // Whole words only: in "selection" the "i" after "select" is a word character, so the
        // match is refused.
        if (end < m_text.size() && isWordChar(m_text[end]))
            return false;
        m_at = end;
        return true;
    }

    bool character(QChar c)
    {
        if (atEnd() || m_text[m_at] != c)
            return false;
        ++m_at;
        return true;
    }

    // A table name: "quoted", [bracketed] or a letter or underscore followed
    // by letters, digits and underscores.
    bool name(QString &out)
    {
        if (atEnd())
            return false;
        const QChar first = m_text[m_at];
        if (first == u'"' || first == u'[') {
            const QChar close = first == u'"' ? u'"' : u']';
            // A missing closing mark (indexOf gives -1) or an empty name such as "" or [] fails;
            // `"a b"` gives the table `a b`, and the cursor moves past the closing quote.
            const qsizetype end = m_text.indexOf(close, m_at + 1);
            if (end <= m_at + 1)
                return false;
            out = m_text.mid(m_at + 1, end - m_at - 1).toString();
            m_at = end + 1;
            return true;
        }
        const qsizetype from = m_at;
        // An unquoted name uses Unicode letters, with digits allowed only after the first
        // character, so "2t" is no name and "t2" is one.
        for (bool start = true; !atEnd(); start = false) {
            const char32_t c = codePoint();
            if (!(QChar::isLetter(c) || c == U'_' || (!start && QChar::isNumber(c))))
                break;
            m_at += QChar::requiresSurrogates(c) ? 2 : 1;
        }
        out = m_text.mid(from, m_at - from).toString();
        return m_at > from;
    }

private:
    char32_t codePoint() const
    {
        const QChar c = m_text[m_at];
        // A lone surrogate comes back as its own unit, which is no letter, so an unquoted name
        // stops there.
        if (c.isHighSurrogate() && m_at + 1 < m_text.size() && m_text[m_at + 1].isLowSurrogate())
            return QChar::surrogateToUcs4(c, m_text[m_at + 1]);
        return c.unicode();
    }

    QStringView m_text;
    qsizetype m_at = 0;
};

// A clause that joins another statement to the first, or a second statement.
bool joinsAnother(QStringView rest)
{
    // The caller has already removed the trailing semicolons, so any semicolon left inside the
    // clause counts as a second statement.
    if (rest.contains(u';'))
        return true;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        // Tests only where a word starts, so the "union" in "where reunion = 1" is not a set
        // operator.
        if (i > 0 && isWordChar(rest[i - 1]))
            continue;
        Scanner word(rest.mid(i));
        if (word.keyword(QLatin1StringView("union")) || word.keyword(QLatin1StringView("intersect"))
            || word.keyword(QLatin1StringView("except")))
            return true;
    }
    return false;
}

} // namespace

std::optional<PlainSelect> PlainSelect::of(const QString &sql)
{
    Scanner s(sql);
    PlainSelect plain;
    s.blanks();
    // The order is select, a blank, "*", a blank, from, a blank, then the name; "select *from t"
    // fails because blanks() returns 0 after the "*".
    if (!s.keyword(QLatin1StringView("select")) || s.blanks() == 0 || !s.character(u'*') || s.blanks() == 0
        || !s.keyword(QLatin1StringView("from")) || s.blanks() == 0 || !s.name(plain.table))
        return std::nullopt;
    // What follows the table, less the blanks and semicolons that end the statement.
    qsizetype end = sql.size();
    // Trimming stops at the end of the table name: for "select * from t ; " the rest comes out
    // empty.
    while (end > s.position() && (isBlank(sql[end - 1]) || sql[end - 1] == u';'))
        --end;
    const QStringView rest = QStringView(sql).mid(s.position(), end - s.position());
    if (!rest.isEmpty()) {
        Scanner clause(rest);
        // The clause must begin with a blank, so "select * from t, u" leaves ", u" and is refused.
        if (clause.blanks() == 0)
            return std::nullopt;
        // Is tried in the order where, then limit, then "order", a blank and "by".
        const bool known = clause.keyword(QLatin1StringView("where")) || clause.keyword(QLatin1StringView("limit"))
                           || (clause.keyword(QLatin1StringView("order")) && clause.blanks() > 0
                               && clause.keyword(QLatin1StringView("by")));
        if (!known || joinsAnother(rest))
            return std::nullopt;
    }
    // The rest keeps its leading blank, so it can be appended directly after the table name.
    plain.rest = rest.toString();
    return plain;
}
