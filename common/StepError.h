#pragma once

#include <QString>
#include <exception>
#include <utility>

// An error that ends the current user action. Its message is shown to the
// user as it stands; whatever the action stored before stays stored.
class StepError : public std::exception
{
public:
    explicit StepError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

#include <QStringList>

// Failures met while an action was already ending in error (a rollback, a
// re-read): they cannot be thrown, so they wait here to be shown after the
// action's own message.
namespace LaterFailures {

inline QStringList &pending()
{
    static QStringList messages;
    return messages;
}
inline void add(const QString &message)
{
    pending().append(message);
}
inline QStringList take()
{
    return std::exchange(pending(), QStringList());
}

} // namespace LaterFailures
