/*
 * Checks the two steps between a reader and the weighing: cleaning a packet into label text, and
 * queueing reads so that one arriving mid-read waits its turn. The queue test feeds itself from
 * inside its own handler; the cleaning test needs no queue.
 */
#include "traceability/leituraetiqueta.h"

#include <gtest/gtest.h>

using namespace rastreio;

// The station's loop: process the queue while a read is being handled, as its handler does.
TEST(FilaLeituras, ReadsArrivingDuringAReadAreEachProcessedOnceAfterIt)
{
    FilaLeituras fila;
    QStringList processadas;
    // A named std::function, because the handler must call itself to imitate a nested arrival.
    std::function<void(const QString &)> pacote = [&](const QString &leitura) {
        // False means a read is already in progress: the outer loop will take this one.
        if (!fila.chegou(leitura))
            return;
        while (const auto proxima = fila.proxima()) {
            processadas << *proxima;
            // A burst arrives while the first read shows its message.
            if (*proxima == QLatin1String("A")) {
                pacote(QStringLiteral("B"));
                pacote(QStringLiteral("C"));
                pacote(QStringLiteral("B"));
            }
        }
    };
    pacote(QStringLiteral("A"));
    EXPECT_EQ(processadas, (QStringList{"A", "B", "C", "B"})) << "same box twice is two reads, each once";
    EXPECT_FALSE(fila.processando());
}

TEST(FilaLeituras, APacketLosesItsStartAndStopStringsAndNulls)
{
    // The literal is split because a hex escape would swallow the digits after it.
    EXPECT_EQ(textoDaLeitura(QStringLiteral("\x02"
                                            "00010500\r"),
                             QStringLiteral("\x02"), QStringLiteral("\r")),
              QStringLiteral("00010500"));
    // The explicit length, 4+1+4+1 = 10, carries the text past its embedded null.
    EXPECT_EQ(textoDaLeitura(QString::fromLatin1("0001\0"
                                                 "0500\r",
                                                 10),
                             {}, QStringLiteral("\r")),
              QStringLiteral("00010500"));
    EXPECT_EQ(textoDaLeitura(QStringLiteral("00010500"), QStringLiteral("\x02"), QStringLiteral("\r")),
              QStringLiteral("00010500"));
    EXPECT_EQ(textoDaLeitura(QString(), QStringLiteral("\x02"), QStringLiteral("\r")), QString());
}
