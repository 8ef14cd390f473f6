/*
 * Sends error messages to one installed hook, or to the log when no hook is set, the hook is
 * already running, or it throws.
 */
#include "plugin/errorhook.h"

#include "plugin/database.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcErrors, "vordo.errors")

namespace {
ErrorHook g_hook;
bool g_reporting = false;
} // namespace

void setErrorHook(ErrorHook hook)
{
    g_hook = std::move(hook);
}

void reportError(const QString &message)
{
    if (!g_hook || g_reporting) {
        qCWarning(lcErrors).noquote() << message;
        return;
    }
    // An error raised while the hook itself shows an error is logged, not shown again.
    g_reporting = true;
    try {
        g_hook(message);
    } catch (...) {
        qCWarning(lcErrors).noquote() << message;
    }
    g_reporting = false;
}

// The bare throw rethrows the active exception to sort it by type; with none active, it ends the
// program through std::terminate.
void reportCurrentException()
{
    try {
        throw;
    } catch (const DbError &e) {
        reportError(e.message());
    } catch (const std::exception &e) {
        reportError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Erro desconhecido."));
    }
}
