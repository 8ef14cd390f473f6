/*
 * Drives the station window by keys, clicks and mode changes, with a test database behind it and
 * pseudo-terminals in place of the serial devices. The StationRules tests call the mode, key and
 * formatting functions directly; the tests on Station open the list and, from it, the station.
 * SetUp restores settings and ports, then a test makes its own changes and opens the window,
 * because settings are read during opening. EstacaoDeTeste hands over the peripheral record that
 * the test chose. Tests that run through several settings call TearDown between rounds, so each
 * round starts with new windows.
 */
#include "../devices/ajudantes.h"
#include "devices/parametrizacaoperiferico.h"
#include "framework/numedit.h"
#include "modal.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace estacao;

namespace {

// The station with the terminal's peripheral record given by the test, as the device layer
// will read it.
class EstacaoDeTeste : public TF_PesagemDesossaDetalhe
{
public:
    using TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe;
    // Has to be filled before the window is shown, because arming the entry mode during the show
    // relies on it. Left at its default it stands for a terminal whose record was not read.
    TParametrizacaoPeriferico terminal;

protected:
    // Ignores the arguments and returns the test's record, so the outcome does not depend on what
    // the database holds for this terminal.
    TParametrizacaoPeriferico carregarParametrizacaoPeriferico(int, const QString &, double) override
    {
        return terminal;
    }
};

// A reader that types like a keyboard needs no port, so none is set and no port message is raised.
TParametrizacaoPeriferico leitorDeTeclado()
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoLeitor = QStringLiteral("L");
    return p;
}

// A serial reader needs a port. COM2 is the name that SetUp maps to this test's pseudo-terminal.
TParametrizacaoPeriferico leitorSerial()
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoLeitor = QStringLiteral("S");
    p.PortaComunicacaoLeitor = QStringLiteral("COM2");
    return p;
}

// The text contains the terminal name, so it depends on the ClientName that SetUp puts into the
// environment.
const QString kSemPortaLeitor =
    QStringLiteral("Terminal: DESOSSA01. É necessário configurar a porta do Leitor em Parâmetros de Produção!!");
// text() returns the caption with the ampersand that marks the shortcut letter, so the constants
// have to carry it. The caption names what F1 will do next, not the current state.
const QString kAbrir = QStringLiteral("F1-&Abrir");
const QString kEncerrar = QStringLiteral("F1-E&ncerrar");

// Line 1 is the deboning line: its started orders 1, 2 and 6 carry a slaughter date. Line 2 is
// industrialised: its started order 7 has none.
constexpr double kOrdemDesossa = 1;
// Besides being an order number, this value tells abrirLista that the list must first be switched
// to the industrialised line.
constexpr double kOrdemIndustrializada = 7;

class Station : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        TestDb::instance();
        // The station reports this as its terminal name, and the port message quotes it.
        qputenv("ClientName", "DESOSSA01");
        // Grants the operator all the weighing permissions and starts orders 2 and 7, so a test
        // only has to take away what it is about. Weighings numbered from 100 are the ones tests
        // add.
        for (const char *sql :
             {"UPDATE vordo_pcp.linha_producao SET forma_entrada_padrao = 'B' WHERE id_linha_producao IN (1, 2)",
              "UPDATE vordo_rh.funcionario SET permite_pesagem_desossa_manual = 1, pesagem_desossa_manual = 1,"
              " permitir_pesagem_desossa_aut = 1, pesagem_desossa_leitor = 1 WHERE username = 'OPERADOR'",
              "UPDATE vordo.config_vordo SET versao_controle_estoque = 1, utiliza_rendimento = 1",
              "UPDATE vordo_pcp.parametros SET utiliza_controle_producao = 1, reclas_produtos_entr_desossa = 0",
              "UPDATE vordo_pcp.ordem_producao SET situacao = 'P' WHERE id_ordem_producao IN (2, 7)",
              "DELETE FROM vordo_pec.pesagem_desossa WHERE numero >= 100"})
            TestDb::instance().admin(QString::fromUtf8(sql));
        TestDb::instance().numerarComoAsPesagens();
        // The demo terminal's serial scale (COM1) and reader (COM2) are this test's quiet
        // pseudo-terminals, so opening the station finds its ports.
        ASSERT_TRUE(ptyBalanca.ok() && ptyLeitor.ok());
        // Maps the COM names to the devices of this test. The fixture builds new pseudo-terminals
        // for each test and their paths can differ, so the file is written anew each time.
        QSettings ini(pastaTemporaria() + QStringLiteral("PORT.INI"), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Portas"));
        ini.setValue(QStringLiteral("COM1"), ptyBalanca.caminho());
        ini.setValue(QStringLiteral("COM2"), ptyLeitor.caminho());
        ini.endGroup();
        // Writes the file now, so it is complete before a station looks for its ports.
        ini.sync();
    }

    // Tests that loop over settings also call this themselves. The framework's own call afterwards
    // finds empty pointers, and resetting those does nothing.
    void TearDown() override
    {
        estacao.reset();
        lista.reset();
    }

    static void admin(const char *sql) { TestDb::instance().admin(QString::fromUtf8(sql)); }

    // Shows the list and moves it to the order, without opening the station. Returns false if the
    // window does not appear or the order is not among the rows listed.
    bool abrirLista(double ordem)
    {
        lista = std::make_unique<TF_PesagemDesossa>();
        lista->show();
        if (!QTest::qWaitForWindowExposed(lista.get()))
            return false;
        if (ordem == kOrdemIndustrializada) {
            for (int r = 0; r < lista->Q_Linha.recordCount(); ++r)
                if (lista->Q_Linha.fieldAt(r, QStringLiteral("TIPO_PROCESSO")).toString() == QLatin1String("I")) {
                    lista->DBLookupComboBox2->setCurrentIndex(r);
                    // Setting the index in code does not emit activated, which is reserved for a
                    // choice made by the user, so the signal is sent by hand to make the list
                    // react.
                    emit lista->DBLookupComboBox2->activated(r);
                }
        }
        return lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), ordem);
    }

    bool abrir(double ordem, const TParametrizacaoPeriferico &terminal = leitorDeTeclado())
    {
        if (!abrirLista(ordem))
            return false;
        estacao = std::make_unique<EstacaoDeTeste>(lista.get());
        // Set between construction and show: the object has to exist to hold the record, and the
        // show already needs it.
        estacao->terminal = terminal;
        estacao->show();
        return QTest::qWaitForWindowExposed(estacao.get());
    }

    // Clicks the item as the operator would, so a disabled item ignores it and the mode stays as
    // it was.
    void escolherModo(int modo) { estacao->cxRadioGroup1->item(modo)->click(); }
    // The key goes to the window and not to the focused field, so the station's own key handling
    // is tested whatever has the focus.
    void tecla(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(estacao.get(), Qt::Key(key), mods);
    }

    std::unique_ptr<TF_PesagemDesossa> lista;
    // Declared before estacao, so the devices outlive the station that may hold their ports open.
    ParPty ptyBalanca;
    ParPty ptyLeitor;
    std::unique_ptr<EstacaoDeTeste> estacao;
};

} // namespace

TEST(StationRules, DefaultEntryMode)
{
    struct Caso
    {
        const char *linha;
        bool dataAbate;
        int modo;
    };
    // Without a slaughter date the line's letter decides, and an empty or unknown letter means the
    // scale. With a slaughter date the reader is used whatever the letter, except that A still
    // adds the scale.
    const Caso casos[] = {{"", false, Balanca},        {"B", false, Balanca},        {"M", false, Manual},
                          {"L", false, Leitor},        {"A", false, LeitorEBalanca}, {"X", false, Balanca},
                          {"", true, Leitor},          {"B", true, Leitor},          {"M", true, Leitor},
                          {"A", true, LeitorEBalanca}, {"X", true, Leitor}};
    for (const Caso &c : casos)
        EXPECT_EQ(formaEntradaPadrao(QString::fromLatin1(c.linha), c.dataAbate), c.modo)
            << "'" << c.linha << "' slaughter date " << c.dataAbate;
    // A missing permission turns manual into scale, but does not touch the reader mode.
    EXPECT_EQ(formaEntradaPermitida(Manual, false), Balanca);
    EXPECT_EQ(formaEntradaPermitida(Manual, true), Manual);
    EXPECT_EQ(formaEntradaPermitida(Leitor, false), Leitor);
    // The leading QString makes the plus signs join the letters into one text.
    EXPECT_EQ(QString(letraFormaEntrada(Balanca)) + letraFormaEntrada(Manual) + letraFormaEntrada(Leitor) +
                  letraFormaEntrada(LeitorEBalanca),
              QStringLiteral("BMLA"));
    // Negative zero must not show a minus sign, while a real negative weight keeps it.
    EXPECT_EQ(formatarPeso(-0.0), QStringLiteral("0.000"));
    EXPECT_EQ(formatarPeso(-3.3), QStringLiteral("-3.300"));
}

TEST(StationRules, KeysAreComparedWithTheirExactModifiers)
{
    using A = AcaoTecla;
    struct Caso
    {
        int tecla;
        Qt::KeyboardModifiers mods;
        // Whether the lot and the product field can take the focus right now; this changes what
        // Ctrl+F2 and Ctrl+F3 do.
        bool lote, produto;
        A acao;
    };
    // Ctrl+F2 goes to the lot if that field is available and otherwise acts as plain F2; Ctrl+F3
    // does the same for the product and F3. Other combinations must match exactly: Shift+F5 and
    // Ctrl+Alt+F1 do nothing, and Ctrl+E without Shift does nothing either. The keypad flag is the
    // exception, as it does not change F11.
    const Caso casos[] = {
        {Qt::Key_F2, Qt::ControlModifier, true, true, A::FocarLote},
        {Qt::Key_F2, Qt::ControlModifier, false, true, A::F2},
        {Qt::Key_F3, Qt::ControlModifier, true, true, A::FocarProduto},
        {Qt::Key_F3, Qt::ControlModifier, true, false, A::F3},
        {Qt::Key_F10, Qt::AltModifier, true, true, A::AltF10},
        {Qt::Key_F10, Qt::NoModifier, true, true, A::F10},
        {Qt::Key_F12, Qt::AltModifier, true, true, A::AltF12},
        {Qt::Key_F12, Qt::NoModifier, true, true, A::F12},
        {Qt::Key_F5, Qt::NoModifier, true, true, A::F5},
        {Qt::Key_F5, Qt::ShiftModifier, true, true, A::Nenhuma},
        {Qt::Key_F1, Qt::ControlModifier | Qt::AltModifier, true, true, A::Nenhuma},
        {Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier, true, true, A::CodigoDigitado},
        {Qt::Key_E, Qt::ControlModifier, true, true, A::Nenhuma},
        {Qt::Key_F11, Qt::KeypadModifier, true, true, A::F11},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(acaoDaTecla(c.tecla, c.mods, c.lote, c.produto), c.acao) << c.tecla << " " << int(c.mods);
}

TEST_F(Station, OpensOnAStartedOrderWithTheSettingsOfItsLineAndCompany)
{
    ModalAnswerer modais;
    // The terminal's record is not read yet: a reader mode then asks for the reader's port.
    // The mode is armed when the default is set and again at the end of the show.
    modais.click(QStringLiteral("OK")).click(QStringLiteral("OK"));
    // The empty record leaves the reader without a port, which is what raises the two messages
    // answered above.
    ASSERT_TRUE(abrir(kOrdemDesossa, TParametrizacaoPeriferico{}));
    EXPECT_EQ(modais.shown, (QStringList{kSemPortaLeitor, kSemPortaLeitor}));
    EXPECT_EQ(modais.unexpected, 0);

    EXPECT_EQ(estacao->windowTitle(), QStringLiteral("Detalhes Entrada Produção"));
    // Only the started orders of the line and date, the list's order selected.
    QStringList ordens;
    for (int r = 0; r < estacao->Q_OrdemProducao.recordCount(); ++r)
        ordens << estacao->Q_OrdemProducao.fieldAt(r, QStringLiteral("ID_ORDEM_PRODUCAO")).toString();
    EXPECT_EQ(ordens,
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("13")}));
    EXPECT_EQ(estacao->Q_OrdemProducao.num(QStringLiteral("ID_ORDEM_PRODUCAO")), kOrdemDesossa);
    EXPECT_EQ(estacao->cmbOrdemProducao->currentText(), QStringLiteral("OP: 1 - DESOSSA DIANTEIRO - TURNO A"));
    EXPECT_EQ(estacao->txtOrdemProducao->text(), QStringLiteral("1"));

    // A slaughter date starts the reader mode; without a reader port it stays unarmed.
    EXPECT_EQ(estacao->formaEntrada(), Leitor);
    EXPECT_FALSE(estacao->Panel_Etiqueta->isVisible());

    // Lot of the order, yield control on.
    EXPECT_EQ(estacao->Edit4->text(), QStringLiteral("1"));
    EXPECT_EQ(estacao->Label16->text(), QStringLiteral("LOTE DESOSSA BOVINOS"));
    EXPECT_EQ(estacao->id_parametro_lote, 1);
    // The lot field is open because yield control is on; the Ctrl+F2 test switches that off and
    // finds the field disabled.
    EXPECT_TRUE(estacao->Edit4->isEnabled());
    EXPECT_TRUE(estacao->SpeedButton13->isEnabled());

    // Classification lists: the lot of the deboning families is for cattle only.
    EXPECT_EQ(estacao->Q_Especie.recordCount(), 1);
    EXPECT_EQ(estacao->DBLookupComboBox1->currentText(), QStringLiteral("BOVINO"));
    EXPECT_EQ(estacao->Q_SiglaTipificacao.recordCount(), 3);
    EXPECT_EQ(estacao->Q_QualidadeCarcaca.recordCount(), 3);
    EXPECT_TRUE(estacao->pnlDadosEspecie->isVisible());

    // Storage address of the line, the terminal's scales, the company's settings.
    EXPECT_EQ(estacao->Q_Enderecamento.recordCount(), 2);
    EXPECT_EQ(estacao->DBLookupComboBox4->currentText(), QStringLiteral("CÂMARA 01 - RUA A"));
    EXPECT_EQ(estacao->qryBalanca.recordCount(), 2);
    EXPECT_EQ(estacao->cmbBalanca->itemText(0), QStringLiteral("Balança Plataforma 1"));
    EXPECT_EQ(estacao->Q_Parametros.text(QStringLiteral("HORA_INICIO_DIA")), QStringLiteral("05:00"));
    EXPECT_EQ(estacao->Q_Parametros.text(QStringLiteral("ESPECIE_RELACIONADA_QUARTEIO")), QStringLiteral("QTE"));
    EXPECT_EQ(estacao->Q_ParametrosVendas.text(QStringLiteral("DESCRICAO")), QStringLiteral("ALMOXARIFADO DEVOLUÇÃO"));
    EXPECT_EQ(estacao->Q_ParametroNumeroEtiqueta.integer(QStringLiteral("SIF")), 1234);
    EXPECT_EQ(estacao->utiliza_rendimento, 1);
    EXPECT_EQ(estacao->versaoControleEstoque, 1);
    EXPECT_EQ(estacao->utiliza_controle_producao.toInt(), 1);
    EXPECT_TRUE(estacao->ProcessoEtiqueta);
    EXPECT_TRUE(estacao->habilitadoUE); // the demo plant exports to the EU
    EXPECT_EQ(estacao->Usuario_conectado, QStringLiteral("OPERADOR"));
    EXPECT_EQ(estacao->nomeTerminal, QStringLiteral("DESOSSA01"));

    // The line takes returns, the company controls stoppages, the weights are at rest.
    EXPECT_TRUE(estacao->btnRetornarMateriaPrima->isVisible());
    EXPECT_TRUE(estacao->pnlParar->isVisible());
    EXPECT_EQ(estacao->Label8->text(), QStringLiteral("0.0"));
    // The tare shown is the trolley tare the station starts with.
    EXPECT_EQ(estacao->Label19->text(), QStringLiteral("-3.300"));
    EXPECT_FALSE(estacao->Label28->isVisible());
    EXPECT_FALSE(estacao->Timer1->isActive());
    EXPECT_EQ(estacao->gradePesagens->headerData(TCF_PesagemDesossaDetalhe::ColunaEtiqueta, Qt::Horizontal).toString(),
              QStringLiteral("Etiqueta Rastreabilidade"));
}

TEST_F(Station, TheStartingModeFollowsTheLineTheSlaughterDateAndTheManualPermission)
{
    struct Caso
    {
        const char *forma;
        double ordem;
        bool manual;
        int modo;
    };
    // Order 7 has no slaughter date, so the line's letter counts, and M falls back to the scale
    // without the permission. Order 1 has one, so it starts with the reader for both letters
    // tried, with or without the permission.
    const Caso casos[] = {
        {"B", kOrdemIndustrializada, true, Balanca},
        {"M", kOrdemIndustrializada, true, Manual},
        {"M", kOrdemIndustrializada, false, Balanca},
        {"L", kOrdemIndustrializada, true, Leitor},
        {"A", kOrdemIndustrializada, true, LeitorEBalanca},
        {"B", kOrdemDesossa, true, Leitor},
        {"M", kOrdemDesossa, true, Leitor},
        {"M", kOrdemDesossa, false, Leitor},
    };
    for (const Caso &c : casos) {
        // There is no condition, so the letter applies to both lines and a case need not know
        // which line its order is on.
        TestDb::instance().admin(QStringLiteral("UPDATE vordo_pcp.linha_producao SET forma_entrada_padrao = '%1'")
                                     .arg(QLatin1String(c.forma)));
        TestDb::instance().admin(QStringLiteral("UPDATE vordo_rh.funcionario SET pesagem_desossa_manual = %1 "
                                                "WHERE username = 'OPERADOR'")
                                     .arg(c.manual ? 1 : 0));
        // Created in each round, so the boxes and counts of one case do not carry over to the
        // next.
        ModalAnswerer modais;
        ASSERT_TRUE(abrir(c.ordem));
        const std::string caso =
            std::string(c.forma) + " order " + std::to_string(int(c.ordem)) + (c.manual ? " manual" : " no manual");
        EXPECT_EQ(estacao->formaEntrada(), c.modo) << caso;
        EXPECT_EQ(estacao->cxRadioGroup1->item(Manual)->isEnabled(), c.manual) << caso;
        EXPECT_EQ(modais.unexpected, 0) << caso << ": " << modais.shown.join(u'|').toStdString();
        // Closes both windows before the next round changes the settings, so the new values are
        // read by a new station.
        TearDown();
    }
}

TEST_F(Station, PermissionsDecideManualAndAutomaticWeighing)
{
    struct Caso
    {
        int permite, manual, automatica;
        bool itemManual, automaticaVisivel;
    };
    // The manual item needs both the first and the second permission: in the third row the second
    // alone is not enough. The automatic box follows the third permission, and where it is offered
    // it also starts ticked.
    const Caso casos[] = {
        {1, 1, 1, true, true}, {1, 0, 1, false, true}, {0, 1, 0, false, false}, {0, 0, 0, false, false}};
    for (const Caso &c : casos) {
        TestDb::instance().admin(QStringLiteral("UPDATE vordo_rh.funcionario SET permite_pesagem_desossa_manual = %1,"
                                                " pesagem_desossa_manual = %2, permitir_pesagem_desossa_aut = %3"
                                                " WHERE username = 'OPERADOR'")
                                     .arg(c.permite)
                                     .arg(c.manual)
                                     .arg(c.automatica));
        ModalAnswerer modais;
        ASSERT_TRUE(abrir(kOrdemIndustrializada));
        const std::string caso = std::to_string(c.permite) + std::to_string(c.manual) + std::to_string(c.automatica);
        EXPECT_EQ(estacao->cxRadioGroup1->item(Manual)->isEnabled(), c.itemManual) << caso;
        EXPECT_EQ(estacao->CheckBox1->isVisible(), c.automaticaVisivel) << caso;
        EXPECT_EQ(estacao->CheckBox1->isChecked(), c.automaticaVisivel) << caso;
        // The quantity of a manual weighing is offered only to those who may weigh by hand.
        escolherModo(Manual);
        if (c.itemManual) {
            EXPECT_EQ(estacao->pnlQtdManual->isVisible(), c.permite == 1) << caso;
        } else {
            // The click on the disabled item had no effect, so the station is still in the scale
            // mode of the order's line.
            EXPECT_EQ(estacao->formaEntrada(), Balanca) << caso << ": a disabled item cannot be picked";
        }
        EXPECT_EQ(modais.unexpected, 0) << caso;
        TearDown();
    }
}

TEST_F(Station, F1OpensAndClosesTheScaleWeighing)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(kOrdemIndustrializada));
    ASSERT_EQ(estacao->formaEntrada(), Balanca);
    EXPECT_TRUE(estacao->Panel9->isVisible());
    EXPECT_TRUE(estacao->SpeedButton10->isEnabled());
    EXPECT_EQ(estacao->SpeedButton10->text(), kAbrir);
    EXPECT_FALSE(estacao->b_Liga->isChecked());
    EXPECT_FALSE(estacao->sessao().pesando());
    EXPECT_FALSE(estacao->pnlDadosEspecie->isVisible()); // industrialised orders carry no carcass data
    EXPECT_TRUE(estacao->Panel_Enderecamento->isVisible());
    EXPECT_TRUE(estacao->cmbBalanca->isVisible());

    // One key opens and closes: the first press starts the session and switches the scale on, the
    // second undoes both. Caption, scale switch and session have to change together.
    tecla(Qt::Key_F1);
    EXPECT_EQ(estacao->SpeedButton10->text(), kEncerrar);
    EXPECT_TRUE(estacao->b_Liga->isChecked());
    EXPECT_TRUE(estacao->sessao().pesando());

    tecla(Qt::Key_F1);
    EXPECT_EQ(estacao->SpeedButton10->text(), kAbrir);
    EXPECT_FALSE(estacao->b_Liga->isChecked());
    EXPECT_FALSE(estacao->sessao().pesando());
    // Switched off: the display falls back to the tare.
    EXPECT_EQ(estacao->Label8->text(), QStringLiteral("0.000"));
    EXPECT_EQ(estacao->Edit2->text(), QStringLiteral("-0.000"));
    EXPECT_FALSE(estacao->sessao().novaPesagem());

    // F2 while weighing switches the scale off and goes to the product.
    tecla(Qt::Key_F1);
    // Without an open weighing the F2 check below would pass without showing that F2 closes
    // anything.
    ASSERT_TRUE(estacao->sessao().pesando());
    tecla(Qt::Key_F2);
    EXPECT_FALSE(estacao->b_Liga->isChecked());
    EXPECT_EQ(estacao->SpeedButton10->text(), kAbrir);
    // Asks the window for its focus widget and not the application, so the answer does not depend
    // on the window being the active one.
    EXPECT_EQ(estacao->focusWidget(), estacao->Edit3);
    EXPECT_EQ(modais.unexpected, 0);
}

TEST_F(Station, EachModeArmsWhatItUses)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(kOrdemIndustrializada));

    escolherModo(Manual);
    // Keeps the mode that was left, so after the next change it holds Manual.
    EXPECT_EQ(estacao->indexFormaEntradaAntigo, Balanca);
    EXPECT_FALSE(estacao->Panel9->isVisible());
    EXPECT_TRUE(estacao->pnlQtdManual->isVisible());
    EXPECT_FALSE(estacao->Panel3->isVisible());
    // In manual mode the weight is typed: the field can be edited, it has the focus, and the
    // confirm button is available from the start. In reader mode further down both are locked
    // again.
    EXPECT_FALSE(estacao->Edit2->isReadOnly());
    EXPECT_TRUE(estacao->B_Confirma->isEnabled());
    EXPECT_FALSE(estacao->SpeedButton10->isEnabled());
    EXPECT_EQ(estacao->focusWidget(), estacao->Edit2);
    EXPECT_FALSE(estacao->verifica_forma_entrada);

    escolherModo(Leitor);
    EXPECT_EQ(estacao->indexFormaEntradaAntigo, Manual);
    EXPECT_TRUE(estacao->Panel_Etiqueta->isVisible());
    EXPECT_FALSE(estacao->Panel_Enderecamento->isVisible());
    EXPECT_FALSE(estacao->Panel9->isVisible());
    EXPECT_FALSE(estacao->pnlQtdManual->isVisible());
    EXPECT_FALSE(estacao->SpeedButton10->isEnabled());
    EXPECT_FALSE(estacao->CheckBox1->isEnabled());
    EXPECT_FALSE(estacao->b_Liga->isEnabled());
    EXPECT_TRUE(estacao->Edit2->isReadOnly());
    EXPECT_FALSE(estacao->B_Confirma->isEnabled());
    EXPECT_FALSE(estacao->cmbBalanca->isVisible());
    // A keyboard reader types into the label field.
    EXPECT_TRUE(estacao->CheckBox2->isChecked());
    // The box for typed labels is ticked but not shown: with a keyboard reader typing is the
    // normal way in, so there is nothing to choose.
    EXPECT_FALSE(estacao->CheckBox2->isVisible());
    EXPECT_TRUE(estacao->Edit6->isEnabled());

    // Reader and scale: the weighing opens only after a label was read.
    escolherModo(LeitorEBalanca);
    EXPECT_TRUE(estacao->Panel9->isVisible());
    EXPECT_TRUE(estacao->Panel_Etiqueta->isVisible());
    EXPECT_TRUE(estacao->Panel3->isVisible());
    EXPECT_TRUE(estacao->cmbBalanca->isVisible());
    EXPECT_FALSE(estacao->SpeedButton10->isEnabled());
    EXPECT_FALSE(estacao->sessao().pesando());
    tecla(Qt::Key_F1);
    EXPECT_FALSE(estacao->sessao().pesando()) << "F1 is disabled in this mode";
    // Called directly in place of a real read. It opens the weighing by itself, so the caption
    // goes straight to the closing one without an F1.
    estacao->aposLeituraEtiqueta();
    EXPECT_TRUE(estacao->SpeedButton10->isEnabled());
    EXPECT_EQ(estacao->SpeedButton10->text(), kEncerrar);
    EXPECT_TRUE(estacao->sessao().pesando());
    EXPECT_TRUE(estacao->b_Liga->isChecked());

    // Going back to the scale has to end the weighing that the label opened and switch typed
    // labels off; otherwise the new mode would start in the middle of a session.
    escolherModo(Balanca);
    EXPECT_TRUE(estacao->Panel_Enderecamento->isVisible());
    EXPECT_FALSE(estacao->Panel_Etiqueta->isVisible());
    EXPECT_FALSE(estacao->CheckBox2->isChecked());
    EXPECT_FALSE(estacao->Edit6->isEnabled());
    EXPECT_TRUE(estacao->SpeedButton10->isEnabled());
    EXPECT_EQ(estacao->SpeedButton10->text(), kAbrir);
    EXPECT_FALSE(estacao->sessao().pesando());
    EXPECT_EQ(modais.unexpected, 0);
}

TEST_F(Station, ManualWeighingWhileReadingLabels)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(kOrdemIndustrializada));
    escolherModo(LeitorEBalanca);
    ASSERT_TRUE(estacao->ChkPesagemManual->isVisible());
    // Ticking the box replaces the scale by a typed weight while labels are still read, so the
    // scale panel goes and the weight field opens.
    estacao->ChkPesagemManual->click();
    EXPECT_FALSE(estacao->Edit2->isReadOnly());
    EXPECT_TRUE(estacao->B_Confirma->isEnabled());
    EXPECT_FALSE(estacao->Panel9->isVisible());
    EXPECT_FALSE(estacao->sessao().pesando());
    // After a read the typed weight is awaited.
    estacao->aposLeituraEtiqueta();
    EXPECT_EQ(estacao->focusWidget(), estacao->Edit2);
    EXPECT_TRUE(estacao->sessao().novaPesagem());
    // Taking the tick back after a read resumes on the scale at once: the switch is on and the
    // session is weighing, with no second label needed.
    estacao->ChkPesagemManual->click();
    EXPECT_TRUE(estacao->Edit2->isReadOnly());
    EXPECT_TRUE(estacao->b_Liga->isChecked());
    EXPECT_FALSE(estacao->B_Confirma->isEnabled());
    EXPECT_TRUE(estacao->Panel9->isVisible());
    EXPECT_TRUE(estacao->sessao().pesando());

    // Without the reader permission the box is not offered.
    estacao.reset();
    lista.reset();
    // Both windows were closed first, because the permission takes effect when a station opens.
    admin("UPDATE vordo_rh.funcionario SET pesagem_desossa_leitor = 0 WHERE username = 'OPERADOR'");
    ASSERT_TRUE(abrir(kOrdemIndustrializada));
    escolherModo(LeitorEBalanca);
    EXPECT_FALSE(estacao->ChkPesagemManual->isVisible());
    EXPECT_EQ(modais.unexpected, 0);
}

TEST_F(Station, KeysMoveTheFocusAndToggleTypedLabels)
{
    ModalAnswerer modais;
    // With a serial reader typed labels start switched off, which gives F12 something to switch
    // on.
    ASSERT_TRUE(abrir(kOrdemIndustrializada, leitorSerial()));
    // The species panel is hidden for industrialised orders; shown here to reach its selectors.
    estacao->pnlDadosEspecie->show();
    struct Caso
    {
        int tecla;
        Qt::KeyboardModifiers mods;
        QWidget *foco;
    };
    const Caso casos[] = {{Qt::Key_F3, Qt::NoModifier, estacao->DBLookupComboBox1},
                          {Qt::Key_F4, Qt::NoModifier, estacao->DBLookupComboBox2},
                          {Qt::Key_F6, Qt::NoModifier, estacao->DBLookupComboBox3},
                          {Qt::Key_F7, Qt::NoModifier, estacao->Edit2},
                          {Qt::Key_F3, Qt::ControlModifier, estacao->Edit3},
                          {Qt::Key_F2, Qt::ControlModifier, estacao->Edit4}};
    for (const Caso &c : casos) {
        // Puts the focus elsewhere before each key, so a key that does nothing cannot pass on the
        // focus left by the previous case.
        estacao->DBLookupComboBox4->setFocus();
        tecla(c.tecla, c.mods);
        EXPECT_EQ(estacao->focusWidget(), c.foco) << c.tecla << " " << int(c.mods);
    }

    // Ctrl+Shift+E asks for a code only in the reader modes.
    tecla(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    // Order 7 opened in scale mode, so the combination must not have raised a dialog.
    EXPECT_TRUE(modais.titles.isEmpty());

    // F12 switches typed labels on and off.
    escolherModo(Leitor);
    ASSERT_TRUE(estacao->Panel_Etiqueta->isVisible());
    EXPECT_FALSE(estacao->Edit6->isEnabled());
    tecla(Qt::Key_F12);
    EXPECT_TRUE(estacao->CheckBox2->isChecked());
    EXPECT_TRUE(estacao->Edit6->isEnabled());
    EXPECT_EQ(estacao->focusWidget(), estacao->Edit6);
    // Some text is left in the field so that the clearing on the second F12 can be seen.
    estacao->Edit6->setText(QStringLiteral("R123"));
    tecla(Qt::Key_F12);
    EXPECT_FALSE(estacao->CheckBox2->isChecked());
    EXPECT_FALSE(estacao->Edit6->isEnabled());
    EXPECT_TRUE(estacao->Edit6->text().isEmpty());

    // The code dialog is modal, so its answer is queued before the key that opens it.
    modais.click(QStringLiteral("Cancel"));
    tecla(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(modais.titles, QStringList{QStringLiteral("Entrada da Desossa - Código de Barras")});
    EXPECT_TRUE(modais.shown.contains(QStringLiteral("Código de Barras:")));
    EXPECT_EQ(modais.unexpected, 0);
}

TEST_F(Station, CtrlF2WithTheLotDisabledActsAsF2)
{
    admin("UPDATE vordo.config_vordo SET utiliza_rendimento = 0");
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(kOrdemIndustrializada));
    // An enabled lot field would take the focus itself, and the fallback to F2 would not be
    // tested.
    ASSERT_FALSE(estacao->Edit4->isEnabled());
    tecla(Qt::Key_F1);
    ASSERT_TRUE(estacao->sessao().pesando());
    // Starts from a different field, so finding the focus on the product shows that the key moved
    // it. As with plain F2, the running weighing is closed too.
    estacao->DBLookupComboBox4->setFocus();
    tecla(Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(estacao->focusWidget(), estacao->Edit3);
    EXPECT_FALSE(estacao->b_Liga->isChecked());
    EXPECT_EQ(estacao->SpeedButton10->text(), kAbrir);
    EXPECT_EQ(modais.unexpected, 0);
}

TEST_F(Station, AClosedOrderCannotBeWeighedAndIgnoresTheKeys)
{
    admin("UPDATE vordo_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 7");
    admin("UPDATE vordo_pcp.parametros SET utiliza_controle_producao = 0");
    ModalAnswerer modais;
    modais.click(QStringLiteral("OK")).click(QStringLiteral("OK"));
    ASSERT_TRUE(abrir(kOrdemIndustrializada));
    // Arming the scale mode presses F1, and so does the accepted product of the order; each
    // press refuses and locks the screen but for Sair.
    const QString encerrado = QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! ");
    EXPECT_EQ(modais.shown, (QStringList{encerrado, encerrado}));
    EXPECT_TRUE(estacao->Edit3->isReadOnly());
    EXPECT_FALSE(estacao->B_Confirma->isEnabled());
    EXPECT_FALSE(estacao->cxRadioGroup1->isEnabled());
    EXPECT_FALSE(estacao->SpeedButton9->isEnabled());
    EXPECT_TRUE(estacao->B_Sair->isEnabled());

    // Recorded after the refusals have locked the screen, so the comparison below shows what the
    // keys change in the locked state.
    const bool etiqueta = estacao->CheckBox2->isChecked();
    QWidget *foco = estacao->focusWidget();
    // On an open order each of these keys has an effect: F1 opens the weighing, F2 and F7 move the
    // focus, and F12 switches typed labels.
    for (int k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F7, Qt::Key_F12})
        tecla(k);
    EXPECT_EQ(estacao->CheckBox2->isChecked(), etiqueta);
    EXPECT_EQ(estacao->focusWidget(), foco);
    EXPECT_FALSE(estacao->sessao().pesando());
    // Both queued answers were used while opening, so a third refusal caused by F1 in the loop
    // would be counted here.
    EXPECT_EQ(modais.unexpected, 0);
}

TEST_F(Station, StockControlVersionTwoHidesTheModeAndLocksLotAndProduct)
{
    struct Caso
    {
        int versao;
        int reclassifica;
        bool modoVisivel, loteSoLeitura, produtoSoLeitura;
    };
    // Version 1 leaves everything open. Version 2 hides the mode choice and locks the lot in both
    // cases, but the product stays open when reclassifying is on, since the operator then has to
    // be able to enter another one.
    const Caso casos[] = {{1, 0, true, false, false}, {2, 0, false, true, true}, {2, 1, false, true, false}};
    for (const Caso &c : casos) {
        TestDb::instance().admin(
            QStringLiteral("UPDATE vordo.config_vordo SET versao_controle_estoque = %1").arg(c.versao));
        TestDb::instance().admin(
            QStringLiteral("UPDATE vordo_pcp.parametros SET reclas_produtos_entr_desossa = %1").arg(c.reclassifica));
        ModalAnswerer modais;
        ASSERT_TRUE(abrir(kOrdemDesossa));
        const std::string caso =
            "version " + std::to_string(c.versao) + " reclassify " + std::to_string(c.reclassifica);
        EXPECT_EQ(estacao->versaoControleEstoque, c.versao) << caso;
        EXPECT_EQ(estacao->cxRadioGroup1->isVisible(), c.modoVisivel) << caso;
        EXPECT_EQ(estacao->Label24->isVisible(), c.modoVisivel) << caso;
        EXPECT_EQ(estacao->Edit4->isReadOnly(), c.loteSoLeitura) << caso;
        EXPECT_EQ(estacao->SpeedButton12->isEnabled(), !c.loteSoLeitura) << caso;
        EXPECT_EQ(estacao->Edit3->isReadOnly(), c.produtoSoLeitura) << caso;
        EXPECT_EQ(estacao->SpeedButton1->isEnabled(), !c.produtoSoLeitura) << caso;
        // True for the third case alone, where version 2 leaves the product open; there automatic
        // weighing starts without its tick.
        if (c.versao == 2 && !c.produtoSoLeitura) {
            EXPECT_FALSE(estacao->CheckBox1->isChecked()) << caso;
        }
        // After a read, version 2 shows the reading message.
        estacao->aposLeituraEtiqueta();
        EXPECT_EQ(estacao->pnlMensagem->isVisible(), c.versao == 2) << caso;
        EXPECT_EQ(modais.unexpected, 0) << caso;
        TearDown();
    }
}

TEST_F(Station, FromTheListIniciarOpensTheStationAndClosingRefreshesTheList)
{
    // Opens just the list, because here its own button has to open the station.
    ASSERT_TRUE(abrirLista(3));
    // An order whose table was not started is refused by the list.
    {
        // The braces end this answerer before the next one is created, so the refusal is not among
        // the titles compared at the end.
        ModalAnswerer modais;
        modais.click(QStringLiteral("OK"));
        lista->btnIniciar->click();
        EXPECT_EQ(modais.shown,
                  QStringList{QStringLiteral(
                      "Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. ")});
        EXPECT_EQ(modais.titles.size(), 1);
        EXPECT_EQ(modais.unexpected, 0);
    }

    ASSERT_TRUE(lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), kOrdemDesossa));
    // Read before the station opens; the row added meanwhile must raise it by exactly 10.5.
    const double antes = lista->Q_PesagemDesossa.num(QStringLiteral("PESADAS"));
    ModalAnswerer modais;
    // Filled while the station is open, because its window can no longer be asked once the click
    // on the list has returned.
    double ordemNaEstacao = 0;
    QString tituloEstacao;
    // The station opens with its terminal's ports found; any box it shows is answered before
    // the station is closed.
    auto responder = [&](QWidget *w) {
        if (qobject_cast<QMessageBox *>(w)) {
            ModalAnswerer::clickButton(w, QStringLiteral("OK"));
            return;
        }
        // This is the window the list opened. It hides the fixture's member of the same name,
        // which stays empty in this test.
        auto *estacao = qobject_cast<TF_PesagemDesossaDetalhe *>(w);
        ASSERT_NE(estacao, nullptr) << w->metaObject()->className();
        // Owned by the station, so the timer goes away with it and cannot fire on a closed window.
        auto *espera = new QTimer(estacao);
        espera->setInterval(10);
        // The two pointers are captured by value because they are locals of responder, which has
        // returned by the time the timer fires. The rest is captured by reference and lives in the
        // test body until the station is closed.
        QObject::connect(espera, &QTimer::timeout, estacao, [&, estacao, espera] {
            // As long as a message box is visible the function returns and tries again 10 ms
            // later, so the station is never closed underneath an open box.
            for (QWidget *t : QApplication::topLevelWidgets())
                if (qobject_cast<QMessageBox *>(t) && t->isVisible())
                    return;
            espera->stop();
            tituloEstacao = estacao->windowTitle();
            ordemNaEstacao = estacao->Q_OrdemProducao.num(QStringLiteral("ID_ORDEM_PRODUCAO"));
            // Another station weighs meanwhile.
            TestDb::instance().admin(QStringLiteral(
                "INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, peso, "
                "data_movimento) VALUES (1, 1, 100, 10.5, localtimestamp)"));
            // Ends the modal station and lets the click on the list's button return.
            estacao->B_Sair->click();
        });
        espera->start();
    };
    modais.then(responder);
    // Returns only after the station has been closed, so the checks below already see the
    // refreshed list.
    lista->btnIniciar->click();
    EXPECT_EQ(modais.pending(), 0);
    EXPECT_EQ(modais.unexpected, 0) << modais.titles.join(u'|').toStdString();
    EXPECT_EQ(modais.titles, QStringList{QStringLiteral("Detalhes Entrada Produção")});
    EXPECT_EQ(tituloEstacao, QStringLiteral("Detalhes Entrada Produção"));
    EXPECT_EQ(ordemNaEstacao, kOrdemDesossa);
    // Back on the list, searched again and still on the order.
    EXPECT_EQ(lista->Q_PesagemDesossa.num(QStringLiteral("ID_ORDEM_PRODUCAO")), kOrdemDesossa);
    EXPECT_DOUBLE_EQ(lista->Q_PesagemDesossa.num(QStringLiteral("PESADAS")), antes + 10.5);
}

TEST_F(Station, TheScreenFitsTheTerminalsScreens)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(kOrdemDesossa));
    // This mode shows the reader and the scale panels together, so it is the hardest one to fit.
    escolherModo(LeitorEBalanca);
    for (const QSize tamanho : {QSize(1280, 1024), QSize(1920, 1080)}) {
        // A maximised window would not keep the size given next, so it is first put back to
        // normal.
        estacao->showNormal();
        estacao->resize(tamanho);
        // Lets the layout settle before sizes and positions are read.
        QCoreApplication::processEvents();
        // A window does not shrink below its minimum size, so a different size here means that the
        // controls do not fit.
        EXPECT_EQ(estacao->size(), tamanho) << "the controls need more room than the screen has";
        QList<QWidget *> essenciais{estacao->Panel9,           estacao->B_Confirma, estacao->Edit3,   estacao->Edit4,
                                    estacao->cmbOrdemProducao, estacao->Edit6,      estacao->DBGrid1, estacao->b_parar};
        for (QToolButton *b : estacao->ToolBar2->findChildren<QToolButton *>())
            essenciais << b;
        const QRect janela = estacao->rect();
        for (QWidget *w : essenciais) {
            // A widget's own position is relative to its parent, so the corner is converted to
            // window coordinates before the comparison.
            const QRect area(w->mapTo(estacao.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(janela.contains(area)) << w->objectName().toStdString() << " at " << tamanho.width();
            if (auto *b = qobject_cast<QAbstractButton *>(w)) {
                // Four pixels below the preferred width are tolerated before a caption counts as
                // cut.
                EXPECT_GE(b->width(), b->sizeHint().width() - 4) << b->objectName().toStdString() << " is cut";
            }
        }
        EXPECT_GE(estacao->DBGrid1->height(), 100) << tamanho.width();
        EXPECT_GE(estacao->Label8->font().pointSize(), 30);
        // A picture is saved only when this variable names a file, and only at the width of 1280,
        // so the second size does not overwrite it.
        const QString arquivo = qEnvironmentVariable("VORDO_STATION_SCREENSHOT");
        if (!arquivo.isEmpty() && tamanho.width() == 1280) {
            EXPECT_TRUE(estacao->grab().save(arquivo));
        }
    }
    EXPECT_EQ(modais.unexpected, 0);
}
