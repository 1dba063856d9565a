/*
 * Keeps one process-wide script: a flag for scripted mode, a first-in first-out queue of answers,
 * and a log of every dialog asked. Each scripted dialog goes through scriptedAnswer, which logs
 * the dialog and takes the oldest queued answer, or the caller's fallback when the queue is empty.
 */
#include "common/DialogScript.h"

#include <deque>

namespace Dialogs {

namespace {

struct Script
{
    bool scripted = false;
    std::deque<QVariant> answers;
    QVector<Shown> shown;
};

Script &script()
{
    // A function-local static, built on first use and shared by every caller.
    static Script s;
    return s;
}

} // namespace

void setScripted(bool scripted)
{
    script().scripted = scripted;
}

bool isScripted()
{
    return script().scripted;
}

void answerNext(const QVariant &answer)
{
    script().answers.push_back(answer);
}

QVector<Shown> shown()
{
    return script().shown;
}

void clearShownAndAnswers()
{
    script().shown.clear();
    script().answers.clear();
}

QVariant scriptedAnswer(const Shown &dialog, const QVariant &fallback)
{
    Script &s = script();
    // Logged before the queue is checked, so a dialog is recorded even when no answer waits.
    s.shown.push_back(dialog);
    if (s.answers.empty())
        return fallback;
    QVariant answer = s.answers.front();
    s.answers.pop_front();
    return answer;
}

bool scriptedQuestion(const QString &title, const QString &text, bool noIsDefault)
{
    const Shown question{QStringLiteral("question"), title, text, noIsDefault ? DefaultButton::No : DefaultButton::Yes};
    return scriptedAnswer(question, false).toBool();
}

Answer scriptedYesNoCancel(const QString &title, const QString &text, DefaultButton defaultButton)
{
    const QVariant answer =
        scriptedAnswer(Shown{QStringLiteral("yesNoCancel"), title, text, defaultButton}, QVariant());
    // A null answer, whether queued or the fallback, means Cancel; any other answer goes through
    // toBool.
    if (answer.isNull())
        return Answer::Cancel;
    return answer.toBool() ? Answer::Yes : Answer::No;
}

std::optional<QString> scriptedInput(const QString &title, const QString &label)
{
    const QVariant answer = scriptedAnswer(Shown{QStringLiteral("input"), title, label}, QVariant());
    if (answer.isNull())
        return std::nullopt;
    return answer.toString();
}

} // namespace Dialogs
