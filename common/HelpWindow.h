#pragma once

#include <QWidget>

class QTextBrowser;

// A window of its own that shows a program's instructions, read-only,
// followed by the program's section of the user guide.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    QString helpText() const;

protected:
    // `guideFolder` is the resource folder of the program's guide section.
    HelpWindow(const QString &text, const QString &guideFolder, const QSize &size, QWidget *parent);
    QTextBrowser *textBox() const { return m_text; }

private:
    QTextBrowser *m_text;
};
