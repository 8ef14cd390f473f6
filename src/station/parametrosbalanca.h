#pragma once

#include "devices/parametrizacaoperiferico.h"

#include <QList>
#include <QString>

// The terminal's peripheral record: the station row of the company and terminal name, with the
// values of one scale item over the station's (item 0 = the default item, or a station without
// items). A terminal without a row gets the cleared record.
TParametrizacaoPeriferico carregarParametrizacaoPeriferico(int codigoEmpresa, const QString &estacao,
                                                           double idParametroBalancaItem);

// One connection address of the terminal's scales, in the order of the scale list's INDICE.
struct EnderecoBalanca
{
    int indice = 0;
    double idParametroBalancaItem = 0; // the lowest item on that address
};
QList<EnderecoBalanca> enderecosBalancas(int codigoEmpresa, const QString &estacao);

// Stores the port on which a serial scale was found for its item; a blank name stores nothing.
void gravarPortaSerialBalanca(const TParametrizacaoPeriferico &parametro, const QString &porta);
