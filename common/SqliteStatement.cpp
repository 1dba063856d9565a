/*
 * Wraps one SQLite statement prepared directly on the sqlite3 handle that the Qt driver holds, so
 * rows are stepped and read with the engine's own calls. For a user statement the constructor
 * installs an authorizer that records the first refused action while the text compiles. It then
 * also refuses a second statement in the same text and a compiled vacuum; program statements skip
 * all of these checks. Column types come from the declared type when there is one, and otherwise
 * from the current row's value. The static helpers read connection-wide state through handle(),
 * which throws unless the connection is an open SQLite one.
 */
#include "common/SqliteStatement.h"

#include "common/DataSet.h"
#include "common/StepError.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <optional>

namespace {

// What the authorizer refused while a user statement was prepared.
struct Refusal
{
    // The words of the first refused action; stays empty while every action seen so far is
    // allowed.
    QString what;
};

QString utf8(const char *text)
{
    // The engine gives a null pointer for a name or declared type it lacks, which becomes a null
    // QString here.
    return text ? QString::fromUtf8(text) : QString();
}

// Pragmas that only read, given an argument (a table or index name).
bool readingPragma(const QString &name)
{
    static const QStringList reading = {
        QStringLiteral("table_info"),        QStringLiteral("table_xinfo"),  QStringLiteral("index_info"),
        QStringLiteral("index_xinfo"),       QStringLiteral("index_list"),   QStringLiteral("foreign_key_list"),
        QStringLiteral("foreign_key_check"), QStringLiteral("quick_check"),  QStringLiteral("integrity_check"),
        QStringLiteral("table_list"),        QStringLiteral("function_list")};
    return reading.contains(name, Qt::CaseInsensitive);
}

// Pragmas that act even without a value.
bool actingPragma(const QString &name)
{
    static const QStringList acting = {QStringLiteral("optimize"), QStringLiteral("shrink_memory"),
                                       QStringLiteral("incremental_vacuum"), QStringLiteral("wal_checkpoint")};
    return acting.contains(name, Qt::CaseInsensitive);
}

// The refusal of one action, in the user's words; empty when it is allowed.
QString refused(int action, const char *arg1, const char *arg2)
{
    // SQLite passes null for an argument that an action lacks; both arguments then become empty
    // strings.
    const QString first = utf8(arg1);
    const QString second = utf8(arg2);
    switch (action) {
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_TABLE:
        return QStringLiteral("criar a tabela '%1'").arg(first);
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TEMP_INDEX:
        return QStringLiteral("criar o índice '%1'").arg(first);
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TEMP_VIEW:
        return QStringLiteral("criar a visão '%1'").arg(first);
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
        return QStringLiteral("criar o gatilho '%1'").arg(first);
    case SQLITE_CREATE_VTABLE:
        return QStringLiteral("criar a tabela virtual '%1'").arg(first);
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
        return QStringLiteral("apagar a tabela '%1'").arg(first);
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TEMP_INDEX:
        return QStringLiteral("apagar o índice '%1'").arg(first);
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TEMP_VIEW:
        return QStringLiteral("apagar a visão '%1'").arg(first);
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_TEMP_TRIGGER:
        return QStringLiteral("apagar o gatilho '%1'").arg(first);
    case SQLITE_DROP_VTABLE:
        return QStringLiteral("apagar a tabela virtual '%1'").arg(first);
    // For an alter, SQLite passes the database name first and the table name second.
    case SQLITE_ALTER_TABLE:
        return QStringLiteral("alterar a tabela '%1'").arg(second);
    case SQLITE_REINDEX:
        return QStringLiteral("reconstruir índices (reindex)");
    case SQLITE_ANALYZE:
        return QStringLiteral("gravar estatísticas (analyze)");
    case SQLITE_ATTACH:
        return QStringLiteral("anexar outro banco de dados (attach)");
    case SQLITE_DETACH:
        return QStringLiteral("desanexar um banco de dados (detach)");
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return QStringLiteral("abrir ou encerrar transações");
    case SQLITE_PRAGMA:
        if ((arg2 && !readingPragma(first)) || actingPragma(first))
            return QStringLiteral("alterar a configuração do banco de dados (pragma %1)").arg(first);
        return QString();
    case SQLITE_FUNCTION:
        // For a function call, SQLite passes the function's name as the second argument.
        if (second.compare(QLatin1String("load_extension"), Qt::CaseInsensitive) == 0
            || second.compare(QLatin1String("fts3_tokenizer"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("carregar código externo (%1)").arg(second);
        return QString();
    default:
        return QString();
    }
}

// Called by SQLite for each action while a user statement compiles. A returned SQLITE_DENY makes
// the prepare fail. Only the first refusal's words are kept, so the message names the first
// refused thing the statement tried.
int authorize(void *context, int action, const char *arg1, const char *arg2, const char *, const char *)
{
    auto *refusal = static_cast<Refusal *>(context);
    const QString what = refused(action, arg1, arg2);
    if (what.isEmpty())
        return SQLITE_OK;
    // Writes to the schema table itself are left to the engine, which refuses
    // them unless the schema is made writable (a pragma refused here).
    if (refusal->what.isEmpty())
        refusal->what = what;
    return SQLITE_DENY;
}

QString message(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

QString refusalText(const QString &what)
{
    return QStringLiteral("Instrução recusada: não é permitido %1. Uma consulta só pode ler ou alterar os "
                          "registros; a estrutura do banco de dados e outros arquivos ficam como estão.")
        .arg(what);
}

// True when the compiled program rebuilds the database file (vacuum), which
// the authorizer is never asked about.
bool compilesVacuum(sqlite3 *db, sqlite3_stmt *stmt)
{
    // Compiling the statement again under EXPLAIN lists its program, one instruction per row, with
    // the instruction's name in column 1.
    const QByteArray explain = QByteArray("EXPLAIN ") + sqlite3_sql(stmt);
    sqlite3_stmt *program = nullptr;
    // When the EXPLAIN cannot be prepared, the statement is taken as not being a vacuum.
    if (sqlite3_prepare_v2(db, explain.constData(), int(explain.size()), &program, nullptr) != SQLITE_OK)
        return false;
    bool vacuum = false;
    while (!vacuum && sqlite3_step(program) == SQLITE_ROW)
        vacuum = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(program, 1)), "Vacuum") == 0;
    sqlite3_finalize(program);
    return vacuum;
}

// The width n of a declared type "CHAR(n)", "VARCHAR(n)" or "TEXT(n)" (upper case); none for any other type.
std::optional<int> declaredWidth(const QString &type)
{
    // Example: "VARCHAR (40)" starts at index 7, skips the blank, finds "(", reads "40" and finds
    // ")", giving 40. "CHAR()" has no digits, "TEXT(4" has no closing parenthesis and
    // "CHARACTER(10)" has no "(" right after "CHAR"; all three give none.
    qsizetype i = 0;
    if (type.startsWith(QLatin1String("VARCHAR")))
        i = 7;
    else if (type.startsWith(QLatin1String("CHAR")) || type.startsWith(QLatin1String("TEXT")))
        i = 4;
    else
        return std::nullopt;
    while (i < type.size() && (type[i] == u' ' || type[i] == u'\t' || type[i] == u'\n' || type[i] == u'\r'))
        ++i;
    if (i >= type.size() || type[i] != u'(')
        return std::nullopt;
    const qsizetype digits = ++i;
    while (i < type.size() && type[i] >= u'0' && type[i] <= u'9')
        ++i;
    if (i == digits || i >= type.size() || type[i] != u')')
        return std::nullopt;
    return type.mid(digits, i - digits).toInt();
}

} // namespace

sqlite3 *SqliteStatement::handle(const QSqlDatabase &db)
{
    // For the SQLite driver the handle is a QVariant holding a sqlite3*. Its type name is checked
    // before the pointer is read, and a null pointer means the connection is not open.
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0 || !*static_cast<sqlite3 *const *>(h.data()))
        throw StepError(QStringLiteral("A conexão não está aberta sobre um banco de dados SQLite."));
    return *static_cast<sqlite3 *const *>(h.data());
}

qint64 SqliteStatement::totalChanges(const QSqlDatabase &db)
{
    return sqlite3_total_changes64(handle(db));
}

qint64 SqliteStatement::dataVersion(const QSqlDatabase &db)
{
    SqliteStatement pragma(db, QStringLiteral("PRAGMA data_version"));
    return pragma.step() ? pragma.int64(0) : 0;
}

bool SqliteStatement::inTransaction(const QSqlDatabase &db)
{
    // SQLite's autocommit flag is 0 exactly while a transaction is open, so a rollback done by the
    // engine itself turns this false.
    return sqlite3_get_autocommit(handle(db)) == 0;
}

void SqliteStatement::interrupt(const QSqlDatabase &db)
{
    // sqlite3_interrupt may be called from another thread while a statement runs. That statement's
    // step then fails with SQLITE_INTERRUPT, which step() reports with its own message.
    sqlite3_interrupt(handle(db));
}

SqliteStatement::SqliteStatement(const QSqlDatabase &db, const QString &sql, Origin origin) : m_db(handle(db))
{
    const QByteArray text = sql.toUtf8();
    Refusal refusal;
    // The authorizer is set only around this prepare and removed right after it, so later steps
    // and other statements are not checked.
    if (origin == Origin::User)
        sqlite3_set_authorizer(m_db, authorize, &refusal);
    const char *tail = nullptr;
    // `tail` points into `text` just past the first statement, and is read below for a second one.
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, &tail);
    if (origin == Origin::User)
        sqlite3_set_authorizer(m_db, nullptr, nullptr);
    // A refusal is reported ahead of the engine's error, because a denied action also makes the
    // prepare itself fail.
    if (!refusal.what.isEmpty()) {
        // A throw from the constructor skips the destructor, so the statement is finalized here;
        // sqlite3_finalize accepts a null statement.
        sqlite3_finalize(m_stmt);
        throw StepError(refusalText(refusal.what));
    }
    if (rc != SQLITE_OK) {
        const QString reason = message(m_db);
        sqlite3_finalize(m_stmt);
        throw StepError(reason);
    }
    // Text holding only blanks or comments prepares with SQLITE_OK but yields no statement.
    if (!m_stmt)
        throw StepError(QStringLiteral("Não há comando SQL a executar: a instrução está vazia."));
    if (origin == Origin::User) {
        // Only the first statement would run: a second one is refused rather than ignored.
        const QByteArray rest = QByteArray(tail).trimmed();
        sqlite3_stmt *next = nullptr;
        // The rest counts as a second statement when it fails to prepare or prepares to a
        // statement. Comments or semicolons alone prepare to null and pass: "select 1; select 2"
        // is refused, while "select 1; -- fim" runs.
        const bool more =
            !rest.isEmpty() && (sqlite3_prepare_v2(m_db, rest.constData(), -1, &next, nullptr) != SQLITE_OK || next);
        sqlite3_finalize(next);
        if (more) {
            sqlite3_finalize(m_stmt);
            throw StepError(QStringLiteral("Instrução recusada: escreva uma só instrução SQL de cada vez."));
        }
        // The cheap read-only test comes first, so the EXPLAIN compile runs only for a statement
        // that may write.
        if (!sqlite3_stmt_readonly(m_stmt) && compilesVacuum(m_db, m_stmt)) {
            sqlite3_finalize(m_stmt);
            throw StepError(refusalText(QStringLiteral("reconstruir o arquivo do banco de dados (vacuum)")));
        }
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

bool SqliteStatement::isReadOnly() const
{
    return sqlite3_stmt_readonly(m_stmt) != 0;
}

void SqliteStatement::bind(int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    // A null QVariant binds SQL NULL whatever its type.
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        // Whole numbers and booleans bind as 64-bit integers (true as 1) and doubles as reals. Any
        // other type binds as its toString text, which SQLITE_TRANSIENT makes SQLite copy before
        // `text` goes away.
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        throw StepError(message(m_db));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // An interrupt gets its own message instead of the engine's; the statement is reset either
    // way, so it can run again.
    const QString reason =
        rc == SQLITE_INTERRUPT ? QStringLiteral("A consulta foi interrompida pelo usuário.") : message(m_db);
    sqlite3_reset(m_stmt);
    throw StepError(reason);
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_stmt);
    // Clears the bound values as well as the run, so a parameter that is not bound again runs as
    // NULL.
    sqlite3_clear_bindings(m_stmt);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString SqliteStatement::columnName(int column) const
{
    return utf8(sqlite3_column_name(m_stmt, column));
}

QString SqliteStatement::declaredType(int column) const
{
    return utf8(sqlite3_column_decltype(m_stmt, column));
}

FieldDef SqliteStatement::fieldOfDeclared(const QString &name, const QString &declared)
{
    FieldDef def;
    def.name = name;
    // Matches the trimmed, upper-cased declaration by prefix. "integer" gives Integer and "double
    // precision" gives Float. "varchar(40)" gives Text of width 40. "text", "NUMERIC" and "BIGINT"
    // (not starting with INT) give Memo.
    const QString t = declared.trimmed().toUpper();
    if (t.startsWith(QLatin1String("INT"))) {
        def.type = FieldType::Integer;
        return def;
    }
    if (t.startsWith(QLatin1String("FLOAT")) || t.startsWith(QLatin1String("REAL"))
        || t.startsWith(QLatin1String("DOUBLE"))) {
        def.type = FieldType::Float;
        return def;
    }
    // TEXT(n) and CHAR(n) have a width; TEXT, MEMO and the rest are free text.
    if (const std::optional<int> width = declaredWidth(t)) {
        def.width = *width;
        def.type = FieldType::Text;
        return def;
    }
    def.type = FieldType::Memo;
    return def;
}

FieldDef SqliteStatement::column(int column) const
{
    // A declared column keeps its declared type on every row. A computed column's type follows the
    // current row's value, so it is meaningful only after a step that returned a row; NULL or text
    // there gives Memo.
    const QString declared = declaredType(column);
    if (!declared.isEmpty())
        return fieldOfDeclared(columnName(column), declared);
    FieldDef def;
    def.name = columnName(column);
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        def.type = FieldType::Integer;
        break;
    case SQLITE_FLOAT:
        def.type = FieldType::Float;
        break;
    default:
        def.type = FieldType::Memo;
    }
    return def;
}

qint64 SqliteStatement::changes() const
{
    // Counted on the connection: the rows changed by the last insert, update or delete that
    // completed there.
    return sqlite3_changes64(m_db);
}

qint64 SqliteStatement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QByteArrayView SqliteStatement::textView(int column) const
{
    // The text is fetched before its byte count, so the count is that of the UTF-8 form.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
}

QVariant SqliteStatement::value(int column) const
{
    // Maps each storage class to one QVariant type: integers to qlonglong, reals to double, blobs
    // to a copied QByteArray, NULL to an invalid QVariant and text to QString.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                                   sqlite3_column_bytes(m_stmt, column)));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)),
                                          sqlite3_column_bytes(m_stmt, column)));
    }
}
