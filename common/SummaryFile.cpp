#include "common/SummaryFile.h"

#include "common/SafeFile.h"
#include "common/StepError.h"
#include "common/Windows1252.h"

#include "common/NumberText.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char endOfFile = 0x1A;
// The longest run of characters taken as a count.
constexpr qsizetype countRunLimit = 32;

QByteArray cellLine(const QString &text)
{
    QByteArray bytes = Windows1252::encode(text);
    bytes.replace('\r', ' ').replace('\n', ' ').replace(endOfFile, ' ');
    return bytes + "\r\n";
}

const QByteArray utf8Mark("\xEF\xBB\xBF");

// Walks the bytes of a file from `start` up to its end or its first Ctrl-Z.
class Cursor
{
public:
    Cursor(const QByteArray &bytes, qsizetype start)
        : m_bytes(bytes), m_pos(start), m_end(bytes.indexOf(endOfFile, start))
    {
        if (m_end < 0)
            m_end = bytes.size();
    }

    QByteArrayView rest() const { return QByteArrayView(m_bytes).sliced(m_pos, m_end - m_pos); }

    // A count: past blanks, control characters and line breaks, a run of at
    // most 32 non-blank characters read as a decimal whole number; the rest of
    // its line is passed over. Nothing left gives 0.
    int count()
    {
        while (m_pos < m_end && isBlank(m_bytes[m_pos]))
            ++m_pos;
        const qsizetype start = m_pos;
        while (m_pos < m_end && !isBlank(m_bytes[m_pos]) && m_pos - start < countRunLimit)
            ++m_pos;
        const QByteArray run = m_bytes.mid(start, m_pos - start);
        skipLine();
        return wholeNumber(run);
    }

    // The next line without its CR LF or LF; nothing at the end.
    std::optional<QByteArray> line()
    {
        if (m_pos >= m_end)
            return std::nullopt;
        const qsizetype start = m_pos;
        qsizetype lineFeed = m_bytes.indexOf('\n', start);
        if (lineFeed < 0 || lineFeed >= m_end) {
            m_pos = m_end;
            return m_bytes.mid(start, m_end - start);
        }
        m_pos = lineFeed + 1;
        const qsizetype length =
            (lineFeed > start && m_bytes[lineFeed - 1] == '\r') ? lineFeed - 1 - start : lineFeed - start;
        return m_bytes.mid(start, length);
    }

private:
    static bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

    void skipLine()
    {
        while (m_pos < m_end && m_bytes[m_pos] != '\n')
            ++m_pos;
        if (m_pos < m_end)
            ++m_pos;
    }

    static int wholeNumber(const QByteArray &run)
    {
        if (run.isEmpty())
            return 0;
        const qsizetype first = run.startsWith('+') ? 1 : 0;
        if (first == run.size())
            throw StepError(QStringLiteral("Invalid numeric input"));
        long long value = 0;
        for (qsizetype i = first; i < run.size(); ++i) {
            const char c = run[i];
            if (c < '0' || c > '9')
                throw StepError(QStringLiteral("Invalid numeric input"));
            value = value * 10 + (c - '0');
            if (value > std::numeric_limits<int>::max())
                throw StepError(QStringLiteral("Invalid numeric input"));
        }
        return static_cast<int>(value);
    }

    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
};

// Valid UTF-8 holding at least one character of several bytes: a plain
// Windows-1252 text with accents is almost never valid UTF-8.
bool isMultibyteUtf8(QByteArrayView bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    static_cast<void>(QString(decoder.decode(bytes)));
    return !decoder.hasError();
}

QString fromUtf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

[[noreturn]] void refuseFile(const QString &path, const QString &why)
{
    throw StepError(QStringLiteral("O arquivo \"%1\" não foi lido: %2").arg(path, why));
}

[[noreturn]] void ioError(const QString &path, int error)
{
    throw StepError(QStringLiteral("Erro de E/S ao ler o arquivo \"%1\": %2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("é uma pasta, não um arquivo de resumo.");
    if (S_ISFIFO(mode) || S_ISSOCK(mode))
        return QStringLiteral("é um canal de comunicação, não um arquivo de resumo.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("é um dispositivo, não um arquivo de resumo.");
    return QStringLiteral("não é um arquivo comum.");
}

QString tooLarge()
{
    return QStringLiteral("tem mais de %1 bytes (1 MiB), o máximo de um arquivo de resumo.")
        .arg(SummaryFile::maximumSize);
}

// Closes a descriptor when it goes out of scope.
struct Descriptor
{
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

namespace SummaryFile {

QString Table::cell(int column, int row) const
{
    if (column < 0 || column >= cells.size() || row < 0 || row >= cells[column].size())
        return QString();
    return cells[column][row];
}

QByteArray serialize(const Table &table)
{
    QByteArray bytes = QByteArray::number(table.columns) + "\r\n" + QByteArray::number(table.rows) + "\r\n";
    for (int column = 0; column < table.columns && table.rows > 0; ++column) {
        for (int row = 0; row < table.rows; ++row)
            bytes += cellLine(table.cell(column, row));
    }
    return bytes;
}

void write(const QString &path, const Table &table)
{
    SafeFile::writeBytes(path, serialize(table));
}

Table read(const QString &path)
{
    return parse(readBytes(path));
}

QByteArray readBytes(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // What the name leads to, links followed, is looked at before it is opened:
    // opening a FIFO would wait for a writer.
    struct stat info;
    if (::stat(name.constData(), &info) != 0)
        ioError(path, errno);
    if (!S_ISREG(info.st_mode))
        refuseFile(path, kindOf(info.st_mode));
    if (info.st_size > maximumSize)
        refuseFile(path, tooLarge());
    // Not blocking, in case the name was replaced in the meantime; what was
    // opened is looked at again.
    Descriptor file{::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0)
        ioError(path, errno);
    if (::fstat(file.fd, &info) != 0)
        ioError(path, errno);
    if (!S_ISREG(info.st_mode))
        refuseFile(path, kindOf(info.st_mode));
    if (info.st_size > maximumSize)
        refuseFile(path, tooLarge());
    // Room for one byte more than the file holds tells whether it grew since;
    // it never grows past one byte more than allowed.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype held = 0;
    while (held <= maximumSize) {
        if (held == bytes.size())
            bytes.resize(std::min<qsizetype>(bytes.size() * 2 + 4096, maximumSize + 1));
        const ssize_t got = ::read(file.fd, bytes.data() + held, size_t(bytes.size() - held));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ioError(path, errno);
        if (got == 0)
            break;
        held += got;
    }
    if (held > maximumSize)
        refuseFile(path, tooLarge());
    bytes.truncate(held);
    bytes.squeeze();
    return bytes;
}

Table parse(const QByteArray &bytes)
{
    const bool marked = bytes.startsWith(utf8Mark);
    Cursor cursor(bytes, marked ? utf8Mark.size() : 0);
    Table table;
    table.utf8 = marked || isMultibyteUtf8(cursor.rest());
    QString (*const decode)(const QByteArray &) = table.utf8 ? fromUtf8 : Windows1252::decode;
    table.columns = cursor.count();
    table.rows = cursor.count();
    // Cells are added only as lines come, so the counts never size memory.
    for (int column = 0; column < table.columns && table.rows > 0; ++column) {
        std::optional<QByteArray> first = cursor.line();
        if (!first)
            break;
        QStringList &rows = table.cells.emplace_back();
        rows.append(decode(*first));
        for (int row = 1; row < table.rows; ++row) {
            std::optional<QByteArray> next = cursor.line();
            if (!next)
                return table;
            rows.append(decode(*next));
        }
    }
    return table;
}

QString userDecimal(const QString &fileText)
{
    const qsizetype points = fileText.count(QLatin1Char('.'));
    const qsizetype commas = fileText.count(QLatin1Char(','));
    if (points + commas != 1)
        return fileText;
    QString text = fileText;
    text.replace(points == 1 ? QLatin1Char('.') : QLatin1Char(','), NumberText::userLocale().decimalPoint());
    return text;
}

QString fileDecimal(const QString &userText)
{
    return QString(userText).replace(NumberText::userLocale().decimalPoint(), QStringLiteral(","));
}

} // namespace SummaryFile
