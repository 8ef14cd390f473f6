/*
 * Feeds literal texts to the scale parsers and compares weight, validity and stability, without
 * opening a port. Most tests walk a table whose rows carry the settings, the input and the
 * expected result, with a name or the input printed on failure. TBalanca cuts a configurable field
 * out of each message and lerQuadroFixo reads frames by scale model, while InterpretadorBalanca
 * gives both the same result type. TBalanca remembers the last weight and its repeats, so the
 * order of messages matters and table rows start with a fresh object.
 */
#include "devices/parametrizacaoperiferico.h"
#include "devices/pesodigitado.h"
#include "devices/rotinabalanca.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kAnterior = 7.5; // a previous weight no test frame can produce by itself

// Positions count from 1. `modo` 1 compares the character at `posEstab` with `caracterEstavel`,
// and `modo` 0 waits for `repeticoes` equal weights. Settings not passed in keep the defaults of
// TParametrizacaoPeriferico.
TBalanca balancaGenerica(int inicioPeso, int tamanho, int decimais, int modo = 1, int posEstab = 0,
                         const QString &caracterEstavel = QStringLiteral("S"), int repeticoes = 0)
{
    TParametrizacaoPeriferico p;
    p.PosicoesInicioPeso = inicioPeso;
    p.TamanhoString = tamanho;
    p.NumeroDecimais = decimais;
    p.UtilizaEstabilizacaoBalanca = modo;
    p.PosicoesInicioEstab = posEstab;
    p.CaracterEstab = caracterEstavel;
    p.QuantidadeVerificacaoPeso = repeticoes;
    TBalanca b;
    b.configurar(p);
    return b;
}

} // namespace

// Blanks around the number, a sign and an exponent are accepted. Blanks inside it, commas, units
// and control characters are not.
TEST(NumeroBalanca, AcceptsOnlyPlainDecimalNumbers)
{
    struct Caso
    {
        const char *texto;
        bool ok;
        double valor;
    };
    const std::vector<Caso> casos = {
        {"1234", true, 1234},
        {"  12.5 ", true, 12.5},
        {"-3", true, -3},
        {"+0.25", true, 0.25},
        {"1e3", true, 1000},
        {"2.5E-1", true, 0.25},
        {".5", true, 0.5},
        {"", false, 0},
        {"   ", false, 0},
        {"12 34", false, 0},
        {"1,234", false, 0},
        {"1.2.3", false, 0},
        {"12kg", false, 0},
        {"e5", false, 0},
        {"1e", false, 0},
        {"-", false, 0},
        {"\x02"
         "12",
         false, 0},
    };
    for (const Caso &c : casos) {
        // No row expects -99, so a failed call that wrote to the output would show.
        double v = -99;
        EXPECT_EQ(lerNumeroBalanca(QString::fromLatin1(c.texto), v), c.ok) << c.texto;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
        } else {
            EXPECT_EQ(v, -99) << "left untouched: " << c.texto;
        }
    }
}

TEST(PesoDigitado, OnlyAPlainNumberTheScaleCouldWeighIsAWeight)
{
    using R = RecusaPesoDigitado;
    // Six digits with three decimals: the largest field is 999999, and 999999 / 1000 gives
    // 999.999.
    const double capacidade = capacidadeCampoPeso(6, 3);
    EXPECT_DOUBLE_EQ(capacidade, 999.999);
    EXPECT_DOUBLE_EQ(capacidadeCampoPeso(6, 2), 9999.99);
    // A field without digits sets no limit, and one of 30 digits exceeds what a record takes, so
    // both end at kPesoMaximoRegistro.
    EXPECT_DOUBLE_EQ(capacidadeCampoPeso(0, 3), kPesoMaximoRegistro);
    EXPECT_DOUBLE_EQ(capacidadeCampoPeso(30, 0), kPesoMaximoRegistro);
    // The station's scale: the generic routine by its item's field, the fixed reading by model.
    TParametrizacaoPeriferico item;
    // With "G" the item's field decides and `fixa` is ignored. With "F" below it is the other way
    // round.
    item.TipoRotinaBalanca = QStringLiteral("G");
    item.TamanhoString = 6;
    item.NumeroDecimais = 3;
    ParametrosLeituraFixa fixa;
    // The model decides whether tamanhoString counts. TOLEDO gives 9999.99, six digits with two
    // decimals, despite the 8 set here. DIGITRON uses the 8: 99999999 / 100 is 999999.99. LIDER
    // has no such bound and gets the record's maximum.
    fixa.balanca = QStringLiteral("TOLEDO");
    fixa.tamanhoString = 8;
    fixa.numeroDecimais = 2;
    EXPECT_DOUBLE_EQ(capacidadeBalanca(item, fixa), 999.999);
    item.TipoRotinaBalanca = QStringLiteral("F");
    EXPECT_DOUBLE_EQ(capacidadeBalanca(item, fixa), 9999.99);
    fixa.balanca = QStringLiteral("DIGITRON");
    EXPECT_DOUBLE_EQ(capacidadeBalanca(item, fixa), 999999.99);
    fixa.balanca = QStringLiteral("LIDER");
    EXPECT_DOUBLE_EQ(capacidadeBalanca(item, fixa), kPesoMaximoRegistro);
    struct Caso
    {
        const char *texto;
        R recusa;
        double peso;
    };
    // A single comma works as the decimal separator, but a comma together with a dot is refused.
    // Exponents and a plus sign, which lerNumeroBalanca takes, are refused here. "-0.000" is zero
    // and not negative, and 999.9991 is already above the 999.999 limit.
    const std::vector<Caso> casos = {
        {" 21.400 ", R::Nenhuma, 21.4},
        {"21,4", R::Nenhuma, 21.4},
        {".5", R::Nenhuma, 0.5},
        {"999.999", R::Nenhuma, 999.999},
        // No weight at all: the confirmation writes nothing and says nothing, as for zero.
        {"", R::Nenhuma, 0},
        {"0.000", R::Nenhuma, 0},
        {"-0.000", R::Nenhuma, 0},
        {"nan", R::NaoEhNumero, 0},
        {"inf", R::NaoEhNumero, 0},
        {"1e5", R::NaoEhNumero, 0},
        {"1e308", R::NaoEhNumero, 0},
        {"0x10", R::NaoEhNumero, 0},
        {"+5", R::NaoEhNumero, 0},
        {"1.2.3", R::NaoEhNumero, 0},
        {"1,234.5", R::NaoEhNumero, 0},
        {"12 kg", R::NaoEhNumero, 0},
        {".", R::NaoEhNumero, 0},
        {"-", R::NaoEhNumero, 0},
        {"-2", R::Negativo, 0},
        {"1000", R::AcimaCapacidade, 0},
        {"999.9991", R::AcimaCapacidade, 0},
        {"100000", R::AcimaCapacidade, 0},
    };
    for (const Caso &c : casos) {
        const PesoDigitado p = lerPesoDigitado(QString::fromLatin1(c.texto), capacidade);
        EXPECT_EQ(p.recusa, c.recusa) << c.texto;
        // Refused texts also have to leave the weight at 0.
        EXPECT_DOUBLE_EQ(p.peso, c.peso) << c.texto;
    }
    // More digits than a double holds are more than any scale weighs, not a failed zero.
    const QString longo(400, QLatin1Char('9'));
    // 400 nines are beyond the range of a double, about 1.8e308, yet the answer must be "too
    // heavy" and not "not a number".
    EXPECT_EQ(lerPesoDigitado(longo, kPesoMaximoRegistro).recusa, R::AcimaCapacidade);
    EXPECT_EQ(lerPesoDigitado(QStringLiteral("99999999999999"), kPesoMaximoRegistro).recusa, R::AcimaCapacidade);
}

// The field is cut after line breaks are removed, commas and the first dot are dropped, and the
// digits are divided by ten to the number of decimals. Whatever then fails to read leaves the
// previous weight in FPeso.
TEST(TBalanca, WeightFieldTakesDigitsBlanksAndSeparatorsOnly)
{
    struct Caso
    {
        const char *mensagem;
        int inicio, tamanho, decimais;
        double esperado;
    };
    // In "ST,GS, 001.234kg" position 7 is the blank, so 8 characters give " 001.234", then 001234
    // and 1.234. In the row above it, 9 characters from 7 give "+001.234k", refused for both the
    // plus and the unit letter.
    const std::vector<Caso> casos = {
        {"  1234", 1, 6, 2, 12.34},    // two blanks then the digits
        {"12 34", 1, 5, 2, kAnterior}, // a blank between digits
        {"", 1, 6, 2, kAnterior},      // empty field
        {"001,250", 1, 7, 3, 1.25},    // thousands comma dropped
        {"  1.234", 1, 7, 3, 1.234},   // first dot dropped, digits read with 3 decimals
        {"1.2.3", 1, 5, 1, 1.23},      // second dot stays a decimal point: 12.3 / 10
        {"-125", 1, 4, 0, kAnterior},  // a sign is not a digit
        {"125kg", 1, 5, 0, kAnterior}, // unit letters
        {"ST,GS,+001.234kg", 7, 9, 3, kAnterior},
        {"ST,GS, 001.234kg", 7, 8, 3, 1.234},
        {"\x02"
         "P 00520 \r\n",
         3, 6, 1, 52.0},              // line breaks removed before cutting
        {"12", 0, 2, 0, 12},          // a start below 1 counts as 1
        {"0012", 3, 10, 0, 12},       // the field is clamped at the end of the text
        {"0012", 9, 3, 0, kAnterior}, // starts beyond the end: empty
    };
    for (const Caso &c : casos) {
        TBalanca b = balancaGenerica(c.inicio, c.tamanho, c.decimais);
        // Set by hand so that a refused field shows up as 7.5 and not as a plausible zero.
        b.FPesoAnterior = kAnterior;
        b.processarString(QStringView(QString::fromLatin1(c.mensagem)));
        EXPECT_DOUBLE_EQ(b.FPeso, c.esperado) << c.mensagem;
        EXPECT_DOUBLE_EQ(b.FPesoAnterior, b.FPeso) << "the weight becomes the previous one";
        // The previous weight stands in for the field, but is not taken for a reading of it.
        EXPECT_EQ(b.FPesoLido, c.esperado != kAnterior) << c.mensagem;
    }
}

// A frame counts when its weight equals the one before it, and a different weight starts the count
// again. The first frame of a series therefore never counts, and two repeats need three equal
// frames.
TEST(TBalanca, RepeatModeCountsConsecutiveEqualWeights)
{
    struct Caso
    {
        int repeticoes;
        std::vector<const char *> pesos;
        std::vector<bool> estavel;
    };
    // In the second row the counts are 0, 1, 0, 1, 2, so only the last frame is stable. In the
    // last row "8x" and the blanks both keep the 8, giving 0, 1, 2.
    const std::vector<Caso> casos = {
        {2, {"5", "5", "5"}, {false, false, true}},
        {2, {"5", "5", "6", "6", "6"}, {false, false, false, false, true}},
        {3, {"9", "9", "9", "9", "9"}, {false, false, false, true, true}},
        {0, {"4", "4", "4", "4"}, {false, false, false, false}}, // zero repeats required: never stable
        // an unreadable field repeats the previous weight and therefore counts
        {2, {"8", "8x", "  "}, {false, false, true}},
    };
    for (const Caso &c : casos) {
        // Mode 0 ignores the stability position and character, hence 0 and an empty text. The
        // field is three wide, but shorter messages are simply read to their end.
        TBalanca b = balancaGenerica(1, 3, 0, 0, 0, {}, c.repeticoes);
        for (size_t i = 0; i < c.pesos.size(); ++i) {
            b.processarString(QStringView(QString::fromLatin1(c.pesos[i])));
            EXPECT_EQ(b.FPesoEstavel, c.estavel[i]) << "repeats " << c.repeticoes << " frame " << i;
            EXPECT_EQ(b.FPesoEstavelAnterior, b.FPesoEstavel);
        }
    }
}

TEST(TBalanca, StabilityCharacterPositionCountsLineBreaksWeightFieldDoesNot)
{
    // Stability at 3 hits the S because the leading CR counts; the weight field at 3 starts on the
    // digits because the CR is gone by then.
    TBalanca b = balancaGenerica(3, 5, 3, 1, 3, QStringLiteral("S"));
    // With the CR, position 3 is the S. Without it the text is XS12345, where position 3 starts
    // 12345, and three decimals make 12.345.
    b.processarString(QStringView(QStringLiteral("\rXS12345")));
    EXPECT_DOUBLE_EQ(b.FPeso, 12.345);
    EXPECT_TRUE(b.FPesoEstavel);

    // Same weight again, so only the M can make this frame unstable.
    b.processarString(QStringView(QStringLiteral("\rXM12345")));
    EXPECT_FALSE(b.FPesoEstavel);

    // Position 2 of the weight field, counted without the CR, is the S itself: not a number.
    TBalanca c = balancaGenerica(2, 6, 0, 1, 3, QStringLiteral("S"));
    c.FPesoAnterior = kAnterior;
    c.processarString(QStringView(QStringLiteral("\rXS12345")));
    EXPECT_DOUBLE_EQ(c.FPeso, kAnterior);
    EXPECT_TRUE(c.FPesoEstavel);
}

TEST(TBalanca, StabilityModesOutsideOneAndZero)
{
    // A stability position beyond the message yields an empty character, equal only to "".
    TBalanca vazio = balancaGenerica(1, 3, 0, 1, 40, QString());
    vazio.processarString(QStringView(QStringLiteral("123")));
    EXPECT_TRUE(vazio.FPesoEstavel);
    TBalanca fora = balancaGenerica(1, 3, 0, 1, 40, QStringLiteral("S"));
    fora.processarString(QStringView(QStringLiteral("123")));
    EXPECT_FALSE(fora.FPesoEstavel);

    // The character at position 1 does match the "1", which shows that mode 2 does not look at it.
    TBalanca nunca = balancaGenerica(1, 3, 0, 2, 1, QStringLiteral("1"));
    nunca.processarString(QStringView(QStringLiteral("123")));
    EXPECT_FALSE(nunca.FPesoEstavel);

    // Request protocol: every weight is stable, even the previous one of an unreadable frame.
    TParametrizacaoPeriferico p;
    p.PosicoesInicioPeso = 1;
    p.TamanhoString = 3;
    p.UtilizaEstabilizacaoBalanca = 2;
    // Takes precedence over mode 2, which alone would never report a stable weight.
    p.protocoloBalancaPrix = 1;
    TBalanca prix;
    prix.configurar(p);
    prix.FPesoAnterior = kAnterior;
    prix.processarString(QStringView(QStringLiteral("abc")));
    EXPECT_DOUBLE_EQ(prix.FPeso, kAnterior);
    EXPECT_TRUE(prix.FPesoEstavel);
}

// Text may come as a QString or a QByteArray inside the QVariant. Anything without text must leave
// weight and stability as the last message set them.
TEST(TBalanca, NonTextMessageKeepsThePreviousResultAndConfigurationKeepsState)
{
    TBalanca b = balancaGenerica(1, 4, 2, 1, 5, QStringLiteral("S"));
    // The first four characters, 1250, with two decimals give 12.5, and the fifth is the stability
    // character.
    b.processarString(QVariant(QStringLiteral("1250S")));
    ASSERT_DOUBLE_EQ(b.FPeso, 12.5);
    ASSERT_TRUE(b.FPesoEstavel);
    b.processarString(QVariant(QByteArray("0990M")));
    ASSERT_DOUBLE_EQ(b.FPeso, 9.9);

    // An empty QVariant is no message at all, unlike an empty string, which is processed as an
    // unreadable field.
    b.processarString(QVariant());
    EXPECT_DOUBLE_EQ(b.FPeso, 9.9);
    EXPECT_FALSE(b.FPesoEstavel);
    EXPECT_DOUBLE_EQ(b.FPesoAnterior, 9.9);

    TParametrizacaoPeriferico p;
    p.PosicoesInicioPeso = 70000; // narrowed to 16 bits like the screen's fields
    p.QuantidadeVerificacaoPeso = 3;
    b.configurar(p);
    // 70000 does not fit in 16 bits and wraps to 4464.
    EXPECT_EQ(b.FPosicaoInicioPeso, qint16(70000 - 65536));
    EXPECT_DOUBLE_EQ(b.FPesoAnterior, 9.9) << "a new configuration keeps the state";
}

// `aceito` says that a frame was found, `temPeso` that its weight could be read. Both are needed
// because a frame with a bad weight can still carry a valid stability character.
TEST(LeituraFixa, RecordedFramesByModel)
{
    const QString stx(QChar(0x02));
    const QString etx(QChar(0x03));
    struct Caso
    {
        const char *nome;
        QString modelo;
        int inicio, fim, posEstab, posPeso, tamanho;
        QString caracterEstab;
        int decimais;
        QString mensagem;
        bool aceito, temPeso;
        double peso;
        bool estavel;
        QString caracterLido;
    };
    // Counted from the STX as 1, the stability character is at 3 and the six weight digits at 5 to
    // 10: S and 001234, which is 12.34 with two decimals.
    const QString toledo = stx + QStringLiteral("ASB001234000000\r");
    // TOLEDO skips noise before the STX. LIDER takes the last complete frame, reads the character
    // before the ETX as stability and the comma as a decimal point, so "5,000" with one decimal
    // gives 0.5. DIGITRON needs only the end character and cuts by position: in "  01234 S" five
    // characters from 3 are 01234 and position 9 is the S. Model names are case sensitive, and an
    // unknown model is accepted without a weight; it counts as stable only when the configured
    // character is empty too.
    const std::vector<Caso> casos = {
        {"toledo steady", "TOLEDO", 2, 13, 0, 0, 0, "S", 2, toledo, true, true, 12.34, true, "S"},
        {"toledo moving", "TOLEDO", 2, 13, 0, 0, 0, "S", 2, stx + QStringLiteral("AMB001234000000\r"), true, true,
         12.34, false, "M"},
        {"toledo after noise", "TOLEDO", 2, 13, 0, 0, 0, "S", 3, QStringLiteral("#~") + toledo, true, true, 1.234, true,
         "S"},
        {"toledo without STX", "TOLEDO", 2, 13, 0, 0, 0, "S", 2, toledo.mid(1), false, false, 0, false, ""},
        {"toledo end before start", "TOLEDO", 2, 13, 0, 0, 0, "S", 2,
         QStringLiteral("\r") + stx + QStringLiteral("ASB001234"), false, false, 0, false, ""},
        {"toledo weight not a number", "TOLEDO", 2, 13, 0, 0, 0, "S", 2, stx + QStringLiteral("ASB00-234000000\r"),
         true, false, 0, true, "S"},
        {"model not upper case", "Toledo", 2, 13, 0, 0, 0, "S", 2, toledo, true, false, 0, false, ""},
        {"lider second frame wins", "LIDER", 2, 3, 0, 0, 0, "S", 0,
         stx + QStringLiteral(" 12,345S") + etx + stx + QStringLiteral("  13,500S") + etx, true, true, 13.5, true, "S"},
        {"lider end before start skipped", "LIDER", 2, 3, 0, 0, 0, "S", 1,
         stx + QStringLiteral("a,0S") + etx + etx + stx + QStringLiteral(" 5,000E") + etx, true, true, 0.5, false, "E"},
        {"lider first end before first start", "LIDER", 2, 3, 0, 0, 0, "S", 0,
         etx + QStringLiteral("x") + stx + QStringLiteral("5S") + etx, false, false, 0, false, ""},
        {"lider no end", "LIDER", 2, 3, 0, 0, 0, "S", 0, stx + QStringLiteral(" 5,000S"), false, false, 0, false, ""},
        {"lider stray end after last frame", "LIDER", 2, 3, 0, 0, 0, "S", 0,
         stx + QStringLiteral("2,5S") + etx + QStringLiteral("zz") + etx, true, true, 2.5, true, "S"},
        {"digitron without start", "DIGITRON", 2, 13, 9, 3, 5, "S", 2, QStringLiteral("  01234 S\r"), true, true, 12.34,
         true, "S"},
        {"digitron keeps digits only", "DIGITRON", 2, 13, 10, 1, 8, "E", 0, QStringLiteral(" 1 2.34  E\r"), true, true,
         1234, true, "E"},
        {"digitron keeps the minus sign", "DIGITRON", 2, 13, 10, 1, 8, "S", 0, QStringLiteral(" -1 234  S\r"), true,
         true, -1234, true, "S"},
        {"digitron no end", "DIGITRON", 2, 13, 9, 3, 5, "S", 2, QStringLiteral("  01234 S"), false, false, 0, false,
         ""},
        {"unknown model", "XPTO", 2, 13, 0, 0, 0, "", 2, toledo, true, false, 0, true, ""},
    };
    for (const Caso &c : casos) {
        ParametrosLeituraFixa p;
        p.balanca = c.modelo;
        p.inicioString = c.inicio;
        p.fimString = c.fim;
        p.posicoesEstab = c.posEstab;
        p.posicoesPeso = c.posPeso;
        p.tamanhoString = c.tamanho;
        p.caracterEstab = c.caracterEstab;
        p.numeroDecimais = c.decimais;
        const QuadroFixo q = lerQuadroFixo(c.mensagem, p);
        EXPECT_EQ(q.aceito, c.aceito) << c.nome;
        // A refused frame promises nothing about the other fields, so they are not compared.
        if (!c.aceito)
            continue;
        EXPECT_EQ(q.temPeso, c.temPeso) << c.nome;
        if (c.temPeso) {
            EXPECT_DOUBLE_EQ(q.peso, c.peso) << c.nome;
        }
        EXPECT_EQ(q.estavel, c.estavel) << c.nome;
        EXPECT_EQ(q.caracterEstab, c.caracterLido) << c.nome;
    }
}

// The interpreter reports a weight as valid only when the message at hand contained one. The
// stability flag must also be false when there is no valid weight.
TEST(InterpretadorBalanca, ReportsOnlyUsableWeightsOfTheFixedReading)
{
    ParametrosLeituraFixa p;
    p.balanca = QStringLiteral("TOLEDO");
    p.inicioString = 2;
    p.fimString = 13;
    // A blank is a legitimate stability character, so it must not be trimmed away from the setting
    // or the frame.
    p.caracterEstab = QStringLiteral(" ");
    InterpretadorBalanca fixo = InterpretadorBalanca::fixo(p);
    // After the STX come "0", the blank read as stability, another "0", and then 001234, which
    // gives 12.34.
    PesoBalanca r = fixo.interpretar(QString(QChar(0x02)) + QStringLiteral("0 0001234000000\r"));
    EXPECT_TRUE(r.valido);
    EXPECT_TRUE(r.estavel);
    EXPECT_DOUBLE_EQ(r.peso, 12.34);
    // Follows a good frame on purpose: the 12.34 read before must not be reported again.
    r = fixo.interpretar(QStringLiteral("garbage\r"));
    EXPECT_FALSE(r.valido);
    EXPECT_FALSE(r.estavel);

    TParametrizacaoPeriferico g;
    g.PosicoesInicioPeso = 1;
    g.TamanhoString = 4;
    g.NumeroDecimais = 1;
    g.UtilizaEstabilizacaoBalanca = 0;
    g.QuantidadeVerificacaoPeso = 1;
    InterpretadorBalanca generico = InterpretadorBalanca::generico(g);
    // One repeat is required, so the first 0125 is not yet stable and the second is. With one
    // decimal it reads 12.5.
    EXPECT_FALSE(generico.interpretar(QStringLiteral("0125")).estavel);
    r = generico.interpretar(QStringLiteral("0125"));
    EXPECT_TRUE(r.valido);
    EXPECT_TRUE(r.estavel);
    EXPECT_DOUBLE_EQ(r.peso, 12.5);

    // With the request protocol every answer is stable, but an answer without a weight (motion,
    // overload, a sign) gives none: not the previous box again.
    g.protocoloBalancaPrix = 1;
    InterpretadorBalanca pedido = InterpretadorBalanca::generico(g);
    // Gives the interpreter a previous weight first. Without it the loop could not show that an
    // old weight is held back.
    ASSERT_TRUE(pedido.interpretar(QStringLiteral("0125")).estavel);
    for (const char *semPeso : {"-125", "?1  ", "OL  ", "    "}) {
        r = pedido.interpretar(QString::fromLatin1(semPeso));
        EXPECT_FALSE(r.valido) << semPeso;
        EXPECT_FALSE(r.estavel) << semPeso;
        // The field is kept as it came, blanks included, even when no weight could be read from
        // it.
        EXPECT_EQ(pedido.balanca().FCampoPeso, QString::fromLatin1(semPeso));
    }
}

// Letter case does not matter but the accent does: "impar" without it falls to ppEspaco, as the
// empty text does. Unknown flow texts fall to cfNenhum.
TEST(Parametros, ParityAndFlowTexts)
{
    EXPECT_EQ(paridadeDeTexto(QStringLiteral("nenhum")), ppNenhum);
    EXPECT_EQ(paridadeDeTexto(QStringLiteral("Par")), ppPar);
    EXPECT_EQ(paridadeDeTexto(QStringLiteral("ímpar")), ppImpar);
    EXPECT_EQ(paridadeDeTexto(QStringLiteral("impar")), ppEspaco);
    EXPECT_EQ(paridadeDeTexto(QStringLiteral("MARCA")), ppMarca);
    EXPECT_EQ(paridadeDeTexto(QString()), ppEspaco);
    EXPECT_EQ(controleFluxoDeTexto(QStringLiteral("hardware")), cfHardware);
    EXPECT_EQ(controleFluxoDeTexto(QStringLiteral("Software")), cfSoftware);
    EXPECT_EQ(controleFluxoDeTexto(QStringLiteral("xon")), cfNenhum);
}
