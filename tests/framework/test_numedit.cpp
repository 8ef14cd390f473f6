/*
 * Tests the numeric field first as plain logic and then as a widget. The logic tests send single
 * keys to a NumEditLogic::Estado and compare text, cursor and refusals, then check parsing and
 * formatting. The widget tests need an active window and a second field, because entering and
 * leaving TNumEdit is what switches the format, checks the range and emits saiu. The number format
 * is shared, so the fixture sets it before each test and restores it afterwards.
 */
#include "framework/numedit.h"
#include "framework/numeditlogic.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The fields from texto to decimais describe the state before the first key; a selTamanho of 0
// means that nothing is selected. The remaining results are compared after the last key of teclas.
struct CasoDigitacao
{
    const char *nome;
    const char *texto;
    int cursor;
    int selInicio;
    int selTamanho;
    int decimais;
    const char *teclas; // '\b' is Backspace
    const char *esperado;
    int cursorEsperado;
    // Counts only keys that were refused. A key that is accepted without effect, such as minus on
    // "0", does not count.
    int recusas;
};

// Both point and comma act as the decimal separator, and the text always receives a comma. Extra
// decimals are cut at the right: 9 typed at position 2 of "1,25" makes "1,925", cut to "1,92". A
// comma at position 2 of "12345" makes "12,345", cut to "12,34". At the very end of full decimals
// the digit is refused instead.
const CasoDigitacao kCasos[] = {
    {"digita sobre tudo selecionado", "0,00", 4, 0, 4, 2, "12.5", "12,5", 4, 0},
    {"virgula salta para a parte decimal", "12,50", 1, 1, 0, 2, ",73", "12,73", 5, 0},
    {"terceira decimal no fim recusa", "12,50", 5, 5, 0, 2, "9", "12,50", 5, 1},
    {"backspace no fim das decimais", "12,50", 5, 5, 0, 2, "\b", "12,5", 4, 0},
    {"menos troca o sinal e volta", "12,5", 2, 2, 0, 2, "-", "-12,5", 3, 0},
    {"segundo menos tira o sinal", "-12,5", 3, 3, 0, 2, "-", "12,5", 2, 0},
    {"menos em zero nada muda", "0", 1, 1, 0, 2, "-", "0", 1, 0},
    {"menos sobre tudo selecionado", "12,5", 4, 0, 4, 2, "-", "-", 1, 0},
    {"letras espaco e mais recusados", "12", 2, 2, 0, 2, "a +", "12", 2, 3},
    {"sem decimais virgula e ponto recusados", "12", 2, 2, 0, 0, ",.", "12", 2, 2},
    {"nada antes do sinal", "-12", 0, 0, 0, 2, "5", "-12", 0, 1},
    {"separador corta o excesso de decimais", "12345", 2, 2, 0, 2, ",", "12,34", 3, 0},
    {"digito no meio das decimais empurra a ultima", "1,25", 2, 2, 0, 2, "9", "1,92", 3, 0},
};

} // namespace

TEST(NumEditLogic, TypingSequences)
{
    for (const CasoDigitacao &c : kCasos) {
        NumEditLogic::Estado e{QString::fromUtf8(c.texto), c.cursor, c.selInicio, c.selTamanho};
        int recusas = 0;
        // The state carries over from key to key, so each key acts on the text and cursor left by
        // the one before.
        for (const char *t = c.teclas; *t; ++t)
            if (NumEditLogic::digitar(e, QChar(*t == '\b' ? 0x08 : *t), c.decimais, u',') ==
                NumEditLogic::Resultado::Recusado)
                ++recusas;
        EXPECT_EQ(e.texto, QString::fromUtf8(c.esperado)) << c.nome;
        EXPECT_EQ(e.cursor, c.cursorEsperado) << c.nome;
        EXPECT_EQ(recusas, c.recusas) << c.nome;
    }
}

TEST(NumEditLogic, ParsingAndFormats)
{
    const struct
    {
        const char *texto;
        // Group points are skipped, so "1.234,50" reads as 1234.5. Only the first comma separates:
        // "12,5,3" gives 12.53. An empty text or a lone minus counts as 0.
        double valor;
    } leituras[] = {{"", 0}, {"-", 0}, {"-12,5", -12.5}, {"1.234,50", 1234.5}, {"12,5,3", 12.53}, {" 7 ", 7}};
    for (const auto &l : leituras)
        EXPECT_DOUBLE_EQ(NumEditLogic::analisar(QString::fromUtf8(l.texto), u','), l.valor) << l.texto;

    EXPECT_EQ(NumEditLogic::formatoFixo(3.3, 1, u','), QStringLiteral("3,3"));
    EXPECT_EQ(NumEditLogic::formatoFixo(1234.5, 2, u','), QStringLiteral("1234,50"));
    // The value rounds to zero at two decimals, and the sign must go with it, so no "-0,00"
    // appears.
    EXPECT_EQ(NumEditLogic::formatoFixo(-0.001, 2, u','), QStringLiteral("0,00"));
    EXPECT_EQ(NumEditLogic::formatoAgrupado(1234.5, 2, u',', u'.'), QStringLiteral("1.234,50"));
    EXPECT_EQ(NumEditLogic::formatoAgrupado(-1234567.891, 3, u',', u'.'), QStringLiteral("-1.234.567,891"));
    EXPECT_EQ(NumEditLogic::formatoAgrupado(999, 0, u'.', u','), QStringLiteral("999"));
}

class NumEditWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        definirFormatoNumerico({u',', u'.'});
        auto *layout = new QVBoxLayout(&janela);
        edit = new TNumEdit(&janela);
        outro = new QLineEdit(&janela);
        layout->addWidget(edit);
        layout->addWidget(outro);
        janela.show();
        // Widgets receive focus events only in the active window, so the fixture waits for that
        // and stops if it fails.
        QApplication::setActiveWindow(&janela);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        // The focus starts on the other field, so that entrar() causes a real focus change.
        outro->setFocus();
    }
    void TearDown() override { restaurarFormatoNumerico(); }

    void entrar()
    {
        // With the Tab reason a QLineEdit selects its whole text on entry, so the next typed digit
        // replaces the old value.
        edit->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    void sair()
    {
        outro->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    QWidget janela;
    TNumEdit *edit = nullptr;
    QLineEdit *outro = nullptr;
};

TEST_F(NumEditWidget, TypesPlainAndShowsGroupedWhenLeft)
{
    entrar();
    EXPECT_EQ(edit->selectedText(), QStringLiteral("0,00"));
    QTest::keyClicks(edit, QStringLiteral("12.5"));
    EXPECT_EQ(edit->text(), QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(edit->Value(), 12.5);
    sair();
    // textoExibido() gives the text as shown without focus: "12,5" is filled up to two decimals.
    EXPECT_EQ(edit->textoExibido(), QStringLiteral("12,50"));

    edit->setValue(1234.5);
    EXPECT_EQ(edit->textoExibido(), QStringLiteral("1.234,50"));
    // grab() makes the widget paint itself while it shows the grouped text.
    EXPECT_FALSE(edit->grab().isNull());
    entrar();
    EXPECT_EQ(edit->text(), QStringLiteral("1234,50")); // plain while focused
    QTest::keyClick(edit, Qt::Key_End);
    // The minus changes the sign of the whole number even with the cursor at the end.
    QTest::keyClick(edit, Qt::Key_Minus);
    EXPECT_EQ(edit->text(), QStringLiteral("-1234,50"));
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), QStringLiteral("-1234,50"));
}

TEST_F(NumEditWidget, RangeCheckKeepsFocusAndSkipsExit)
{
    edit->setMinValue(1);
    edit->setMaxValue(10);
    int foraDaFaixa = 0, saidas = 0;
    edit->OnOutOfRange = [&](TNumEdit *) { ++foraDaFaixa; };
    QObject::connect(edit, &TNumEdit::saiu, [&] { ++saidas; });

    entrar();
    sair();
    // Another round of events lets a focus change that is still queued take effect before the
    // checks.
    QCoreApplication::processEvents();
    // The untouched field holds 0, below the minimum of 1. Leaving is therefore reported once,
    // saiu is not emitted and the focus comes back.
    EXPECT_EQ(foraDaFaixa, 1);
    EXPECT_EQ(saidas, 0);
    EXPECT_TRUE(edit->hasFocus());

    QTest::keyClicks(edit, QStringLiteral("5"));
    sair();
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(foraDaFaixa, 1);
    EXPECT_TRUE(outro->hasFocus());

    // Without limits any value leaves.
    edit->setMinValue(0);
    // Minimum and maximum both at 0 switch the range check off, so -500 can leave and saiu is
    // emitted a second time.
    edit->setMaxValue(0);
    edit->setValue(-500);
    entrar();
    sair();
    EXPECT_EQ(saidas, 2);
}
