/*
 * Runs the weighing confirmation of the deboning station end to end against a PostgreSQL test
 * database. A test builds the order list and the station window through the fixture, queues
 * answers for the boxes it expects, presses F5 and then compares rows, labels, texts and session
 * state with what they were before. The queries of the tests share the station's database
 * connection, while changes made as administrator or as another station go round it. Settings and
 * seed rows are shared between tests, so they are reset at the start or put back by scope guards.
 * Local sockets stand in for network printers.
 */
#include "../devices/ajudantes.h"
#include "../labels/ajudantes.h"
#include "devices/parametrizacaoperiferico.h"
#include "estacaoteclado.h"
#include "framework/mensagem.h"
#include "framework/mensagenspesagemdesossa.h"
#include "framework/numedit.h"
#include "labels/impressaoetiquetagrf.h"
#include "labels/impressoraetiqueta.h"
#include "labels/portaimpressao.h"
#include "modal.h"
#include "station/estacao.h"
#include "station/gravacaopesagem.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace estacao;

namespace {

using EstacaoDeTeste = EstacaoLeitorTeclado;

// Order 1 of the deboning line; its material 1001 weighs 45 kg on average, the station accepts
// 10 % of that as the minimum.
constexpr double kOrdem = 1;

// Runs on the connection the station itself uses, so it also sees rows the station has written but
// not yet committed. A query without a row gives -1, which no count can equal; a row holding NULL
// gives 0, because that is what toInt makes of it.
int inteiro(const QString &sql)
{
    Query q(TestDb::instance().db(), sql);
    return q.first() ? q.value(0).toInt() : -1;
}

// Counts the weighings of order 1 from any station and in any entry mode. Tests take it before and
// after a confirmation and compare the difference, so the number of seed rows does not matter.
int pesagensDaOrdem()
{
    return inteiro(QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1"));
}

// What the program logs while it lives.
class RegistroCapturado
{
public:
    // Qt takes a plain function as message handler, so the handler finds the capturing object
    // through a static pointer and one capture may live at a time. The handler is installed while
    // the first member is initialised; until the pointer is set in the body, a message is dropped
    // by the null check instead of reaching a list that is not built yet.
    RegistroCapturado() : m_anterior(qInstallMessageHandler(&RegistroCapturado::guardar)) { s_atual = this; }
    ~RegistroCapturado()
    {
        qInstallMessageHandler(m_anterior);
        s_atual = nullptr;
    }
    QString texto() const { return m_linhas.join(u'\n'); }

private:
    // Messages are kept here and not passed on to the previous handler, so what the program logs
    // during a capture shows up in the test output only where an expectation prints it.
    static void guardar(QtMsgType, const QMessageLogContext &, const QString &linha)
    {
        if (s_atual)
            s_atual->m_linhas << linha;
    }
    static inline RegistroCapturado *s_atual = nullptr;
    QtMessageHandler m_anterior;
    QStringList m_linhas;
};

// Holds the two windows and the pseudo-terminals of scale and reader for one test. A test normally
// calls portaDaEstacao or changes settings first, then abrir, then adjusts the open screen, and
// presses F5 last. Whatever SetUp does not reset has to be put back by the test that changed it.
class Confirmacao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        TestDb::instance();
        // The name the station records as its terminal: TheWrittenRowHoldsWhatTheScreenShowed
        // expects it in the nome_terminal column.
        qputenv("ClientName", "DESOSSA01");
        // Puts back settings and rows that an earlier test, possibly one that ended early, may
        // have changed. Deleting the numbers above 3 leaves order 1 with its weighings 1 to 3; the
        // long-order test builds on that when it adds 4 to 450 and expects 450 rows.
        for (const char *sql :
             {"DROP TRIGGER IF EXISTS falha_pesagem ON vordo_pec.pesagem_desossa",
              "UPDATE vordo_pcp.linha_producao SET forma_entrada_padrao = 'B', permitir_subst_mp_ent_prod = 0",
              "UPDATE vordo_rh.funcionario SET permite_pesagem_desossa_manual = 1, pesagem_desossa_manual = 1,"
              " permitir_pesagem_desossa_aut = 1, pesagem_desossa_leitor = 1 WHERE username = 'OPERADOR'",
              "UPDATE vordo.config_vordo SET versao_controle_estoque = 1, utiliza_rendimento = 0",
              "UPDATE vordo_pcp.parametros SET utiliza_controle_producao = 1, reclas_produtos_entr_desossa = 0,"
              " exige_produto_materia_prima_op = 0",
              "UPDATE vordo_pcp.ordem_producao SET situacao = 'P', quantidade = 12000 WHERE id_ordem_producao = 1",
              "DELETE FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1 AND numero > 3"})
            TestDb::instance().admin(QString::fromUtf8(sql));
        TestDb::instance().numerarComoAsPesagens();
        // A fatal failure here keeps gtest from running the test body, so no station opens on a
        // port that was not created.
        ASSERT_TRUE(ptyBalanca.ok() && ptyLeitor.ok());
        // The module's settings file (its limits) lives in the test's folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QDir::currentPath());
        // Labels go to the station's default port, a file in the test's folder.
        QFile::remove(QStringLiteral("PORTIMPRESSORA.INI"));
        // Maps the station's COM1 and COM2 to the pseudo-terminals, which lets it open its scale
        // and reader ports without any device attached.
        QSettings ini(pastaTemporaria() + QStringLiteral("PORT.INI"), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Portas"));
        ini.setValue(QStringLiteral("COM1"), ptyBalanca.caminho());
        ini.setValue(QStringLiteral("COM2"), ptyLeitor.caminho());
        ini.endGroup();
        ini.sync();
    }

    void TearDown() override
    {
        // The station is built on a pointer to the list, so it goes first. gtest calls TearDown
        // even when SetUp stopped early; the trigger is therefore dropped only if a database is
        // available, and dropping it here keeps a failed test from breaking the inserts of the
        // next one.
        estacao.reset();
        lista.reset();
        if (TestDb::available())
            TestDb::instance().admin(
                QStringLiteral("DROP TRIGGER IF EXISTS falha_pesagem ON vordo_pec.pesagem_desossa"));
    }

    // Opens order `ordem` in `modo` with `produto` chosen and `peso` typed.
    bool abrir(int modo, const QString &produto, const QString &peso, double ordem = kOrdem)
    {
        // Returns false instead of asserting, because gtest's fatal assertions work only in
        // functions returning void; callers wrap the call in ASSERT_TRUE. The list must stand on
        // the wanted order before the station is created from it. Assigning a new list destroys
        // the old one at once, so a test that opens the screen several times has to reset the
        // station and then the list in between.
        lista = std::make_unique<TF_PesagemDesossa>();
        lista->show();
        if (!QTest::qWaitForWindowExposed(lista.get()) ||
            !lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), ordem))
            return false;
        estacao = std::make_unique<EstacaoDeTeste>(lista.get());
        estacao->show();
        if (!QTest::qWaitForWindowExposed(estacao.get()))
            return false;
        estacao->cxRadioGroup1->item(modo)->click();
        // Setting the text from code does not leave the field, so the exit handler is called by
        // hand to have the product looked up. An empty product skips it, which is how the tests
        // get a station with no product chosen.
        estacao->Edit3->setText(produto);
        if (!produto.isEmpty())
            estacao->Edit3Exit();
        // In scale mode the typed weight counts only with the manual box ticked. The combined
        // reader and scale mode is not covered here: its test ticks the box itself.
        if (modo == Balanca)
            estacao->ChkPesagemManual->setChecked(true);
        // The weight goes in exactly as given, without conversion, so that texts such as "nan" or
        // "-2" reach the station's own check.
        estacao->Edit2->setText(peso);
        estacao->B_Confirma->setEnabled(true);
        return true;
    }

    // The key event is delivered synchronously: the call returns when the confirmation is over,
    // including every box it opened. Answers to those boxes must therefore be queued before the
    // call, or it would wait on the first box.
    void f5() { QTest::keyClick(estacao.get(), Qt::Key_F5); }

    // F5 on the open station ends in the error box naming `causa`, with nothing written and
    // the screen ready for the same box again.
    void confirmarECancelar(ModalAnswerer &modais, const QString &causa)
    {
        // The caller must have queued one answer, since the error box opens inside f5. The fatal
        // assertion below ends just this helper, not the calling test, which goes on with its own
        // checks.
        const int antes = pesagensDaOrdem();
        const int logs = inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa_log");

        f5();

        EXPECT_EQ(pesagensDaOrdem(), antes);
        EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa_log"), logs);
        // Exactly one box, checked as fatal because first() on the lists below needs an element.
        ASSERT_EQ(modais.titles.size(), 1) << modais.shown.join(u'|').toStdString();
        EXPECT_EQ(modais.titles.first(), QStringLiteral(".:: Erro ::."));
        const QString texto = modais.shown.first();
        EXPECT_TRUE(texto.contains(causa)) << texto.toStdString();
        // A single line break separates the cause from the fixed closing sentence, as in "disco
        // cheio" followed by "Problemas ao confirmar processo. Processo cancelado!". A cause that
        // itself had two lines would make the count 2.
        EXPECT_EQ(texto.count(u'\n'), 1) << "one line of cause for the operator: " << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(QStringLiteral("\nProblemas ao confirmar processo. Processo cancelado!")))
            << texto.toStdString();
        // Together these say the failure left nothing half done: no open transaction, the session
        // ready for a new weighing, the button usable and the running-confirmation mark cleared.
        // Were that mark to stay set, the next F5 would be held back like a second press.
        EXPECT_FALSE(TestDb::instance().db().inTransaction());
        EXPECT_TRUE(estacao->sessao().novaPesagem());
        EXPECT_TRUE(estacao->B_Confirma->isEnabled());
        EXPECT_FALSE(estacao->confirmando());
    }

    // Members are destroyed in reverse order, so the station goes before the pseudo-terminals it
    // has open and before the list it was built on. Keep the station declared last.
    std::unique_ptr<TF_PesagemDesossa> lista;
    ParPty ptyBalanca;
    ParPty ptyLeitor;
    std::unique_ptr<EstacaoDeTeste> estacao;
};

} // namespace

TEST_F(Confirmacao, ManualWeighingWritesOneRowAndRefreshesTheLists)
{
    // No answer is queued, since a plain weighing is expected to finish without opening a box.
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(Manual, QStringLiteral("1001"), QStringLiteral("21.400")));
    const int antes = pesagensDaOrdem();
    const int linhasGrade = estacao->gradePesagens->rowCount();

    f5();

    EXPECT_EQ(pesagensDaOrdem(), antes + 1) << modais.shown.join(u'|').toStdString();
    // Looks for the exact weight and the letter of manual entry. The count of 1 also relies on
    // none of the seed weighings having both values.
    EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1"
                      " AND peso = 21.4 AND forma_entrada = 'M'"),
              1);
    // The grid grows by one only while the order is shorter than a page of the grid; on a longer
    // order the new row pushes an old one off the end, as the long-order test shows.
    EXPECT_EQ(estacao->gradePesagens->rowCount(), linhasGrade + 1);
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
    // Ready for the next box: manual weighing confirms every typed weight.
    EXPECT_TRUE(estacao->sessao().novaPesagem());
    EXPECT_TRUE(estacao->B_Confirma->isEnabled());
    EXPECT_DOUBLE_EQ(estacao->sessao().pesoGravar(), 0);
    EXPECT_FALSE(estacao->confirmando());
    EXPECT_FALSE(TestDb::instance().db().inTransaction());
}

TEST_F(Confirmacao, ASecondConfirmationWhileOneRunsWritesNothing)
{
    ModalAnswerer modais;
    // Scale mode with the typed weight: F5 stays enabled during the write, so only the running
    // confirmation can hold the second one back.
    ASSERT_TRUE(abrir(Balanca, QStringLiteral("1001"), QStringLiteral("30.000")));
    estacao->sessao().definirNovaPesagem(true);
    const int antes = pesagensDaOrdem();
    bool segundaRodou = false;
    // A zero timer fires the next time events are processed, and the test processes none before
    // F5, so it runs inside the first confirmation when that lets events through. Both entry
    // points are tried: the key, and the click handler called directly, which does not depend on
    // the button being enabled. The flag records whether a confirmation was really running at that
    // moment.
    QTimer::singleShot(0, estacao.get(), [&] {
        segundaRodou = estacao->confirmando();
        f5();
        estacao->B_ConfirmaClick();
    });

    f5();

    EXPECT_TRUE(segundaRodou) << "the second F5 did not arrive while the first ran";
    EXPECT_EQ(pesagensDaOrdem(), antes + 1) << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
}

TEST_F(Confirmacao, ADatabaseFailureRollsBackAndLeavesTheScreenReady)
{
    // The server's text comes with a detail, a hint and the routine's context: the operator
    // reads its translation on one line, the log keeps all of it.
    TestDb::instance().admin(
        QStringLiteral("CREATE OR REPLACE FUNCTION public.falha_pesagem() RETURNS trigger LANGUAGE plpgsql AS"
                       " $$BEGIN RAISE EXCEPTION 'disco cheio' USING DETAIL = 'sem espaco em pg_wal',"
                       " HINT = 'libere espaco'; END$$"));
    // Raising before the insert aborts the station's transaction at the row itself. The trigger
    // keeps the name that SetUp and TearDown drop, so it cannot outlive the test.
    TestDb::instance().admin(QStringLiteral("CREATE TRIGGER falha_pesagem BEFORE INSERT ON vordo_pec.pesagem_desossa"
                                            " FOR EACH ROW EXECUTE FUNCTION public.falha_pesagem()"));
    ModalAnswerer modais;
    bool confirmandoNaCaixa = false;
    // The station does not exist yet while this is queued. The lambda reaches it through the
    // fixture when the error box opens, by which time abrir has created it.
    modais.then([&](QWidget *caixa) {
        // A press while the error box is open starts nothing.
        confirmandoNaCaixa = estacao->confirmando();
        estacao->B_ConfirmaClick();
        ModalAnswerer::clickButton(caixa, QStringLiteral("OK"));
    });
    ASSERT_TRUE(abrir(Manual, QStringLiteral("1001"), QStringLiteral("21.400")));
    const int antes = pesagensDaOrdem();
    // Starts after the screen is open, so only messages from the confirmation onwards are
    // captured.
    RegistroCapturado registro;
    confirmarECancelar(modais, QStringLiteral("disco cheio"));
    EXPECT_TRUE(confirmandoNaCaixa);
    EXPECT_EQ(modais.shown.value(0),
              QStringLiteral("disco cheio\nProblemas ao confirmar processo. Processo cancelado!"));
    // The four parts are the message, the detail, the hint and the name of the trigger function,
    // which PostgreSQL reports in the error's context.
    for (const char *parte : {"disco cheio", "sem espaco em pg_wal", "libere espaco", "falha_pesagem"})
        EXPECT_TRUE(registro.texto().contains(QLatin1String(parte))) << parte << ": " << registro.texto().toStdString();

    // Once the database works again the same box is written.
    TestDb::instance().admin(QStringLiteral("DROP TRIGGER falha_pesagem ON vordo_pec.pesagem_desossa"));
    // The weight is typed anew before the second try. The total of one more than at the start
    // shows that the failed try left no row behind.
    estacao->Edit2->setText(QStringLiteral("21.400"));
    f5();
    EXPECT_EQ(pesagensDaOrdem(), antes + 1);
}

TEST_F(Confirmacao, RefusalsWriteNothing)
{
    // A row gives the mode, product and weight to open the screen with, how the box is answered
    // and what it must say. The logs column separates plain messages, which add nothing, from
    // cancelled weight notices, which add one log row.
    struct Caso
    {
        const char *nome;
        int modo;
        const char *produto, *peso;
        const char *botao; // none: Escape
        QString texto;
        int logs; // rows the notice's answer adds to the weighing log
    };
    const Caso casos[] = {
        // Without a product the operator is asked for it (there is no family to check).
        {"no product", Manual, "", "21.400", "btnOkMsg", QStringLiteral("É necessário informar o produto!"), 0},
        {"below the minimum", Balanca, "1001", "3.000", "B_Cancelar",
         QStringLiteral("Peso Inválido !!! 3.00 abaixo do peso mínimo 4.50"), 1},
        {"above the maximum", Balanca, "1001", "90.000", "B_Cancelar", QStringLiteral("acima do peso máximo"), 1},
        // The operator at the scale answers the notice from the keyboard: Escape is Cancelar.
        {"below the minimum, Escape", Balanca, "1001", "3.000", nullptr,
         QStringLiteral("Peso Inválido !!! 3.00 abaixo do peso mínimo 4.50"), 1},
        // A typed weight is a plain positive number within the scale's capacity.
        {"typed nan", Manual, "1001", "nan", "btnOkMsg", QStringLiteral("Peso digitado inválido!"), 0},
        {"typed inf", Manual, "1001", "inf", "btnOkMsg", QStringLiteral("Peso digitado inválido!"), 0},
        {"typed exponent", Manual, "1001", "1e5", "btnOkMsg", QStringLiteral("Peso digitado inválido!"), 0},
        {"typed negative", Manual, "1001", "-2", "btnOkMsg", QStringLiteral("Peso digitado inválido!"), 0},
        {"typed past the scale", Manual, "1001", "100000", "btnOkMsg", QStringLiteral("Peso digitado inválido!"), 0},
    };
    for (const Caso &c : casos) {
        ModalAnswerer modais;
        ASSERT_TRUE(abrir(c.modo, QString::fromUtf8(c.produto), QString::fromUtf8(c.peso))) << c.nome;
        estacao->sessao().definirNovaPesagem(true);
        // Cleared first, so that finding it set after F5 proves this confirmation raised it and
        // not the opening of the screen.
        estacao->v_erro = false;
        bool abertoAposEscape = false;
        if (c.botao) {
            modais.click(QString::fromLatin1(c.botao));
        } else {
            // Escape is sent to the box itself. The result is kept and checked after F5 has
            // returned, when the box is already gone.
            modais.then([&](QWidget *aviso) {
                QTest::keyClick(aviso, Qt::Key_Escape);
                // Still open: its close box, so that the confirmation ends all the same.
                abertoAposEscape = aviso->isVisible();
                if (abertoAposEscape)
                    aviso->close();
            });
        }
        const int antes = pesagensDaOrdem();
        const int logs = inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa_log");

        f5();

        EXPECT_EQ(pesagensDaOrdem(), antes) << c.nome;
        EXPECT_TRUE(estacao->v_erro) << c.nome;
        const QString mostrado = modais.shown.join(u'|');
        EXPECT_TRUE(mostrado.contains(c.texto)) << c.nome << ": " << mostrado.toStdString();
        EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa_log"), logs + c.logs) << c.nome;
        EXPECT_EQ(modais.unexpected, 0) << c.nome;
        EXPECT_EQ(modais.titles.size(), 1) << c.nome << ": " << mostrado.toStdString();
        EXPECT_FALSE(abertoAposEscape) << c.nome;
        // The station has to go before its list. Without these two lines the next abrir would
        // replace the list while the previous station, built on it, was still alive.
        estacao.reset();
        lista.reset();
    }
}

// A label longer than the weighing row's column is refused before anything is written, with a
// message of its own instead of the database's refusal in the middle of the write.
TEST_F(Confirmacao, ALabelLongerThanItsColumnIsRefusedBeforeTheWrite)
{
    // Ties the program's constant to the column's real length: widening the column without
    // changing the constant, or the reverse, fails here before the refusal is even tried.
    EXPECT_EQ(inteiro("SELECT character_maximum_length FROM information_schema.columns WHERE table_schema ="
                      " 'vordo_pec' AND table_name = 'pesagem_desossa' AND column_name = 'etiqueta_rastreabilidade'"),
              kTamanhoEtiquetaRastreabilidade);
    ModalAnswerer modais;
    modais.click(QStringLiteral("btnOkMsg"));
    ASSERT_TRUE(abrir(Leitor, QStringLiteral("1001"), QStringLiteral("21.400")));
    // One character more than the column holds, the shortest label that must be refused. The
    // message below speaks of 100 characters, so its wording has to follow if the limit changes.
    estacao->Edit6->setText(QString(kTamanhoEtiquetaRastreabilidade + 1, QLatin1Char('7')));
    estacao->v_erro = false;
    const int antes = pesagensDaOrdem();
    const int logs = inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa_log");

    f5();

    EXPECT_EQ(pesagensDaOrdem(), antes);
    EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa_log"), logs);
    EXPECT_TRUE(estacao->v_erro);
    EXPECT_TRUE(
        modais.shown.contains(QStringLiteral("Etiqueta com mais de 100 caracteres! Leia a etiqueta novamente.")))
        << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(modais.unexpected, 0);
    EXPECT_FALSE(TestDb::instance().db().inTransaction());
}

namespace {

void portaDaEstacao(const QString &porta)
{
    // The file name is relative, so it lands in the test's working folder, from which SetUp
    // removes it before each test. Call this before abrir, as the tests do, so that the station
    // opens with the port already stored.
    QSettings ini(QStringLiteral("PORTIMPRESSORA.INI"), QSettings::IniFormat);
    ini.setValue(QStringLiteral("F_PesagemDesossaDetalhe/PORTIMPRESSORA"), porta);
    ini.sync();
}

// Opening of the line label. In ZPL, ^LL gives the label length in dots: 406 here against 203 for
// the destination label, which is how the tests tell the two apart.
const QByteArray kEtiquetaLinha = "^XA^CI27^PW812^LL406\r\n";

// The labels a manual weighing of 21.400 kg on order 1 prints: the domestic market's
// destination label, then the deboning line's entry label of that weighing.
void conferirEtiquetasDaPesagem(const QByteArray &destino, const QByteArray &linha, const QDate &producao)
{
    // The label carries the accented letters as single bytes, E7 for ç and E3 for ã, not as UTF-8,
    // so the expected text is written with escapes and the date is turned to Latin-1. The weight
    // typed as 21.400 appears on the line label with a decimal comma, as 21,400.
    EXPECT_TRUE(destino.startsWith("^XA^CI27^PW812^LL203\r\n^FO30,30^A0N,36,36^FDProdu\xe7\xe3o: " +
                                   producao.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + "^FS\r\n"))
        << destino.toStdString();
    EXPECT_TRUE(destino.endsWith("^XZ\r\n"));
    EXPECT_TRUE(linha.startsWith(kEtiquetaLinha)) << linha.toStdString();
    EXPECT_TRUE(linha.contains("^FO30,80^A0N,30,30^FDPeso: 21,400 kg^FS\r\n")) << linha.toStdString();
    EXPECT_TRUE(linha.endsWith("^XZ\r\n"));
}

} // namespace

TEST_F(Confirmacao, LabelsOfAWeighingGoToTheStationsPort)
{
    ImpressoraRede rede;
    const QString arquivo = QDir::current().absoluteFilePath(QStringLiteral("etiquetas.prn"));
    // The same weighing is printed once to a file and once to a network printer. Just the second
    // round reaches the network one, which is why it must hold exactly two jobs, destination label
    // first and line label second.
    for (const QString &porta : {arquivo, rede.porta()}) {
        SCOPED_TRACE(porta.toStdString());
        portaDaEstacao(porta);
        ModalAnswerer modais;
        ASSERT_TRUE(abrir(Manual, QStringLiteral("1001"), QStringLiteral("21.400")));
        EXPECT_EQ(estacao->portaImpressora(), porta);
        const int antes = pesagensDaOrdem();

        f5();

        EXPECT_EQ(pesagensDaOrdem(), antes + 1) << modais.shown.join(u'|').toStdString();
        EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
        EXPECT_FALSE(estacao->v_erro);
        // Read before the list is reset at the end of the round; the destination label must carry
        // this production date.
        const QDate producao = lista->AdrockDateTimeEdit1->date();
        if (porta == arquivo) {
            // Each label opens the port anew, so a file holds the last one: the line's.
            const QByteArray saida = lerArquivo(arquivo);
            EXPECT_TRUE(saida.startsWith(kEtiquetaLinha)) << saida.toStdString();
            EXPECT_EQ(saida.count("^XZ\r\n"), 1);
        } else {
            // One connection per label, closed after it.
            ASSERT_TRUE(rede.esperarTrabalhos(2));
            ASSERT_EQ(rede.trabalhos.size(), 2);
            conferirEtiquetasDaPesagem(rede.trabalhos[0].dados, rede.trabalhos[1].dados, producao);
        }
        // Station before list, as between any two openings of the screen.
        estacao.reset();
        lista.reset();
    }
}

TEST_F(Confirmacao, APrinterThatFailsLeavesNoWeighing)
{
    // The folder does not exist, so the port cannot be opened. The error box must name the path,
    // so that the operator can see which port is meant.
    portaDaEstacao(QStringLiteral("/nao/existe/lp0"));
    ModalAnswerer modais;
    modais.click(QStringLiteral("OK"));
    ASSERT_TRUE(abrir(Manual, QStringLiteral("1001"), QStringLiteral("21.400")));
    confirmarECancelar(modais, QStringLiteral("/nao/existe/lp0"));
}

namespace {
// The barcode of the line label: the order and the weighing's number.
QString codigoDeBarras(const QByteArray &etiqueta)
{
    // Finds the ZPL barcode command ^BC, skips its parameters up to the next caret and captures
    // the digits of the field data after it. From "^BCN,80^FD0000010004^FS" it takes 0000010004.
    // Without a match the result is an empty string, which fails the comparison with the expected
    // code.
    static const QRegularExpression codigo(QStringLiteral("\\^BC[^\\^]*\\^FD(\\d+)\\^FS"));
    return codigo.match(QString::fromLatin1(etiqueta)).captured(1);
}
} // namespace

// A weighing reversed after its labels were printed keeps its number: those labels are in the
// plant. The order's next weighing gets the number after it, the screen shows that number
// before the weighing, and the two line labels carry different barcodes.
TEST_F(Confirmacao, AReversedWeighingsNumberIsNeverGivenAgain)
{
    ImpressoraRede rede;
    portaDaEstacao(rede.porta());
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(Manual, QStringLiteral("1001"), QStringLiteral("21.400")));
    // The highest number among the rows still present, 0 if there are none. Reversing a weighing
    // lowers it, while the number given next must not go back. If the first weighing is number 4,
    // the maximum falls to 3 after the reversal, yet the screen shows 5, the next row gets 5 and
    // the screen then shows 6.
    const QString numeroDaOrdem =
        QStringLiteral("SELECT coalesce(max(numero), 0) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1");

    f5();
    ASSERT_TRUE(rede.esperarTrabalhos(2)) << modais.shown.join(u'|').toStdString();
    const int estornado = inteiro(numeroDaOrdem);
    // Queued now, after the first weighing, because the reversal started by F10 is what asks for
    // this Yes.
    modais.click(QStringLiteral("Yes"));
    QTest::keyClick(estacao.get(), Qt::Key_F10);
    ASSERT_LT(inteiro(numeroDaOrdem), estornado) << "not reversed: " << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(estacao->Edit1->text(), QString::number(estornado + 1));

    estacao->Edit2->setText(QStringLiteral("22.500"));
    estacao->B_Confirma->setEnabled(true);
    f5();
    ASSERT_TRUE(rede.esperarTrabalhos(4)) << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(inteiro(numeroDaOrdem), estornado + 1);
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
    // Each weighing sends two jobs, destination label then line label, so the line labels are jobs
    // 1 and 3. Their barcode is the order in six digits followed by the number in four: order 1
    // and number 4 give 0000010004.
    const QString primeira = codigoDeBarras(rede.trabalhos[1].dados);
    const QString segunda = codigoDeBarras(rede.trabalhos[3].dados);
    EXPECT_EQ(primeira, QStringLiteral("000001%1").arg(estornado, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(segunda, QStringLiteral("000001%1").arg(estornado + 1, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(estacao->Edit1->text(), QString::number(estornado + 2));
}

// The station opened on the line's second order shows that order's next number, not the first
// started order's.
TEST_F(Confirmacao, TheNumberShownIsTheOpenOrdersNext)
{
    // Gives order 1 a number far above those of order 2. If the screen took the next number from
    // the wrong order it would show more than 500, which the check that order 2's own next number
    // is below 500 makes unmistakable.
    TestDb::instance().admin(
        QStringLiteral("INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, peso,"
                       " data_movimento) VALUES (1, 1, 500, 10, localtimestamp)"));
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(Manual, QString(), QStringLiteral("1"), 2));
    ASSERT_EQ(lista->Q_PesagemDesossa.num(QStringLiteral("ID_ORDEM_PRODUCAO")), 2);
    // Asking the database for the next number does not use it up: it is asked after the screen has
    // opened and must still equal what the screen shows.
    const int seguinte = inteiro(QStringLiteral("SELECT pkg_pesagem_desossa.numero_seguinte(2)"));
    EXPECT_LT(seguinte, 500);
    EXPECT_EQ(estacao->Edit1->text(), QString::number(seguinte));
}

TEST_F(Confirmacao, ARefusedLayoutKeepsTheWeighingAndPrintsTheOtherLabel)
{
    TestDb::instance().admin(QStringLiteral("UPDATE vordo_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 4"));
    // SetUp does not touch the layouts, so the guard switches layout 4 on again even if an
    // assertion ends the test early.
    const auto reativar = qScopeGuard([] {
        TestDb::instance().admin(QStringLiteral("UPDATE vordo_ven.layout_exp SET ativo = 1 WHERE id_layout_exp = 4"));
    });
    ImpressoraRede rede;
    portaDaEstacao(rede.porta());
    ModalAnswerer modais;
    bool pesagemGravadaNaMensagem = false;
    int antes = 0;
    modais.then([&](QWidget *mensagem) {
        // The weighing is committed before the operator reads why its label was refused.
        pesagemGravadaNaMensagem = !TestDb::instance().db().inTransaction() && pesagensDaOrdem() == antes + 1;
        ModalAnswerer::clickButton(mensagem, QStringLiteral("OK"));
    });
    ASSERT_TRUE(abrir(Manual, QStringLiteral("1001"), QStringLiteral("21.400")));
    antes = pesagensDaOrdem();

    f5();

    EXPECT_EQ(pesagensDaOrdem(), antes + 1);
    EXPECT_TRUE(
        modais.shown.join(u'|').contains(QStringLiteral("O Layout (4) encontra-se inativo! Por favor, verifique! ")))
        << modais.shown.join(u'|').toStdString();
    EXPECT_TRUE(estacao->v_erro);
    EXPECT_TRUE(pesagemGravadaNaMensagem);
    ASSERT_TRUE(rede.esperarTrabalhos(1));
    // Receiving one job does not show that no second one follows, so the marker is awaited as well
    // before the number of jobs is checked.
    ASSERT_TRUE(rede.esperarMarca());
    ASSERT_EQ(rede.trabalhos.size(), 1) << "only the line's label";
    EXPECT_TRUE(rede.trabalhos[0].dados.startsWith(kEtiquetaLinha)) << rede.trabalhos[0].dados.toStdString();
}

TEST_F(Confirmacao, PrinterChoiceOfTheStation)
{
    QFile::remove(QStringLiteral("PORTIMPRESSORA.INI"));
    QFile::remove(QStringLiteral("PORT.INI"));
    // Stores a port as the printer dialog would have left it. The station must ignore it on
    // opening and report its default, PRN.
    gravarIni(QStringLiteral("PORT.INI"), QStringLiteral("F_PesagemQuarteioImpressora"), QStringLiteral("PORT"),
              QStringLiteral("COM3"));
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(Manual, QStringLiteral("1001"), QStringLiteral("21.400")));
    EXPECT_EQ(estacao->portaImpressora(), QStringLiteral("PRN")) << "the dialog's stored choice is not the station's";

    const QString escolhida = QStringLiteral("tcp://127.0.0.1:9");
    modais.then([&](QWidget *d) {
        auto *escolha = qobject_cast<TF_PesagemQuarteioImpressora *>(d);
        ASSERT_NE(escolha, nullptr);
        escolha->ComboBox1->setEditText(escolhida);
        escolha->close();
    });
    estacao->b_Impressora->click();

    // Nothing left pending means the dialog did open and the lambda ran; otherwise its assertions
    // would have been skipped without notice.
    EXPECT_EQ(modais.pending(), 0);
    EXPECT_EQ(estacao->portaImpressora(), escolhida);
    EXPECT_EQ(lerIni(QStringLiteral("PORT.INI"), QStringLiteral("F_PesagemQuarteioImpressora"), QStringLiteral("PORT"),
                     QString()),
              escolhida);
    // The choice went to the dialog's own file and applies to the open station, but the station's
    // port file was not created by it.
    EXPECT_FALSE(QFile::exists(QStringLiteral("PORTIMPRESSORA.INI")));

    // The whole address shows; Escape after typing another port changes nothing.
    int largura = 0, necessaria = 0;
    modais.then([&](QWidget *d) {
        auto *escolha = qobject_cast<TF_PesagemQuarteioImpressora *>(d);
        ASSERT_NE(escolha, nullptr);
        QLineEdit *texto = escolha->ComboBox1->lineEdit();
        // The widths are measured while the dialog is on screen, since the field goes with it.
        // Selecting everything first makes the typed port replace the address, so Escape has a
        // real change to discard.
        largura = texto->width();
        necessaria = texto->fontMetrics().horizontalAdvance(QStringLiteral("tcp://127.0.0.1:9100"));
        texto->selectAll();
        QTest::keyClicks(texto, QStringLiteral("COM2"));
        QTest::keyClick(texto, Qt::Key_Escape);
    });
    estacao->b_Impressora->click();
    EXPECT_EQ(modais.pending(), 0);
    EXPECT_GT(largura, necessaria);
    EXPECT_EQ(estacao->portaImpressora(), escolhida);
    EXPECT_EQ(lerIni(QStringLiteral("PORT.INI"), QStringLiteral("F_PesagemQuarteioImpressora"), QStringLiteral("PORT"),
                     QString()),
              escolhida);
}

TEST_F(Confirmacao, TheOrdersLayoutsAndItsGraphics)
{
    // A box of material 1001 (labelled with layout 3) weighed for order 1.
    TestDb &db = TestDb::instance();
    // Creates a lot and links it to the oldest weighing of order 1 in a single statement, so the
    // new lot's identifier is passed straight from the insert to the update.
    db.admin(
        QStringLiteral("WITH lote AS (INSERT INTO vordo_pcp.lote_entrada (sequencial_produto, peso) VALUES (1, 20) "
                       "RETURNING id_lote_entrada) "
                       "UPDATE vordo_pec.pesagem_desossa SET id_lote_entrada = (SELECT id_lote_entrada FROM lote) "
                       "WHERE id_pesagem_desossa = (SELECT min(id_pesagem_desossa) FROM vordo_pec.pesagem_desossa "
                       "WHERE id_ordem_producao = 1)"));
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(Manual, QStringLiteral("1001"), QStringLiteral("21.400")));
    EXPECT_DOUBLE_EQ(estacao->FpLayout, 4);
    // Opening the station leaves the order's layouts stored under key 33. They are joined in
    // numeric order so that the comparison does not depend on the order of insertion.
    Query chave(QStringLiteral("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM vordo.clausula_in "
                               "WHERE chave = 33"));
    ASSERT_TRUE(chave.first());
    EXPECT_EQ(chave.value(0).toString(), QStringLiteral("1,3,4")) << "line, material and destination layouts";

    QStringList pacotes;
    modais.then([&](QWidget *d) {
        auto *selecao = qobject_cast<TF_ImpressaoEtiquetaInternaGRF *>(d);
        ASSERT_NE(selecao, nullptr);
        // Collects the packages ticked when the window opens: column 0 holds the check box, column
        // 1 the package number. The exit handler is called afterwards so that the modal window
        // ends.
        for (int i = 0; i < selecao->Q_Grf->rowCount(); ++i) {
            if (selecao->Q_Grf->item(i, 0)->checkState() == Qt::Checked)
                pacotes << selecao->Q_Grf->item(i, 1)->text();
        }
        selecao->B_SairClick();
    });
    estacao->B_CarregarGRF->click();
    EXPECT_EQ(pacotes, (QStringList{QStringLiteral("1"), QStringLiteral("2")}))
        << "the line's layout links package 1, the material's package 2";
}

namespace {

// What the screen showed when F5 was pressed, as the operator read it.
struct Mostrado
{
    // Filled by position from a braced list, so the fields must stay in the order in which
    // TheWrittenRowHoldsWhatTheScreenShowed reads the widgets.
    QString numero, especie, tipificacao, qualidade, endereco, recipiente;
    double taraCarretilha = 0, taraGancheira = 0, taraExibida = 0, pesoRecipiente = 0, varas = 0, taraVaras = 0;
    QDate producao;
};

double numeroDoTexto(const QString &texto)
{
    // Screen numbers use commas between thousands: "1,234.500" becomes 1234.5. Text that is not a
    // number gives 0. The work is done on a copy because remove changes the string.
    return QString(texto).remove(u',').toDouble();
}

QString textoSeMostrado(const QComboBox *seletor)
{
    // A selector the screen hides counts as empty even if it holds a selection, because the
    // operator could not see it. The empty text is then compared with the description missing from
    // the row.
    return seletor->isVisibleTo(seletor->window()) ? seletor->currentText() : QString();
}

void escolher(QComboBox *seletor, const QString &texto)
{
    // findText gives -1 for an unknown entry. The fatal assertion ends this helper alone and
    // leaves the selection as it was; the calling test goes on, already marked as failed.
    const int linha = seletor->findText(texto);
    ASSERT_GE(linha, 0) << texto.toStdString();
    seletor->setCurrentIndex(linha);
}

} // namespace

TEST_F(Confirmacao, TheWrittenRowHoldsWhatTheScreenShowed)
{
    TestDb &db = TestDb::instance();
    struct Caso
    {
        const char *nome;
        int modo;
        const char *produto, *peso;
        QChar letra;
        std::function<void()> antes;                    // the plant's settings, before the screen opens
        std::function<void(EstacaoDeTeste &)> escolhas; // what the operator picks on the screen
        bool ontem = false;                             // dated the previous day
        bool quarteio = false;                          // quartered automatically
    };
    // Makes the same three choices wherever it is used. In the industrialised order the selectors
    // are hidden, so the choices are made all the same and the row must not carry them.
    const auto classificar = [](EstacaoDeTeste &e) {
        escolher(e.DBLookupComboBox2, QStringLiteral("FÊMEA"));
        escolher(e.DBLookupComboBox3, QStringLiteral("CONTUSÃO GRAVE"));
        escolher(e.DBLookupComboBox4, QStringLiteral("CÂMARA 01 - RUA B"));
    };
    const Caso casos[] = {
        {"manual, classification and address chosen", Manual, "1001", "21.400", u'M', {}, classificar},
        {"scale, no address",
         Balanca,
         "1001",
         "30.000",
         u'B',
         {},
         [](EstacaoDeTeste &e) {
             // Index -1 clears the address, so none may be recorded. The two tares set next must
             // not change the row either: 30.000 typed stays 30 and both tare columns stay 0.
             e.DBLookupComboBox4->setCurrentIndex(-1);
             e.NumEdit1->setValue(2.75);
             e.edtTaraGancheira->setValue(1.2);
         }},
        {"industrialised order: no classification", Manual, "1001", "18.000", u'M',
         [&] { db.admin("UPDATE vordo_pcp.tabela_pcp SET origem = 'I' WHERE id_tabela_pcp = 1"); }, classificar},
        {"container with rods",
         Manual,
         "1005",
         "40.000",
         u'M',
         {},
         [](EstacaoDeTeste &e) {
             // Changing a selector or a field from code does not raise the close-up and exit
             // events the operator would cause, so both handlers are called by hand to bring the
             // container and rod tares onto the screen.
             escolher(e.cmbRecipienteIndustrial, QStringLiteral("CARRINHO PLÁSTICO"));
             e.cmbRecipienteIndustrialCloseUp();
             e.edtVaras->setValue(4);
             e.edtVarasExit();
         }},
        {"yield control before the day's start hour", Balanca, "1001", "30.000", u'B',
         [&] {
             // With the day starting at 23:59, almost any moment the test runs still belongs to
             // the production day before, so the row must be dated yesterday with the present time
             // of day.
             db.admin("UPDATE vordo.config_vordo SET utiliza_rendimento = 1");
             db.admin("UPDATE vordo_pcp.parametros SET hora_inicio_dia = '23:59'");
         },
         classificar, true},
        {"automatic quartering",
         Manual,
         "1002",
         "25.000",
         u'M',
         [&] {
             // Automatic quartering needs both settings: the value 'X' in gerar_estoque_abate and
             // material 1002 listed in family 1.
             db.admin("UPDATE vordo.config_vordo SET gerar_estoque_abate = 'X'");
             db.admin("INSERT INTO vordo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (1, 1002)");
         },
         {},
         false,
         true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Runs at the end of each round, also on continue or after a fatal assertion. The windows
        // are closed first, so that no open station sees the settings change. SetUp does not reset
        // most of these values, so without the guard they would leak into later rounds and tests.
        const auto restaurar = qScopeGuard([&] {
            estacao.reset();
            lista.reset();
            db.admin("UPDATE vordo_pcp.tabela_pcp SET origem = 'D' WHERE id_tabela_pcp = 1");
            db.admin("UPDATE vordo.config_vordo SET utiliza_rendimento = 0, gerar_estoque_abate = 'N'");
            db.admin("UPDATE vordo_pcp.parametros SET hora_inicio_dia = '05:00'");
            db.admin("DELETE FROM vordo_pcp.familia_materia_prima WHERE id_familia = 1 AND codigo_material = 1002");
        });
        if (c.antes)
            c.antes();
        // The text comparison works because hours and minutes are padded with zeros. From 23:59
        // on, the production day is today, and the extra minute leaves time for the round to
        // finish before that.
        if (c.ontem && inteiro("SELECT (to_char(localtimestamp, 'HH24:MI') >= '23:58')::int") == 1)
            continue; // too close to the start hour set above to tell the days apart
        ModalAnswerer modais;
        ASSERT_TRUE(abrir(c.modo, QString::fromUtf8(c.produto), QString::fromUtf8(c.peso)));
        estacao->sessao().definirNovaPesagem(true);
        if (c.escolhas)
            c.escolhas(*estacao);
        // Taken before F5, because a successful confirmation already moves the screen on: the
        // number field then shows the next number.
        const Mostrado m{estacao->Edit1->text(),
                         textoSeMostrado(estacao->DBLookupComboBox1),
                         textoSeMostrado(estacao->DBLookupComboBox2),
                         textoSeMostrado(estacao->DBLookupComboBox3),
                         estacao->DBLookupComboBox4->currentText(),
                         textoSeMostrado(estacao->cmbRecipienteIndustrial),
                         estacao->NumEdit1->Value(),
                         estacao->edtTaraGancheira->Value(),
                         numeroDoTexto(estacao->Label19->text()),
                         numeroDoTexto(estacao->lblTaraCarrinho->text()),
                         estacao->edtVaras->Value(),
                         numeroDoTexto(estacao->lblTaraVara->text()),
                         lista->AdrockDateTimeEdit1->date()};
        const int antes = pesagensDaOrdem();

        f5();

        ASSERT_EQ(pesagensDaOrdem(), antes + 1) << modais.shown.join(u'|').toStdString();
        EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
        // Reads the newest weighing by identifier. The left joins keep the row when a description
        // or a lot is missing, so absence reads as null instead of no row at all. Day and time are
        // checked apart: the difference in days is 0 or -1, while the time of day must lie within
        // 300 seconds of now, which also holds for a weighing dated the day before.
        Query r(db.db(), QStringLiteral(R"(
SELECT p.numero::text AS numero, p.peso::float8 AS peso, p.forma_entrada, p.usuario, p.nome_terminal,
       e.descricao AS especie, t.descricao AS tipificacao, q.descricao AS qualidade, en.descricao AS endereco,
       r.descricao AS recipiente, p.peso_recipiente::float8 AS peso_recipiente, p.qtde_vara::float8 AS qtde_vara,
       p.tara_total_vara::float8 AS tara_total_vara, p.tara_carretilha::float8 AS tara_carretilha,
       p.tara_gancheira::float8 AS tara_gancheira, p.id_parametro_lote::float8 AS id_parametro_lote,
       (p.data_movimento::date - current_date) AS dias,
       abs(extract(epoch FROM p.data_movimento::time - localtime)) < 300 AS agora,
       l.numero_caixa, l.codigo_sif::float8 AS codigo_sif, l.tipo_movimento, l.especie_movimento, l.data_validade,
       l.tara_total::float8 AS tara_total, l.cancelado, qt.tara::float8 AS tara, p.id_endereco_almoxarifado::float8
       AS id_endereco
  FROM vordo_pec.pesagem_desossa p
  LEFT JOIN vordo_pec.especie_gado e ON e.id_especie_gado = p.id_especie_gado
  LEFT JOIN vordo_pec.tipificacao_gado t ON t.id_tipificacao_gado = p.id_tipificacao_gado
  LEFT JOIN vordo_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = p.id_qualidade_carcaca
  LEFT JOIN vordo_mat.endereco_almoxarifado en ON en.id_endereco_almoxarifado = p.id_endereco_almoxarifado
  LEFT JOIN vordo_pcp.recipiente_industrial r ON r.id_recipiente_industrial = p.id_recipiente_industrial
  LEFT JOIN vordo_pcp.lote_entrada l ON l.id_lote_entrada = p.id_lote_entrada
  LEFT JOIN vordo_pcp.quarteio qt ON qt.id_lote_entrada = l.id_lote_entrada
 WHERE p.id_ordem_producao = 1
 ORDER BY p.id_pesagem_desossa DESC LIMIT 1)"));
        ASSERT_TRUE(r.first());
        EXPECT_EQ(r.text("numero"), m.numero);
        EXPECT_DOUBLE_EQ(r.num("peso"), QString::fromUtf8(c.peso).toDouble());
        EXPECT_EQ(r.text("forma_entrada"), QString(c.letra));
        EXPECT_EQ(r.text("usuario"), QStringLiteral("OPERADOR"));
        EXPECT_EQ(r.text("nome_terminal"), QStringLiteral("DESOSSA01"));
        // Classification, address and container as shown; none where the screen showed none.
        EXPECT_EQ(r.text("especie"), m.especie);
        EXPECT_EQ(r.text("tipificacao"), m.tipificacao);
        EXPECT_EQ(r.text("qualidade"), m.qualidade);
        // With automatic quartering the address comes from the line instead of the selector; it is
        // checked by its identifier further down.
        if (!c.quarteio) {
            EXPECT_EQ(r.text("endereco"), m.endereco);
        }
        // The weight typed is the net the row records: none of the tares shown (trolley, hook
        // rack, container and rods) was taken off it, and the row records none of them.
        EXPECT_TRUE(r.isNull("recipiente")) << m.recipiente.toStdString();
        EXPECT_TRUE(r.isNull("peso_recipiente"));
        EXPECT_DOUBLE_EQ(r.num("qtde_vara"), 0);
        EXPECT_DOUBLE_EQ(r.num("tara_total_vara"), 0);
        EXPECT_DOUBLE_EQ(r.num("tara_carretilha"), 0);
        EXPECT_DOUBLE_EQ(r.num("tara_gancheira"), 0);
        // Yield control books the order's lot parameter and follows the production day.
        EXPECT_EQ(r.isNull("id_parametro_lote"), !c.ontem);
        EXPECT_EQ(r.integer("dias"), c.ontem ? -1 : 0);
        EXPECT_TRUE(r.value("agora").toBool());
        if (c.quarteio) {
            // The new quarter's stock lot: the company's box numbering, SIF, movement and
            // validity, consumed by this weighing, stored at the line's address.
            EXPECT_EQ(r.text("numero_caixa"), QStringLiteral("00020001"));
            EXPECT_DOUBLE_EQ(r.num("codigo_sif"), 1234);
            EXPECT_EQ(r.integer("tipo_movimento"), 102);
            EXPECT_EQ(r.text("especie_movimento"), QStringLiteral("QTE"));
            EXPECT_EQ(r.value("data_validade").toDate(), m.producao.addDays(7));
            EXPECT_DOUBLE_EQ(r.num("tara"), 0);
            EXPECT_EQ(r.integer("cancelado"), 1);
            EXPECT_DOUBLE_EQ(r.num("id_endereco"), 1);
        } else {
            // Without quartering the weighing has no stock lot carrying a box number, and the left
            // join gives null.
            EXPECT_TRUE(r.isNull("numero_caixa"));
        }
    }
}

TEST_F(Confirmacao, TheNumberShownIsTheNextOne)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(Manual, QStringLiteral("1001"), QStringLiteral("21.400")));
    // The first number shown must be the one the first box gets. If it is 4, the screen shows 5
    // after the first round and 6 after the second, and the rows written are exactly 4 and 5.
    const int primeiro = estacao->Edit1->text().toInt();
    for (int i = 0; i < 2; ++i) {
        // Two boxes: a typed weight is written once, so each box has its own.
        estacao->Edit2->setText(QString::number(20 + i, 'f', 3));
        f5();
        EXPECT_EQ(estacao->Edit1->text().toInt(), primeiro + i + 1);
    }
    Query numeros(TestDb::instance().db(),
                  QStringLiteral("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM vordo_pec.pesagem_desossa "
                                 "WHERE id_ordem_producao = 1 AND numero >= :primeiro"));
    numeros.bind(QStringLiteral("primeiro"), primeiro);
    ASSERT_TRUE(numeros.first());
    EXPECT_EQ(numeros.value(0).toString(), QStringLiteral("%1,%2").arg(primeiro).arg(primeiro + 1));
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
}

TEST_F(Confirmacao, ARefusalInsideTheWriteEndsWithWhatTheOperatorNeeds)
{
    TestDb &db = TestDb::instance();
    // Which kind of window must bring the refusal: Painel for the plain message window, Aviso for
    // the weighing notice that can be cancelled and is logged.
    enum Janela { Painel, Aviso };
    struct Caso
    {
        const char *nome;
        int modo;
        const char *produto;
        std::function<void()> antes;
        std::function<void(EstacaoDeTeste &)> escolhas;
        Janela janela;
        QString texto;
        std::function<QWidget *(EstacaoDeTeste &)> focado; // none: the refusal moves no focus
        bool etiquetaLimpa = false;
    };
    // Reader and scale without a label read yet: the weighing is the cold-break kind, the label
    // typed as the reader would leave it, the quarter's identity as the label reading sets it.
    const auto leitor = [](EstacaoDeTeste &e) {
        // abrir ticks the manual box only in scale mode, so it is done here, and the weight is
        // typed again after it. The label text and CodBarra get the same value, as a reading would
        // leave them.
        e.ChkPesagemManual->setChecked(true);
        e.Edit2->setText(QStringLiteral("30.000"));
        e.CheckBox2->setChecked(true);
        e.Edit6->setText(QStringLiteral("00010511"));
        e.CodBarra = QStringLiteral("00010511");
        e.sessao().definirTipoPeca(1);
        e.sessao().definirBanda(1);
    };
    const Caso casos[] = {
        {"trolley tare",
         Balanca,
         "1001",
         {},
         [](EstacaoDeTeste &e) { e.NumEdit1->setValue(-1); },
         Painel,
         QStringLiteral("Valor da tara carretilha não pode ser menor que zero!"),
         [](EstacaoDeTeste &e) -> QWidget * { return e.NumEdit1; }},
        {"hook-rack tare",
         Balanca,
         "1001",
         {},
         [](EstacaoDeTeste &e) { e.edtTaraGancheira->setValue(-1); },
         Painel,
         // The hook-rack tare field stays hidden until hook racks are read: nothing to focus.
         QStringLiteral("Valor da tara gancheira não pode ser menor que zero!"),
         {}},
        {"package tare",
         Manual,
         "1002",
         [&] {
             // The package tare comes into play when the product is quartered automatically, so
             // the quartering settings are switched on together with a packaging weight of -5.
             db.admin("UPDATE vordo.config_vordo SET gerar_estoque_abate = 'X'");
             db.admin("INSERT INTO vordo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (1, 1002)");
             db.admin("UPDATE vordo_ven.produto SET embalagem_individual = -5 WHERE sequencial_produto = 2");
         },
         {},
         Painel,
         QStringLiteral("Valor da tara do produto não pode ser menor que zero!"),
         {}},
        {"yield family", LeitorEBalanca, "1001",
         [&] {
             db.admin("UPDATE vordo.config_vordo SET utiliza_rendimento = 1");
             db.admin("UPDATE vordo_pcp.parametros SET utiliza_quebra_frio_desossa = 1");
         },
         leitor, Aviso,
         QStringLiteral("O produto 1001 - DIANTEIRO BOVINO não pertence a família do Traseiro!. Verifique nos "
                        "Parâmetros de Rendimento!!"),
         [](EstacaoDeTeste &e) -> QWidget * { return e.Edit6; }},
        {"shipped quarter", LeitorEBalanca, "1001",
         [&] {
             // The inserted quarter links lot 511 to slaughter record 77, side 1 and piece type 1.
             // These are the values the reader lambda and definirRegistroAbate set on the session,
             // so the station finds this very quarter for the label 00010511.
             db.admin("UPDATE vordo_pcp.parametros SET utiliza_quebra_frio_desossa = 1");
             db.admin("UPDATE vordo_pcp.lote_entrada SET codigo_almoxarifado = 10 WHERE id_lote_entrada = 511");
             db.admin("INSERT INTO vordo_pcp.quarteio (id_quarteio, id_lote_entrada, sequencial_produto,"
                      " data_movimentacao, id_registro_abate, banda, tipo_peca)"
                      " VALUES (9001, 511, 1, localtimestamp, 77, 1, 1)");
         },
         [&](EstacaoDeTeste &e) {
             leitor(e);
             e.sessao().definirRegistroAbate(77);
         },
         Painel, QStringLiteral("Esta etiqueta ja foi expedida no sistema!!"),
         [](EstacaoDeTeste &e) -> QWidget * { return e.Edit6; }, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Closes the windows before putting the settings back, once per round. The quarter with
        // identifier 9001 must be gone as well, or a later run would insert the same identifier
        // again.
        const auto restaurar = qScopeGuard([&] {
            estacao.reset();
            lista.reset();
            db.admin("UPDATE vordo.config_vordo SET utiliza_rendimento = 0, gerar_estoque_abate = 'N'");
            db.admin("UPDATE vordo_pcp.parametros SET utiliza_quebra_frio_desossa = 0");
            db.admin("DELETE FROM vordo_pcp.familia_materia_prima WHERE id_familia = 1 AND codigo_material = 1002");
            db.admin("UPDATE vordo_ven.produto SET embalagem_individual = 0.050 WHERE sequencial_produto = 2");
            db.admin("DELETE FROM vordo_pcp.quarteio WHERE id_quarteio = 9001");
        });
        if (c.antes)
            c.antes();
        ModalAnswerer modais;
        bool janelaCerta = false;
        // Answers whichever of the two windows appears, so that F5 can return even when the wrong
        // one came up, and records whether it was the expected one. For the notice, the button to
        // go on must be hidden: the operator may cancel this refusal but not override it.
        modais.then([&](QWidget *janela) {
            if (auto *aviso = qobject_cast<TF_MensagensPesagemDesossa *>(janela)) {
                janelaCerta = c.janela == Aviso && aviso->B_Continuar->isHidden();
                aviso->B_Cancelar->click();
            } else if (auto *mensagem = qobject_cast<TF_Mensagem *>(janela)) {
                janelaCerta = c.janela == Painel && mensagem->Panel1->text().startsWith(c.texto);
                mensagem->SpeedButton1->click();
            }
        });
        ASSERT_TRUE(abrir(c.modo, QString::fromUtf8(c.produto), QStringLiteral("30.000")));
        estacao->sessao().definirNovaPesagem(true);
        estacao->v_erro = false;
        if (c.escolhas)
            c.escolhas(*estacao);
        // The refusal must not use this number up: the same one has to stand on the screen at the
        // end.
        const QString numero = estacao->Edit1->text();
        const int antes = pesagensDaOrdem();
        const int logs = inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa_log");

        f5();

        EXPECT_EQ(pesagensDaOrdem(), antes);
        EXPECT_TRUE(estacao->v_erro);
        EXPECT_TRUE(modais.shown.join(u'|').contains(c.texto)) << modais.shown.join(u'|').toStdString();
        EXPECT_TRUE(janelaCerta) << modais.titles.join(u'|').toStdString();
        EXPECT_EQ(modais.unexpected, 0);
        EXPECT_FALSE(db.db().inTransaction());
        // Asks which widget holds the focus inside the station window, so the check does not
        // depend on the window being active on the desktop.
        if (c.focado) {
            EXPECT_EQ(estacao->focusWidget(), c.focado(*estacao));
        }
        if (c.janela == Aviso) {
            // The cancelled notice logs the weighing it refused, with the number it would have had.
            Query log(db.db(), QStringLiteral("SELECT descricao FROM vordo_pec.pesagem_desossa_log"
                                              " ORDER BY id_pesagem_desossa_log DESC LIMIT 1"));
            // The log row is there although the weighing was undone and no transaction is open, so
            // it does not depend on the refused write.
            ASSERT_TRUE(log.first());
            EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa_log"), logs + 1);
            EXPECT_TRUE(
                log.text("descricao").contains(QStringLiteral(" NÚMERO: ") + numero + QStringLiteral(" PESO: ")))
                << log.text("descricao").toStdString();
        }
        // Both the visible label and the stored code are emptied, so the next F5 cannot reuse the
        // label just refused.
        if (c.etiquetaLimpa) {
            EXPECT_TRUE(estacao->Edit6->text().isEmpty());
            EXPECT_TRUE(estacao->CodBarra.isEmpty());
        }
        EXPECT_EQ(estacao->Edit1->text(), numero);
    }
}

// A long order: the grid holds the newest page of weighings and reads the next page only when
// scrolled to its end. A confirmation reads only the weighings written since (its own and other
// stations'), puts them on top and pushes as many off the end; a shown weighing reversed by
// another station makes it read the page again. The totals count every weighing of the order.
TEST_F(Confirmacao, LongOrderShowsNewestPageFetchesMoreOnScrollAndReadsOnlyNewWeighingsAfterAConfirmation)
{
    // Adds 447 rows, 4 to 450, to the three seed weighings. With pages of 200 the grid first shows
    // 450 down to 251, then reaches 400 rows, and the last page brings the remaining 50.
    TestDb::instance().admin(QStringLiteral(
        "INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, peso, data_movimento,"
        " forma_entrada) SELECT 1, 1, g, 40, localtimestamp, 'B' FROM generate_series(4, 450) g"));
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(Manual, QStringLiteral("1001"), QStringLiteral("21.400")));
    QStandardItemModel &grade = *estacao->gradePesagens;
    auto numeroNaLinha = [&grade](int linha) { return grade.item(linha, 2)->text(); };
    ASSERT_EQ(grade.rowCount(), 200);
    EXPECT_EQ(numeroNaLinha(0), QStringLiteral("0450"));
    EXPECT_EQ(numeroNaLinha(199), QStringLiteral("0251"));
    const QString registradasAntes = estacao->textosTotalOP.qtdeRegistrada->text();

    // Moving the bar to its maximum is what triggers the next page. Without the event pass the
    // maximum would still be that of the previous rows.
    auto rolarAteOFim = [this] {
        QCoreApplication::processEvents(); // the grid lays out the rows it was given
        QScrollBar *barra = estacao->DBGrid1->verticalScrollBar();
        barra->setValue(barra->maximum());
    };
    rolarAteOFim();
    ASSERT_EQ(grade.rowCount(), 400);
    EXPECT_EQ(numeroNaLinha(200), QStringLiteral("0250"));
    rolarAteOFim();
    ASSERT_EQ(grade.rowCount(), 450);
    EXPECT_EQ(numeroNaLinha(449), QStringLiteral("0001"));
    EXPECT_FALSE(estacao->Q_Principal.podeBuscarMais());

    // What the grid shows against what the order holds, newest first, row by row.
    auto gradeIgualAOrdem = [&] {
        // Reads as many of the newest rows as the grid shows and compares number and weight one by
        // one, with the thousands commas removed from the grid's text. The last check catches a
        // grid with more rows than the order has. Rows beyond the grid's end are not looked at.
        Query q(TestDb::instance().db(),
                QStringLiteral("SELECT to_char(numero, 'FM0000') AS n, to_char(peso, 'FM999990.000') AS p"
                               " FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1"
                               " ORDER BY numero DESC LIMIT :k"));
        q.bind(QStringLiteral("k"), grade.rowCount());
        q.exec();
        int linha = 0;
        while (q.next()) {
            if (numeroNaLinha(linha) != q.text(QStringLiteral("n")) ||
                grade.item(linha, 3)->text().remove(u',') != q.text(QStringLiteral("p")))
                return testing::AssertionFailure()
                       << "row " << linha << ": grid " << numeroNaLinha(linha).toStdString() << " "
                       << grade.item(linha, 3)->text().toStdString() << ", order " << q.text("n").toStdString();
            ++linha;
        }
        return linha == grade.rowCount() ? testing::AssertionSuccess()
                                         : testing::AssertionFailure() << linha << " rows in the order";
    };

    // Counts how often the main dataset is opened, that is, how often the page is read again in
    // full. It is connected after the scrolling, so it starts from zero here.
    int leituras = 0;
    QObject::connect(&estacao->Q_Principal, &Dataset::afterOpen, [&leituras] { ++leituras; });
    // Another station's weighing lands before this station's.
    TestDb::instance().admin(QStringLiteral(
        "INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, peso, data_movimento,"
        " forma_entrada) VALUES (1, 1, 451, 33.3, localtimestamp, 'B')"));
    f5();

    // 450 rows, one from the other station and one from this confirmation make 452. The grid stays
    // at 450: 0452 and 0451 come in on top, 0002 and 0001 fall off the end, and the last row is
    // 0003. Having dropped rows, the dataset can again fetch more.
    EXPECT_EQ(pesagensDaOrdem(), 452) << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(leituras, 0);
    ASSERT_EQ(grade.rowCount(), 450);
    EXPECT_EQ(numeroNaLinha(0), QStringLiteral("0452"));
    EXPECT_EQ(numeroNaLinha(1), QStringLiteral("0451"));
    EXPECT_EQ(numeroNaLinha(449), QStringLiteral("0003"));
    EXPECT_TRUE(gradeIgualAOrdem());
    EXPECT_TRUE(estacao->Q_Principal.podeBuscarMais());
    EXPECT_EQ(estacao->textosTotalOP.qtdeRegistrada->text().toInt(), registradasAntes.toInt() + 2);

    // A weighing in the middle of the grid is reversed elsewhere; the next confirmation reads
    // the page again and the reversed one is gone.
    TestDb::instance().admin(
        QStringLiteral("DELETE FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1 AND numero = 300"));
    estacao->Edit2->setText(QStringLiteral("22.500"));
    f5();
    // One full read, and the grid falls back from 450 rows to a single page of 200.
    EXPECT_EQ(leituras, 1);
    ASSERT_EQ(grade.rowCount(), 200);
    EXPECT_EQ(numeroNaLinha(0), QStringLiteral("0453"));
    EXPECT_TRUE(gradeIgualAOrdem());

    // The newest number reversed and written again by another station: same count, another row.
    TestDb::instance().admin(
        QStringLiteral("DELETE FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1 AND numero = 453"));
    // Number 453 returns with another weight, so neither the count nor the highest number has
    // changed. The station has to notice that a row it shows is no longer the same one.
    TestDb::instance().admin(QStringLiteral(
        "INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, peso, data_movimento,"
        " forma_entrada) VALUES (1, 1, 453, 11.1, localtimestamp, 'B')"));
    ASSERT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1"
                                     " AND numero = 453 AND peso = 11.1")),
              1);
    estacao->Edit2->setText(QStringLiteral("23.500"));
    f5();
    EXPECT_EQ(leituras, 2);
    EXPECT_TRUE(gradeIgualAOrdem());
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
}

namespace {

int pidDaEstacao()
{
    // Works because the tests share the station's connection. The number is valid until that
    // connection is opened again, so it must be read after any reconnection.
    return inteiro(QStringLiteral("SELECT pg_backend_pid()"));
}

// The server ends the station's session, as an administrator or a failover would.
void encerrarSessao(int pid)
{
    // With the second argument PostgreSQL waits up to 10000 ms for the session to be really gone,
    // so the caller goes on with the connection already dead.
    TestDb::instance().admin(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid));
}

// A trigger on the weighings that ends the session writing them: when the row is inserted, or
// (deferred) when its transaction commits.
void encerrarSessaoAoGravar(bool noCommit)
{
    // Both variants use the trigger name that SetUp and TearDown drop. The immediate one ends the
    // session at the insert, so the weighing fails while being written. The deferred one waits for
    // the commit, when the labels have already been sent, and so produces a weighing undone after
    // printing.
    TestDb &t = TestDb::instance();
    t.admin(QStringLiteral("CREATE OR REPLACE FUNCTION public.encerra_sessao() RETURNS trigger LANGUAGE plpgsql "
                           "SECURITY DEFINER AS $$BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); "
                           "RETURN NEW; END$$"));
    t.admin(noCommit
                ? QStringLiteral("CREATE CONSTRAINT TRIGGER falha_pesagem AFTER INSERT ON vordo_pec.pesagem_desossa"
                                 " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION "
                                 "public.encerra_sessao()")
                : QStringLiteral("CREATE TRIGGER falha_pesagem AFTER INSERT ON vordo_pec.pesagem_desossa"
                                 " FOR EACH ROW EXECUTE FUNCTION public.encerra_sessao()"));
}

// A limit of the module's settings file; the station's session takes it when it connects again.
void definirLimite(const char *chave, const QVariant &valor)
{
    // An invalid value removes the key, which is how the guards go back to the default. Opening
    // the connection again starts a new session, so take the station's process number after this
    // call, not before.
    QSettings ini(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VORDO"), QStringLiteral("desossa"));
    if (valor.isValid())
        ini.setValue(QStringLiteral("tempos/") + QLatin1String(chave), valor);
    else
        ini.remove(QStringLiteral("tempos/") + QLatin1String(chave));
    ini.sync();
    TestDb::instance().db().open();
}

// A network printer on its own thread, so that it behaves while the station blocks on it. It
// either takes its data a little at a time (a printer that hardly reads), or, with `semConexao`,
// never answers a connection: its queue is kept full.
class ImpressoraDeTeste
{
public:
    // The address is zeroed, so port 0 is requested and the system picks a free one; getsockname
    // reads back which. Tests running side by side therefore do not compete for a fixed port.
    explicit ImpressoraDeTeste(bool semConexao)
    {
        m_servidor = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        ::bind(m_servidor, reinterpret_cast<sockaddr *>(&endereco), tamanho);
        ::getsockname(m_servidor, reinterpret_cast<sockaddr *>(&endereco), &tamanho);
        m_porta = ntohs(endereco.sin_port);
        if (semConexao) {
            // With a backlog of 0 one connection nobody accepts fills the queue; later ones go unanswered.
            ::listen(m_servidor, 0);
            // Non-blocking, so that connecting returns at once even though nobody will accept.
            // This mode starts no thread.
            m_ocupante = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(m_ocupante, reinterpret_cast<sockaddr *>(&endereco), tamanho);
            return;
        }
        ::listen(m_servidor, 4);
        // Serves one connection, taking at most 512 bytes per step at a pace of 50 ms, about 10 KB
        // per second. A label of 16 MB would need some 26 minutes, far beyond any limit the tests
        // set.
        m_leitor = std::thread([this] {
            const int conexao = ::accept(m_servidor, nullptr, nullptr);
            char dados[512];
            while (conexao >= 0 && ::recv(conexao, dados, sizeof dados, 0) > 0 && m_ritmo.proximo()) {
            }
            if (conexao >= 0)
                ::close(conexao);
        });
    }
    ~ImpressoraDeTeste()
    {
        // The order matters: stop the pace, shut the listening socket down so that a waiting
        // accept returns, join the thread, and close the socket last. Closing it earlier would
        // leave the thread using a descriptor that might already belong to something else.
        m_ritmo.parar();
        ::shutdown(m_servidor, SHUT_RDWR);
        if (m_leitor.joinable())
            m_leitor.join();
        if (m_ocupante >= 0)
            ::close(m_ocupante);
        ::close(m_servidor);
    }
    QString porta() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(m_porta); }

private:
    int m_servidor = -1;
    int m_ocupante = -1;
    quint16 m_porta = 0;
    Ritmo m_ritmo{std::chrono::milliseconds(50)}; // the pace it reads at
    std::thread m_leitor;
};

// A network printer that prints the first label it is sent and then stops taking jobs: every
// later connection is accepted and closed at once, unread, as a printer does that went offline
// after a job. On its own thread, like a printer.
class ImpressoraDeUmaEtiqueta
{
public:
    ImpressoraDeUmaEtiqueta()
    {
        m_servidor = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        ::bind(m_servidor, reinterpret_cast<sockaddr *>(&endereco), tamanho);
        ::getsockname(m_servidor, reinterpret_cast<sockaddr *>(&endereco), &tamanho);
        m_porta = ntohs(endereco.sin_port);
        ::listen(m_servidor, 8);
        m_thread = std::thread([this] {
            // The first connection is read to its end; the following ones skip the loop and are
            // closed with their data unread, which the sender meets as a broken connection. The
            // thread ends when accept fails after the destructor's shutdown.
            for (int n = 0;; ++n) {
                const int conexao = ::accept(m_servidor, nullptr, nullptr);
                if (conexao < 0)
                    return;
                char dados[4096];
                ssize_t lidos = 0;
                while (n == 0 && (lidos = ::recv(conexao, dados, sizeof dados, 0)) > 0) {
                    std::lock_guard trava(m_mutex);
                    m_impresso.append(dados, lidos);
                }
                ::close(conexao);
                // Counted after the close, so a count of 2 means both connections are finished and
                // the printed bytes will not change any more.
                ++m_conexoes;
            }
        });
    }
    ~ImpressoraDeUmaEtiqueta()
    {
        ::shutdown(m_servidor, SHUT_RDWR);
        m_thread.join();
        ::close(m_servidor);
    }
    QString porta() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(m_porta); }
    QByteArray impresso()
    {
        // The printer's thread appends under the same lock, so the test receives a consistent copy
        // even while a label is arriving.
        std::lock_guard trava(m_mutex);
        return m_impresso;
    }
    int conexoes() const { return m_conexoes; }

private:
    int m_servidor = -1;
    quint16 m_porta = 0;
    std::atomic<int> m_conexoes{0};
    std::mutex m_mutex;
    QByteArray m_impresso;
    std::thread m_thread;
};

// Samples, from a connection of its own, the state of the station's session until stopped.
class EstadosDaSessao
{
public:
    explicit EstadosDaSessao(int pid)
    {
        TestDb &t = TestDb::instance();
        // A QSqlDatabase connection may be used only in the thread that created it, so it is
        // opened inside the thread, with host, port and database name copied beforehand. The inner
        // block destroys the query and the connection object before removeDatabase, which needs
        // the connection to be no longer in use.
        m_thread = std::thread([this, pid, servidor = t.host(), porta = t.port(), banco = t.databaseName()] {
            const QString nome = QStringLiteral("vigia_estados");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
                db.setHostName(servidor);
                db.setPort(porta);
                db.setDatabaseName(banco);
                // Connects as administrator, because PostgreSQL hides the state of another user's
                // session from ordinary roles.
                db.setUserName(qEnvironmentVariable("VORDO_TEST_ADMIN_USER", QStringLiteral("postgres")));
                db.setPassword(qEnvironmentVariable("VORDO_TEST_ADMIN_PASSWORD"));
                if (db.open()) {
                    QSqlQuery q(db);
                    q.prepare(QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = ?"));
                    // Samples once before the first wait, so even a very short watch yields a
                    // state. The process number is bound again for each execution. If the
                    // connection fails the list stays empty, which the test treats as a failure.
                    do {
                        q.addBindValue(pid);
                        if (q.exec() && q.next()) {
                            std::lock_guard trava(m_mutex);
                            m_estados << q.value(0).toString();
                        }
                    } while (m_ritmo.proximo());
                }
            }
            QSqlDatabase::removeDatabase(nome);
        });
    }
    QStringList parar()
    {
        // Call it exactly once before the object is destroyed: a thread still joinable at
        // destruction ends the program, and a second join throws.
        m_ritmo.parar();
        m_thread.join();
        std::lock_guard trava(m_mutex);
        return m_estados;
    }

private:
    Ritmo m_ritmo{std::chrono::milliseconds(10)}; // one sample each
    std::mutex m_mutex;
    QStringList m_estados;
    std::thread m_thread;
};

} // namespace

TEST_F(Confirmacao, ASessionEndedBetweenOrDuringConfirmationsIsReconnectedWithoutARestart)
{
    ASSERT_TRUE(abrir(Manual, QStringLiteral("1001"), QStringLiteral("21.400")));
    const int antes = pesagensDaOrdem();
    {
        ModalAnswerer modais;
        f5();
        ASSERT_EQ(pesagensDaOrdem(), antes + 1) << modais.shown.join(u'|').toStdString();

        // Between two confirmations: the station notices by itself, says so once, is ready.
        modais.click(QStringLiteral("OK"));
        // The answer was queued first, since the box appears by itself as soon as the station
        // notices the loss. esperar then waits for it to be answered, for at most 20000 ms.
        encerrarSessao(pidDaEstacao());
        ASSERT_TRUE(esperar([&] { return modais.pending() == 0; }, 20000)) << "the loss was not noticed";
        ASSERT_EQ(modais.shown.size(), 1);
        EXPECT_TRUE(modais.shown.first().contains(QStringLiteral("caiu e foi restabelecida")))
            << modais.shown.first().toStdString();
        estacao->Edit2->setText(QStringLiteral("22.500"));
        f5();
        EXPECT_EQ(pesagensDaOrdem(), antes + 2) << modais.shown.join(u'|').toStdString();
        // Still the one box from before: the confirmation on the new session ran without another
        // message.
        EXPECT_EQ(modais.shown.size(), 1) << modais.shown.join(u'|').toStdString();
        EXPECT_EQ(modais.unexpected, 0);
    }
    {
        // During one: the session ends while the weighing is being written.
        encerrarSessaoAoGravar(false);
        ModalAnswerer modais;
        modais.click(QStringLiteral("OK"));
        estacao->Edit2->setText(QStringLiteral("23.600"));
        confirmarECancelar(modais, QStringLiteral("A conexão com o banco de dados foi perdida: o que ainda não estava "
                                                  "gravado foi desfeito."));
        // The helper allows one box with a single line break, so the news of the restored
        // connection must stand in the same box as the loss, ahead of the closing sentence.
        EXPECT_TRUE(modais.shown.join(u'|').contains(QStringLiteral("A conexão foi restabelecida")))
            << modais.shown.join(u'|').toStdString();
    }
    // The same box again, on the new session.
    TestDb::instance().admin(QStringLiteral("DROP TRIGGER falha_pesagem ON vordo_pec.pesagem_desossa"));
    ModalAnswerer modais;
    estacao->Edit2->setText(QStringLiteral("23.600"));
    f5();
    // Three rows from four tries: the one whose session ended during the write left nothing.
    EXPECT_EQ(pesagensDaOrdem(), antes + 3) << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
}

TEST_F(Confirmacao, ALockHeldByAnotherSessionEndsTheWaitSayingWhatItWaitedFor)
{
    // A short wait of 300 ms keeps the test quick, and the message must quote this limit. Plain
    // reads are not stopped by a row lock in PostgreSQL, so the station still opens and the counts
    // still work while the other session holds the order.
    definirLimite("bloqueio", 300);
    const auto restaurar = qScopeGuard([] { definirLimite("bloqueio", QVariant()); });
    // Another station holds the order's row for as long as it likes.
    QSqlDatabase outra = TestDb::instance().connect(QStringLiteral("outra_estacao"), QStringLiteral("operador"),
                                                    TestDb::operatorPassword());
    QSqlQuery trava(outra);
    ASSERT_TRUE(trava.exec(QStringLiteral("BEGIN")));
    ASSERT_TRUE(trava.exec(QStringLiteral("SELECT 1 FROM vordo_pcp.ordem_producao WHERE id_ordem_producao = 1 "
                                          "FOR UPDATE")));
    ModalAnswerer modais;
    modais.click(QStringLiteral("OK"));
    ASSERT_TRUE(abrir(Manual, QStringLiteral("1001"), QStringLiteral("21.400")));
    const int antes = pesagensDaOrdem();

    confirmarECancelar(modais, QStringLiteral("Tempo de espera esgotado: outra estação está usando um registro "
                                              "necessário (limite de 300 ms)"));

    // Ends the other session's transaction and with it the lock; the same weight then goes through
    // on the same screen.
    ASSERT_TRUE(trava.exec(QStringLiteral("COMMIT")));
    estacao->Edit2->setText(QStringLiteral("21.400"));
    f5();
    EXPECT_EQ(pesagensDaOrdem(), antes + 1);
}

TEST_F(Confirmacao, APrinterThatHardlyReadsIsGivenUpWithinItsLimit)
{
    definirLimite("impressora_envio", 500);
    const auto restaurar = qScopeGuard([] { definirLimite("impressora_envio", QVariant()); });
    // A destination label of some 16 MB, far more than the sockets' buffers hold.
    TestDb &t = TestDb::instance();
    // Saves the original layout before it is replaced. If a run that was cut short left the table
    // behind, IF NOT EXISTS keeps that saved original instead of overwriting it with the enlarged
    // one.
    t.admin(QStringLiteral("CREATE TABLE IF NOT EXISTS public.sql_layout_4 AS SELECT sql FROM vordo_ven.layout_exp "
                           "WHERE id_layout_exp = 4"));
    const auto restaurarLayout = qScopeGuard([&] {
        t.admin(QStringLiteral("UPDATE vordo_ven.layout_exp SET sql = (SELECT sql FROM public.sql_layout_4) "
                               "WHERE id_layout_exp = 4"));
        t.admin(QStringLiteral("DROP TABLE public.sql_layout_4"));
    });
    // 8000 rows of 2000 characters give the 16 MB. Parameters and column names stay as the layout
    // expects them, so that only the size changes.
    t.admin(QStringLiteral(
        "UPDATE vordo_ven.layout_exp SET sql = 'SELECT CAST(:DATA_PRODUCAO AS date) AS "
        "data_producao, CAST(:DATA_ABATE AS date) AS data_abate, coalesce(CAST(:LOTE AS varchar), '''') || "
        "repeat(''L'', 2000) AS lote_dia FROM generate_series(1, 8000)' "
        "WHERE id_layout_exp = 4"));
    ImpressoraDeTeste impressora(false);
    portaDaEstacao(impressora.porta());
    ModalAnswerer modais;
    modais.click(QStringLiteral("OK"));
    ASSERT_TRUE(abrir(Manual, QStringLiteral("1001"), QStringLiteral("21.400")));

    confirmarECancelar(modais, QStringLiteral("Problemas ao fechar a conexão com a impressora !"));
    EXPECT_FALSE(modais.shown.join(u'|').contains(QStringLiteral("Retire"))) << "no label left whole";
}

TEST_F(Confirmacao, ThePrinterIsReachedBeforeTheTransactionOpens)
{
    // A long connection limit, so that the wait can be watched from outside.
    definirLimite("impressora_conexao", 3000);
    const auto restaurar = qScopeGuard([] { definirLimite("impressora_conexao", QVariant()); });
    ImpressoraDeTeste impressora(true);
    portaDaEstacao(impressora.porta());
    ModalAnswerer modais;
    modais.click(QStringLiteral("OK"));
    ASSERT_TRUE(abrir(Manual, QStringLiteral("1001"), QStringLiteral("21.400")));
    // Started after the limit was set and the screen opened, since both come before the final
    // process number is known. The connection limit of 3000 ms leaves room for up to about 300
    // samples.
    EstadosDaSessao estados(pidDaEstacao());

    confirmarECancelar(modais, QStringLiteral("Problemas ao abrir a porta ") + impressora.porta());

    const QStringList vistos = estados.parar();
    ASSERT_FALSE(vistos.isEmpty());
    // PostgreSQL reports this state for a session with an open transaction that is waiting for its
    // next command, which is just what a wait for the printer inside the transaction would look
    // like.
    EXPECT_FALSE(vistos.contains(QStringLiteral("idle in transaction")))
        << "the station waited for the printer inside its transaction ("
        << vistos.count(QStringLiteral("idle in transaction")) << " of " << vistos.size() << " samples)";
}

TEST_F(Confirmacao, LabelsOfAWeighingUndoneAtItsCommitAreNamedForRemovalAndLogged)
{
    encerrarSessaoAoGravar(true);
    ImpressoraRede rede;
    portaDaEstacao(rede.porta());
    ModalAnswerer modais;
    modais.click(QStringLiteral("OK"));
    ASSERT_TRUE(abrir(Manual, QStringLiteral("1001"), QStringLiteral("21.400")));
    const int antes = pesagensDaOrdem();
    const int logs = inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa_log");
    // Read before F5 without using the number up, so it is the one the undone weighing will carry
    // on its labels, for example 4 with barcode 0000010004.
    const int numero = inteiro("SELECT pkg_pesagem_desossa.numero_seguinte(1)");
    const QString codigo = QStringLiteral("000001%1").arg(numero, 4, 10, QLatin1Char('0'));

    f5();

    EXPECT_EQ(pesagensDaOrdem(), antes);
    // Both labels reached the printer although the row is gone: printing comes before the commit,
    // and the commit is what failed.
    ASSERT_TRUE(rede.esperarTrabalhos(2));
    EXPECT_TRUE(rede.trabalhos[1].dados.contains("^FD" + codigo.toLatin1() + "^FS"))
        << rede.trabalhos[1].dados.toStdString();
    ASSERT_EQ(modais.shown.size(), 1) << modais.shown.join(u'|').toStdString();
    const QString texto = modais.shown.first();
    // The first arg fills both places marked %1 with the weighing's number, the second puts the
    // barcode into %2. The destination label has no barcode, so the operator has to recognise it
    // by the number alone.
    EXPECT_TRUE(texto.contains(QStringLiteral("Retire da impressora as etiquetas desta pesagem, que não foi gravada:\n"
                                              "- etiqueta de destino da pesagem nº %1, sem código de barras\n"
                                              "- etiqueta da linha da pesagem nº %1, código de barras %2")
                                   .arg(numero)
                                   .arg(codigo)))
        << texto.toStdString();
    // The session that wrote the weighing was ended at the commit, so this log row can only come
    // from the connection made afterwards.
    EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa_log"), logs + 1);
    Query log(QStringLiteral("SELECT descricao FROM vordo_pec.pesagem_desossa_log ORDER BY id_pesagem_desossa_log DESC "
                             "LIMIT 1"));
    ASSERT_TRUE(log.first());
    EXPECT_TRUE(log.text(QStringLiteral("descricao")).startsWith(QStringLiteral("ETIQUETAS A RETIRAR")));
    EXPECT_TRUE(log.text(QStringLiteral("descricao")).contains(QStringLiteral("NÚMERO: %1").arg(numero)));
    EXPECT_TRUE(log.text(QStringLiteral("descricao")).contains(codigo))
        << log.text(QStringLiteral("descricao")).toStdString();

    TestDb::instance().admin(QStringLiteral("DROP TRIGGER falha_pesagem ON vordo_pec.pesagem_desossa"));
    estacao->Edit2->setText(QStringLiteral("21.400"));
    f5();
    EXPECT_EQ(pesagensDaOrdem(), antes + 1) << modais.shown.join(u'|').toStdString();
}

TEST_F(Confirmacao, TheLineLabelCarriesItsOwnWeighingWhileAnotherStationWeighsTheSameOrder)
{
    ImpressoraRede rede;
    portaDaEstacao(rede.porta());
    QSqlDatabase outra = TestDb::instance().connect(QStringLiteral("outra_estacao"), QStringLiteral("operador"),
                                                    TestDb::operatorPassword());
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(Manual, QStringLiteral("1001"), QStringLiteral("21.400")));
    bool duranteAGravacao = false;
    // Runs when the confirmation lets window messages through, its transaction open: the other
    // station's weighing of the same order is committed with a later number meanwhile.
    QTimer::singleShot(0, estacao.get(), [&] {
        // Checks that the other station's insert really falls inside the open transaction; had the
        // timer fired outside it, the test would prove nothing. The insert commits by itself and
        // takes number 900, so a label filled from the order's latest weighing would show 33,333
        // instead of 21,400.
        duranteAGravacao = estacao->confirmando() && TestDb::instance().db().inTransaction();
        QSqlQuery q(outra);
        EXPECT_TRUE(q.exec(QStringLiteral(
            "INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, peso, "
            "data_movimento, usuario, forma_entrada, nome_terminal) "
            "VALUES (1, 1, 900, 33.333, localtimestamp(0), 'OPERADOR', 'M', 'DESOSSA02')")));
    });

    f5();

    ASSERT_TRUE(duranteAGravacao);
    ASSERT_TRUE(rede.esperarTrabalhos(2));
    const QByteArray linha = rede.trabalhos[1].dados;
    EXPECT_TRUE(linha.contains("^FDPeso: 21,400 kg^FS")) << linha.toStdString();
    EXPECT_FALSE(linha.contains("33,333")) << "the label carries the other station's weighing";
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
}

// The printer prints the destination label and closes the line label's connection unread: the
// weighing is not written, and the operator is told which label came out for nothing.
TEST_F(Confirmacao, ALabelThePrinterDroppedUndoesItsWeighing)
{
    ImpressoraDeUmaEtiqueta impressora;
    portaDaEstacao(impressora.porta());
    ModalAnswerer modais;
    modais.click(QStringLiteral("OK"));
    ASSERT_TRUE(abrir(Manual, QStringLiteral("1001"), QStringLiteral("21.400")));
    const int antes = pesagensDaOrdem();
    // No other station writes to the order here, so the highest number plus one is the number this
    // weighing tries to use; the error text must name it.
    const int numero = inteiro("SELECT max(numero) + 1 FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1");

    f5();

    EXPECT_EQ(pesagensDaOrdem(), antes);
    EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1 AND numero = " +
                      QString::number(numero)),
              0);
    // The printer counts on its own thread, so the test waits for the second connection to be
    // closed before it looks at the printed bytes.
    ASSERT_TRUE(esperar([&] { return impressora.conexoes() == 2; }, 10000)) << impressora.conexoes();
    // What came out of the printer: the destination label, whole, and nothing of the line's.
    const QByteArray impresso = impressora.impresso();
    EXPECT_EQ(impresso.count("^XA"), 1) << impresso.toStdString();
    EXPECT_TRUE(impresso.endsWith("^XZ\r\n")) << impresso.toStdString();
    EXPECT_FALSE(impresso.startsWith(kEtiquetaLinha)) << impresso.toStdString();
    ASSERT_EQ(modais.shown.size(), 1) << modais.shown.join(u'|').toStdString();
    const QString texto = modais.shown.first();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Problemas ao fechar a conexão com a impressora !")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Retire da impressora as etiquetas desta pesagem, que não foi gravada:\n"
                                              "- etiqueta de destino da pesagem nº %1, sem código de barras\n")
                                   .arg(numero)))
        << texto.toStdString();
    // The line label was dropped unread, so there is nothing of it to remove and the text must not
    // send the operator looking for it.
    EXPECT_FALSE(texto.contains(QStringLiteral("etiqueta da linha"))) << texto.toStdString();
    EXPECT_FALSE(TestDb::instance().db().inTransaction());
    EXPECT_TRUE(estacao->B_Confirma->isEnabled());
}
