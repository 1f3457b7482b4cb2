#pragma once

#include "platform/errordisplay.h"

#include <exception>
#include <utility>

// Runs one event handler. The layers below the windows report failures as values; what is left
// to raise (a failed allocation, a fault of the standard library) stops the handler, is shown by
// the general error display and is then discarded, so it never unwinds through Qt's event
// dispatch.
template<typename Handler> void guarded(Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception &error) {
        ErrorDisplay::show(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ErrorDisplay::show(QString());
    }
}

// A slot for connect() that runs a member handler through guarded().
template<typename Object> auto guardedSlot(Object *object, void (Object::*handler)())
{
    return [object, handler] {
        guarded([object, handler] { (object->*handler)(); });
    };
}
