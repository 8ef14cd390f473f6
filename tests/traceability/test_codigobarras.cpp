/*
 * Checks how a scanned read is sorted into a kind of label and how the fields of each kind are cut
 * out of it. The kind follows from the read's prefix and, for quartering labels, its length, once
 * outer blanks are dropped; anything else that is not blank counts as a box label. A box number
 * also depends on a layout of positions passed in beside the read. The tests share no state and
 * touch neither database nor station, so they run in any order.
 */
#include "traceability/codigobarras.h"

#include <gtest/gtest.h>

using namespace rastreio;

namespace {

struct CasoFormato
{
    const char *leitura;
    FormatoEtiqueta formato;
};

} // namespace

TEST(CodigoBarras, ReadsAreRecognisedInTheStationsOrder)
{
    // Blanks around a read do not count: the padded quartering read below is still 16 characters
    // long, while 15 or 17 make it a box label.
    const CasoFormato casos[] = {
        {"", FormatoEtiqueta::Vazia},
        {"   \t ", FormatoEtiqueta::Vazia},
        {"G000123", FormatoEtiqueta::Gancheira},
        {"  G1  ", FormatoEtiqueta::Gancheira},
        {"P4711", FormatoEtiqueta::Pallet},
        {"OP123", FormatoEtiqueta::AgrupadaPorLote},
        {"RP9", FormatoEtiqueta::AgrupadaPorLote},
        // "RP" of 16 characters is still a grouped label: that test comes first.
        {"RP00000000000011", FormatoEtiqueta::AgrupadaPorLote},
        {"R0000000004567A1", FormatoEtiqueta::Quarteio},
        {" R000000000456721 ", FormatoEtiqueta::Quarteio},
        // "R" of another length, "O" alone, lower case: box labels.
        {"R00000000045672", FormatoEtiqueta::Caixa},
        {"R0000000004567211", FormatoEtiqueta::Caixa},
        {"O123", FormatoEtiqueta::Caixa},
        {"g123", FormatoEtiqueta::Caixa},
        {"00010500", FormatoEtiqueta::Caixa},
    };
    for (const CasoFormato &c : casos)
        EXPECT_EQ(classificarLeitura(QString::fromUtf8(c.leitura)), c.formato) << c.leitura;
}

TEST(CodigoBarras, HookRackPalletAndQuarteringFieldsAreCut)
{
    // Blanks are dropped both around the read and between the prefix and the number.
    EXPECT_EQ(idGancheira(QStringLiteral(" G  000123  ")), QStringLiteral("000123"));
    // Only positions 2 to 16 name the hook rack.
    EXPECT_EQ(idGancheira(QStringLiteral("G123456789012345XYZ")), QStringLiteral("123456789012345"));
    EXPECT_EQ(idGancheira(QStringLiteral("G")), QString());
    EXPECT_EQ(idPallet(QStringLiteral(" P4711 ")), QStringLiteral("4711"));
    EXPECT_EQ(idPallet(QStringLiteral("P")), QString());

    // R, 13 digits of slaughter record, the side and the piece type make 16 characters. Side
    // letters become digits, A to 1 and B to 2, so both spellings compare equal.
    const EtiquetaQuarteio a = decomporQuarteio(QStringLiteral("R0000000004567A3"));
    const EtiquetaQuarteio um = decomporQuarteio(QStringLiteral("R000000000456713"));
    ASSERT_TRUE(a.valida);
    EXPECT_EQ(a.normalizada, um.normalizada) << "side A and side 1 are one label";
    EXPECT_EQ(a.registroAbate, QStringLiteral("0000000004567"));
    EXPECT_EQ(a.lado, u'1');
    EXPECT_EQ(a.tipoPeca, u'3');
    EXPECT_EQ(decomporQuarteio(QStringLiteral("R0000000004567B1")).lado, u'2');
    // Without the piece type the read has 15 characters and is refused; a side is not rewritten in
    // a read too short to hold one.
    EXPECT_FALSE(decomporQuarteio(QStringLiteral("R0000000004567A")).valida);
    EXPECT_EQ(normalizarLadoQuarteio(QStringLiteral("R0000")), QStringLiteral("R0000"));

    EXPECT_EQ(tipoPecaDaLeitura(QStringLiteral("R0000000004567A3"), true), 3);
    EXPECT_EQ(tipoPecaDaLeitura(QStringLiteral("R0000000004567A3"), false), 0) << "only in the reader modes";
    // A piece type that is not a digit gives 0, the same answer as a read of another kind.
    EXPECT_EQ(tipoPecaDaLeitura(QStringLiteral("R0000000004567AX"), true), 0);
    EXPECT_EQ(tipoPecaDaLeitura(QStringLiteral("00010500"), true), 0);
}

TEST(CodigoBarras, BoxNumberFollowsTheLayoutOfTheReadsLength)
{
    struct Caso
    {
        const char *leitura;
        // In order: whether a layout exists, the start position counted from 1, the box number's
        // length and the company code's length.
        LayoutCaixa layout;
        bool imprimeEmpresa;
        const char *numero;
    };
    const Caso casos[] = {
        {"00010500", {true, 1, 8, 0}, false, "00010500"},
        // A 20-character label with the box number in the middle.
        {"7891234000105009876X", {true, 8, 8, 0}, false, "00010500"},
        // 8 digits then a 3-digit factory code: with the company printed, the stored number is 11 long.
        {"99000123450017", {true, 3, 8, 3}, true, "00012345001"},
        {"99000123450017", {true, 3, 8, 3}, false, "00012345"},
        // No layout for the length: no number.
        {"00010500", {false, 1, 8, 0}, false, ""},
        // A layout reaching past the read gives what is there, which then fails the length check.
        {"0001", {true, 1, 8, 0}, false, "0001"},
        {"0001", {true, 9, 8, 0}, false, ""},
        {"0001", {true, 0, 8, 0}, false, ""},
        {"0001", {true, -5, 8, 0}, false, ""},
    };
    for (const Caso &c : casos) {
        const QString numero = cortarNumeroCaixa(QString::fromUtf8(c.leitura), c.layout, c.imprimeEmpresa);
        EXPECT_EQ(numero, QString::fromUtf8(c.numero)) << c.leitura;
    }
    // 8 digits plus the 3 of the company make 11, but only when the company is printed.
    EXPECT_EQ(tamanhoEsperadoNumeroCaixa({true, 3, 8, 3}, true), 11);
    EXPECT_EQ(tamanhoEsperadoNumeroCaixa({true, 3, 8, 3}, false), 8);
}

TEST(CodigoBarras, AnyTextIsSafe)
{
    const QString grande = QString(10 * 1024, u'9');
    // The length is given because the zero byte would otherwise end the text early.
    const QString controles = QString::fromLatin1("\x01\x02G\x7f\x00\x1b", 6);
    const QString outrasEscritas = QStringLiteral("Р0000000004567А1"); // Cyrillic R and A
    // Each emoji takes two UTF-16 units, so cutting positions 2 to 16 ends in the middle of one.
    const QString emoji = QStringLiteral("G🐄🐄🐄🐄🐄🐄🐄🐄🐄🐄🐄🐄🐄🐄🐄🐄🐄");
    for (const QString &t : {grande, controles, outrasEscritas, emoji, QString()}) {
        // The results are dropped on purpose: these calls only have to return.
        classificarLeitura(t);
        idGancheira(t);
        idPallet(t);
        decomporQuarteio(t);
        tipoPecaDaLeitura(t, true);
        EXPECT_LE(cortarNumeroCaixa(t, {true, 10000, 50, 50}, true).size(), 100);
    }
    EXPECT_EQ(classificarLeitura(grande), FormatoEtiqueta::Caixa);
    EXPECT_EQ(classificarLeitura(outrasEscritas), FormatoEtiqueta::Caixa) << "a Cyrillic R is not an R";
    // The text has 10240 characters, so from position 10239 only two are left of the 8 asked for.
    EXPECT_EQ(cortarNumeroCaixa(grande, {true, 10239, 8, 0}, false), QStringLiteral("99"));
}
