#pragma once

#include "common/BuiltOnShow.h"

#include <QWidget>

class QTextBrowser;

// A window of its own that shows a program's instructions, read-only,
// followed by the program's section of the user guide, which are laid out
// the first time it is shown or its text is asked for.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    QString helpText();
    void setVisible(bool visible) override;

protected:
    // `guideFolder` is the resource folder of the program's guide section.
    HelpWindow(const QString &text, const QString &guideFolder, const QSize &size, QWidget *parent);
    QTextBrowser *textBox() const { return m_text; }

private:
    void fill(const QString &text, const QString &guideFolder);

    QTextBrowser *m_text;
    BuiltOnShow m_contents;
};
