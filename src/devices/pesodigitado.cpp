/*
 * Works out the largest weight a scale can show and checks a typed weight against such a limit.
 * The limit comes from the digits and decimals of the scale's weight field, and the caller passes
 * it to the parser, which returns either a weight or a reason for refusal.
 */
#include "devices/pesodigitado.h"

#include "devices/parametrizacaoperiferico.h"
#include "devices/rotinabalanca.h"

#include <QString>

#include <cmath>

// Six digits with two decimals give (10^6 - 1) / 10^2 = 9999.99. Negative decimals count as none.
double capacidadeCampoPeso(int digitos, int decimais)
{
    if (digitos <= 0)
        return kPesoMaximoRegistro;
    // Past 17 digits a double no longer tells the units apart; the row is the limit there anyway.
    const double capacidade = (std::pow(10.0, std::min(digitos, 17)) - 1) / std::pow(10.0, std::max(decimais, 0));
    return std::min(capacidade, kPesoMaximoRegistro);
}

double capacidadeBalanca(const TParametrizacaoPeriferico &item, const ParametrosLeituraFixa &fixa)
{
    if (item.TipoRotinaBalanca == QLatin1String("G"))
        return capacidadeCampoPeso(item.TamanhoString, item.NumeroDecimais);
    if (fixa.balanca == QLatin1String("TOLEDO"))
        return capacidadeCampoPeso(6, fixa.numeroDecimais);
    if (fixa.balanca == QLatin1String("DIGITRON"))
        return capacidadeCampoPeso(fixa.tamanhoString, fixa.numeroDecimais);
    return kPesoMaximoRegistro;
}

PesoDigitado lerPesoDigitado(QStringView texto, double capacidade)
{
    PesoDigitado resultado;
    QStringView t = texto.trimmed();
    if (t.isEmpty())
        return resultado;
    // Only one minus is taken off, so "--5" and "- 5" are refused in the loop below.
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t = t.sliced(1);
    QString numero;
    numero.reserve(t.size());
    int digitos = 0;
    bool ponto = false;
    for (const QChar c : t) {
        if (c >= u'0' && c <= u'9') {
            ++digitos;
            numero.append(c);
        } else if ((c == u'.' || c == u',') && !ponto) {
            ponto = true;
            numero.append(u'.');
        } else {
            resultado.recusa = RecusaPesoDigitado::NaoEhNumero;
            return resultado;
        }
    }
    if (digitos == 0) {
        resultado.recusa = RecusaPesoDigitado::NaoEhNumero;
        return resultado;
    }
    // Plain digits only fail to convert when there are too many of them for a double.
    bool convertido = false;
    const double valor = numero.toDouble(&convertido);
    // Zero is settled before the sign, so "-0" is an accepted empty weight, not a negative one.
    if (convertido && valor == 0)
        return resultado;
    if (negativo)
        resultado.recusa = RecusaPesoDigitado::Negativo;
    else if (!convertido || !std::isfinite(valor) || valor > capacidade)
        resultado.recusa = RecusaPesoDigitado::AcimaCapacidade;
    else
        resultado.peso = valor;
    return resultado;
}
