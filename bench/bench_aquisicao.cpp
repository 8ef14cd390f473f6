// Feeds one million scale frames through the station's path from bytes to an offered weight: the
// packet cutter on chunks of the byte stream, then the steady-weight detection of the fixed
// (TOLEDO) and the generic readings. Prints frames per second and nanoseconds per frame; a 9600
// baud scale sends about 50 frames a second, so anything far below a millisecond keeps up.

#include "devices/pacotedados.h"
#include "devices/parametrizacaoperiferico.h"
#include "devices/rotinabalanca.h"
#include "station/aquisicaopeso.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>

#include <cstdio>
#include <functional>

namespace {

constexpr int kQuadros = 1'000'000;

QByteArray seis(double kg)
{
    return QByteArray::number(qRound(kg * 1000)).rightJustified(6, '0');
}

// A weighing cycle: the scale loading, a box steady for a while, the scale emptied.
QByteArray ciclo(const std::function<QByteArray(double, bool)> &quadro, int &quadros)
{
    QByteArray fluxo;
    quadros = 0;
    for (int caixa = 0; caixa < 8; ++caixa) {
        const double peso = 10 + caixa * 1.37;
        for (double carga : {peso * 0.3, peso * 0.8, peso * 1.05}) {
            fluxo += quadro(carga, false);
            ++quadros;
        }
        for (int i = 0; i < 10; ++i, ++quadros)
            fluxo += quadro(peso, true);
        fluxo += quadro(0.2, false);
        ++quadros;
    }
    return fluxo;
}

void medir(const char *nome, const QByteArray &fluxo, int quadrosPorCiclo, const AquisicaoPeso &aquisicao)
{
    CortadorPacotes cortador("\x02", "\r");
    ContextoPesagem contexto;
    contexto.pesando = true;
    contexto.taraInformada = contexto.taraTotal = 3.3;
    EstadoPesagem estado;
    estado.novaPesagem = true;
    long ofertas = 0;
    long lidos = 0;
    QElapsedTimer t;
    t.start();
    while (lidos < kQuadros) {
        // The stream arrives in reads of 7 bytes, as a serial line hands it over.
        for (qsizetype i = 0; i < fluxo.size(); i += 7) {
            for (const QByteArray &pacote : cortador.alimentar(fluxo.mid(i, 7))) {
                const ResultadoPesagem r = aquisicao.ler(QString::fromLatin1(pacote), contexto, estado);
                if (r.oferecer) {
                    ++ofertas;
                    estado.novaPesagem = false; // the confirmation recorded the box
                }
                ++lidos;
            }
        }
    }
    const qint64 ns = t.nsecsElapsed();
    std::printf("%-34s %12.0f frames/s %10.1f ns/frame  (%ld frames, %ld boxes offered, %d frames a cycle)\n", nome,
                lidos / (ns / 1e9), double(ns) / lidos, lidos, ofertas, quadrosPorCiclo);
}

} // namespace

int main()
{
    ParametrosLeituraFixa toledo;
    toledo.inicioString = 2;
    toledo.fimString = 13;
    toledo.balanca = QStringLiteral("TOLEDO");
    toledo.caracterEstab = QStringLiteral("S");
    toledo.numeroDecimais = 3;
    AquisicaoPeso fixa;
    fixa.configurar(nullptr, toledo, false);
    int n = 0;
    const QByteArray fluxoToledo = ciclo(
        [](double kg, bool estavel) {
            return QByteArray("\x02"
                              "1") +
                   (estavel ? "S" : "M") + "0" + seis(kg) + "000000\r";
        },
        n);
    medir("station, fixed TOLEDO reading", fluxoToledo, n, fixa);

    TParametrizacaoPeriferico p;
    p.PosicoesInicioPeso = 3;
    p.TamanhoString = 6;
    p.NumeroDecimais = 3;
    p.PosicoesInicioEstab = 2;
    p.CaracterEstab = QStringLiteral("S");
    p.UtilizaEstabilizacaoBalanca = 1;
    TBalanca balanca;
    balanca.configurar(p);
    AquisicaoPeso generica;
    generica.configurar(&balanca, {}, true);
    const QByteArray fluxoGenerico = ciclo(
        [](double kg, bool estavel) { return QByteArray("\x02") + (estavel ? "S" : "M") + seis(kg) + "\r"; }, n);
    medir("station, generic reading", fluxoGenerico, n, generica);
    return 0;
}
