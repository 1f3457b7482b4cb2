#pragma once

#include "fixtures.h"
#include "platform/appmessagebox.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// Records every message box shown while it lives and answers each with the next queued answer
// (or Ok / No when none is queued).
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void queueAnswer(AppMessageBox::Result answer) { m_answers.append(answer); }
    const QList<AppMessageBox::Request> &requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    QList<AppMessageBox::Request> m_requests;
    QList<AppMessageBox::Result> m_answers;
    std::unique_ptr<ScopedMessageResponder> m_scope;
};

// The descendant of root of type T with the object name; a test cannot go on without it.
template<typename T> T *namedChild(const QObject *root, const char *name)
{
    T *child = root->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}
