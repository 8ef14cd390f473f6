#include "devices/pacotedados.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Modo
{
    const char *nome;
    QByteArray inicio, fim;
    bool linhas;
    QByteArray fluxo;                 // what the device sends
    std::vector<QByteArray> esperado; // the packets, in order
};

std::vector<Modo> modos()
{
    return {
        {"start and stop, noise between frames",
         "\x02",
         "\r",
         false,
         QByteArray("zz\x02"
                    "P001234\r#\x02"
                    "M001240\r\x02"
                    "S000000\r"),
         {"\x02"
          "P001234\r",
          "\x02"
          "M001240\r",
          "\x02"
          "S000000\r"}},
        {"multi-byte start and stop strings",
         "<<",
         ">>",
         false,
         "x<<7891234567895>><<AB>>><<C>>",
         {"<<7891234567895>>", "<<AB>>", "<<C>>"}},
        {"a stop that begins with the start string",
         "\x02",
         "\x02\x03",
         false,
         "\x02"
         "a\x02\x03\x02\x02"
         "b\x02\x03",
         {"\x02"
          "a\x02\x03",
          "\x02"
          "b\x02\x03"}},
        {"stop only",
         {},
         "\r\n",
         false,
         "ST,GS, 12.340kg\r\nUS,GS, 12.350kg\r\n",
         {"ST,GS, 12.340kg\r\n", "US,GS, 12.350kg\r\n"}},
        {"start only, a packet ends where the next begins",
         "\x02",
         {},
         false,
         "\x02"
         "A1\x02"
         "B22\x02"
         "C",
         {"\x02"
          "A1",
          "\x02"
          "B22"}},
        {"lines ended by CR, LF or CR LF",
         {},
         {},
         true,
         "0012.3\r\n\r\n0012.4\r0012.5\n",
         {"0012.3\r", "0012.4\r", "0012.5\n"}},
    };
}

std::vector<QByteArray> cortar(CortadorPacotes &c, const QByteArray &fluxo, const std::vector<qsizetype> &cortes)
{
    std::vector<QByteArray> saida;
    qsizetype anterior = 0;
    for (qsizetype corte : cortes) {
        for (const QByteArray &p : c.alimentar(fluxo.sliced(anterior, corte - anterior)))
            saida.push_back(p);
        anterior = corte;
    }
    return saida;
}

} // namespace

TEST(CortadorPacotes, NoPacketLostOrDoubledWhateverTheReads)
{
    for (const Modo &m : modos()) {
        const QByteArray &f = m.fluxo;
        // Every fixed chunk size, from byte by byte to everything in one read.
        for (qsizetype passo = 1; passo <= f.size(); ++passo) {
            std::vector<qsizetype> cortes;
            for (qsizetype p = passo; p < f.size(); p += passo)
                cortes.push_back(p);
            cortes.push_back(f.size());
            CortadorPacotes c(m.inicio, m.fim, m.linhas);
            EXPECT_EQ(cortar(c, f, cortes), m.esperado) << m.nome << ", reads of " << passo;
        }
        // And random cuts, several frames per read or a frame across reads.
        QRandomGenerator gerador(1234);
        for (int rodada = 0; rodada < 200; ++rodada) {
            std::vector<qsizetype> cortes;
            for (qsizetype p = 0; p < f.size();) {
                p = std::min(f.size(), p + 1 + qsizetype(gerador.bounded(12)));
                cortes.push_back(p);
            }
            CortadorPacotes c(m.inicio, m.fim, m.linhas);
            EXPECT_EQ(cortar(c, f, cortes), m.esperado) << m.nome << ", random round " << rodada;
        }
    }
}

// Random streams made of the strings' own bytes and a filler, cut by a small limit so that
// runaway packets happen too: every split of a stream gives the packets of one read, no packet
// passes the limit and the bytes kept between reads stay within it (and a start string).
TEST(CortadorPacotes, RandomStreamsGiveThePacketsOfOneReadWhateverTheSplit)
{
    struct Config
    {
        const char *nome;
        QByteArray inicio, fim;
        bool linhas;
    };
    const Config configs[] = {
        {"stop begins with the start", "\x02", "\x02\x03", false},
        {"start and stop", "\x02", "\r", false},
        {"start ends like the stop begins", "AB", "BA", false},
        {"repeating multi-byte start", "AA", "AB", false},
        {"stop only", {}, "\r\n", false},
        {"start only", "AA", {}, false},
        {"lines", {}, {}, true},
    };
    constexpr qsizetype kLimite = 12;
    QRandomGenerator gerador(4242);
    for (const Config &cfg : configs) {
        const QByteArray alfabeto = cfg.inicio + cfg.fim + "x\r\n";
        for (int rodada = 0; rodada < 300; ++rodada) {
            QByteArray fluxo;
            const int tamanho = 1 + int(gerador.bounded(60));
            for (int i = 0; i < tamanho; ++i)
                fluxo.append(alfabeto[gerador.bounded(int(alfabeto.size()))]);

            CortadorPacotes inteiro(cfg.inicio, cfg.fim, cfg.linhas);
            inteiro.setTamanhoMaximo(kLimite);
            const QList<QByteArray> esperado = inteiro.alimentar(fluxo);

            CortadorPacotes partes(cfg.inicio, cfg.fim, cfg.linhas);
            partes.setTamanhoMaximo(kLimite);
            QList<QByteArray> obtido;
            for (qsizetype p = 0; p < fluxo.size();) {
                const qsizetype n = 1 + qsizetype(gerador.bounded(5));
                obtido += partes.alimentar(fluxo.mid(p, n));
                p += n;
                ASSERT_LE(partes.pendente(), kLimite + cfg.inicio.size())
                    << cfg.nome << " " << fluxo.toHex().constData();
            }
            ASSERT_EQ(obtido, esperado) << cfg.nome << " " << fluxo.toHex().constData();
            for (const QByteArray &pacote : esperado) {
                EXPECT_LE(pacote.size(), kLimite) << cfg.nome;
                EXPECT_TRUE(pacote.startsWith(cfg.inicio) && pacote.endsWith(cfg.fim)) << cfg.nome;
            }
        }
    }
}

TEST(CortadorPacotes, RecoversFromLostStopAndRunawayPackets)
{
    // The stop of the first frame was lost: the packet restarts at the second start.
    CortadorPacotes c(QByteArray("\x02"), QByteArray("\r"));
    auto p = c.alimentar(QByteArray("\x02"
                                    "P0012\x02"
                                    "P0013\r"));
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p.front(), QByteArray("\x02"
                                    "P0013\r"));

    // Garbage without a stop is dropped past the limit and does not glue onto the next frame.
    c.setTamanhoMaximo(64);
    EXPECT_TRUE(c.alimentar(QByteArray("\x02") + QByteArray(100, 'x')).isEmpty());
    EXPECT_EQ(c.pendente(), 0);
    p = c.alimentar(QByteArray("yy\x02"
                               "S1\r"));
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p.front(), QByteArray("\x02"
                                    "S1\r"));

    // A frame longer than the limit is dropped even when its stop comes in the same read, and the
    // frames around it still come through.
    CortadorPacotes limite(QByteArray("\x02"), QByteArray("\r"));
    const QByteArray curto("\x02"
                           "S1\r");
    p = limite.alimentar(curto + "\x02" + QByteArray(100 * 1024, 'x') + "\r" + curto);
    EXPECT_EQ(p, QList<QByteArray>({curto, curto}));
    // Without a start, a stop-only stream drops the long packet up to its stop, not the next one.
    CortadorPacotes soFim({}, QByteArray("\r"));
    soFim.setTamanhoMaximo(8);
    EXPECT_TRUE(soFim.alimentar(QByteArray(20, 'y')).isEmpty());
    EXPECT_EQ(soFim.pendente(), 0);
    EXPECT_EQ(soFim.alimentar("yy\rS2\r"), QList<QByteArray>{"S2\r"});

    // Without strings and without line mode every read is a packet as it came.
    CortadorPacotes cru;
    EXPECT_EQ(cru.alimentar("ab\rc"), QList<QByteArray>{"ab\rc"});

    // Clearing drops the partial packet.
    CortadorPacotes l({}, {}, true);
    EXPECT_TRUE(l.alimentar("0012").isEmpty());
    l.limpar();
    EXPECT_EQ(l.alimentar("99\n"), QList<QByteArray>{"99\n"});
}
