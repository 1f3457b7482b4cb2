#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Base of the errors that working code raises and the handler boundary shows
// in the general error display (see guarded.h).
class AppError : public std::exception
{
public:
    explicit AppError(const QString &message);

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
