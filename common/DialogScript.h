#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

// Scripted mode of the dialog seam, for tests: answers queued in advance and
// a log of every dialog that would have been shown. One queue and one log
// serve the dialogs of the windows and the questions of the algorithms alike.
// It links no widgets, so tests of the cores use it too.
namespace Dialogs {

// The button a question offers as the default, the one Enter presses.
enum class DefaultButton { None, Yes, No, Cancel };

// The user's answer to a Yes / No / Cancel question.
enum class Answer { Yes, No, Cancel };

struct Shown
{
    // "question", "yesNoCancel", "message", "error", "input", "save", "open", "choose", "desktop", "report"
    QString kind;
    QString title;
    QString text;
    DefaultButton defaultButton = DefaultButton::None; // set for questions
    bool warning = false;                              // a report that shows the warning icon
};

void setScripted(bool scripted);
bool isScripted();
// Queues the answer to the next dialog: bool for a question or for whether
// the desktop opened a file (it does, unless told), true for Yes, false for
// No and a null QVariant for Cancel of a Yes / No / Cancel question, a QString for an input or
// file dialog (a null QVariant cancels it), a QStringList for an open dialog,
// any value for choose().
void answerNext(const QVariant &answer);
QVector<Shown> shown();
// Forgets what was shown and drops every answer still queued.
void clearShownAndAnswers();

// Logs `dialog` and takes the next queued answer, or `fallback` when the
// test queued none.
QVariant scriptedAnswer(const Shown &dialog, const QVariant &fallback);
// A Yes / No question answered from the queue; No when none was queued.
bool scriptedQuestion(const QString &title, const QString &text, bool noIsDefault);
// A Yes / No / Cancel question answered from the queue; Cancel when none was queued.
Answer scriptedYesNoCancel(const QString &title, const QString &text, DefaultButton defaultButton);
// A line input answered from the queue; cancelled when none was queued.
std::optional<QString> scriptedInput(const QString &title, const QString &label);

} // namespace Dialogs
