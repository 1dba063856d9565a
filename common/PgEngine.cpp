/*
 * Implements the engine interface on a PostgreSQL server through libpq, using the connection that
 * the Qt driver holds. PgStatement turns "?" marks into numbered parameters. It runs the program's
 * statements as named prepared statements, and a user's statement in a read-only transaction or
 * savepoint that is rolled back afterwards. Results are read as text and typed by their type
 * number. A row is identified by its ctid packed into one number, with xmin as its version.
 */
#include "common/PgEngine.h"

#include "common/DataSet.h"
#include "common/KavelFields.h"
#include "common/LibPq.h"

#include <QSqlDriver>

#include <cmath>
#include <limits>

namespace {

// Type numbers of the server's built-in types.
enum : Oid {
    BoolOid = 16,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    OidOid = 26,
    XidOid = 28,
    Float4Oid = 700,
    Float8Oid = 701,
    BpcharOid = 1042,
    VarcharOid = 1043,
    NumericOid = 1700,
};

const QString conflict =
    QStringLiteral("O registro foi alterado por outro usuário. Atualize os dados e tente de novo.");

// `what` names the refused action and fills %1, for example "copiar dados (COPY)".
QString refusalText(const QString &what)
{
    return QStringLiteral("Instrução recusada: não é permitido %1. Uma consulta só pode ler ou alterar os "
                          "registros; a estrutura do banco de dados e outros arquivos ficam como estão.")
        .arg(what);
}

const QString readOnlyRefusal = QStringLiteral(
    "Instrução recusada: ela altera os dados, e aqui as consultas só leem os registros. Nada foi alterado.");

// The driver's libpq connection; its type is named after the struct behind PGconn.
bool holdsConnection(const QVariant &h)
{
    // The handle's type name is compared as text under both spellings before the pointer inside is
    // read; a null PGconn counts as no connection.
    return h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0)
           && *static_cast<PGconn *const *>(h.data());
}

PGconn *connectionOf(const QSqlDatabase &db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!holdsConnection(h))
        throw StepError(QStringLiteral("A conexão com o servidor não está aberta."));
    return *static_cast<PGconn *const *>(h.data());
}

// "host:port/database" of an open connection, as messages name the server.
QString serverName(PGconn *conn)
{
    const QString host = QString::fromUtf8(libpq().PQhost(conn));
    return QStringLiteral("%1:%2/%3")
        .arg(host, QString::fromUtf8(libpq().PQport(conn)), QString::fromUtf8(libpq().PQdb(conn)));
}

[[noreturn]] void failOn(PGconn *conn, const QString &message)
{
    // A connection that has gone bad gives a ConnectionError naming the server. Any other failure
    // gives a StepError carrying the message alone.
    if (libpq().PQstatus(conn) == CONNECTION_BAD)
        throw ConnectionError(
            QStringLiteral("A conexão com o servidor %1 foi perdida: %2. Nada desta ação foi gravado.")
                .arg(serverName(conn), message));
    throw StepError(message);
}

QString errorOf(PGconn *conn, const PGresult *result)
{
    // The server's primary message is used first. Without a result or that field, the connection's
    // last error is used, and an empty text becomes a generic one.
    const char *primary = result ? libpq().PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QString text = QString::fromUtf8(primary ? primary : libpq().PQerrorMessage(conn)).trimmed();
    if (text.isEmpty())
        text = QStringLiteral("erro desconhecido do servidor");
    return text;
}

// Runs a statement of the program's own that returns nothing; throws its error.
void command(PGconn *conn, const char *sql)
{
    PGresult *r = libpq().PQexec(conn, sql);
    // The result is cleared before failOn throws. With several statements in one string, PQexec
    // reports the last one.
    const bool ok = libpq().PQresultStatus(r) == PGRES_COMMAND_OK || libpq().PQresultStatus(r) == PGRES_TUPLES_OK;
    const QString error = ok ? QString() : errorOf(conn, r);
    libpq().PQclear(r);
    if (!ok)
        failOn(conn, error);
}

// Ends a COPY the user's statement started, so that the connection can go on.
void endCopy(PGconn *conn, ExecStatusType status)
{
    // COPY FROM STDIN is ended with an error text so the server aborts it, and COPY TO STDOUT is
    // read out and discarded. Every remaining result is then drained, since libpq takes no new
    // command until PQgetResult returns null.
    if (status == PGRES_COPY_IN) {
        libpq().PQputCopyEnd(conn, "recusado");
    } else if (status == PGRES_COPY_OUT) {
        char *buffer = nullptr;
        while (libpq().PQgetCopyData(conn, &buffer, 0) > 0)
            libpq().PQfreemem(buffer);
    }
    while (PGresult *r = libpq().PQgetResult(conn))
        libpq().PQclear(r);
}

// The first word of a statement, past blanks, comments and opening parentheses.
QString firstWord(const QString &sql)
{
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        if (sql[i].isSpace() || sql[i] == QLatin1Char('(')) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    int j = i;
    while (j < n && (sql[j].isLetter() || sql[j] == QLatin1Char('_')))
        ++j;
    return sql.mid(i, j - i).toLower();
}

// A program's statement with its "?" marks numbered as the server wants them.
QByteArray numbered(const QString &sql, int *count)
{
    // Quotes are tracked so that a "?" inside '...' or "..." stays literal. Example: "a = ? AND b
    // = '?'" becomes "a = $1 AND b = '?'" with *count 1.
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    *count = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++*count);
        } else {
            out += c;
        }
    }
    return out.toUtf8();
}

// Column names the server folds to lower case shown as the program spells them.
QString spelled(const QString &name)
{
    // The match ignores case, and a name not in KavelFields::names() is returned unchanged.
    for (const QString &known : KavelFields::names())
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            return known;
    return name;
}

FieldDef fieldOfType(const QString &name, Oid type, int modifier)
{
    FieldDef def;
    def.name = spelled(name);
    switch (type) {
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case OidOid:
    case BoolOid:
        def.type = FieldType::Integer;
        break;
    case Float4Oid:
    case Float8Oid:
    case NumericOid:
        def.type = FieldType::Float;
        break;
    case VarcharOid:
    case BpcharOid:
        // A sized varchar or char has a modifier of its length plus 4, so VARCHAR(30) gives 34 and
        // width 30. An unsized one has -1 and becomes Memo, as every unlisted type does.
        def.type = modifier > 4 ? FieldType::Text : FieldType::Memo;
        def.width = modifier > 4 ? modifier - 4 : 0;
        break;
    default:
        def.type = FieldType::Memo;
    }
    return def;
}

// A row's place "(block,item)" packed into one number, and back.
qint64 packedTid(const char *text)
{
    // Example: "(3,7)" gives 3 << 16 | 7 = 196615, and tidText(196615) gives "(3,7)" back. Any
    // other text gives -1. Only the item's low 16 bits are kept.
    unsigned long long block = 0, item = 0;
    if (std::sscanf(text, "(%llu,%llu)", &block, &item) != 2)
        return -1;
    return qint64((block << 16) | (item & 0xffff));
}

QByteArray tidText(qint64 packed)
{
    return QByteArray("(") + QByteArray::number(quint64(packed) >> 16) + ',' + QByteArray::number(packed & 0xffff)
           + ')';
}

// A process-wide counter, so each prepared statement gets a name not used before in the run.
int statementCounter = 0;

class PgStatement : public EngineStatement
{
public:
    // The connection is looked up at once, so a closed connection fails at construction.
    PgStatement(const QSqlDatabase &db, const QString &sql, StatementOrigin origin)
        : m_conn(connectionOf(db)), m_origin(origin)
    {
        if (sql.trimmed().isEmpty())
            throw StepError(QStringLiteral("Não há comando SQL a executar: a instrução está vazia."));
        // "?" marks take the parameters bound, in the user's text too (the
        // program adds conditions that way); a mark left unbound is null.
        int count = 0;
        m_sql = numbered(sql, &count);
        m_params.resize(count);
        m_isNull.fill(true, count);
    }

    ~PgStatement() override
    {
        // PQclear ignores a null result. DEALLOCATE runs only for a statement that was prepared,
        // and its result is not checked.
        libpq().PQclear(m_result);
        // A statement prepared in a transaction that failed can only go with the session.
        if (!m_name.isEmpty() && libpq().PQstatus(m_conn) == CONNECTION_OK
            && libpq().PQtransactionStatus(m_conn) != PQTRANS_INERROR)
            libpq().PQclear(libpq().PQexec(m_conn, ("DEALLOCATE " + m_name).constData()));
    }

    void bind(int index, const QVariant &value) override
    {
        // Parameters count from 1, as the $n marks do. Doubles are sent with 17 significant
        // digits, booleans as t or f, and anything else as UTF-8 text.
        if (index < 1 || index > m_params.size())
            throw StepError(QStringLiteral("Parâmetro %1 não existe na instrução.").arg(index));
        QByteArray &param = m_params[index - 1];
        m_isNull[index - 1] = value.isNull();
        if (value.isNull())
            param.clear();
        else if (value.typeId() == QMetaType::Double)
            param = QByteArray::number(value.toDouble(), 'g', 17);
        else if (value.typeId() == QMetaType::Bool)
            param = value.toBool() ? "t" : "f";
        else
            param = value.toString().toUtf8();
    }

    bool step() override
    {
        // The statement runs on the first step only, which then lands on row 0; later steps
        // advance one row. A command without rows returns false at once.
        if (!m_ran) {
            m_ran = true;
            m_row = -1;
            if (m_origin == StatementOrigin::Program)
                runProgram();
            else
                runUser();
        }
        ++m_row;
        return m_result && m_row < libpq().PQntuples(m_result);
    }

    void reset() override
    {
        // The next step runs again with the parameters as they are now bound; a prepared name is
        // kept and not prepared again.
        libpq().PQclear(m_result);
        m_result = nullptr;
        m_ran = false;
        m_row = -1;
    }

    bool isReadOnly() const override { return true; }

    int columnCount() const override { return m_result ? libpq().PQnfields(m_result) : 0; }

    QString columnName(int column) const override
    {
        return spelled(QString::fromUtf8(libpq().PQfname(m_result, column)));
    }

    FieldDef column(int column) const override
    {
        return fieldOfType(QString::fromUtf8(libpq().PQfname(m_result, column)), libpq().PQftype(m_result, column),
                           libpq().PQfmod(m_result, column));
    }

    qint64 int64(int column) const override
    {
        // A value in parentheses is a ctid, packed as by packedTid. Anything else is parsed as a
        // decimal integer, giving 0 for text without digits.
        const char *text = libpq().PQgetvalue(m_result, m_row, column);
        return text[0] == '(' ? packedTid(text) : std::strtoll(text, nullptr, 10);
    }

    QVariant value(int column) const override
    {
        // Integers become qlonglong and booleans 1 or 0. The float types become double, with NaN
        // and ±Infinity spelled as the server writes them. Every other type becomes UTF-8 text of
        // the value's exact length.
        if (libpq().PQgetisnull(m_result, m_row, column))
            return QVariant();
        const char *text = libpq().PQgetvalue(m_result, m_row, column);
        switch (libpq().PQftype(m_result, column)) {
        case Int2Oid:
        case Int4Oid:
        case Int8Oid:
        case OidOid:
            return QVariant(qlonglong(std::strtoll(text, nullptr, 10)));
        case BoolOid:
            return QVariant(qlonglong(text[0] == 't' ? 1 : 0));
        case Float4Oid:
        case Float8Oid:
        case NumericOid: {
            const QByteArray t(text);
            if (t == "NaN")
                return QVariant(std::numeric_limits<double>::quiet_NaN());
            if (t == "Infinity" || t == "-Infinity")
                return QVariant(t.startsWith('-') ? -HUGE_VAL : HUGE_VAL);
            return QVariant(t.toDouble());
        }
        default:
            return QVariant(QString::fromUtf8(text, libpq().PQgetlength(m_result, m_row, column)));
        }
    }

    // PQcmdTuples is empty for a command that reports no count, which reads as 0.
    qint64 changes() const override { return m_result ? std::strtoll(libpq().PQcmdTuples(m_result), nullptr, 10) : 0; }

private:
    QVector<const char *> values() const
    {
        // A null parameter is passed as a null pointer, which libpq sends as SQL NULL. The
        // pointers are valid only while m_params is left unchanged.
        QVector<const char *> v(m_params.size());
        for (int i = 0; i < m_params.size(); ++i)
            v[i] = m_isNull[i] ? nullptr : m_params[i].constData();
        return v;
    }

    void check(PGresult *result)
    {
        const ExecStatusType status = libpq().PQresultStatus(result);
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            m_result = result;
            return;
        }
        const QString error = errorOf(m_conn, result);
        libpq().PQclear(result);
        failOn(m_conn, error);
    }

    void runProgram()
    {
        // The statement is prepared once under a fresh name, with parameter types left to the
        // server; later runs only execute it.
        if (m_name.isEmpty()) {
            const QByteArray name = "nubrel_" + QByteArray::number(++statementCounter);
            PGresult *prepared =
                libpq().PQprepare(m_conn, name.constData(), m_sql.constData(), int(m_params.size()), nullptr);
            const bool ok = libpq().PQresultStatus(prepared) == PGRES_COMMAND_OK;
            const QString error = ok ? QString() : errorOf(m_conn, prepared);
            libpq().PQclear(prepared);
            if (!ok)
                failOn(m_conn, error);
            m_name = name;
        }
        const QVector<const char *> v = values();
        check(libpq().PQexecPrepared(m_conn, m_name.constData(), int(v.size()), v.constData(), nullptr, nullptr, 0));
    }

    // A user's statement runs in a transaction of its own that cannot write,
    // or inside the open one behind a savepoint that can't either and is
    // rolled back after it, so that nothing it does stays.
    void runUser()
    {
        // Inside an open transaction, a savepoint keeps the statement from ending that
        // transaction. A transaction already in error would refuse even the savepoint, so the step
        // fails at once.
        const bool inside = libpq().PQtransactionStatus(m_conn) == PQTRANS_INTRANS;
        if (libpq().PQtransactionStatus(m_conn) == PQTRANS_INERROR)
            failOn(m_conn, QStringLiteral("a transação em curso falhou e precisa ser desfeita"));
        command(m_conn, inside ? "SAVEPOINT nubrel_consulta; SET LOCAL transaction_read_only = on"
                               : "BEGIN TRANSACTION READ ONLY");
        // The extended protocol runs exactly one statement.
        const QVector<const char *> v = values();
        PGresult *result =
            libpq().PQexecParams(m_conn, m_sql.constData(), int(v.size()), nullptr, v.constData(), nullptr, nullptr, 0);
        const ExecStatusType status = libpq().PQresultStatus(result);
        const char *state = libpq().PQresultErrorField(result, PG_DIAG_SQLSTATE);
        // The result is judged before the rollback. A COPY is ended and refused. A server error
        // with state 25006 gets the read-only refusal. Any successful tag other than SELECT is
        // refused.
        const bool writeRefused = state && qstrcmp(state, "25006") == 0;
        const QString tag = QString::fromUtf8(libpq().PQcmdStatus(result)).section(QLatin1Char(' '), 0, 0);
        QString error;
        if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT) {
            endCopy(m_conn, status);
            error = refusalText(QStringLiteral("copiar dados (COPY)"));
        } else if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            error = writeRefused ? readOnlyRefusal : errorOf(m_conn, result);
        } else if (tag != QLatin1String("SELECT")) {
            error = refusalText(QStringLiteral("executar '%1' numa consulta").arg(tag));
        }
        // The rollback runs whether or not an error was found. It is skipped on a lost connection,
        // where failOn reports the loss if there is an error.
        if (libpq().PQstatus(m_conn) != CONNECTION_BAD) {
            if (inside)
                command(m_conn, "ROLLBACK TO SAVEPOINT nubrel_consulta; RELEASE SAVEPOINT nubrel_consulta");
            else
                command(m_conn, "ROLLBACK");
        }
        if (!error.isEmpty()) {
            libpq().PQclear(result);
            failOn(m_conn, error);
        }
        // A SELECT's rows stay readable after the rollback, since libpq already holds the whole
        // result.
        m_result = result;
    }

    PGconn *m_conn;
    StatementOrigin m_origin;
    QByteArray m_sql;
    QByteArray m_name;
    QVector<QByteArray> m_params;
    QVector<bool> m_isNull;
    PGresult *m_result = nullptr;
    int m_row = -1;
    bool m_ran = false;
};

} // namespace

std::unique_ptr<EngineStatement> PgEngine::prepare(const QSqlDatabase &db, const QString &sql,
                                                   StatementOrigin origin) const
{
    return std::make_unique<PgStatement>(db, sql, origin);
}

QString PgEngine::quoted(const QString &identifier) const
{
    // A name the server would read unquoted is stored as it folds it (ASCII
    // letters in lower case), so that statements typed without quotes find it.
    bool plain = !identifier.isEmpty() && !identifier[0].isDigit();
    // A plain name is non-empty, does not start with a digit, and has only letters, digits, "_" or
    // non-ASCII characters. Example: Nome becomes "nome", while "Valor Total" keeps its case
    // because of the blank.
    for (const QChar c : identifier)
        plain = plain && (c.isLetterOrNumber() || c == QLatin1Char('_') || c.unicode() > 127);
    QString text = identifier;
    if (plain)
        for (QChar &c : text)
            if (c.unicode() < 128)
                c = c.toLower();
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString PgEngine::columnType(const FieldDef &def) const
{
    // A Text width of 30 gives VARCHAR(30); Memo becomes TEXT.
    switch (def.type) {
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    case FieldType::Float:
        return QStringLiteral("DOUBLE PRECISION");
    case FieldType::Text:
        return QStringLiteral("VARCHAR(%1)").arg(def.width);
    case FieldType::Memo:
        break;
    }
    return QStringLiteral("TEXT");
}

QVector<FieldDef> PgEngine::tableColumns(const QSqlDatabase &db, const QString &table) const
{
    // The name is quoted as quoted() stores it before to_regclass resolves it. An unknown table
    // resolves to null, so no rows match and the list is empty. attnum > 0 leaves out system
    // columns.
    PgStatement columns(db,
                        QStringLiteral("SELECT attname, atttypid, atttypmod FROM pg_attribute WHERE attrelid = "
                                       "to_regclass(?) AND attnum > 0 AND NOT attisdropped ORDER BY attnum"),
                        StatementOrigin::Program);
    columns.bind(1, quoted(table));
    QVector<FieldDef> fields;
    while (columns.step())
        fields << fieldOfType(columns.value(0).toString(), Oid(columns.int64(1)), int(columns.int64(2)));
    return fields;
}

QString PgEngine::rowCondition() const
{
    // An update gives the row a new ctid and xmin, so a row changed since it was read no longer
    // matches. rowParameters supplies the two values in this order.
    return QStringLiteral("ctid = ? AND xmin = ?");
}

QVector<QVariant> PgEngine::rowParameters(qint64 identity, const QVariant &version) const
{
    return {QVariant(QString::fromLatin1(tidText(identity))), version};
}

QString PgEngine::returning() const
{
    // The new row's ctid and xmin come back with the insert itself, so lastInsertId only throws.
    return QStringLiteral(" RETURNING ctid, xmin");
}

qint64 PgEngine::lastInsertId(const QSqlDatabase &) const
{
    throw StepError(QStringLiteral("O servidor devolve a identidade do registro incluído com ele."));
}

QString PgEngine::conflictMessage() const
{
    return conflict;
}

QVariant PgEngine::identityParameter(qint64 identity) const
{
    return QVariant(QString::fromLatin1(tidText(identity)));
}

bool PgEngine::changesData(const QSqlDatabase &, const QString &statement) const
{
    // An empty word covers blank text, comments only, and text that starts with a non-letter; each
    // of these throws.
    const QString word = firstWord(statement);
    if (word.isEmpty())
        throw StepError(QStringLiteral("Não há comando SQL a executar: a caixa está vazia."));
    // What reads runs where nothing can be written; the rest runs as a change,
    // whose kind the server tells after running it.
    static const QStringList reading = {QStringLiteral("select"), QStringLiteral("with"), QStringLiteral("table"),
                                        QStringLiteral("values")};
    return !reading.contains(word);
}

qint64 PgEngine::runChange(const QSqlDatabase &db, const QString &statement) const
{
    PGconn *conn = connectionOf(db);
    // Only an open transaction that is not in error is accepted, so the change can still be rolled
    // back.
    if (libpq().PQtransactionStatus(conn) != PQTRANS_INTRANS)
        throw StepError(QStringLiteral("Uma alteração só é feita dentro de uma transação."));
    const QByteArray sql = statement.toUtf8();
    PGresult *result = libpq().PQexecParams(conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    const ExecStatusType status = libpq().PQresultStatus(result);
    if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT) {
        libpq().PQclear(result);
        endCopy(conn, status);
        throw StepError(refusalText(QStringLiteral("copiar dados (COPY)")));
    }
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        const QString error = errorOf(conn, result);
        libpq().PQclear(result);
        failOn(conn, error);
    }
    const QString tag = QString::fromUtf8(libpq().PQcmdStatus(result)).section(QLatin1Char(' '), 0, 0);
    const qint64 rows = std::strtoll(libpq().PQcmdTuples(result), nullptr, 10);
    libpq().PQclear(result);
    // Anything else than rows changed is undone with the transaction.
    static const QStringList rowChanges = {QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                           QStringLiteral("DELETE")};
    // A SELECT counts as no change. Any tag other than INSERT, UPDATE or DELETE throws after it
    // has run. Example: "UPDATE 3" returns 3.
    if (tag == QLatin1String("SELECT"))
        return 0;
    if (!rowChanges.contains(tag))
        throw StepError(refusalText(QStringLiteral("executar '%1' numa consulta").arg(tag)));
    return rows;
}

void PgEngine::refuseWrites(const QSqlDatabase &db) const
{
    // Each later transaction of the session starts read-only, including those of the program's own
    // statements.
    command(connectionOf(db), "SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
}

bool PgEngine::inTransaction(const QSqlDatabase &db) const
{
    PGconn *conn = connectionOf(db);
    const PGTransactionStatusType status = libpq().PQtransactionStatus(conn);
    // A transaction in error still counts as open, since it still needs a rollback; a bad
    // connection counts as none.
    return libpq().PQstatus(conn) == CONNECTION_OK && (status == PQTRANS_INTRANS || status == PQTRANS_INERROR);
}

void PgEngine::fail(const QSqlDatabase &db, const QString &message) const
{
    // This does not throw when there is no connection. It lets failOn report a lost connection and
    // otherwise throws a plain StepError.
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (holdsConnection(h))
        failOn(*static_cast<PGconn *const *>(h.data()), message);
    throw StepError(message);
}

QString PgEngine::serverOf(const QSqlDatabase &db)
{
    return serverName(connectionOf(db));
}
