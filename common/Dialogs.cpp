/*
 * Each dialog function first asks isScripted. If so, it logs the dialog through the shared script
 * and returns the queued answer or its fallback; otherwise it shows the real Qt dialog or calls
 * the desktop. Every scripted call, even message, error and report, takes an answer from the same
 * queue, so a test must queue answers in the order the dialogs appear. runStep shows a StepError's
 * message and then each failure reported later.
 */
#include "common/Dialogs.h"

#include "common/ReportListDialog.h"
#include "common/StepError.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace Dialogs {

namespace {

QVariant scriptedAnswer(const QString &kind, const QString &title, const QString &text, const QVariant &fallback)
{
    // Builds a log entry with no default button and no warning flag.
    return scriptedAnswer(Shown{kind, title, text}, fallback);
}

} // namespace

bool question(QWidget *parent, const QString &title, const QString &text, bool noIsDefault)
{
    if (isScripted())
        return scriptedQuestion(title, text, noIsDefault);
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                 noIsDefault ? QMessageBox::No : QMessageBox::Yes)
           == QMessageBox::Yes;
}

Answer yesNoCancel(QWidget *parent, const QString &title, const QString &text, DefaultButton defaultButton)
{
    if (isScripted())
        return scriptedYesNoCancel(title, text, defaultButton);
    // The buttons are added by hand to give them Portuguese labels; their roles let the platform
    // order them.
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    switch (defaultButton) {
    case DefaultButton::Yes:
        box.setDefaultButton(yes);
        break;
    case DefaultButton::No:
        box.setDefaultButton(no);
        break;
    case DefaultButton::Cancel:
        box.setDefaultButton(cancel);
        break;
    case DefaultButton::None:
        break;
    }
    // Escape presses Cancel, and a box closed without Yes or No also ends as Cancel.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    return Answer::Cancel;
}

void message(QWidget *parent, const QString &title, const QString &text)
{
    if (isScripted()) {
        // The queued answer, if any, is consumed and ignored.
        scriptedAnswer(QStringLiteral("message"), title, text, {});
        return;
    }
    QMessageBox::information(parent, title, text);
}

void report(QWidget *parent, const QString &title, const QString &heading, const QStringList &lines, bool warning)
{
    if (isScripted()) {
        // With heading "Done" and lines a and b, the logged text is "Done\na\nb".
        Shown shown{QStringLiteral("report"), title, (QStringList{heading} + lines).join(QLatin1Char('\n'))};
        shown.warning = warning;
        scriptedAnswer(shown, {});
        return;
    }
    ReportListDialog dialog(parent, title, heading, lines, warning);
    dialog.exec();
}

void error(QWidget *parent, const QString &text)
{
    if (isScripted()) {
        // Logged with an empty title, unlike the real box, which is titled Erro.
        scriptedAnswer(QStringLiteral("error"), QString(), text, {});
        return;
    }
    QMessageBox::critical(parent, QStringLiteral("Erro"), text);
}

std::optional<QString> inputText(QWidget *parent, const QString &title, const QString &label,
                                 const QString &defaultText)
{
    // The scripted answer ignores defaultText.
    if (isScripted())
        return scriptedInput(title, label);
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &startFolder, const QString &filter,
                     const QString &defaultSuffix)
{
    if (isScripted())
        return scriptedAnswer(QStringLiteral("save"), caption, startFolder, QString()).toString();
    QFileDialog dialog(parent, caption, startFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QStringList openFileNames(QWidget *parent, const QString &caption, const QString &startPath, const QString &filter)
{
    if (isScripted())
        return scriptedAnswer(QStringLiteral("open"), caption, startPath, QStringList()).toStringList();
    return QFileDialog::getOpenFileNames(parent, caption, startPath, filter);
}

QVariant choose(const QString &kind, const std::function<QVariant()> &show)
{
    if (isScripted())
        return scriptedAnswer(QStringLiteral("choose"), kind, QString(), QVariant());
    return show();
}

bool openWithDesktop(const QString &path)
{
    // With nothing queued, the desktop is taken to have opened the file.
    if (isScripted())
        return scriptedAnswer(QStringLiteral("desktop"), QString(), path, true).toBool();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString saveFileNameUnconfirmed(QWidget *parent, const QString &caption, const QString &startPath,
                                const QString &filter)
{
    if (isScripted())
        return scriptedAnswer(QStringLiteral("save"), caption, startPath, QString()).toString();
    return QFileDialog::getSaveFileName(parent, caption, startPath, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

bool runStep(QWidget *parent, const std::function<void()> &action)
{
    bool done = false;
    // Only StepError is caught; any other exception leaves runStep at once, and done is set only
    // when action returns.
    try {
        action();
        done = true;
    } catch (const StepError &e) {
        error(parent, e.message());
    }
    // What failed while the action was ending follows its message.
    for (const QString &later : LaterFailures::take())
        error(parent, later);
    return done;
}

} // namespace Dialogs
