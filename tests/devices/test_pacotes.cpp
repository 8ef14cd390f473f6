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

    // Without strings and without line mode every read is a packet as it came.
    CortadorPacotes cru;
    EXPECT_EQ(cru.alimentar("ab\rc"), QList<QByteArray>{"ab\rc"});

    // Clearing drops the partial packet.
    CortadorPacotes l({}, {}, true);
    EXPECT_TRUE(l.alimentar("0012").isEmpty());
    l.limpar();
    EXPECT_EQ(l.alimentar("99\n"), QList<QByteArray>{"99\n"});
}
