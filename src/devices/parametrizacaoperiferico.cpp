/*
 * Turns the ERP's parity and flow-control texts into enum values, ignoring case but not
 * surrounding blanks, and supplies the folder where port settings are kept.
 */
#include "devices/parametrizacaoperiferico.h"

#include <QDir>

TParidadePeriferico paridadeDeTexto(const QString &texto)
{
    const QString t = texto.toUpper();
    if (t == u"NENHUM")
        return ppNenhum;
    if (t == u"PAR")
        return ppPar;
    if (t == u"ÍMPAR")
        return ppImpar;
    if (t == u"MARCA")
        return ppMarca;
    return ppEspaco;
}

TControleFluxo controleFluxoDeTexto(const QString &texto)
{
    const QString t = texto.toUpper();
    if (t == u"HARDWARE")
        return cfHardware;
    if (t == u"SOFTWARE")
        return cfSoftware;
    // Unlike parity, an empty or unknown text falls back to the plain case, no flow control.
    return cfNenhum;
}

QString pastaTemporaria()
{
    QString pasta = QDir::tempPath();
    if (pasta.isEmpty())
        pasta = QStringLiteral("/tmp/VORDO");
    else
        pasta += QStringLiteral("/BROMWELL");
    QDir().mkpath(pasta);
    return pasta + QLatin1Char('/');
}
