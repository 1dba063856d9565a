/*
 * Builds a rich-text document through one cursor and a running character format, then writes it to
 * a new ODF file. fontSize and bold change the format that later insert calls use, and insert
 * turns each carriage return into a paragraph break. saveNew makes the folder, picks a file name
 * not yet taken and writes through SafeFile.
 */
#include "municipal/sampling/CommandDocument.h"

#include "common/SafeFile.h"
#include "common/StepError.h"

#include <QDir>
#include <QFileInfo>
#include <QTextDocumentWriter>

CommandDocument::CommandDocument() : m_cursor(&m_document)
{
    m_format.setFontWeight(QFont::Normal);
}

void CommandDocument::fontSize(int points)
{
    m_format.setFontPointSize(points);
}

void CommandDocument::bold()
{
    // Toggles: any weight at or above bold goes back to normal, and anything lighter becomes bold.
    m_format.setFontWeight(m_format.fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
}

void CommandDocument::insert(const QString &text)
{
    // Each carriage return starts a new block with the current format; two in a row leave an empty
    // paragraph, since empty pieces insert no text.
    const QStringList paragraphs = text.split(QLatin1Char('\r'));
    for (int i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            m_cursor.insertBlock(QTextBlockFormat(), m_format);
        if (!paragraphs[i].isEmpty())
            m_cursor.insertText(paragraphs[i], m_format);
    }
}

QString CommandDocument::saveNew(const QString &folder, const QString &baseName) const
{
    if (!QDir().mkpath(folder))
        throw StepError(QStringLiteral("Não foi possível criar a pasta '%1'.").arg(folder));
    const QString safe = SafeFile::cleanName(baseName);
    QString path = QDir(folder).filePath(safe + QStringLiteral(".odt"));
    // A taken name gets a counter: "X.odt", then "X (2).odt", then "X (3).odt" and so on, until a
    // name is free.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1 (%2).odt").arg(safe).arg(n));
    SafeFile::writeTo(path, [&](QIODevice &out) {
        QTextDocumentWriter writer(&out, "ODF");
        if (!writer.write(&m_document))
            throw StepError(QStringLiteral("Não foi possível gravar o documento '%1'.").arg(path));
    });
    return path;
}
