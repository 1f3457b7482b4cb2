/*
 * Stores the UTF-8 bytes, so the pointer from what() outlives the call.
 */
#include "colour/apperror.h"

AppError::AppError(const QString &message)
    : m_message(message)
    , m_utf8(message.toUtf8())
{
}
