/*
 * Builds the guide's Markdown by joining the .md files of a folder in name order. It then checks
 * every picture reference against the image folders, keeping only the pictures that exist.
 */
#include "common/GuideText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace GuideText {

namespace {

bool pictureFound(const QString &relativePath, const QStringList &imageFolders)
{
    for (const QString &folder : imageFolders)
        if (QFileInfo(QDir(folder).filePath(relativePath)).isFile())
            return true;
    return false;
}

} // namespace

QString markdown(const QString &resourceFolder, const QStringList &imageFolders)
{
    const QDir dir(resourceFolder);
    QString text;
    for (const QString &name : dir.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        // An unreadable file is skipped without error.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        text += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
    }
    // Matches ![alt](path) where the path has no spaces and no closing parenthesis.
    static const QRegularExpression picture(QStringLiteral(R"(!\[([^\]]*)\]\(([^)\s]+)\))"));
    QString shown;
    qsizetype from = 0;
    for (auto it = picture.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        shown += text.mid(from, m.capturedStart() - from);
        // A picture found in any folder is kept as written. A missing one becomes its alt text in
        // italics, so ![Janela](a.png) turns into *Janela*; with an empty alt, nothing remains.
        if (pictureFound(m.captured(2), imageFolders))
            shown += m.captured(0);
        else if (!m.captured(1).isEmpty())
            shown += QStringLiteral("*%1*").arg(m.captured(1));
        from = m.capturedEnd();
    }
    return shown + text.mid(from);
}

QStringList imageFolders()
{
    const QDir bin(QCoreApplication::applicationDirPath());
    // Two folders relative to the executable; a picture counts as found in either.
    return {bin.absoluteFilePath(QStringLiteral("../share/doc/nubrel/guia")),
            bin.absoluteFilePath(QStringLiteral("../docs/guia"))};
}

} // namespace GuideText
