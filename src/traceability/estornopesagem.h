#pragma once

#include "plugin/database.h"

#include <QDate>
#include <QString>

// Reversal of deboning weighings without any widget: the station fills the reversal record,
// from the last weighing (F10) or from a chosen label, and `estornarEtiquetas` takes back what
// the weighing wrote in one database call.
namespace rastreabilidade {

struct TTipoEstorno
{
    enum { ETIQUETA, ULTIMA_PESAGEM } Estono = ETIQUETA;
};

// The station's reversal record.
struct TEtiqueta
{
    TTipoEstorno tipoEstorno;
    QString CodigoBarras; // the weighing's traceability label
    int flagProdutoComposto = 0;
    double idLoteEntrada = 0;
    QString especieMovimento;
    QString numeroCaixa;
    QString tipoMovimento;
    double peso = 0;
    double idParametroLote = 0;
    double quantidade = 0;
    double idLinhaProducao = 0;
    double codigoAlmoxarifado = 0;
    double sequencialProduto = 0;
    int flagDesossa = 0;
    double idQuarteio = 0;
    double idPesagemDesossa = 0;
    QString codigoProduto;
    QString descricaoProduto;
    QString numeroLote;
    QDate dataProducao;
    double pesoBruto = 0;
    double taraTotal = 0;
    bool ConfimadoEstorno = false;
};

// Empties the record: a later dialog closed without a choice then reverses nothing.
void LimparEtiqueta(TEtiqueta &etiqueta);

// Fills the record for the order's last weighing at the production location (0: the station
// uses none). False when the order has no weighing: the record stays empty.
bool preencherUltimaPesagem(TEtiqueta &etiqueta, double idOrdemProducao, double idLocalProducao,
                            Database &db = dataBase());

// Reverses the weighing of the record when `ConfimadoEstorno` is set, inside one transaction
// (the caller's, when one is active); a database error changes nothing and is thrown as
// DbError. The record is cleared at the end. True when a reversal ran.
bool estornarEtiquetas(TEtiqueta &etiqueta, Database &db = dataBase());

} // namespace rastreabilidade
