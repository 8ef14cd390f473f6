/*
 * Checks the deboning weighing report of one closed order against the database, in its PDF text
 * and through the screens that open it. The fixture reads the order's date and runs single-value
 * queries, so the expected totals come from SQL on the weighings and not from fixed figures. The
 * screen tests queue their answers on a ModalAnswerer before the click that opens a dialog, then
 * check what was shown. A test database is needed throughout, and the PDF test also runs the
 * pdftotext program.
 */
#include "espera.h"
#include "framework/numedit.h"
#include "framework/numeditlogic.h"
#include "framework/preview.h"
#include "modal.h"
#include "report/desenhorelatoriopesagem.h"
#include "report/pesagemdesossaimpressao.h"
#include "station/pesagemdesossa.h"
#include "testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

// The demo's closed order 4 holds weighings of two products and three qualities
// (and two older ones without species or quality), more than one page of weights.
constexpr double kOrdem = 4;

class Relatorio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        TestDb::instance();
        // The PDF test searches for weights such as 47.300, so the separators are fixed for each
        // test and restored in TearDown.
        definirFormatoNumerico({QLatin1Char('.'), QLatin1Char(',')});
    }
    void TearDown() override { restaurarFormatoNumerico(); }

    // Reading the date from the order keeps calendar dates out of the tests. An order that is not
    // found gives a null date.
    static QDate dataDaOrdem(double ordem)
    {
        Query q(QStringLiteral("SELECT data FROM vordo_pcp.ordem_producao WHERE id_ordem_producao = :O"));
        q.bind(QStringLiteral("O"), ordem);
        return q.first() ? q.value(0).toDate() : QDate();
    }

    static ParametrosRelatorioPesagem parametros(bool quebra, double ordem = kOrdem)
    {
        return {1, ordem, dataDaOrdem(ordem), quebra};
    }

    // The SQL must contain :O, which is bound to kOrdem. No row gives -1, which no count can
    // equal; a sum over no weighings still returns a row, and its null reads as 0.
    static double valor(const QString &sql)
    {
        Query q(sql);
        q.bind(QStringLiteral("O"), kOrdem);
        return q.first() ? q.value(0).toDouble() : -1;
    }

    // A failed conversion returns the error text in place of the page text, so the caller's
    // searches fail and the first one prints the reason. The PDF goes away with its temporary
    // folder on return.
    static QString textoDoPdf(RelatorioImpresso &relatorio)
    {
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
        salvarRelatorioPdf(relatorio, pdf);
        QProcess pdftotext;
        // -layout keeps the columns of a printed line together, and the final dash sends the text
        // to standard output.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
            return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(pdftotext.readAllStandardError());
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
};

TEST_F(Relatorio, ReportDataMatchesTheDatabase)
{
    const double pesoTotal =
        valor(QStringLiteral("SELECT sum(peso) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = :O"));
    const double pecasTotal =
        valor(QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = :O"));
    // Guards the comparisons below: with no demo weighings, sums and counts could agree at zero
    // and prove nothing.
    ASSERT_GT(pecasTotal, 100);
    // Weighings without species or quality are grouped under -1, so they count as groups too.
    const double gruposComQuebra = valor(QStringLiteral(
        "SELECT count(DISTINCT (coalesce(id_especie_gado, -1), sequencial_produto, coalesce(id_qualidade_carcaca, -1)))"
        "  FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = :O"));
    const double gruposSemQuebra =
        valor(QStringLiteral("SELECT count(DISTINCT (coalesce(id_especie_gado, -1), sequencial_produto))"
                             "  FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = :O"));

    // The break may change only the number of groups; weight and pieces must come out the same
    // both ways.
    for (const bool quebra : {true, false}) {
        SCOPED_TRACE(quebra ? "with the quality break" : "without the break");
        const RelatorioPesagemDados a = carregarRelatorioPesagem(parametros(quebra), false);
        ASSERT_FALSE(a.vazio());
        EXPECT_NEAR(a.somaTotal.peso, pesoTotal, 1e-6);
        EXPECT_EQ(a.somaTotal.quantidade, pecasTotal);
        EXPECT_EQ(a.cabecalho.numeroCertificado, QStringLiteral("CSI-2026/0412"));
        // Each weighing is listed once per group; a group listed on two rows (other tares)
        // lists the same weights on both.
        std::set<std::tuple<QString, double, QString>> grupos;
        double pesoListado = 0, pecasListadas = 0;
        for (const LinhaAnaliticaPesagem &l : a.linhasAnaliticas) {
            // With the break, a line's quality may be null but not 0; without it, the quality must
            // be 0 and not null.
            EXPECT_EQ(l.idQualidade.isNull() || l.idQualidade.toDouble() != 0, quebra);
            // The insert succeeds only for the first row of a group. A group of 30 weights listed
            // on two rows thus adds 30 pieces, not 60.
            if (grupos.insert({l.idEspecie.toString(), l.sequencialProduto, l.idQualidade.toString()}).second) {
                pesoListado += l.subtotalPeso;
                pecasListadas += l.pesos.size();
            }
        }
        EXPECT_EQ(double(grupos.size()), quebra ? gruposComQuebra : gruposSemQuebra);
        EXPECT_NEAR(pesoListado, pesoTotal, 1e-6);
        EXPECT_EQ(pecasListadas, pecasTotal);

        const RelatorioPesagemDados s = carregarRelatorioPesagem(parametros(quebra), true);
        double pesoSintetico = 0, pecasSinteticas = 0;
        // No set is needed here: the line count must equal the group count, so every line is
        // added.
        for (const LinhaSinteticaPesagem &l : s.linhasSinteticas) {
            pesoSintetico += l.totalPeso;
            pecasSinteticas += l.totalPecas;
        }
        EXPECT_EQ(double(s.linhasSinteticas.size()), quebra ? gruposComQuebra : gruposSemQuebra);
        EXPECT_NEAR(pesoSintetico, pesoTotal, 1e-6);
        EXPECT_EQ(pecasSinteticas, pecasTotal);
    }
}

TEST_F(Relatorio, PdfShowsTitleTotalsAndTheBreakOnlyWhenAsked)
{
    // Formatted with the report's own function to three decimals, so the search has the same
    // separators as the printed total.
    const QString total = formatarRelatorio(
        valor(QStringLiteral("SELECT sum(peso) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = :O")), 3);
    struct Caso
    {
        bool sintetico;
        bool quebra;
        const char *titulo;
        const char *totalGeral;
        // Text that must appear when quebra is true and be absent when it is false; the equality
        // check below tests both directions.
        const char *soComQuebra;
    };
    const Caso casos[] = {
        {false, true, "Resumo de Pesagem para Desossa - Analítico", "Total Geral", "Subtotal"},
        {false, false, "Resumo de Pesagem para Desossa - Analítico", "Total Geral", "Subtotal"},
        {true, true, "Resumo de Pesagem para Desossa - Sintético", "Total Geral:", "Qualidade:"},
        {true, false, "Resumo de Pesagem para Desossa - Sintético", "Total Geral:", "Qualidade:"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.titulo) + (c.quebra ? " with break" : " without break"));
        DesenhoRelatorioPesagem relatorio(carregarRelatorioPesagem(parametros(c.quebra), c.sintetico));
        const QString texto = textoDoPdf(relatorio);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.left(400).toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.totalGeral)));
        EXPECT_TRUE(texto.contains(total)) << total.toStdString();
        EXPECT_EQ(texto.contains(QString::fromUtf8(c.soComQuebra)), c.quebra);
        EXPECT_TRUE(texto.contains(QStringLiteral("Ordem de Produção: 4")));
        EXPECT_TRUE(texto.contains(QStringLiteral("N. Certificado: CSI-2026/0412")));
        if (!c.sintetico) {
            // Every weight is printed: the analytic report of this order runs over pages.
            EXPECT_GE(relatorio.paginas(), 2);
            EXPECT_TRUE(texto.contains(QStringLiteral("Página: 2")));
            EXPECT_TRUE(texto.contains(QStringLiteral("47.300 -")) && texto.contains(QStringLiteral("49.880 -")));
        }
    }
}

TEST_F(Relatorio, AnOrderWithoutWeighingsOnTheDateHasNothingToPrint)
{
    // Same order, one day earlier: the order exists but the date matches none of its weighings.
    TF_PesagemDesossaImpressao janela(1, kOrdem, dataDaOrdem(kOrdem).addDays(-1));
    janela.show();
    ModalAnswerer modais;
    modais.click(QStringLiteral("OK"));
    janela.B_Visualiza->click();
    EXPECT_EQ(modais.shown, QStringList{QStringLiteral("Não há nada a ser impresso!!!")});
    EXPECT_EQ(modais.unexpected, 0);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("vazio.pdf"));
    // The first OK was used up by the preview, and the export shows its own message, so it needs
    // another answer.
    modais.click(QStringLiteral("OK"));
    EXPECT_FALSE(janela.exportarPdf(pdf));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(Relatorio, PreviewOpensOnPageOneAndPagesFromTheKeyboard)
{
    TF_PesagemDesossaImpressao janela(1, kOrdem, dataDaOrdem(kOrdem));
    janela.show();
    // An ASSERT inside the lambda leaves only the lambda, so results are kept here and checked
    // after the click. Left at 0, they fail those checks.
    int paginas = 0, depoisCtrlEnd = 0, depoisCtrlHome = 0, inicial = 0;
    ModalAnswerer modais;
    modais.then([&](QWidget *w) {
        auto *preview = qobject_cast<TF_Preview *>(w);
        ASSERT_NE(preview, nullptr);
        // The page count may not be ready when the window opens, so wait up to 20 seconds before
        // sending keys.
        ASSERT_TRUE(esperar([&] { return preview->totalPaginas() > 0; }, 20000));
        paginas = preview->totalPaginas();
        inicial = int(preview->NumEdit1->Value());
        QTest::keyClick(preview->NumEdit1, Qt::Key_End, Qt::ControlModifier);
        depoisCtrlEnd = preview->paginaAtual();
        QTest::keyClick(preview->NumEdit1, Qt::Key_Home, Qt::ControlModifier);
        depoisCtrlHome = int(preview->NumEdit1->Value());
        // Closes the preview, which lets the click that opened it return.
        QTest::keyClick(preview->NumEdit1, Qt::Key_Escape);
    });
    janela.B_Visualiza->click();
    // Nothing pending means the queued answer ran, so a window did open.
    EXPECT_EQ(modais.pending(), 0);
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'\n').toStdString();
    EXPECT_GE(paginas, 2);
    EXPECT_EQ(inicial, 1);
    EXPECT_EQ(depoisCtrlEnd, paginas);
    EXPECT_EQ(depoisCtrlHome, 1);
    EXPECT_FALSE(janela.BotaoClicado);
    // Closed: the keyboard is back on the report's screen, without a click.
    EXPECT_TRUE(esperar([&] {
        return QApplication::activeWindow() == &janela && QApplication::focusWidget() &&
               QApplication::focusWidget()->window() == &janela;
    }));
}

TEST_F(Relatorio, ASecondClickWhileTheFirstRunsDoesNothingAndAFailureReleasesTheGuard)
{
    TF_PesagemDesossaImpressao janela(1, kOrdem, dataDaOrdem(kOrdem));
    janela.show();
    int chamadas = 0;
    // Clicks both buttons from inside the running handler. Both share this handler, so either
    // click getting through would raise the count above 1.
    janela.EventoVisualizaFilho = [&](QObject *) {
        ++chamadas;
        janela.B_Visualiza->click(); // the operator clicks again while the report is made
        janela.B_Imprime->click();
    };
    janela.EventoImprimeFilho = janela.EventoVisualizaFilho;
    ModalAnswerer modais;
    janela.B_Visualiza->click();
    EXPECT_EQ(chamadas, 1);
    EXPECT_TRUE(modais.shown.isEmpty());

    janela.EventoVisualizaFilho = [&](QObject *) {
        ++chamadas;
        // The screen has to catch this itself: if it left click(), the test would end here.
        throw DbError(QStringLiteral("falhou"));
    };
    janela.B_Visualiza->click();
    EXPECT_FALSE(janela.BotaoClicado);
    janela.B_Visualiza->click();
    // One call from the first part and one from each failing click. A guard still held after the
    // first failure would leave the count at 2.
    EXPECT_EQ(chamadas, 3);
}

TEST_F(Relatorio, TheOrderListPrintsTheReportOfAClosedOrder)
{
    TF_PesagemDesossa lista;
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    // Makes order 4 the current row, the one the print button is expected to act on.
    ASSERT_TRUE(lista.Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), kOrdem));
    // A click on a disabled button does nothing, so this separates a disabled button from a dialog
    // that failed to open.
    ASSERT_TRUE(lista.b_imprime->isEnabled());
    QString titulo;
    bool quebraMarcada = false;
    ModalAnswerer modais;
    modais.then([&](QWidget *w) {
        titulo = w->windowTitle();
        auto *janela = qobject_cast<TF_PesagemDesossaImpressao *>(w);
        ASSERT_NE(janela, nullptr);
        // Read before anything is touched, so these are the dialog's opening choices: quality
        // break on, analytic report.
        quebraMarcada = janela->ckBoxQuebra->isChecked() && janela->rbAnalitico->isChecked();
        janela->B_Sair->click();
    });
    lista.b_imprime->click();
    EXPECT_EQ(titulo, QStringLiteral("Impressão Pesagens Desossa"));
    EXPECT_TRUE(quebraMarcada);
    EXPECT_EQ(modais.unexpected, 0);
}

} // namespace
