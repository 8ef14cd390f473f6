// The station as the operator works it at the scale: what is shown is what is recorded, one
// refusal gives one message, one typed weight gives one row.
#include "../devices/ajudantes.h"
#include "devices/conexaobalanca.h"
#include "devices/parametrizacaoperiferico.h"
#include "framework/numedit.h"
#include "modal.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace estacao;

namespace {

// A TOLEDO frame of the demo terminal's scale: stability 'S' steady, six weight digits in grams.
QByteArray toledo(double kg, bool estavel)
{
    return "\x02"
           "1" +
           QByteArray(estavel ? "S" : "M") + "0" + QByteArray::number(qRound(kg * 1000)).rightJustified(6, '0') +
           "000000\r";
}

QString texto(const QString &sql)
{
    Query q(TestDb::instance().db(), sql);
    if (!q.first())
        return QStringLiteral("<no row>");
    return q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString();
}

int pesagensDaOrdem()
{
    return texto(QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1")).toInt();
}

class Operador : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        ASSERT_TRUE(ptyBalanca.ok() && ptyLeitor.ok());
        qputenv("ClientName", "DESOSSA01");
        for (const char *sql :
             {"UPDATE vordo_rh.funcionario SET permite_pesagem_desossa_manual = 1, pesagem_desossa_manual = 1,"
              " permitir_pesagem_desossa_aut = 1, pesagem_desossa_leitor = 1 WHERE username = 'OPERADOR'",
              "UPDATE vordo.config_vordo SET versao_controle_estoque = 1, utiliza_rendimento = 0",
              "UPDATE vordo_pcp.parametros SET utiliza_controle_producao = 1, exige_produto_materia_prima_op = 0",
              "UPDATE vordo_pcp.ordem_producao SET situacao = 'P', quantidade = 12000 WHERE id_ordem_producao = 1",
              "UPDATE vordo_ven.produto SET tara_balancim = 1.250 WHERE codigo_produto = 1001",
              "UPDATE vordo_pcp.parametro_balanca_item SET protocolo_captura_peso = 0, comando_leitura_balanca = NULL,"
              " porta = 'COM1' WHERE id_parametro_balanca_item = 1",
              "DELETE FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1 AND numero > 3"})
            TestDb::instance().admin(QString::fromUtf8(sql));
        // The terminal's COM1 (the scale) and COM2 (the reader) are this test's pseudo-terminals.
        mapearPortas(ptyBalanca.caminho(), ptyLeitor.caminho());
    }

    void TearDown() override
    {
        estacao.reset();
        lista.reset();
    }

    // Opens order 1 and switches to `modo` with the mouse.
    bool abrir(int modo)
    {
        lista = std::make_unique<TF_PesagemDesossa>();
        lista->show();
        if (!QTest::qWaitForWindowExposed(lista.get()) ||
            !lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 1))
            return false;
        estacao = std::make_unique<TF_PesagemDesossaDetalhe>(lista.get());
        estacao->show();
        if (!QTest::qWaitForWindowExposed(estacao.get()))
            return false;
        mudarModo(modo);
        return estacao->formaEntrada() == modo;
    }

    void mudarModo(int modo) { QTest::mouseClick(estacao->cxRadioGroup1->item(modo), Qt::LeftButton); }

    void produto(const QString &codigo)
    {
        estacao->Edit3->setFocus();
        estacao->Edit3->clear();
        QTest::keyClicks(estacao->Edit3, codigo);
        QTest::keyClick(estacao->Edit3, Qt::Key_Return);
    }

    // Scale messages received by the station so far.
    int mensagensBalanca = 0;
    void contarMensagens()
    {
        QObject::connect(estacao->ComPortBalanca, &ConexaoBalanca::mensagemRecebida, estacao.get(),
                         [this] { ++mensagensBalanca; });
    }

    void enviar(const QByteArray &quadros)
    {
        const int esperadas = mensagensBalanca + int(quadros.count('\r'));
        ptyBalanca.escrever(quadros);
        esperar([&] { return mensagensBalanca >= esperadas; });
    }

    std::unique_ptr<TF_PesagemDesossa> lista;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
    ParPty ptyBalanca;
    ParPty ptyLeitor;
    int pesagensAntes = 0;
};

} // namespace

// Whatever the mode changes and tares did before, the weight recorded is the net shown to the
// gram, and the tare shown is every tare applied.
TEST_F(Operador, TheWeightRecordedIsTheNetShown)
{
    struct Caso
    {
        const char *nome;
        const char *produto;
        std::function<void(TF_PesagemDesossaDetalhe &)> taras; // once the weighing is open
        double bruto;
        const char *taraMostrada, *liquido;
        const char *carretilha, *balancim, *varas; // the tares recorded
    };
    const Caso casos[] = {
        {"product trolley tare across a mode change", "1001", nullptr, 13.197, "-3.300", "9.897", "3.300", "<null>",
         "0.000"},
        {"trolley typed and the rocker", "1001",
         [](TF_PesagemDesossaDetalhe &e) {
             QTest::mouseClick(e.chkBalancim, Qt::LeftButton);
             e.NumEdit1->setValue(2.5);
             e.NumEdit1Exit();
         },
         20.503, "-3.750", "16.753", "2.500", "1.250", "0.000"},
        {"container with rods", "1005",
         [](TF_PesagemDesossaDetalhe &e) {
             e.cmbRecipienteIndustrial->setCurrentIndex(0); // 10 kg
             e.cmbRecipienteIndustrialCloseUp();
             e.edtVaras->setValue(4); // 0.5 kg each
             e.edtVarasExit();
         },
         20.123, "-12.000", "8.123", "0.000", "<null>", "2.000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ModalAnswerer modais;
        ASSERT_TRUE(abrir(Manual));
        produto(QString::fromLatin1(c.produto));
        mudarModo(Balanca);
        // The operator unticks automatic weighing and confirms with F5.
        ASSERT_TRUE(estacao->CheckBox1->isChecked());
        QTest::mouseClick(estacao->CheckBox1, Qt::LeftButton);
        ASSERT_FALSE(estacao->CheckBox1->isChecked()) << "automatic weighing stays locked after the reader mode";
        contarMensagens();
        // Leaving the product field may have opened the weighing already.
        if (!estacao->sessao().pesando())
            QTest::keyClick(estacao.get(), Qt::Key_F1);
        ASSERT_TRUE(estacao->sessao().pesando());
        if (c.taras)
            c.taras(*estacao);
        EXPECT_EQ(estacao->Label19->text(), QString::fromLatin1(c.taraMostrada));

        enviar(toledo(5, false) + toledo(c.bruto, true) + toledo(c.bruto, true));
        const QString liquidoMostrado = estacao->Label22->text();
        EXPECT_EQ(liquidoMostrado, QString::fromLatin1(c.liquido));
        EXPECT_EQ(estacao->Edit2->text(), liquidoMostrado);
        EXPECT_EQ(estacao->Label19->text(), QString::fromLatin1(c.taraMostrada));
        ASSERT_TRUE(estacao->B_Confirma->isEnabled());

        const int antes = pesagensDaOrdem();
        QTest::keyClick(estacao.get(), Qt::Key_F5);
        ASSERT_EQ(pesagensDaOrdem(), antes + 1) << modais.shown.join(u'|').toStdString();
        const QString ultima = QStringLiteral(" FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1"
                                              " ORDER BY id_pesagem_desossa DESC LIMIT 1");
        EXPECT_EQ(texto(QStringLiteral("SELECT peso::text") + ultima), liquidoMostrado);
        EXPECT_EQ(texto(QStringLiteral("SELECT tara_carretilha::text") + ultima), QString::fromLatin1(c.carretilha));
        EXPECT_EQ(texto(QStringLiteral("SELECT tara_balancim::text") + ultima), QString::fromLatin1(c.balancim));
        EXPECT_EQ(texto(QStringLiteral("SELECT tara_total_vara::text") + ultima), QString::fromLatin1(c.varas));
        EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
        estacao.reset();
        lista.reset();
        mensagensBalanca = 0;
    }
}

// Every kind of weighing records what the operator was shown: a weight from the scale is the
// gross less the tares the row records, a typed weight records no tare it never had taken off.
TEST_F(Operador, EveryRowsWeightIsItsGrossLessTheTaresItRecords)
{
    QString liquidoMostrado, taraMostrada; // what the screen showed when F5 was pressed
    struct Caso
    {
        const char *nome;
        int modo;
        std::function<void()> pesar; // the weighing, once the station is open on 1001
        double bruto;                // on the scale; 0 for a typed weight
        const char *peso;            // recorded, as the screen showed it
    };
    const Caso casos[] = {
        {"typed weight", Manual,
         [this] {
             estacao->Edit2->setFocus();
             estacao->Edit2->selectAll();
             QTest::keyClicks(estacao->Edit2, QStringLiteral("18.4"));
             QTest::keyClick(estacao.get(), Qt::Key_F5);
         },
         0, "18.400"},
        {"load grouped by lot from the scale", LeitorEBalanca,
         [&] {
             estacao->LerCodigoBarraAcumulado(QStringLiteral("OP00000000100001007"));
             ASSERT_TRUE(estacao->vLendoPalletAgrupadoPorLote);
             // The operator reads the screen before pressing F5.
             if (estacao->CheckBox1->isChecked())
                 QTest::mouseClick(estacao->CheckBox1, Qt::LeftButton);
             enviar(toledo(5, false) + toledo(21.4, true) + toledo(21.4, true));
             liquidoMostrado = estacao->Label22->text();
             taraMostrada = estacao->Label19->text();
             QTest::keyClick(estacao.get(), Qt::Key_F5);
         },
         21.4, nullptr},
    };
    const QString ultima = QStringLiteral(" FROM vordo_pec.pesagem_desossa ORDER BY id_pesagem_desossa DESC LIMIT 1");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ModalAnswerer modais;
        ASSERT_TRUE(abrir(Manual));
        produto(QStringLiteral("1001"));
        ASSERT_EQ(estacao->Label19->text(), QStringLiteral("-3.300"));
        mudarModo(c.modo);
        contarMensagens();
        const QString antes = texto(QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa"));
        c.pesar();
        ASSERT_NE(texto(QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa")), antes)
            << modais.shown.join(u'|').toStdString();
        const QString peso = texto(QStringLiteral("SELECT peso::text") + ultima);
        const double taras =
            texto(QStringLiteral("SELECT (tara_carretilha + tara_gancheira + coalesce(tara_balancim, 0) +"
                                 " coalesce(peso_recipiente, 0) + coalesce(tara_total_vara, 0))::text") +
                  ultima)
                .toDouble();
        if (c.bruto > 0) {
            // The net the screen showed, and the tare it showed, are the row's.
            EXPECT_EQ(peso, liquidoMostrado) << taraMostrada.toStdString();
            EXPECT_NEAR(taras, -taraMostrada.toDouble(), 0.0005);
            EXPECT_NEAR(c.bruto - taras, peso.toDouble(), 0.0005);
        } else {
            EXPECT_EQ(peso, QString::fromLatin1(c.peso));
            EXPECT_NEAR(taras, 0, 0.0005);
        }
        EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
        estacao.reset();
        lista.reset();
        mensagensBalanca = 0;
    }
}

// A scale that keeps sending the same steady box, automatic weighing, a box the station refuses:
// one message, nothing written, the keys reach the station, and the next box is judged again.
TEST_F(Operador, ARefusalWithAutomaticWeighingShowsOneMessagePerBox)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(Balanca));
    ASSERT_TRUE(estacao->CheckBox1->isChecked());
    estacao->Edit3->clear();
    contarMensagens();
    const int antes = pesagensDaOrdem();
    QTest::keyClick(estacao.get(), Qt::Key_F1);
    ASSERT_TRUE(estacao->sessao().pesando());

    // The scale streams one box; every frame sent is counted.
    QByteArray quadro = toledo(12.34, true);
    int enviados = 0;
    QTimer balanca;
    QObject::connect(&balanca, &QTimer::timeout, [&] {
        ptyBalanca.escrever(quadro);
        ++enviados;
    });
    auto deixarFalar = [&](int quadros) {
        const int meta = enviados + quadros;
        esperar([&] { return enviados >= meta; }, 10000);
        esperar([&] { return mensagensBalanca >= enviados; }, 10000);
    };
    // The operator reads the message while the scale keeps talking: the box is taken off and
    // another one put on meanwhile. Then the message is answered. What the scale said while the
    // message was open is no new box to judge.
    int enviadosComMensagemAberta = 0;
    auto responder = [&](QWidget *mensagem) {
        const int aoAbrir = enviados;
        const QList<std::pair<QByteArray, int>> fases{{quadro, 10}, {toledo(0.2, false), 5}, {toledo(15, true), 10}};
        for (const auto &[q, n] : fases) {
            quadro = q;
            const int meta = enviados + n;
            esperar([&] { return enviados >= meta; }, 10000);
        }
        enviadosComMensagemAberta += enviados - aoAbrir;
        qobject_cast<QDialog *>(mensagem)->accept();
    };
    modais.then(responder);
    balanca.start(10);
    ASSERT_TRUE(esperar([&] { return !modais.titles.isEmpty() && modais.pending() == 0; }, 10000));
    deixarFalar(30);

    EXPECT_GE(enviadosComMensagemAberta, 25);
    EXPECT_EQ(modais.titles.size(), 1) << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(modais.unexpected, 0);
    EXPECT_TRUE(modais.shown.join(u'|').contains(QStringLiteral("É necessário informar o produto!")))
        << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(pesagensDaOrdem(), antes);

    // The box leaves the scale and another comes: it is judged, and refused, once.
    modais.then(responder);
    quadro = toledo(0.2, false);
    deixarFalar(3);
    quadro = toledo(15, true);
    ASSERT_TRUE(esperar([&] { return modais.titles.size() >= 2 && modais.pending() == 0; }, 10000));
    deixarFalar(30);
    EXPECT_EQ(modais.titles.size(), 2) << modais.shown.join(u'|').toStdString();

    // F1 closes the weighing with the scale still talking; Escape leaves the screen.
    QTest::keyClick(estacao.get(), Qt::Key_F1);
    EXPECT_FALSE(estacao->sessao().pesando());
    EXPECT_EQ(estacao->SpeedButton10->text(), QStringLiteral("F1-&Abrir"));
    balanca.stop();
    QTest::keyClick(estacao.get(), Qt::Key_Escape);
    EXPECT_TRUE(esperar([&] { return !estacao->isVisible(); }));
    EXPECT_EQ(pesagensDaOrdem(), antes);
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
}

// In manual weighing one typed weight is one row, whatever the keys do; typing it again is the
// operator's explicit repeat.
TEST_F(Operador, ATypedWeightIsWrittenOnce)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(Manual));
    produto(QStringLiteral("1001"));
    const int antes = pesagensDaOrdem();
    auto digitar = [&](const char *peso) {
        estacao->Edit2->setFocus();
        estacao->Edit2->selectAll();
        QTest::keyClicks(estacao->Edit2, QString::fromLatin1(peso));
    };

    digitar("18.4");
    // The presses after the first find the weight written: each says so.
    const QString jaGravado = QStringLiteral("Este peso já foi gravado");
    modais.click(QStringLiteral("btnOkMsg")).click(QStringLiteral("btnOkMsg")).click(QStringLiteral("btnOkMsg"));
    QTest::keyClick(estacao.get(), Qt::Key_F5);
    QTest::keyClick(estacao.get(), Qt::Key_F5); // a second press
    EXPECT_EQ(modais.shown.filter(jaGravado).size(), 1) << modais.shown.join(u'|').toStdString();
    // A held key repeats.
    QKeyEvent repetida(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(estacao->focusWidget() ? estacao->focusWidget() : estacao.get(), &repetida);
    EXPECT_EQ(pesagensDaOrdem(), antes + 1) << modais.shown.join(u'|').toStdString();

    // Enter through the quantity field confirms too, and does not repeat it either.
    estacao->nEdtQtdManual->setFocus();
    estacao->nEdtQtdManualExit();
    EXPECT_EQ(pesagensDaOrdem(), antes + 1);
    EXPECT_GE(modais.shown.filter(jaGravado).size(), 1) << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(modais.shown.filter(jaGravado).size(), modais.titles.size()) << modais.shown.join(u'|').toStdString();

    // The same weight typed again is a new box; so is another weight.
    digitar("18.4");
    QTest::keyClick(estacao.get(), Qt::Key_F5);
    digitar("17.25");
    QTest::keyClick(estacao.get(), Qt::Key_F5);
    EXPECT_EQ(pesagensDaOrdem(), antes + 3);
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(peso::text, ' ' ORDER BY id_pesagem_desossa)"
                                   " FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1 AND numero > 3")),
              QStringLiteral("18.400 18.400 17.250"));
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
}

namespace {

// What the program logs while it lives.
class Registro
{
public:
    Registro() : m_anterior(qInstallMessageHandler(&Registro::guardar)) { s_atual = this; }
    ~Registro()
    {
        qInstallMessageHandler(m_anterior);
        s_atual = nullptr;
    }
    QStringList linhas;

private:
    static void guardar(QtMsgType, const QMessageLogContext &, const QString &linha)
    {
        if (s_atual)
            s_atual->linhas << linha;
    }
    static inline Registro *s_atual = nullptr;
    QtMessageHandler m_anterior;
};

} // namespace

// Each way a weighing or a read ends with nothing written tells the operator so, in one message,
// with the error sound and never the OK one (a request scale's answer without a weight and F5 on a
// scale just gone silent: in the scale's own tests).
TEST_F(Operador, AnOutcomeThatWritesNothingSaysSo)
{
    struct Caso
    {
        const char *nome;
        const char *sql; // set-up of the terminal before the station opens
        int modo;
        std::function<void()> agir;
        QString texto;
    };
    Registro registro;
    const Caso casos[] = {
        {"F5 again on a typed weight written", nullptr, Manual,
         [&] {
             estacao->Edit2->setFocus();
             estacao->Edit2->selectAll();
             QTest::keyClicks(estacao->Edit2, QStringLiteral("18.4"));
             QTest::keyClick(estacao.get(), Qt::Key_F5);
             ASSERT_EQ(pesagensDaOrdem(), pesagensAntes + 1);
             ++pesagensAntes;
             registro.linhas.clear();
             QTest::keyClick(estacao.get(), Qt::Key_F5);
         },
         QStringLiteral("Este peso já foi gravado")},
        {"a label of blanks", nullptr, Leitor, [&] { ptyLeitor.escrever("      \r"); },
         QStringLiteral("Etiqueta em branco: nada foi lido")},
    };
    QLoggingCategory::setFilterRules(QStringLiteral("vordo.som.debug=true"));
    const auto semSom = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.sql)
            TestDb::instance().admin(QString::fromUtf8(c.sql));
        ModalAnswerer modais;
        ASSERT_TRUE(abrir(c.modo));
        produto(QStringLiteral("1001"));
        ASSERT_EQ(modais.titles.size(), 0) << modais.shown.join(u'|').toStdString();
        modais.click(QStringLiteral("btnOkMsg"));
        pesagensAntes = pesagensDaOrdem();
        registro.linhas.clear();

        c.agir();

        ASSERT_TRUE(esperar([&] { return modais.titles.size() == 1 && modais.pending() == 0; }, 10000))
            << modais.shown.join(u'|').toStdString();
        EXPECT_TRUE(modais.shown.join(u'|').contains(c.texto)) << modais.shown.join(u'|').toStdString();
        EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
        EXPECT_EQ(pesagensDaOrdem(), pesagensAntes);
        EXPECT_TRUE(registro.linhas.filter(QStringLiteral("ok.wav")).isEmpty())
            << registro.linhas.join(u'|').toStdString();
        EXPECT_FALSE(registro.linhas.filter(QStringLiteral("erro.wav")).isEmpty())
            << registro.linhas.join(u'|').toStdString();
        estacao.reset();
        lista.reset();
        if (c.sql)
            SetUp();
    }
}

// Without a reader on COM2 the station says so once, though the show and the entry modes try it
// again.
TEST_F(Operador, AMissingReaderIsToldOnce)
{
    mapearPortas(ptyBalanca.caminho(), QStringLiteral("/dev/vordo-no-reader"));
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(Manual));
    mudarModo(Leitor);
    mudarModo(Balanca);
    EXPECT_EQ(modais.titles.size(), 1) << modais.shown.join(u'|').toStdString();
    EXPECT_TRUE(modais.shown.join(u'|').contains(QStringLiteral("COM2"))) << modais.shown.join(u'|').toStdString();
}

namespace {

// One way an operator's text reaches the station, and the text to give it.
struct EntradaTexto
{
    const char *nome;
    int modo;
    std::function<void(TF_PesagemDesossaDetalhe &, ModalAnswerer &, const QString &)> dar;
};

// Answers a search dialog: the text in its search field, Enter, and the dialog left.
ModalAnswerer::Answer pesquisar(const QString &texto)
{
    return [texto](QWidget *dialogo) {
        auto *campo = dialogo->findChild<QLineEdit *>(QStringLiteral("Word_Search"));
        if (!campo)
            return;
        campo->setFocus();
        campo->setText(texto);
        QTest::keyClick(campo, Qt::Key_Return);
        if (dialogo->isVisible())
            qobject_cast<QDialog *>(dialogo)->reject();
    };
}

QString semControle(QString texto)
{
    texto.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return texto;
}

} // namespace

// A NUL or another control character in any text the operator gives (pasted, or sent by a
// reader) never reaches the server: the station says what it says of the same text without it.
TEST_F(Operador, ControlCharactersInTypedTextAreToldAsTheTextWithoutThem)
{
    TestDb::instance().admin(QStringLiteral("UPDATE vordo.config_vordo SET utiliza_rendimento = 1"));
    const EntradaTexto entradas[] = {
        {"label field", Leitor,
         [](TF_PesagemDesossaDetalhe &e, ModalAnswerer &, const QString &t) {
             if (!e.CheckBox2->isChecked())
                 QTest::keyClick(&e, Qt::Key_F12);
             e.Edit6->setFocus();
             e.Edit6->setText(t);
             QTest::keyClick(e.Edit6, Qt::Key_Tab);
         }},
        {"typed code", Leitor,
         [](TF_PesagemDesossaDetalhe &e, ModalAnswerer &modais, const QString &t) {
             modais.then([t](QWidget *caixa) {
                 if (auto *campo = caixa->findChild<QLineEdit *>())
                     campo->setText(t);
                 qobject_cast<QDialog *>(caixa)->accept();
             });
             QTest::keyClick(&e, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
         }},
        {"product field", Manual,
         [](TF_PesagemDesossaDetalhe &e, ModalAnswerer &, const QString &t) {
             e.Edit3->setFocus();
             e.Edit3->setText(t);
             QTest::keyClick(e.Edit3, Qt::Key_Return);
         }},
        {"product search", Manual,
         [](TF_PesagemDesossaDetalhe &e, ModalAnswerer &modais, const QString &t) {
             modais.then(pesquisar(t));
             e.SpeedButton1->click();
         }},
        {"lot search", Manual,
         [](TF_PesagemDesossaDetalhe &e, ModalAnswerer &modais, const QString &t) {
             modais.then(pesquisar(t));
             e.SpeedButton12->click();
         }},
    };
    const QString hostis[] = {QString(QChar(0)) + QStringLiteral("10"),
                              QStringLiteral("0001") + QChar(0) + QStringLiteral("0500'"), QStringLiteral("\x1b[2J10"),
                              QStringLiteral("10\x7f\x01")};
    // What the operator is told of `texto` given through `entrada`; nothing else happens meanwhile.
    auto dizer = [&](const EntradaTexto &entrada, const QString &texto) {
        ModalAnswerer modais;
        EXPECT_TRUE(abrir(entrada.modo));
        const int antes = pesagensDaOrdem();
        modais.shown.clear();
        entrada.dar(*estacao, modais, texto);
        // A dialog the entry opens (a search, the code box) was there to answer.
        EXPECT_TRUE(esperar([&] { return modais.pending() == 0; }));
        EXPECT_EQ(pesagensDaOrdem(), antes);
        QStringList ditos = modais.shown;
        estacao.reset();
        lista.reset();
        return ditos;
    };
    for (const EntradaTexto &entrada : entradas) {
        for (const QString &hostil : hostis) {
            SCOPED_TRACE(std::string(entrada.nome) + ": " + hostil.toUtf8().toHex().toStdString());
            const QStringList ditos = dizer(entrada, hostil);
            for (const QString &dito : ditos)
                EXPECT_FALSE(dito.contains(QStringLiteral("unterminated")) || dito.contains(QStringLiteral("ERROR")) ||
                             dito.contains(QStringLiteral("syntax")))
                    << dito.toStdString();
            EXPECT_EQ(ditos, dizer(entrada, semControle(hostil)));
        }
    }
}
