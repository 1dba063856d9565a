/*
 * Provides a table-like cursor over database rows, with browse, edit and insert states, which
 * views and bound editors follow through signals. When not streamed, it first reads every row
 * identity into m_ids, then fetches column values a page of 200 at a time into a cache. When
 * streamed, it steps a read-only statement and keeps the rows it has fetched, letting earlier ones
 * go when forward-only. Edits go to a buffer, which prepared INSERT, UPDATE and DELETE statements
 * write back, keyed by the engine's row identity and, where there is one, a row version. A detail
 * reloads whenever its master opens, moves, rereads or changes the linked field.
 */
#include "common/DataSet.h"

#include "common/Database.h"
#include "common/NumberText.h"
#include "common/PlainSelect.h"
#include "common/QuotedText.h"
#include "common/SqlEngine.h"
#include "common/StepError.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <limits>

namespace {

// Maps a driver value onto the field's type so that comparisons and text come out alike: integers
// become qlonglong, floats become double, and text and memo become QString; null stays null
// whatever the type.
QVariant normalised(FieldType type, const QVariant &stored)
{
    if (stored.isNull())
        return QVariant();
    switch (type) {
    case FieldType::Integer:
        return QVariant(stored.toLongLong());
    case FieldType::Float:
        return QVariant(stored.toDouble());
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return QVariant(stored.toString());
}

// Rows read together from a table, and how many a data set keeps at most.
constexpr int pageSize = 200;
// 4000 rows; once the cache holds more than this, fetchPage empties it before reading the next
// page.
constexpr int cachedRows = 20 * pageSize;

// Integer fields hold 32-bit values. For example, 3000000000 is refused with a message quoting
// `shown`, while -5 passes and is stored as a qlonglong.
QVariant checkedInteger(const FieldDef &def, long long value, const QString &shown)
{
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw StepError(QStringLiteral("O valor '%1' está fora da faixa do campo '%2'.").arg(shown, def.name));
    return QVariant(qlonglong(value));
}

} // namespace

DataSet::DataSet(const QSqlDatabase &db, QObject *parent) : QObject(parent), m_db(db), m_engine(SqlEngine::of(db))
{}

// Unlinks in both directions, so that neither the master nor the details keep a pointer to this
// object.
DataSet::~DataSet()
{
    if (m_master)
        m_master->m_details.removeAll(this);
    for (DataSet *detail : std::as_const(m_details))
        detail->m_master = nullptr;
}

// Closing first settles any pending edit and drops the rows; the data set stays closed until
// open(), where the columns are read anew.
void DataSet::setTable(const QString &table, const QString &orderBy)
{
    close();
    m_table = table;
    m_orderBy = orderBy;
    m_statement.clear();
    m_parameters.clear();
    m_whereRest.clear();
    m_writable = true;
}

// A statement that PlainSelect recognises keeps its table and WHERE rest and stays writable; the
// result of any other statement is read-only.
void DataSet::setStatement(const QString &sql, const QVector<QVariant> &parameters)
{
    close();
    m_statement = sql;
    m_parameters = parameters;
    m_orderBy.clear();
    if (const std::optional<PlainSelect> plain = PlainSelect::of(sql)) {
        m_table = plain->table;
        m_whereRest = plain->rest;
        m_writable = true;
    } else {
        m_table.clear();
        m_whereRest.clear();
        m_writable = false;
    }
}

// Linking to a new master, or to none, reloads at once when the set is open, so the rows match the
// new link.
void DataSet::setMaster(DataSet *master, const QString &masterField, const QString &linkField)
{
    if (m_master)
        m_master->m_details.removeAll(this);
    m_master = master;
    m_masterField = masterField;
    m_linkField = linkField;
    if (m_master)
        m_master->m_details.append(this);
    if (isActive()) {
        load();
        emit rowsChanged();
        emit recordChanged();
    }
}

// Does nothing when already active. Any failure while loading goes through discard() before it is
// rethrown, so a failed open leaves the set Inactive and empty.
void DataSet::open()
{
    if (isActive())
        return;
    // A streamed set learns its columns from the statement's first step in startStream, not from
    // the table.
    if (!streamed())
        readFields();
    // Active while the rows are read, so that views count them.
    m_state = State::Browse;
    try {
        load();
    } catch (...) {
        discard();
        throw;
    }
    emit stateChanged();
    emit rowsChanged();
    emit recordChanged();
    // Each detail reloads for the master's first row.
    for (DataSet *detail : std::as_const(m_details))
        detail->masterChanged();
}

void DataSet::close()
{
    if (!isActive())
        return;
    checkBrowseMode();
    discard();
}

// Returns early when already closed with nothing held, so views receive no needless signals.
void DataSet::discard() noexcept
{
    try {
        if (m_state == State::Inactive && m_ids.isEmpty() && m_fetched.isEmpty())
            return;
        emit rowsAboutToBeReread();
        m_ids.clear();
        m_cache.clear();
        m_versions.clear();
        m_stream.reset();
        m_fetched.clear();
        m_dropped = 0;
        m_buffer.clear();
        m_backup.clear();
        m_modified = false;
        m_current = -1;
        m_bof = m_eof = true;
        m_state = State::Inactive;
        emit rowsReread();
        emit stateChanged();
        emit rowsChanged();
        emit recordChanged();
    } catch (...) {
        // A view that fails to follow must not stop the data set from closing.
        m_state = State::Inactive;
    }
}

// Rereads the rows while keeping the position. The position follows the row identity when that row
// still exists, so a current row that moves from position 5 to 2 stays current at 2. Otherwise the
// same position is kept, clamped to the rows read.
void DataSet::postAndReread()
{
    requireActive();
    checkBrowseMode();
    // Streamed rows have no identity, so for them only the position is kept.
    const qint64 rowid = !streamed() && m_current >= 0 ? m_ids[m_current] : -1;
    const int position = m_current;
    load();
    int found = -1;
    if (rowid >= 0)
        found = int(m_ids.indexOf(rowid));
    if (found >= 0) {
        m_current = found;
    } else if (m_current >= 0) {
        // Reads a stream far enough to reach the old position before clamping to it.
        fetchTo(position + 1);
        m_current = std::clamp(position, 0, fetchedCount() - 1);
    }
    emit rowsChanged();
    emit recordChanged();
    for (DataSet *detail : std::as_const(m_details))
        detail->masterChanged();
}

// Details are cancelled before the master, so the reread drops their unsaved rows instead of
// posting them.
void DataSet::cancelAndReread()
{
    for (DataSet *detail : std::as_const(m_details))
        detail->cancel();
    cancel();
    postAndReread();
}

void DataSet::readFields()
{
    m_fields.clear();
    // The writing statements name the columns: prepared again for the new ones.
    m_insertQuery.reset();
    m_updateQuery.reset();
    m_deleteQuery.reset();
    m_pageQuery.reset();
    // With no table there are no columns to read here.
    if (!m_table.isEmpty()) {
        m_fields = m_engine.tableColumns(m_db, m_table);
        if (m_fields.isEmpty())
            throw StepError(QStringLiteral("A tabela '%1' não existe no banco de dados.").arg(m_table));
    }
}

// Builds the query for row identities and puts its parameters in `bindings`, in the order of their
// question marks. A detail selects the rows whose link field equals the master's current value.
// When the master has no row, null is bound, which equals nothing in SQL, so the detail is empty.
QString DataSet::identitySql(QVector<QVariant> &bindings) const
{
    const QString identity = m_engine.rowIdentity();
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(identity, m_engine.quoted(m_table));
    if (m_master) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(m_engine.quoted(m_linkField));
        bindings << (m_master->m_current >= 0 ? m_master->value(m_master->fieldIndex(m_masterField)) : QVariant());
    } else {
        sql += m_whereRest;
        bindings << m_parameters;
    }
    if (!m_orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY %1, %2").arg(m_orderBy, identity);
    return sql;
}

// Clears the edit buffer and leaves the cursor on the first row, or at -1 with eof set when there
// is no row.
void DataSet::load()
{
    m_modified = false;
    m_buffer.clear();
    m_backup.clear();
    if (streamed()) {
        startStream();
    } else {
        QVector<QVariant> bindings;
        // The rest of the statement may be the user's text: checked like any statement the user types.
        const std::unique_ptr<EngineStatement> query = m_engine.prepare(
            m_db, identitySql(bindings), m_statement.isEmpty() ? StatementOrigin::Program : StatementOrigin::User);
        for (int i = 0; i < bindings.size(); ++i)
            query->bind(i + 1, bindings[i]);
        QVector<qint64> ids;
        // All identities are read at once; only their values are paged.
        while (query->step())
            ids.append(query->int64(0));
        replaceIds(std::move(ids));
        // The first page now, the others when they are needed: a window shows
        // its first record without waiting for the rest of the table.
        fetchPage(0);
    }
    m_current = fetchTo(1) ? 0 : -1;
    m_bof = true;
    m_eof = m_current < 0;
}

// Runs the user's statement, or SELECT * of the table, and refuses one that writes data. The
// statement is kept as m_stream only while rows remain.
void DataSet::startStream()
{
    QString sql = m_statement;
    if (sql.isEmpty()) {
        sql = QStringLiteral("SELECT * FROM %1").arg(m_engine.quoted(m_table));
        if (!m_orderBy.isEmpty())
            sql += QStringLiteral(" ORDER BY %1, %2").arg(m_orderBy, m_engine.rowIdentity());
    }
    std::unique_ptr<EngineStatement> stream =
        m_engine.prepare(m_db, sql, m_statement.isEmpty() ? StatementOrigin::Program : StatementOrigin::User);
    if (!stream->isReadOnly())
        throw StepError(QStringLiteral("Esta instrução altera dados e não é executada para mostrar um resultado."));
    for (int i = 0; i < m_parameters.size(); ++i)
        stream->bind(i + 1, m_parameters[i]);
    // The first step runs the statement; its columns and rows come from this one run.
    const bool any = stream->step();
    QVector<FieldDef> fields;
    for (int i = 0; i < stream->columnCount(); ++i)
        fields.append(stream->column(i));
    emit rowsAboutToBeReread();
    m_fields = fields;
    m_ids.clear();
    m_cache.clear();
    m_versions.clear();
    m_fetched.clear();
    m_dropped = 0;
    m_stream.reset();
    // Without a first row no stream is kept, so fetchTo treats the result as complete.
    if (any) {
        Values row;
        row.reserve(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            row.append(normalised(m_fields[i].type, stream->value(i)));
        m_fetched.append(std::move(row));
        m_stream = std::move(stream);
    }
    emit rowsReread();
}

// For a stream, the total is known only after reading to the end, so this reads every remaining
// row.
int DataSet::recordCount() const
{
    if (!streamed())
        return int(m_ids.size());
    fetchTo(std::numeric_limits<int>::max());
    return fetchedCount();
}

// Counts the rows reachable so far; for a stream the dropped rows count too, so row numbers stay
// absolute.
int DataSet::fetchedCount() const
{
    return !streamed() ? int(m_ids.size()) : m_dropped + int(m_fetched.size());
}

bool DataSet::isEmpty() const
{
    return !fetchTo(1);
}

// Fetches at least one more row, even when `rows` is 0 or negative.
void DataSet::fetchMore(int rows)
{
    fetchTo(fetchedCount() + std::max(rows, 1));
}

bool DataSet::hasRow(int row) const
{
    return row >= 0 && fetchTo(row + 1);
}

// Makes sure the first `rows` rows are read and returns whether the result has that many. A
// non-streamed set already holds every identity, so only the count is checked. A stream is stepped
// until the target is reached or it ends, and then it is closed. A read error closes it too, so no
// later call steps it again.
bool DataSet::fetchTo(int rows) const
{
    if (!streamed() || !m_stream || fetchedCount() >= rows)
        return fetchedCount() >= rows;
    auto *self = const_cast<DataSet *>(this);
    int target = rows;
    if (m_forwardOnly) {
        // Rows before the one asked for are let go; the next ones are read a page at a time.
        const int drop = std::clamp(rows - 1 - m_dropped, 0, int(m_fetched.size()));
        m_fetched.remove(0, drop);
        m_dropped += drop;
        // Forward-only reads at least a page past the current count. For example, with 0 dropped
        // and 10 fetched, asking for 11 rows drops 10 and reads up to 210.
        target = std::max(rows, fetchedCount() + pageSize);
    }
    const int first = fetchedCount();
    QVector<Values> more;
    more.reserve(std::min(target - first, 2 * pageSize));
    int skipped = 0; // rows read past, forward-only, on the way to a far row
    bool done = false;
    try {
        while (first + skipped + more.size() < target) {
            if (!m_stream->step()) {
                done = true;
                break;
            }
            Values row;
            row.reserve(m_fields.size());
            for (int i = 0; i < m_fields.size(); ++i)
                row.append(normalised(m_fields[i].type, m_stream->value(i)));
            more.append(std::move(row));
            // When skipping far ahead with nothing kept, at most two pages are held. Once 400 rows
            // are held and the row asked for is still more than a page away, the oldest 200 are
            // counted as dropped instead of kept.
            if (m_forwardOnly && m_fetched.isEmpty() && more.size() >= 2 * pageSize
                && first + skipped + pageSize < rows - 1) {
                more.remove(0, pageSize);
                skipped += pageSize;
            }
        }
    } catch (const StepError &) {
        // An interrupted or failed read ends the result where it stopped.
        m_stream.reset();
        throw;
    }
    if (done)
        m_stream.reset();
    if (!more.isEmpty() || skipped > 0) {
        // Views are told the range of new absolute row numbers, including the skipped rows, before
        // the rows are added.
        emit self->rowsAboutToBeFetched(first, first + skipped + int(more.size()) - 1);
        m_dropped += skipped;
        m_fetched.append(more);
        emit self->rowsFetched();
    }
    return fetchedCount() >= rows;
}

// The row under edit is read from the buffer, so views show typed values before they are posted.
DataSet::Values DataSet::rowValues(int row) const
{
    if (isEditing() && row == m_current)
        return m_buffer;
    if (streamed()) {
        if (row < m_dropped)
            throw StepError(QStringLiteral("A linha %1 do resultado já foi lida e descartada.").arg(row + 1));
        return m_fetched[row - m_dropped];
    }
    const qint64 id = m_ids[row];
    auto found = m_cache.constFind(id);
    if (found == m_cache.constEnd()) {
        // A cache miss reads the whole page that holds the row.
        fetchPage(row);
        found = m_cache.constFind(id);
    }
    // A row another program deleted reads as empty.
    return found != m_cache.constEnd() ? *found : Values(m_fields.size());
}

// Reads the 200-row page that holds `row` with one prepared statement of 200 placeholders. It
// selects the identity first, then the version when the engine has one, then every field. Places
// past the end, or holding -1 for a row being inserted, bind null, which matches no row. For
// example, row 450 reads positions 400 to 599.
void DataSet::fetchPage(int row) const
{
    const bool versioned = !m_engine.rowVersion().isEmpty();
    const int skip = versioned ? 2 : 1;
    if (!m_pageQuery) {
        QStringList columns{m_engine.rowIdentity()};
        if (versioned)
            columns << m_engine.rowVersion();
        for (const FieldDef &def : m_fields)
            columns << m_engine.quoted(def.name);
        const QString marks = QStringList(QVector<QString>(pageSize, QStringLiteral("?"))).join(QLatin1Char(','));
        m_pageQuery = prepared(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
                .arg(columns.join(QLatin1String(", ")), m_engine.quoted(m_table), m_engine.rowIdentity(), marks));
    }
    // Clearing before the read keeps the page being read in the cache.
    if (m_cache.size() > cachedRows) {
        m_cache.clear();
        m_versions.clear();
    }
    const int first = row / pageSize * pageSize;
    const int last = std::min(first + pageSize, int(m_ids.size()));
    EngineStatement &query = *m_pageQuery;
    query.reset();
    for (int i = 0; i < pageSize; ++i)
        query.bind(i + 1, first + i < last && m_ids[first + i] >= 0 ? m_engine.identityParameter(m_ids[first + i])
                                                                    : QVariant());
    while (query.step()) {
        Values values;
        values.reserve(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            values.append(normalised(m_fields[i].type, query.value(i + skip)));
        const qint64 id = query.int64(0);
        m_cache.insert(id, std::move(values));
        if (versioned)
            m_versions.insert(id, query.value(1));
    }
}

// New identities invalidate every cached value, version and stream; the signals around the change
// let views reset.
void DataSet::replaceIds(QVector<qint64> ids)
{
    emit rowsAboutToBeReread();
    m_ids = std::move(ids);
    m_cache.clear();
    m_versions.clear();
    m_stream.reset();
    m_fetched.clear();
    m_dropped = 0;
    emit rowsReread();
}

// Removes one row from the identity list and the cache, between signals that let views drop it.
void DataSet::removeRow(int row)
{
    emit rowAboutToBeRemoved(row);
    m_cache.remove(m_ids[row]);
    m_ids.removeAt(row);
    emit rowRemoved(row);
}

std::unique_ptr<EngineStatement> DataSet::prepared(const QString &sql) const
{
    return m_engine.prepare(m_db, sql, StatementOrigin::Program);
}

// Gives null when the engine has no row version or the row is out of range.
QVariant DataSet::versionAt(int row) const
{
    if (m_engine.rowVersion().isEmpty() || row < 0 || row >= m_ids.size())
        return QVariant();
    rowValues(row); // reads the row's page, and with it its version, when it is not at hand
    return m_versions.value(m_ids[row]);
}

void DataSet::requireActive() const
{
    if (!isActive())
        throw StepError(QStringLiteral("Operação não permitida: o conjunto de dados está fechado."));
}

void DataSet::requireEditing() const
{
    requireActive();
    if (!isEditing())
        throw StepError(QStringLiteral("O registro não está em edição nem em inclusão."));
}

void DataSet::requireWritable() const
{
    if (!isWritable())
        throw StepError(QStringLiteral("O resultado desta consulta não pode ser alterado."));
}

// ---- moves -------------------------------------------------------------

void DataSet::afterMove()
{
    emit recordChanged();
    for (DataSet *detail : std::as_const(m_details))
        detail->masterChanged();
}

// Every move first settles a pending edit through checkBrowseMode and, through afterMove, reloads
// the details.
void DataSet::first()
{
    requireActive();
    checkBrowseMode();
    m_current = isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_current < 0;
    afterMove();
}

// A stream is read to its end to find the last row; with no rows the cursor is -1 and both bof and
// eof are set.
void DataSet::last()
{
    requireActive();
    checkBrowseMode();
    m_current = recordCount() - 1;
    m_eof = true;
    m_bof = m_current < 0;
    afterMove();
}

void DataSet::next()
{
    requireActive();
    checkBrowseMode();
    m_bof = false;
    // Moves only when a row exists past the current one; at the end the cursor stays where it is
    // and eof is set.
    if (fetchTo(m_current + 2)) {
        ++m_current;
        m_eof = false;
        afterMove();
    } else {
        m_eof = true;
        m_bof = m_current < 0;
    }
}

void DataSet::prior()
{
    requireActive();
    checkBrowseMode();
    m_eof = false;
    // A forward-only stream cannot move back past the rows it has let go.
    if (m_current > 0 && (!streamed() || m_current - 1 >= m_dropped)) {
        --m_current;
        m_bof = false;
        afterMove();
    } else {
        m_bof = true;
        m_eof = m_current < 0;
    }
}

// `recNo` counts from 1 and is clamped to the reachable rows. For example, 0 on a stream with 200
// dropped rows moves to index 200. With no rows at all, nothing changes.
void DataSet::moveTo(int recNo)
{
    requireActive();
    checkBrowseMode();
    fetchTo(recNo);
    if (fetchedCount() == 0)
        return;
    m_current = std::clamp(recNo - 1, !streamed() ? 0 : m_dropped, fetchedCount() - 1);
    m_bof = m_eof = false;
    afterMove();
}

// Compares as text, so the integer 5 matches the text "5", and null values never match. Rows are
// read as the search goes, so a stream is read only as far as the match.
bool DataSet::locate(const QString &fieldName, const QVariant &value)
{
    requireActive();
    const int index = fieldIndex(fieldName);
    for (int i = 0; fetchTo(i + 1); ++i) {
        const QVariant v = valueAt(i, index);
        if (!v.isNull() && v.toString() == value.toString()) {
            moveTo(i + 1);
            return true;
        }
    }
    return false;
}

// ---- fields ------------------------------------------------------------

const FieldDef &DataSet::field(int index) const
{
    if (index < 0 || index >= m_fields.size())
        throw StepError(QStringLiteral("Campo de número %1 não existe em '%2'.").arg(index).arg(m_table));
    return m_fields[index];
}

// Names match without regard to case; an unknown name throws instead of returning -1.
int DataSet::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw StepError(QStringLiteral("Campo '%1' não encontrado.").arg(name));
}

QVariant DataSet::valueAt(int row, int fieldIndex) const
{
    // Called for its check alone: an invalid index throws even when the row does not exist.
    field(fieldIndex);
    if (row < 0 || !fetchTo(row + 1))
        return QVariant();
    return rowValues(row).at(fieldIndex);
}

QVariant DataSet::value(int fieldIndex) const
{
    return valueAt(m_current, fieldIndex);
}

// Returns the value as it stands in the database: null while inserting, the value read before the
// edit while editing, and the current value otherwise.
QVariant DataSet::storedValue(int fieldIndex) const
{
    field(fieldIndex);
    if (m_state == State::Insert)
        return QVariant();
    if (m_state == State::Edit)
        return m_backup[fieldIndex];
    return value(fieldIndex);
}

bool DataSet::isNull(int fieldIndex) const
{
    return value(fieldIndex).isNull();
}

QString DataSet::textAt(int row, int fieldIndex) const
{
    const QVariant v = valueAt(row, fieldIndex);
    if (v.isNull())
        return QString();
    switch (m_fields[fieldIndex].type) {
    case FieldType::Integer:
        return QString::number(v.toLongLong());
    case FieldType::Float:
        // Prints 15 significant digits in the user's locale, so 0.1 shows as 0.1.
        return NumberText::userLocale().toString(v.toDouble(), 'g', 15);
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return v.toString();
}

QString DataSet::asText(int fieldIndex) const
{
    return textAt(m_current, fieldIndex);
}

long long DataSet::asInteger(int fieldIndex) const
{
    return integerAt(m_current, fieldIndex);
}

// Null reads as 0, floats are rounded half to even, and text is parsed by NumberText::toInteger.
long long DataSet::integerAt(int row, int fieldIndex) const
{
    const QVariant v = valueAt(row, fieldIndex);
    if (v.isNull())
        return 0;
    switch (m_fields[fieldIndex].type) {
    case FieldType::Integer:
        return v.toLongLong();
    case FieldType::Float:
        return NumberText::roundHalfEven(v.toDouble());
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return NumberText::toInteger(v.toString());
}

long double DataSet::asFloat(int fieldIndex) const
{
    return floatAt(m_current, fieldIndex);
}

long double DataSet::floatAt(int row, int fieldIndex) const
{
    const QVariant v = valueAt(row, fieldIndex);
    if (v.isNull())
        return 0;
    switch (m_fields[fieldIndex].type) {
    case FieldType::Integer:
        return static_cast<long double>(v.toLongLong());
    case FieldType::Float:
        return static_cast<long double>(v.toDouble());
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return NumberText::toFloat(v.toString());
}

// Turns typed text into the value stored for the field, or throws. Numbers are trimmed and parsed
// in the user's locale, and blank numeric text becomes null. Text keeps its spaces and only empty
// text becomes null, so " " is stored as a space. A text field of width 10 takes at most 10
// characters, and width 0 sets no limit.
QVariant DataSet::converted(const FieldDef &def, const QString &text)
{
    const QString trimmed = text.trimmed();
    const auto refused = [&] {
        const QString kind =
            def.type == FieldType::Integer ? QStringLiteral("integer") : QStringLiteral("floating point");
        return StepError(QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                             .arg(QuotedText::shortened(text), kind, def.name));
    };
    switch (def.type) {
    case FieldType::Integer: {
        if (trimmed.isEmpty())
            return QVariant();
        bool ok = false;
        const long long v = NumberText::userLocale().toLongLong(trimmed, &ok);
        if (!ok)
            throw refused();
        return checkedInteger(def, v, text);
    }
    case FieldType::Float: {
        if (trimmed.isEmpty())
            return QVariant();
        bool ok = false;
        const double v = NumberText::userLocale().toDouble(trimmed, &ok);
        // Infinite and NaN results are refused as well as text that does not parse.
        if (!ok || !std::isfinite(v))
            throw refused();
        return QVariant(v);
    }
    case FieldType::Text:
    case FieldType::Memo:
        // A NUL would be stored and cut every text shown from it short.
        if (text.contains(QChar(0)))
            throw StepError(
                QStringLiteral("O texto do campo '%1' contém um caractere nulo (NUL) e não pode ser gravado.")
                    .arg(def.name));
        if (def.type == FieldType::Text && def.width > 0 && text.size() > def.width)
            throw StepError(QStringLiteral("O texto '%1' é longo demais para o campo '%2' (no máximo %3 caracteres).")
                                .arg(QuotedText::shortened(text), def.name)
                                .arg(def.width));
        break;
    }
    if (text.isEmpty())
        return QVariant();
    return QVariant(text);
}

// Writes straight into the buffer without checking the state or the index; its callers check both
// first.
void DataSet::setValue(int fieldIndex, const QVariant &value)
{
    m_buffer[fieldIndex] = value;
    m_modified = true;
    emit fieldChanged(fieldIndex);
    // A detail follows a change of the value it is linked to.
    for (DataSet *detail : std::as_const(m_details))
        if (detail->m_masterField.compare(m_fields[fieldIndex].name, Qt::CaseInsensitive) == 0)
            detail->masterChanged();
}

void DataSet::setText(int fieldIndex, const QString &text)
{
    requireEditing();
    setValue(fieldIndex, converted(field(fieldIndex), text));
}

// Integer fields get a range check, float fields get the value widened to double, and text fields
// go through setText so that the width and NUL rules apply.
void DataSet::setInteger(int fieldIndex, long long v)
{
    requireEditing();
    const FieldDef &def = field(fieldIndex);
    switch (def.type) {
    case FieldType::Integer:
        setValue(fieldIndex, checkedInteger(def, v, QString::number(v)));
        return;
    case FieldType::Float:
        setValue(fieldIndex, QVariant(double(v)));
        return;
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    setText(fieldIndex, QString::number(v));
}

void DataSet::setFloat(int fieldIndex, long double v)
{
    requireEditing();
    const FieldDef &def = field(fieldIndex);
    if (!std::isfinite(v))
        throw StepError(QStringLiteral("Valor inválido para o campo '%1'.").arg(def.name));
    switch (def.type) {
    case FieldType::Integer:
        // For example, 2.5 is stored as 2 and 3.5 as 4.
        setValue(fieldIndex, checkedInteger(def, NumberText::roundHalfEven(v), NumberText::fixed(v, 0)));
        return;
    case FieldType::Float:
        setValue(fieldIndex, QVariant(double(v)));
        return;
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    setText(fieldIndex, NumberText::userLocale().toString(double(v), 'g', 15));
}

void DataSet::clear(int fieldIndex)
{
    requireEditing();
    field(fieldIndex);
    setValue(fieldIndex, QVariant());
}

// ---- editing -----------------------------------------------------------

void DataSet::addEditor(QObject *owner, std::function<void()> flush)
{
    // The owner is held weakly; flushEditors forgets an editor whose owner was destroyed.
    m_editors.append({QPointer<QObject>(owner), std::move(flush)});
}

void DataSet::updateRecord()
{
    if (isEditing())
        flushEditors();
}

// Each flush may write its editor's text into the buffer. The function is copied before it runs,
// so the call does not run from an element of m_editors.
void DataSet::flushEditors()
{
    for (int i = 0; i < m_editors.size();) {
        if (!m_editors[i].first) {
            m_editors.removeAt(i);
            continue;
        }
        const auto flush = m_editors[i].second;
        flush();
        ++i;
    }
}

// An empty set starts an insert instead. The row's values and version are kept so that post can
// update by identity and version, and so that storedValue can report the old values.
void DataSet::edit()
{
    requireActive();
    requireWritable();
    if (isEditing())
        return;
    if (isEmpty()) {
        insert();
        return;
    }
    m_backup = rowValues(m_current);
    m_editVersion = versionAt(m_current);
    m_buffer = m_backup;
    m_modified = false;
    m_state = State::Edit;
    emit stateChanged();
}

// Inserts the placeholder identity -1 at `position`, clamped to 0..count, with a buffer of nulls.
// In a detail, the link field takes the master's current value so that the new row belongs to it.
void DataSet::startNewRow(int position)
{
    requireActive();
    requireWritable();
    checkBrowseMode();
    Values row(m_fields.size());
    if (m_master)
        row[fieldIndex(m_linkField)] =
            m_master->m_current >= 0 ? m_master->value(m_master->fieldIndex(m_masterField)) : QVariant();
    position = std::clamp(position, 0, int(m_ids.size()));
    emit rowAboutToBeInserted(position);
    m_ids.insert(position, -1);
    m_buffer = row;
    m_backup = row;
    m_current = position;
    m_state = State::Insert;
    emit rowInserted(position);
    m_bof = m_eof = false;
    m_modified = false;
    emit stateChanged();
    emit rowsChanged();
    afterMove();
}

void DataSet::insert()
{
    startNewRow(std::max(m_current, 0));
}

void DataSet::append()
{
    startNewRow(int(m_ids.size()));
}

// Prepares the INSERT or UPDATE once and reuses it. Values are bound in field order; an update
// then binds the engine's row parameters from the identity and the version read at edit time. A
// returned identity and version replace the old ones, and an insert without a returned row takes
// lastInsertId. The cache then holds the buffer under the new identity.
void DataSet::writeRow()
{
    const bool inserting = m_state == State::Insert;
    std::unique_ptr<EngineStatement> &slot = inserting ? m_insertQuery : m_updateQuery;
    if (!slot) {
        QStringList columns;
        for (const FieldDef &def : std::as_const(m_fields))
            columns << m_engine.quoted(def.name);
        QString sql;
        if (inserting) {
            const QString marks =
                QStringList(QVector<QString>(m_fields.size(), QStringLiteral("?"))).join(QLatin1String(", "));
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_engine.quoted(m_table), columns.join(QLatin1String(", ")), marks);
        } else {
            QStringList sets;
            for (const QString &c : std::as_const(columns))
                sets << c + QStringLiteral(" = ?");
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(m_engine.quoted(m_table), sets.join(QLatin1String(", ")), m_engine.rowCondition());
        }
        slot = prepared(sql + m_engine.returning());
    }
    EngineStatement &query = *slot;
    query.reset();
    int index = 0;
    for (const QVariant &v : std::as_const(m_buffer))
        query.bind(++index, v);
    if (!inserting)
        for (const QVariant &v : m_engine.rowParameters(m_ids[m_current], m_editVersion))
            query.bind(++index, v);
    const bool returned = query.step();
    // The row is gone or was changed by someone else when nothing was updated:
    // the typed values stay in the row being edited.
    if (!inserting && query.changes() == 0)
        throw StepError(m_engine.conflictMessage());
    const qint64 old = m_ids[m_current];
    qint64 id = old;
    if (returned) {
        id = query.int64(0);
        m_versions.remove(old);
        m_versions.insert(id, query.value(1));
    } else if (inserting) {
        id = m_engine.lastInsertId(m_db);
    }
    m_cache.remove(old);
    m_ids[m_current] = id;
    m_cache.insert(id, m_buffer);
}

// Settles pending detail edits first, then flushes the bound editors; an edit that changed nothing
// only leaves the edit state. When writeRow throws, the state stays Edit or Insert with the buffer
// intact, so the post can be tried again.
void DataSet::post()
{
    requireActive();
    if (!isEditing())
        return;
    for (DataSet *detail : std::as_const(m_details))
        detail->checkBrowseMode();
    flushEditors();
    if (m_state == State::Edit && !m_modified) {
        m_state = State::Browse;
        emit stateChanged();
        return;
    }
    writeRow();
    m_state = State::Browse;
    m_modified = false;
    emit stateChanged();
}

// Cancelling an insert removes the placeholder row and moves to the row now in its place, or to
// the one before it when it was last.
void DataSet::cancel()
{
    if (!isEditing())
        return;
    if (m_state == State::Insert) {
        m_state = State::Browse;
        removeRow(m_current);
        m_current = std::min(m_current, int(m_ids.size()) - 1);
        m_modified = false;
        m_buffer.clear();
        m_bof = m_current <= 0;
        m_eof = m_ids.isEmpty();
        emit stateChanged();
        emit rowsChanged();
        afterMove();
        return;
    }
    m_buffer.clear();
    m_state = State::Browse;
    m_modified = false;
    emit stateChanged();
    afterMove();
}

// Settles the details first, then this set: a changed row is posted, an untouched insert is
// dropped, and an untouched edit just returns to browsing.
void DataSet::checkBrowseMode()
{
    for (DataSet *detail : std::as_const(m_details))
        detail->checkBrowseMode();
    if (!isEditing())
        return;
    flushEditors();
    if (m_modified)
        post();
    else if (m_state == State::Insert)
        cancel();
    else {
        m_state = State::Browse;
        emit stateChanged();
    }
}

// Removing a row that is still being inserted only cancels it.
void DataSet::remove()
{
    requireActive();
    requireWritable();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_ids.isEmpty())
        throw StepError(QStringLiteral("Não há registro para excluir."));
    const QVariant version = versionAt(m_current);
    for (DataSet *detail : std::as_const(m_details))
        detail->checkBrowseMode();
    if (m_state == State::Edit) {
        m_buffer.clear();
        m_state = State::Browse;
        m_modified = false;
    }
    if (!m_deleteQuery)
        m_deleteQuery =
            prepared(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_engine.quoted(m_table), m_engine.rowCondition()));
    EngineStatement &query = *m_deleteQuery;
    query.reset();
    int index = 0;
    for (const QVariant &v : m_engine.rowParameters(m_ids[m_current], version))
        query.bind(++index, v);
    query.step();
    // On a server, a row changed or deleted by another user since it was read
    // is left as it is, and the action that meant to delete it stops.
    if (query.changes() == 0 && !m_engine.rowVersion().isEmpty())
        throw StepError(m_engine.conflictMessage());
    m_versions.remove(m_ids[m_current]);
    removeRow(m_current);
    m_current = std::min(m_current, int(m_ids.size()) - 1);
    m_bof = m_current <= 0;
    m_eof = m_ids.isEmpty();
    emit stateChanged();
    emit rowsChanged();
    afterMove();
}

// Reopens to read the rows afresh, then deletes the current row until none remain.
void DataSet::deleteAll()
{
    close();
    open();
    while (recordCount() > 0)
        remove();
}

// Runs when the master moves, rereads or changes the linked value; it settles this set's edit,
// then rereads the rows for the new link value.
void DataSet::masterChanged()
{
    if (!isActive())
        return;
    checkBrowseMode();
    load();
    emit rowsChanged();
    afterMove();
}
