#pragma once

#include "fixtures.h"
#include "platform/appmessagebox.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class GradientStrip;
class QWidget;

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

// What the main window's status bar shows: the hint panel, and the selected part's code.
QString statusHint(const QWidget *window);
QString statusCode(const QWidget *window);
// The colour the window's three sliders mix.
QColor slidersColour(const QWidget *window);
// Moves the window's three sliders to these positions, first to third, each as a move of the
// user's would.
void moveSliders(QWidget *window, int first, int second, int third);
// The colour a gradient strip paints in a row, and whether the row is free of the hatching that
// marks a colour outside sRGB.
QColor paintedRowColour(GradientStrip *strip, int row);
bool paintedRowInGamut(GradientStrip *strip, int row);
