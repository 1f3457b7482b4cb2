#pragma once

#include <QString>

#include <functional>

// Application-modal message boxes. Tests install a responder that records the request and
// answers it instead of showing a real box.
class AppMessageBox
{
public:
    enum class Icon { Error, Question };
    enum class Buttons { Ok, YesNo };
    enum class Result { Ok, Yes, No };

    struct Request
    {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
    };
    using Responder = std::function<Result(const Request &)>;

    static Result show(const QString &text, const QString &title, Icon icon, Buttons buttons);

    // An empty responder brings the real boxes back.
    static void setResponder(Responder responder);
    static Responder responder();

private:
    static Result showReal(const Request &request);
};

// Installs a responder for the lifetime of the object and restores the previous one afterwards.
class ScopedMessageResponder
{
public:
    explicit ScopedMessageResponder(AppMessageBox::Responder responder);
    ~ScopedMessageResponder();
    ScopedMessageResponder(const ScopedMessageResponder &) = delete;
    ScopedMessageResponder &operator=(const ScopedMessageResponder &) = delete;

private:
    AppMessageBox::Responder m_previous;
};
