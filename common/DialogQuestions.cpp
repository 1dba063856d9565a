/*
 * Answers an algorithm's UserQuestions through the modal dialogs of Dialogs, each method passing
 * the stored window as parent. In scripted mode the same calls are answered from the test's queue.
 */
#include "common/DialogQuestions.h"

#include "common/Dialogs.h"

bool DialogQuestions::question(const QString &title, const QString &text, bool noIsDefault)
{
    return Dialogs::question(m_parent, title, text, noIsDefault);
}

Dialogs::Answer DialogQuestions::yesNoCancel(const QString &title, const QString &text,
                                             Dialogs::DefaultButton defaultButton)
{
    return Dialogs::yesNoCancel(m_parent, title, text, defaultButton);
}

void DialogQuestions::message(const QString &title, const QString &text)
{
    Dialogs::message(m_parent, title, text);
}

std::optional<QString> DialogQuestions::inputText(const QString &title, const QString &label)
{
    return Dialogs::inputText(m_parent, title, label);
}
