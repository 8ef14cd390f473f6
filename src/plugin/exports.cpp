// The plug-in's whole contract with the host: three C entry points. On x86-64 Linux the C
// calling convention already passes the first arguments in registers and the callee pops
// nothing, which is what the host expects.
#include "plugin/errorhook.h"
#include "plugin/module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>

#include <cstdint>

#define VORDO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// Runs once when the library is loaded: the host has created its application object first.
const bool g_carregado = [] {
    modulo::carregar(QCoreApplication::applicationDirPath());
    return true;
}();
} // namespace

VORDO_EXPORT void DBSync(void *, void *handle, void *)
{
    // The host passes a pointer to its open QSqlDatabase.
    modulo::DBSync(*static_cast<QSqlDatabase *>(handle));
}

VORDO_EXPORT void Ex_F_PesagemDesossa(void *, uint8_t modal)
{
    modulo::Ex_F_PesagemDesossa(modal != 0);
}

VORDO_EXPORT void LibExit()
{
    modulo::LibExit();
}
