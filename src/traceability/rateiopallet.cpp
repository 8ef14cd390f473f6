/*
 * Converts kilograms to whole grams, shares a total among boxes and picks the boxes that cover a
 * weight. Both calculations work on integers, so no fraction is lost in their sums. The callers
 * convert with `paraGramas` first and `deGramas` last.
 */
#include "traceability/rateiopallet.h"

#include <QHash>

#include <cmath>

namespace rastreio {

namespace {

// numerador / denominador rounded to the nearest integer, a tie to the even one. Both are
// non-negative and small enough (grams of a load times grams of a load) for 64 bits.
qint64 dividirArredondando(qint64 numerador, qint64 denominador)
{
    // Ties go to the even quotient: 5/2 gives 2 and 7/2 gives 4. The denominator must not be zero.
    const qint64 q = numerador / denominador;
    const qint64 resto = numerador % denominador;
    if (2 * resto > denominador || (2 * resto == denominador && q % 2 != 0))
        return q + 1;
    return q;
}

} // namespace

qint64 paraGramas(double kg)
{
    return std::llround(kg * 1000.0);
}

double deGramas(qint64 gramas)
{
    return double(gramas) / 1000.0;
}

QList<qint64> ratearGramas(const QList<qint64> &pesos, qint64 total)
{
    QList<qint64> partes;
    if (pesos.isEmpty())
        return partes;
    qint64 soma = 0;
    for (const qint64 p : pesos)
        soma += p > 0 ? p : 0;
    // With no positive weight, each box counts as 1 and the divisor becomes the number of boxes,
    // which also avoids dividing by zero.
    const bool iguais = soma == 0;
    qint64 repartido = 0;
    for (qsizetype i = 0; i + 1 < pesos.size(); ++i) {
        const qint64 peso = iguais ? 1 : (pesos[i] > 0 ? pesos[i] : 0);
        const qint64 parte = dividirArredondando(total * peso, iguais ? pesos.size() : soma);
        partes.append(parte);
        repartido += parte;
    }
    // The last box absorbs the rounding: 100 g over three equal boxes gives 33, 33 and 34.
    partes.append(total - repartido);
    return partes;
}

SelecaoAgrupada selecionarCaixas(const QList<CaixaAgrupada> &caixas, qint64 peso)
{
    SelecaoAgrupada s;
    // The whole list is searched for an exact match before any box is accumulated, so a later
    // exact box wins over earlier ones.
    for (qsizetype i = 0; i < caixas.size(); ++i) {
        if (caixas[i].peso == peso) {
            s.inteira = int(i);
            s.pesoTomado = peso;
            return s;
        }
    }
    QHash<double, qint64> tomadoDoPallet;
    // The last box may overshoot: 25000 g from boxes of 10000 g takes three, 30000 g. If the boxes
    // run out, `pesoTomado` stays below `peso`.
    for (qsizetype i = 0; i < caixas.size() && s.pesoTomado < peso; ++i) {
        const CaixaAgrupada &c = caixas[i];
        s.tomadas.append(int(i));
        s.pesoTomado += c.peso;
        if (c.idPallet > 0) {
            qint64 &doPallet = tomadoDoPallet[c.idPallet];
            doPallet += c.peso;
            // Counts only boxes taken in this call, and lists each pallet once.
            if (doPallet >= c.pesoPallet && !s.palletsTomados.contains(c.idPallet))
                s.palletsTomados.append(c.idPallet);
        }
    }
    return s;
}

} // namespace rastreio
