#pragma once

#include <QString>

#include <exception>
#include <functional>

// Where errors that escape an event handler end up. The module installs the error dialog's
// translation here when it synchronises with the host; before that, errors are only logged.
using ErrorHook = std::function<void(const QString &message)>;

void setErrorHook(ErrorHook hook);
void reportError(const QString &message);
// Reports the exception currently being handled (call from a catch block).
void reportCurrentException();

// Runs an event handler; any exception it raises reaches the error hook instead of the
// event loop, which cannot carry exceptions.
template <typename F> void guarded(F &&handler)
{
    try {
        handler();
    } catch (...) {
        reportCurrentException();
    }
}
