#pragma once

#include "common/DialogScript.h"
#include "common/UserQuestions.h"

// The user's answers to an algorithm's questions, given in advance by a
// test, with no window involved. It shares the dialog seam's one queue of
// answers and one log of what was shown: it starts them empty and switches
// the seam to scripted mode.
class ScriptedQuestions : public UserQuestions
{
public:
    ScriptedQuestions()
    {
        Dialogs::setScripted(true);
        Dialogs::clearShownAndAnswers();
    }

    // The answer to the next question (bool), Yes / No / Cancel question (true,
    // false, a null QVariant) or input (a QString; a null QVariant cancels).
    void answerNext(const QVariant &answer) { Dialogs::answerNext(answer); }
    QVector<Dialogs::Shown> shown() const { return Dialogs::shown(); }

    // Unanswered questions get No, unanswered inputs are cancelled.
    bool question(const QString &title, const QString &text, bool noIsDefault = false) override
    {
        return Dialogs::scriptedQuestion(title, text, noIsDefault);
    }
    // Unanswered Yes / No / Cancel questions are cancelled.
    Dialogs::Answer yesNoCancel(const QString &title, const QString &text,
                                Dialogs::DefaultButton defaultButton) override
    {
        return Dialogs::scriptedYesNoCancel(title, text, defaultButton);
    }
    void message(const QString &title, const QString &text) override
    {
        Dialogs::scriptedAnswer({QStringLiteral("message"), title, text}, QVariant());
    }
    std::optional<QString> inputText(const QString &title, const QString &label) override
    {
        return Dialogs::scriptedInput(title, label);
    }
};
