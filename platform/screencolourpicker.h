#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class PortalColourRequest;
class QWidget;
class ScreenPickOverlay;

// Picks the colour of one pixel of the screen, asynchronously: start() begins a pick that ends
// with one picked() or one cancelled(), never inside start() itself. The desktop's own colour
// picker (the portal's Screenshot interface, version 2 or newer) is used where there is one; on
// X11 without it, a pick of our own over an image of the screen; elsewhere nothing can be picked
// and cancelled() follows at once, with the reason in errorString().
class ScreenColourPicker : public QObject
{
    Q_OBJECT

public:
    enum class Method { None, Portal, X11 };

    struct Availability
    {
        Method method = Method::None;
        // Why no colour can be picked here, a German sentence for a status tip; empty when one
        // can.
        QString reason;

        bool available() const { return method != Method::None; }
    };

    explicit ScreenColourPicker(QObject *parent = nullptr);
    ~ScreenColourPicker() override;

    // How a pick would be made here. Asks the portal on the session bus for its version and
    // waits for the answer: a round trip, at most 10 s when the portal hangs. Call it when the
    // menu is built or opened, not on every repaint.
    static Availability availability();

    // Begins a pick for window: the portal puts its dialog over it, our own pick covers its
    // screen. Does nothing while a pick is running.
    void start(QWidget *window);
    bool isActive() const { return m_active; }

    // Why the last pick ended without a colour when the user did not cancel it (German); empty
    // after a pick the user cancelled or one that gave a colour.
    QString errorString() const { return m_errorString; }

signals:
    void picked(const QColor &colour);
    void cancelled();

private:
    void startWithPortalVersion(uint version);
    void startPortal();
    void startOwnPick();
    void finishWithColour(const QColor &colour);
    void finishCancelled(const QString &reason);
    void dropPortalRequest();
    void dropOverlay();

    QPointer<QWidget> m_window;
    PortalColourRequest *m_request = nullptr;
    ScreenPickOverlay *m_overlay = nullptr;
    QString m_errorString;
    // Counts the picks, so that a late answer to an earlier one is not taken for this one.
    quint64 m_pick = 0;
    bool m_active = false;
};
