/*
 * Drives the form that sends GRF graphics to a label printer, together with the port dialogs and
 * the label message, against the test database and a printer living in the test process. The
 * fixture stores an order's layouts under key 99, and the form ticks the packages linked to them.
 * A click on btnConfirmar opens modal windows, so their answers must be queued in a ModalAnswerer
 * before it. Results are then read from the sending form, the printer's received jobs and the log
 * table. The port file is shared by all the tests, so SetUp removes it each time.
 */
#include "ajudantes.h"
#include "labels/impressaoetiquetagrf.h"
#include "labels/impressoraetiqueta.h"
#include "labels/portaimpressao.h"
#include "modal.h"
#include "plugin/utilities.h"
#include "testdb.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Form = TF_ImpressaoEtiquetaInternaGRF;
using Envio = TF_ImpressaoEtiquetaInternaGRF_Enviar;

void aceitar(QWidget *d)
{
    qobject_cast<QDialog *>(d)->accept();
}

// Gives the row numbers whose first column is ticked, in ascending order, so tests can compare
// them with a plain list.
QList<int> marcados(const QStandardItemModel *m)
{
    QList<int> linhas;
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->item(i, 0)->checkState() == Qt::Checked)
            linhas << i;
    return linhas;
}

// What the sending form showed when its last message came.
struct Resultado
{
    QString memo;
    QStringList status;
    // Rows still ticked after sending: a file that went through loses its tick, a failed one keeps
    // it.
    QList<int> marcados;
};

class Grf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        TestDb::instance();
        // This name comes back as estacao_trabalho in the print log.
        qputenv("ClientName", "ETQTESTE01");
        // Cleared before filling, so layouts left by an earlier test do not tick extra packages.
        limparClausulaIn(99);
        incluirClausulaIn(99, 1.0);
        incluirClausulaIn(99, 3.0);
        // Each test starts with no port chosen. The refusal test and the "PRN" default in the
        // dialog test depend on it.
        QFile::remove(QString::fromLatin1(kArquivoPortaIni));
    }

    // Answers the sending form: "&Enviar" once per entry of `envios`, each followed by the
    // messages it shows (accepted); the last message's answer reads the form and closes it.
    static void responderEnvio(ModalAnswerer &respostas, int mensagensPorEnvio, Resultado &resultado)
    {
        // Shared because the answers run after this function has returned: the first stores the
        // form, the last reads it. For the same reason the caller's resultado must outlive the
        // answers.
        auto envio = std::make_shared<QPointer<Envio>>();
        respostas.then([envio](QWidget *d) {
            *envio = qobject_cast<Envio *>(d);
            // The click waits for the event loop, so this answer has returned before the messages
            // the click opens need theirs.
            QTimer::singleShot(0, d, [d] { qobject_cast<Envio *>(d)->btnConfirmar->click(); });
        });
        // Accepts all messages but the last: none when one is expected, one when two are.
        for (int i = 1; i < mensagensPorEnvio; ++i)
            respostas.then(aceitar);
        // The last message is still open here, so the form can be read in its final state before
        // anything closes.
        respostas.then([envio, &resultado](QWidget *d) {
            Envio *f = envio->data();
            resultado.memo = f->Memo1->toPlainText();
            auto *itens = qobject_cast<QStandardItemModel *>(f->grdArquivos->model());
            resultado.status.clear();
            for (int i = 0; i < itens->rowCount(); ++i)
                resultado.status << itens->item(i, Form::ItemStatus)->text();
            resultado.marcados = marcados(itens);
            aceitar(d);
            // Deferred so that the message is accepted first and the form under it closes
            // afterwards.
            QTimer::singleShot(0, f, [f] { f->close(); });
        });
    }
};

} // namespace

TEST_F(Grf, OrderLayoutsPremarkTheirPackages)
{
    Form f;
    f.show();
    EXPECT_EQ(f.Q_Grf->rowCount(), 3);
    EXPECT_EQ(marcados(f.Q_Grf), (QList<int>{0, 1})) << "layout 1 links package 1, layout 3 package 2";
    // Stops the test here if the rows are missing, as item() would give null below.
    ASSERT_EQ(f.Q_Layout->rowCount(), 2);
    EXPECT_EQ(f.Q_Layout->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(f.Q_Layout->item(1, 1)->text(), QStringLiteral("ETIQUETA CAIXA RETORNO DESOSSA"));
    EXPECT_TRUE(f.btnConfirmar->isEnabled());
    // Lets pending layout events run, so the buttons have their places before their x positions
    // are compared.
    QCoreApplication::processEvents();
    EXPECT_LT(f.btnConfirmar->x(), f.btnPorta->x());
    EXPECT_LT(f.btnPorta->x(), f.B_Sair->x());

    // From rows 0 and 1 ticked, inverting leaves just row 2.
    f.b_InverterSelecao->click();
    EXPECT_EQ(marcados(f.Q_Grf), (QList<int>{2}));
    f.b_SelecionarTodos->click();
    EXPECT_EQ(marcados(f.Q_Grf).size(), 3);
    f.b_DesmarcarTodos->click();
    EXPECT_TRUE(marcados(f.Q_Grf).isEmpty());
}

TEST_F(Grf, FilesOfTheChosenPackagesGoToThePrinterAndAreLogged)
{
    ImpressoraRede impressora;
    gravarPortaGraficos(impressora.porta());
    Form f;
    f.show();
    f.b_DesmarcarTodos->click();
    f.Q_Grf->item(0, 0)->setCheckState(Qt::Checked);

    ModalAnswerer respostas;
    Resultado primeiro;
    // A full success shows one message, the summary, so a single answer reads and closes the form.
    responderEnvio(respostas, 1, primeiro);
    f.btnConfirmar->click();
    EXPECT_EQ(respostas.unexpected, 0);
    EXPECT_TRUE(respostas.shown.contains(QStringLiteral("Procedimento de Envio concluído!")));
    EXPECT_EQ(primeiro.memo, QStringLiteral("SUCESSO: Arquivo LOGO.GRF OK!\nSUCESSO: Arquivo LOGO2.GRF OK!"));
    EXPECT_EQ(primeiro.status,
              (QStringList{QStringLiteral("Enviado com sucesso!"), QStringLiteral("Enviado com sucesso!")}));
    EXPECT_TRUE(primeiro.marcados.isEmpty());
    // Each file arrives as a connection of its own. The wait also runs the events that fill
    // trabalhos, which stays empty without them.
    ASSERT_TRUE(impressora.esperarTrabalhos(2));
    // The header gives 16 bytes in all and 2 per row, so 8 rows; the 32 hex digits after it are
    // those 16 bytes.
    EXPECT_EQ(impressora.trabalhos[0].dados, QByteArray("~DGR:LOGO.GRF,00016,002,FFFF8001BFFDA005A005BFFD8001FFFF"));
    EXPECT_EQ(impressora.trabalhos[1].dados, QByteArray("~DGR:LOGO2.GRF,00008,001,FF818181818181FF"));

    // One log row per file sent. There is no WHERE, so a row logged by another test before this
    // one would change the count.
    Query log(QStringLiteral("SELECT count(*), min(usuario_impressao), min(estacao_trabalho), min(porta_impressao), "
                             "min(descricao_pacote) FROM vordo_pcp.arquivos_grf_impressao"));
    ASSERT_TRUE(log.first());
    EXPECT_EQ(log.value(0).toInt(), 2);
    EXPECT_EQ(log.value(1).toString(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(log.value(2).toString(), QStringLiteral("ETQTESTE01"));
    EXPECT_EQ(log.value(3).toString(), impressora.porta());
    EXPECT_EQ(log.value(4).toString(), QStringLiteral("LOGOTIPOS"));

    // Key 1 stays filled; nothing is ticked any more after a full success.
    Query chave(QStringLiteral("SELECT count(*) FROM vordo.clausula_in WHERE chave = 1"));
    ASSERT_TRUE(chave.first());
    EXPECT_EQ(chave.value(0).toInt(), 1);
}

TEST_F(Grf, GenericPortFailsEveryFile)
{
    gravarPortaGraficos(QStringLiteral("GENERIC"));
    Form f;
    f.show();
    f.b_DesmarcarTodos->click();
    f.Q_Grf->item(1, 0)->setCheckState(Qt::Checked);
    ModalAnswerer respostas;
    Resultado r;
    // Two messages here: the refused port, then the summary with failures.
    responderEnvio(respostas, 2, r);
    f.btnConfirmar->click();
    EXPECT_TRUE(respostas.shown.contains(QStringLiteral("Porta inválida! (GENERIC)")));
    EXPECT_TRUE(respostas.shown.contains(
        QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!")));
    EXPECT_EQ(r.memo, QStringLiteral("FALHA: Operation aborted. Arquivo SIF.GRF"));
    EXPECT_EQ(r.status, QStringList{QStringLiteral("Falhou")});
    // The failed file stays ticked, ready for another try.
    EXPECT_EQ(r.marcados, QList<int>{0});
}

TEST_F(Grf, RefusalsBeforeSending)
{
    Form f;
    f.show();
    ModalAnswerer respostas;
    respostas.then(aceitar).then(aceitar).then(aceitar);
    // The packages ticked by the order's layouts are still selected, so the lack of a port is what
    // stops this click.
    f.btnConfirmar->click(); // no port file
    gravarPortaGraficos(QStringLiteral("LPT9"));
    f.b_DesmarcarTodos->click();
    // This package has no files, so the second refusal comes although a port is now stored.
    f.Q_Grf->item(2, 0)->setCheckState(Qt::Checked);
    f.btnConfirmar->click(); // a package without files
    EXPECT_EQ(respostas.shown,
              (QStringList{QStringLiteral("A porta de impressão não foi selecionada!"),
                           QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!")}));
    EXPECT_EQ(respostas.unexpected, 0);

    // Leaving clears the order's layouts.
    f.B_Sair->click();
    // SetUp had put two layouts under this key.
    Query chave(QStringLiteral("SELECT count(*) FROM vordo.clausula_in WHERE chave = 99"));
    ASSERT_TRUE(chave.first());
    EXPECT_EQ(chave.value(0).toInt(), 0);
}

TEST_F(Grf, PortDialogsAndTheLabelMessage)
{
    {
        TF_PortaImpressao porta;
        porta.show();
        EXPECT_EQ(porta.ComboBox1->currentText(), QStringLiteral("PRN"));
        // An empty text must be refused with a message, which is why an answer is queued before
        // the click.
        porta.ComboBox1->setEditText({});
        ModalAnswerer respostas;
        respostas.then(aceitar);
        porta.b_OK->click();
        EXPECT_TRUE(porta.isVisible()) << "an empty port keeps the dialog open";
        EXPECT_EQ(respostas.shown, QStringList{QStringLiteral("A porta de impressão não foi selecionada!")});
        porta.ComboBox1->setEditText(QStringLiteral("tcp://192.168.0.50"));
        porta.b_OK->click();
        EXPECT_EQ(porta.result(), int(QDialog::Accepted));
        EXPECT_EQ(lerArquivo(QString::fromLatin1(kArquivoPortaIni)), QByteArray("[PORTA] tcp://192.168.0.50"));
    }

    // The station choice: reads its own section, starts each show from PORTIMPRESSORA.INI or "PRN".
    {
        // This dialog is gone before the next one is built, so the COM2 read there can come just
        // from what done(Accepted) stored.
        TF_PesagemQuarteioImpressora escolha;
        escolha.ComboBox1->setEditText(QStringLiteral("COM2"));
        escolha.done(QDialog::Accepted);
    }
    TF_PesagemQuarteioImpressora escolha;
    EXPECT_EQ(escolha.porta(), QStringLiteral("COM2"));
    // The stored COM2 does not carry over to this screen name, which gets "PRN".
    escolha.carregarPortaTela(QStringLiteral("F_PesagemDesossaDetalhe"));
    EXPECT_EQ(escolha.porta(), QStringLiteral("PRN"));
    // Still the port saved in the first block: the station's choice does not overwrite the one for
    // graphics.
    EXPECT_EQ(lerPortaGraficos(), QStringLiteral("tcp://192.168.0.50"));

    // One way to close the label message and the resultado it must leave.
    struct Caso
    {
        std::function<void(QWidget *)> resposta;
        int resultado;
    };
    const QList<Caso> casos{
        {[](QWidget *d) { ModalAnswerer::clickButton(d, QStringLiteral("SpeedButton2")); }, 6},
        {[](QWidget *d) { ModalAnswerer::clickButton(d, QStringLiteral("SpeedButton1")); }, 1},
        {[](QWidget *d) { QTest::keyClick(d, Qt::Key_Escape); }, 7},
    };
    for (const Caso &c : casos) {
        // A new message for each case, so a resultado left by the previous one cannot pass the
        // check. Its answer is queued before exec, which blocks.
        TF_ImpressaoEtiquetasMensagem mensagem;
        mensagem.Panel1->setText(QStringLiteral("Imprimir a etiqueta?"));
        ModalAnswerer r;
        r.then(c.resposta);
        mensagem.exec();
        EXPECT_EQ(mensagem.resultado, c.resultado);
        // The size must hold however the message was closed.
        EXPECT_EQ(mensagem.size(), QSize(896, 130));
    }
}
