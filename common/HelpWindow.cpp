/*
 * Shows a program's instructions, followed by its guide section, in a read-only browser whose
 * links open outside. fill() puts the text in, run through m_contents when the window is first
 * made visible or helpText() is asked for, not in the constructor.
 */
#include "common/HelpWindow.h"

#include "common/GuideText.h"

#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

// The lambda keeps copies of both strings for the later fill, and it uses m_text, which exists
// only once this body has run.
HelpWindow::HelpWindow(const QString &text, const QString &guideFolder, const QSize &size, QWidget *parent)
    : QWidget(parent, Qt::Window), m_contents([this, text, guideFolder] { fill(text, guideFolder); })
{
    setWindowTitle(QStringLiteral("Ajuda"));
    resize(size);
    auto *layout = new QVBoxLayout(this);
    m_text = new QTextBrowser(this);
    m_text->setOpenExternalLinks(true);
    m_text->setAccessibleName(QStringLiteral("Ajuda"));
    layout->addWidget(m_text);
}

void HelpWindow::setVisible(bool visible)
{
    // Built before QWidget::setVisible, so the text is in place before the first paint.
    if (visible)
        m_contents.ensure();
    QWidget::setVisible(visible);
}

void HelpWindow::fill(const QString &text, const QString &guideFolder)
{
    m_text->setPlainText(text);
    const QStringList pictures = GuideText::imageFolders();
    m_text->setSearchPaths(pictures);
    const QString guide = GuideText::markdown(guideFolder, pictures);
    if (!guide.isEmpty()) {
        QTextCursor cursor(m_text->document());
        cursor.movePosition(QTextCursor::End);
        // A new block, so the guide does not run on from the instructions' last line.
        cursor.insertBlock();
        cursor.insertMarkdown(guide);
        m_text->moveCursor(QTextCursor::Start);
    }
}

QString HelpWindow::helpText()
{
    m_contents.ensure();
    return m_text->toPlainText();
}
