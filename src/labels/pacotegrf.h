#pragma once

#include "plugin/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Printer graphics packages: the layouts of an order, and sending one GRF file to a printer
// port with its log row.

// The box-label layouts of the materials of the stock lots weighed for the order.
QList<double> layoutsDosMateriaisDaOrdem(Database &db, double idOrdemProducao);

// Fills the IN-clause key `chave` anew with the layouts the order uses: the slaughter
// destination's layout, the layouts of the materials weighed for the order and the line's
// entry layout. Null layouts are left out.
void prepararLayoutsDaOrdem(Database &db, int chave, const QVariant &layoutDestino, double idOrdemProducao,
                            const QVariant &layoutLinha);

struct ArquivoGrf
{
    double idArquivosGrf = 0;
    QString nomeArquivo;
    QString descricaoPacote;
};

struct EnvioGrf
{
    bool sucesso = false;   // the file reached the printer and its log row was written
    bool enviado = false;   // the file's content reached the printer
    QStringList linhasMemo; // the result lines, in order
    QString status;         // "Enviado com sucesso!" or "Falhou"
};

// Sends one file to `porta` and logs it (one committed row in vordo_pcp.arquivos_grf_impressao).
// The port "GENERIC" is refused ("Operation aborted"): graphics go to a port, not a spooler.
EnvioGrf enviarArquivoGrf(Database &db, const ArquivoGrf &arquivo, const QString &porta, const QString &estacao);
