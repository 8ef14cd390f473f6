#pragma once

#include "plugin/database.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// The deboning weighings of one production order, summed for the printed report: every weight
// (analytic) or totals only (synthetic), optionally broken down by carcass quality. Reading
// the data needs no screen; drawing it is done by the report screen.

struct ParametrosRelatorioPesagem
{
    int codigoEmpresa = 0;
    double ordemProducao = 0;
    QDate dataDesossa;
    bool quebraQualidade = true;
};

// Header fields of both layouts, from the order.
struct CabecalhoRelatorioPesagem
{
    double ordemProducao = 0;
    QString procedencia;
    QDate data;
    QString placa;
    double quantidade = 0;
    QString numeroCertificado;
};

// Pieces, kilograms and the average tare (hook rack + trolley + rocker) of a group.
struct SomaPesagem
{
    double quantidade = 0;
    double peso = 0;
    double taraMedia = 0;
};

// A species, product and quality group. A missing species or quality is its own group (null
// id), never mixed into the others.
struct ChaveGrupoPesagem
{
    QVariant idEspecie;
    double sequencialProduto = 0;
    QVariant idQualidade;
};

// Species, product and quality of a report row (quality 0 without the break).
struct GrupoRelatorioPesagem
{
    QVariant idEspecie;
    QString especie;
    double sequencialProduto = 0;
    QString codigoProduto;
    QString descricaoProduto;
    QVariant idQualidade;
    QString qualidade;
};

// One detail row of the analytic report: a distinct product row of the order (the same
// product with other tares is another row), followed by every weight of its group.
struct LinhaAnaliticaPesagem : GrupoRelatorioPesagem
{
    double taraGancheira = 0;
    double taraCarretilha = 0;
    QList<double> pesos;
    double subtotalPeso = 0;
};

// One row of the synthetic report: pieces and kilograms of a species, product and quality.
struct LinhaSinteticaPesagem : GrupoRelatorioPesagem
{
    double totalPecas = 0;
    double totalPeso = 0;
};

struct RelatorioPesagemDados
{
    bool sintetico = false;
    bool quebraQualidade = true;
    CabecalhoRelatorioPesagem cabecalho;
    QList<LinhaAnaliticaPesagem> linhasAnaliticas;
    QList<LinhaSinteticaPesagem> linhasSinteticas;
    // The company's logo, read once per report; empty when there is none or it cannot be read.
    QByteArray logotipo;
    // Sums of the order: by species and product, by species, and the whole order.
    QList<std::pair<ChaveGrupoPesagem, SomaPesagem>> somaProduto;
    QList<std::pair<QVariant, SomaPesagem>> somaEspecie;
    SomaPesagem somaTotal;

    bool vazio() const { return sintetico ? linhasSinteticas.isEmpty() : linhasAnaliticas.isEmpty(); }
    SomaPesagem somaDoProduto(const QVariant &idEspecie, double sequencialProduto) const;
    SomaPesagem somaDaEspecie(const QVariant &idEspecie) const;
};

// Reads the analytic or synthetic report of an order with a fixed number of statements,
// whatever the number of weighings.
RelatorioPesagemDados carregarRelatorioPesagem(const ParametrosRelatorioPesagem &parametros, bool sintetico,
                                               Database &db = dataBase());

// Number texts of the report: "#,##0.000" and friends, with the process-wide separators.
QString formatarRelatorio(double valor, int decimais);
