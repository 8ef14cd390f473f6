// Feeds one million recorded-style frames through each scale parser and through the packet cutter
// and prints frames per second and nanoseconds per frame; then the cutter's bytes per second for
// large reads, including reads of nothing but start characters. A 9600 baud scale sends at most about
// 1000 bytes a second, so anything well below a millisecond a frame keeps up with a continuous
// stream.

#include "devices/pacotedados.h"
#include "devices/parametrizacaoperiferico.h"
#include "devices/rotinabalanca.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kQuadros = 1'000'000;

// A few frames of a weighing cycle, repeated: moving, steady, empty.
QList<QString> quadros(const QString &inicio, const QString &fim, const std::function<QString(int, bool)> &corpo)
{
    QList<QString> r;
    for (int i = 0; i < 16; ++i)
        r.append(inicio + corpo(1000 + i * 137, i % 4 != 0) + fim);
    return r;
}

QString seis(int v)
{
    return QString::number(v).rightJustified(6, u'0');
}

double g_soma = 0; // printed at the end so the parsing is not optimised away

void medir(const char *nome, const std::function<void(int)> &passo)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kQuadros; ++i)
        passo(i);
    const qint64 ns = t.nsecsElapsed();
    std::printf("%-28s %12.0f frames/s %10.1f ns/frame\n", nome, kQuadros / (ns / 1e9), double(ns) / kQuadros);
}

// Bytes per second of the cutter for one read of 1 KiB, 64 KiB and 1 MiB, each fed often enough
// to pass 64 MiB: equal rates at every size mean the time grows in proportion to the read.
void medirCortador(const QByteArray &quadros)
{
    struct Caso
    {
        const char *nome;
        QByteArray inicio, fim;
        char enchimento; // 0: the scale's frames, repeated
    };
    const Caso casos[] = {
        {"frames, STX..CR", "\x02", "\r", 0},
        {"only STX, STX..CR", "\x02", "\r", '\x02'},
        {"only STX, STX..STX ETX", "\x02", "\x02\x03", '\x02'},
        {"no stop, stop CR LF", {}, "\r\n", 'x'},
    };
    std::printf("\n%-26s %14s %14s %14s\n", "cutter, bytes/s per read of", "1 KiB", "64 KiB", "1 MiB");
    for (const Caso &c : casos) {
        std::printf("%-26s", c.nome);
        for (qsizetype tamanho : {qsizetype(1024), qsizetype(64 * 1024), qsizetype(1024 * 1024)}) {
            QByteArray leitura;
            if (c.enchimento)
                leitura.fill(c.enchimento, tamanho);
            else
                while (leitura.size() < tamanho)
                    leitura += quadros;
            leitura.truncate(tamanho);
            const qsizetype vezes = std::max<qsizetype>(1, (qsizetype(64) << 20) / tamanho);
            CortadorPacotes cortador(c.inicio, c.fim);
            QElapsedTimer t;
            t.start();
            for (qsizetype i = 0; i < vezes; ++i)
                g_soma += double(cortador.alimentar(leitura).size());
            const double s = t.nsecsElapsed() / 1e9;
            std::printf(" %14.3e", double(tamanho) * double(vezes) / s);
        }
        std::printf("\n");
    }
}

} // namespace

int main()
{
    const QString stx(QChar(0x02)), etx(QChar(0x03)), cr(QChar(0x0d));

    TParametrizacaoPeriferico p;
    p.PosicoesInicioPeso = 3;
    p.TamanhoString = 6;
    p.NumeroDecimais = 2;
    p.PosicoesInicioEstab = 2;
    p.CaracterEstab = QStringLiteral("S");
    p.UtilizaEstabilizacaoBalanca = 1;
    TBalanca generico;
    generico.configurar(p);
    const auto qGen = quadros(stx, cr, [](int v, bool e) { return QString(e ? u'S' : u'M') + seis(v); });
    medir("TBalanca generic, mode 1", [&](int i) {
        generico.processarString(QStringView(qGen[i & 15]));
        g_soma += generico.FPeso;
    });

    p.UtilizaEstabilizacaoBalanca = 0;
    p.QuantidadeVerificacaoPeso = 3;
    TBalanca repeticoes;
    repeticoes.configurar(p);
    medir("TBalanca generic, mode 0", [&](int i) {
        repeticoes.processarString(QStringView(qGen[(i >> 2) & 15]));
        g_soma += repeticoes.FPeso;
    });

    struct Fixo
    {
        const char *nome;
        ParametrosLeituraFixa param;
        QList<QString> quadros;
    };
    auto fixo = [](const char *modelo, int inicio, int fim, int posEstab, int posPeso, int tamanho) {
        ParametrosLeituraFixa f;
        f.balanca = QString::fromLatin1(modelo);
        f.inicioString = inicio;
        f.fimString = fim;
        f.posicoesEstab = posEstab;
        f.posicoesPeso = posPeso;
        f.tamanhoString = tamanho;
        f.caracterEstab = QStringLiteral("S");
        return f;
    };
    const QList<Fixo> fixos = {
        {"fixed TOLEDO", fixo("TOLEDO", 2, 13, 0, 0, 0),
         quadros(stx, cr,
                 [](int v, bool e) { return QStringLiteral("1") + (e ? u'S' : u'M') + u'0' + seis(v) + seis(0); })},
        {"fixed LIDER", fixo("LIDER", 2, 3, 0, 0, 0),
         quadros(stx, etx, [](int v, bool e) { return seis(v) + (e ? u'S' : u'M'); })},
        {"fixed DIGITRON", fixo("DIGITRON", 0, 13, 8, 2, 6),
         quadros(QStringLiteral("W"), cr, [](int v, bool e) { return seis(v) + (e ? u'S' : u'M'); })},
    };
    for (const Fixo &f : fixos) {
        medir(f.nome, [&](int i) {
            const QuadroFixo q = lerQuadroFixo(f.quadros[i & 15], f.param);
            g_soma += q.peso;
        });
    }

    // The byte stream of a continuous scale, in reads of 7 bytes (frames split and batched).
    QByteArray fluxo;
    for (const QString &q : qGen)
        fluxo += q.toLatin1();
    CortadorPacotes cortador(QByteArray("\x02"), QByteArray("\r"));
    qsizetype pos = 0;
    qint64 pacotes = 0;
    QElapsedTimer t;
    t.start();
    while (pacotes < kQuadros) {
        const QByteArray leitura =
            fluxo.mid(pos, 7) + (pos + 7 > fluxo.size() ? fluxo.left(pos + 7 - fluxo.size()) : QByteArray());
        pos = (pos + 7) % fluxo.size();
        pacotes += cortador.alimentar(leitura).size();
    }
    const qint64 ns = t.nsecsElapsed();
    std::printf("%-28s %12.0f frames/s %10.1f ns/frame\n", "packet cutter, 7-byte reads", pacotes / (ns / 1e9),
                double(ns) / pacotes);
    medirCortador(QByteArray(fluxo));
    std::printf("(checksum %.2f)\n", g_soma);
    return 0;
}
