#pragma once

#include <QList>
#include <QString>

// The arithmetic of loads weighed as a whole, in whole grams so that sums hold exactly: the
// scale weight shared among the boxes of a tendal pallet, and the boxes a weighing of a load
// grouped by lot takes. Pure functions: no database, no widget.
namespace rastreio {

// Kilograms to whole grams (half a gram rounds away from zero) and back.
qint64 paraGramas(double kg);
double deGramas(qint64 gramas);

// `total` shared among boxes in proportion to their `pesos`, each share rounded to the gram (a
// tie goes to the even gram) and the last box taking what is left, so the shares add up
// exactly to `total`. Boxes without weight share equally; an empty list shares nothing. A
// share can only come out at zero or below for a box far lighter than the others' rounding.
QList<qint64> ratearGramas(const QList<qint64> &pesos, qint64 total);

// One box of a load grouped by lot.
struct CaixaAgrupada
{
    double idLoteEntrada = 0;
    QString numeroCaixa;
    qint64 peso = 0;       // grams
    double idPallet = 0;   // the pallet (or the reception of a received load); 0: none
    qint64 pesoPallet = 0; // grams of the load on that pallet
};

// What a weighing of a grouped load takes.
struct SelecaoAgrupada
{
    int inteira = -1;             // a box of exactly the weight, taken as it is
    QList<int> tomadas;           // otherwise the boxes taken, from the first on
    qint64 pesoTomado = 0;        // grams taken
    QList<double> palletsTomados; // pallets whose whole load was taken, in order
};

// A box weighing exactly `peso` is taken whole; otherwise boxes are taken in order until they
// reach `peso`. A pallet is taken when all its load is.
SelecaoAgrupada selecionarCaixas(const QList<CaixaAgrupada> &caixas, qint64 peso);

} // namespace rastreio
