/*
 * Runs the label job, a thread that logs in to the database on its own, makes the label and sends
 * it, and checks what a local listener receives and which notices the operator gets. A test fills
 * a TEtiqueta, starts the job and pumps events until the job object has deleted itself; the
 * notices come to the test's thread during that wait and are read afterwards. Jobs share a lock, a
 * folder of label files and database rows, so the tests also cover order, pauses, file names and
 * the record of second copies.
 */
#include "ajudantes.h"
#include "labels/geraetiqueta.h"
#include "labels/impressoraetiqueta.h"
#include "modal.h"
#include "plugin/utilities.h"
#include "testdb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Layouts 911 to 914 are made once and shared: 911 prints a box and its weight, 912 is inactive,
// 913 has a Unicode field, and 914 finds no row for the boxes used here.
class Tarefa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        TestDb &db = TestDb::instance();
        qputenv("ClientName", "ETQTESTE01");
        static bool criado = false;
        if (criado)
            return;
        criado = true;
        // The casts fix the column types, so PESO can take a number picture whatever type its
        // parameter arrives with.
        const QString sql =
            QStringLiteral("SELECT CAST(:NUMERO_CAIXA AS varchar) AS caixa, CAST(:PESO AS numeric) AS peso");
        // The base query holds no quotes, so it can go inside the quoted value as it is, unlike
        // the literals of 913 and 914, whose quotes are doubled.
        db.admin(QStringLiteral(
                     "INSERT INTO vordo_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql) VALUES "
                     "(911, 'CAIXA', 1, 0, '%1'), (912, 'CAIXA INATIVA', 0, 0, '%1'), "
                     "(913, 'CAIXA UNICODE', 1, 0, 'SELECT ''4100E700E3006F00'' AS nome'), "
                     "(914, 'CAIXA SEM LINHAS', 1, 0, '%1 WHERE CAST(:NUMERO_CAIXA AS varchar) = ''nunca''')")
                     .arg(sql));
        // For layout 911 with box 123 and weight 12.5, record 1 gives ^XA, record 2 joins
        // ^FO10,10^FD, 123, a blank, 12,500 and ^FS, and record 3 gives ^XZ. CAIXA has size 12,
        // but its blanks are removed, so the box is not padded.
        db.admin(QStringLiteral(
            "INSERT INTO vordo_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) VALUES "
            "(911, 911, 1, 0), (912, 911, 2, 0), (913, 911, 3, 0), (914, 912, 1, 0), "
            "(915, 913, 1, 0), (916, 913, 2, 0), (917, 913, 3, 0), (918, 914, 1, 0);"
            "INSERT INTO vordo_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, formato, tamanho, conteudo, "
            "elimina_espaco_vazio) VALUES "
            "(911, 1, 'C', NULL, NULL, '^XA', 0), (912, 1, 'C', NULL, NULL, '^FO10,10^FD', 0), "
            "(912, 2, 'V', NULL, 12, 'CAIXA', 1), (912, 3, 'C', NULL, NULL, ' ', 0), "
            "(912, 4, 'V', 'FM990D000', NULL, 'PESO', 0), (912, 5, 'C', NULL, NULL, '^FS', 0), "
            "(913, 1, 'C', NULL, NULL, '^XZ', 0), (914, 1, 'C', NULL, NULL, 'X', 0), "
            "(915, 1, 'C', NULL, NULL, '^XA', 0), (916, 1, 'C', NULL, NULL, '^FD', 0), "
            "(916, 2, 'U', NULL, NULL, 'NOME', 0), (916, 3, 'C', NULL, NULL, '^FS', 0), "
            "(917, 1, 'C', NULL, NULL, '^XZ', 0), (918, 1, 'V', NULL, NULL, 'CAIXA', 0)"));
    }

    // Gives the smallest label that a job will print; a test then changes the fields it is about.
    // The port is a parameter because each listener has its own.
    static TEtiqueta etiqueta(double layout, const QString &porta, const QString &caixa = QStringLiteral("123"))
    {
        TEtiqueta e;
        // Without this flag a job prints nothing and just waits.
        e.imprimeTesteira = true;
        e.idLayoutImpressao = layout;
        e.portaImpressora = porta;
        e.numeroCaixa = caixa;
        e.pesoLiquido = 12.5;
        e.idLinhaProducao = 1;
        e.nomeTerminal = QStringLiteral("ETQTESTE01");
        return e;
    }

    // Starts a job and pumps events (its messages come to this thread) until it has freed itself.
    static QPointer<TGeraEtiquetaTesteira> iniciar(const TEtiqueta &e, AvisosRegistrados &avisos)
    {
        // The job deletes itself, so a plain pointer would be left dangling. A QPointer turns null
        // at that moment, and terminou waits for exactly this.
        return CriarEtq(e, false, avisos.coletor());
    }
    // Waits for the deletion of the job object, not just for the end of its run, and gives false
    // after 30 seconds. The pointer must be the caller's own, since it is watched while events are
    // handled.
    static bool terminou(const QPointer<TGeraEtiquetaTesteira> &t)
    {
        return esperar([&] { return t.isNull(); }, 30000);
    }

    // Lists what jobs have left in the label folder, so a test can show that the files were
    // removed.
    static QStringList arquivosEtiqueta()
    {
        return QDir(pastaEtiquetas()).entryList({QStringLiteral("etiqueta_*")}, QDir::Files);
    }
};

} // namespace

TEST_F(Tarefa, RecordLayoutGoesOutAsOneTextAndTheNextLabelGetsANewBox)
{
    ImpressoraRede impressora;
    AvisosRegistrados avisos;
    TEtiqueta e = etiqueta(911, impressora.porta());
    e.qtdEtiquetas = 2;
    ASSERT_TRUE(terminou(iniciar(e, avisos)));
    ASSERT_TRUE(impressora.esperarTrabalhos(2));
    // The records are joined without breaks and one line end follows the whole label.
    EXPECT_EQ(impressora.trabalhos[0].dados, QByteArray("^XA^FO10,10^FD123 12,500^FS^XZ\r\n"));
    // The first label keeps box 123, and the second takes a new number that the test cannot know
    // beforehand, so it checks the form: eight digits, with the rest unchanged.
    const QRegularExpression novaCaixa(QStringLiteral("^\\^XA\\^FO10,10\\^FD(\\d{8}) 12,500\\^FS\\^XZ\\r\\n$"));
    EXPECT_TRUE(novaCaixa.match(QString::fromLatin1(impressora.trabalhos[1].dados)).hasMatch())
        << impressora.trabalhos[1].dados.toStdString();
    EXPECT_TRUE(avisos.lista.isEmpty()) << avisos.textos().join(u'|').toStdString();
    EXPECT_TRUE(arquivosEtiqueta().isEmpty()) << "label files are removed";

    // "ISENTO", in any letter case, is never replaced.
    ImpressoraRede outra;
    e = etiqueta(911, outra.porta(), QStringLiteral("isento"));
    e.qtdEtiquetas = 2;
    ASSERT_TRUE(terminou(iniciar(e, avisos)));
    ASSERT_TRUE(outra.esperarTrabalhos(2));
    for (const auto &t : outra.trabalhos)
        EXPECT_EQ(t.dados, QByteArray("^XA^FO10,10^FDisento 12,500^FS^XZ\r\n"));
}

// The job logs in on its own, as the module's session did; a server it cannot reach is told to
// the operator on one line, and nothing is printed.
TEST_F(Tarefa, AJobThatCannotLogInSaysSoAndPrintsNothing)
{
    ImpressoraRede impressora;
    AvisosRegistrados avisos;
    QTcpServer fechado; // a port nobody listens on once closed
    // Port 0 lets the system choose a free port. Once it is closed, a connection there is refused
    // at once instead of running into a long timeout.
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost, 0));
    const quint16 porta = fechado.serverPort();
    fechado.close();
    // Built by hand and not through CriarEtq, because the connection data has to be changed before
    // the thread starts.
    QPointer<TGeraEtiquetaTesteira> t = new TGeraEtiquetaTesteira(etiqueta(911, impressora.porta()), avisos.coletor());
    // Starts from the valid session data and replaces just the host and port, so the login can
    // fail for no other reason.
    t->conexao = TestDb::instance().db().parametrosSessao();
    t->conexao.host = QStringLiteral("127.0.0.1");
    t->conexao.porta = porta;
    // The job started by hand needs this link to free itself, or terminou would wait in vain. The
    // object belongs to this thread, so the deletion happens while the test pumps events.
    QObject::connect(t.data(), &QThread::finished, t.data(), &QObject::deleteLater);
    t->start();
    ASSERT_TRUE(terminou(t));
    ASSERT_EQ(avisos.lista.size(), 1) << avisos.textos().join(u'|').toStdString();
    const QString texto = avisos.lista.first().texto;
    EXPECT_TRUE(
        texto.startsWith(QStringLiteral("Etiqueta não impressa: não foi possível conectar ao banco de dados (")))
        << texto.toStdString();
    // Database errors can run over several lines, but the notice has to fit on one.
    EXPECT_FALSE(texto.contains(u'\n')) << texto.toStdString();
    EXPECT_TRUE(impressora.trabalhos.isEmpty());
}

TEST_F(Tarefa, TheLockSerialisesJobsWithTheirPause)
{
    ImpressoraRede impressora;
    AvisosRegistrados avisos;
    TEtiqueta a = etiqueta(911, impressora.porta(), QStringLiteral("A1"));
    a.qtdEtiquetas = 2;
    QPointer<TGeraEtiquetaTesteira> primeira = iniciar(a, avisos);
    // The first job holds the lock from before its first label until after its last pause.
    ASSERT_TRUE(impressora.esperarTrabalhos(1));
    // Started after the first label has arrived, when the first job surely holds the lock. Started
    // together, either job could have come first.
    QPointer<TGeraEtiquetaTesteira> segunda = iniciar(etiqueta(911, impressora.porta(), QStringLiteral("B1")), avisos);
    ASSERT_TRUE(terminou(primeira));
    ASSERT_TRUE(terminou(segunda));
    ASSERT_TRUE(impressora.esperarTrabalhos(3));
    EXPECT_TRUE(impressora.trabalhos[0].dados.contains("FDA1 "));
    // The second label of the first job has a new box number instead of A1, so the check can just
    // say that it is not B1.
    EXPECT_FALSE(impressora.trabalhos[1].dados.contains("FDB1 ")) << "the first job's labels stay together";
    EXPECT_TRUE(impressora.trabalhos[2].dados.contains("FDB1 "));
    // The pause lasts about 800 ms, as the test of a job without a label measures; 750 leaves some
    // room because arrival times are compared here.
    EXPECT_GE(impressora.trabalhos[2].chegada - impressora.trabalhos[1].chegada, 750)
        << "the second job waits for the first one's last pause";
}

TEST_F(Tarefa, JobWithoutLabelOnlyWaits)
{
    ImpressoraRede impressora;
    AvisosRegistrados avisos;
    TEtiqueta e = etiqueta(911, impressora.porta());
    // With the flag off nothing is printed or reported, but the job still makes its pause, so it
    // lasts at least 800 ms.
    e.imprimeTesteira = false;
    QElapsedTimer relogio;
    relogio.start();
    ASSERT_TRUE(terminou(iniciar(e, avisos)));
    EXPECT_GE(relogio.elapsed(), 800);
    EXPECT_TRUE(impressora.trabalhos.isEmpty());
    EXPECT_TRUE(avisos.lista.isEmpty());
}

TEST_F(Tarefa, UnicodeFieldSendsTheWholeLabelAsOneText)
{
    ImpressoraRede impressora;
    AvisosRegistrados avisos;
    ASSERT_TRUE(terminou(iniciar(etiqueta(913, impressora.porta()), avisos)));
    ASSERT_TRUE(impressora.esperarTrabalhos(1));
    // The U field is stored as hexadecimal digits and comes out as letters, with two bytes each
    // for ç and ã in UTF-8.
    EXPECT_EQ(impressora.trabalhos[0].dados, QByteArray("^XA^FDA\xc3\xa7\xc3\xa3o^FS^XZ\r\n"));
}

TEST_F(Tarefa, MessagesOfTheJob)
{
    const QString erro = QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\n");
    // An empty port stands for the listener of the case; the expected notices are listed in the
    // order they must arrive.
    struct Caso
    {
        double layout;
        QString porta;
        QList<AvisosRegistrados::Aviso> avisos;
    };
    // Each case asks for two labels, which shows whether the job goes on after a failure. A
    // missing layout gives one notice and ends it. An inactive layout gives two notices per label,
    // and a query without rows or a closed port gives one per label.
    const QList<Caso> casos{
        // A missing layout ends the job: the second label is never tried.
        {99999, {}, {{QStringLiteral("Verifique a existência do Layout Informado(99999)!"), 20, true}}},
        {912,
         {},
         {{QStringLiteral("O Layout Informado(912) encontra-se inativo! Por favor, verifique!"), 20, true},
          {erro + QStringLiteral("912 - CAIXA INATIVA!\n\nOperation aborted"), 9, true},
          {QStringLiteral("O Layout Informado(912) encontra-se inativo! Por favor, verifique!"), 20, true},
          {erro + QStringLiteral("912 - CAIXA INATIVA!\n\nOperation aborted"), 9, true}}},
        {914,
         {},
         {{QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (914) ! Parametros: NUMERO_CAIXA = "
                          "ISENTO\nPESO = 12.5\nTotal parametros: 2"),
           20, true},
          {QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (914) ! Parametros: NUMERO_CAIXA = "
                          "ISENTO\nPESO = 12.5\nTotal parametros: 2"),
           20, true}}},
        {911,
         QStringLiteral("/nao/existe/lp0"),
         {{QStringLiteral("Problemas ao abrir a porta /nao/existe/lp0 da impressora !"), 20, true},
          {QStringLiteral("Problemas ao abrir a porta /nao/existe/lp0 da impressora !"), 20, true}}},
    };
    for (const Caso &c : casos) {
        ImpressoraRede impressora;
        AvisosRegistrados avisos;
        // ISENTO keeps its box number on the second label, so both labels give the same parameter
        // text in their notices.
        TEtiqueta e = etiqueta(c.layout, c.porta.isEmpty() ? impressora.porta() : c.porta, QStringLiteral("ISENTO"));
        e.qtdEtiquetas = 2;
        ASSERT_TRUE(terminou(iniciar(e, avisos)));
        // The loop below reads both lists by index, so a different count has to end the test here.
        ASSERT_EQ(avisos.lista.size(), c.avisos.size()) << c.layout << ": " << avisos.textos().join(u'|').toStdString();
        for (int i = 0; i < c.avisos.size(); ++i) {
            EXPECT_EQ(avisos.lista[i].texto, c.avisos[i].texto) << c.layout;
            EXPECT_EQ(avisos.lista[i].tamanho, c.avisos[i].tamanho) << c.layout;
            EXPECT_TRUE(avisos.lista[i].alarme);
        }
        EXPECT_TRUE(impressora.trabalhos.isEmpty()) << c.layout;
    }
    // Label files must be gone after failures too, even when the port could not be opened.
    EXPECT_TRUE(arquivosEtiqueta().isEmpty());
}

TEST_F(Tarefa, LabelFileNameWhenTaken)
{
    // File names are appended directly, so the folder has to end with a separator.
    const QString pasta = pastaEtiquetas();
    QList<QDateTime> relogio{QDateTime(QDate(2024, 3, 5), QTime(14, 30, 1)),
                             QDateTime(QDate(2024, 3, 5), QTime(14, 30, 2))};
    int leituras = 0;
    // A clock under the test's control: each reading gives the next time, and the last one repeats
    // when the list is used up. The count in leituras shows how many names were tried.
    auto agora = [&] { return relogio.value(qMin(leituras++, int(relogio.size()) - 1)); };
    auto criar = [&](const QString &nome) {
        QFile f(pasta + nome);
        f.open(QIODevice::WriteOnly);
        f.write("antigo");
    };
    EXPECT_EQ(escolherArquivoEtiqueta(pasta, QStringLiteral("321"), agora), pasta + QStringLiteral("etiqueta_321"));
    criar(QStringLiteral("etiqueta_321"));
    // A taken name gets the date and time added: 5 March 2024 at 14:30:01 turns etiqueta_321 into
    // etiqueta_321050324_14_30_01. As that one is taken too, the reading one second later gives a
    // free name.
    criar(QStringLiteral("etiqueta_321050324_14_30_01"));
    EXPECT_EQ(escolherArquivoEtiqueta(pasta, QStringLiteral("321"), agora),
              pasta + QStringLiteral("etiqueta_321050324_14_30_02"));
    // Eleven rebuilt names in one second are all the same taken name: the layout is cancelled.
    leituras = 0;
    // With a single time left the clock stands still, so each rebuilt name is the same taken one.
    relogio = {relogio.first()};
    // An empty name is the sign that no file could be chosen.
    EXPECT_EQ(escolherArquivoEtiqueta(pasta, QStringLiteral("321"), agora), QString());
    EXPECT_EQ(leituras, 11);

    // Through a job: a taken name does not stop the label, and the old file stays.
    ImpressoraRede impressora;
    AvisosRegistrados avisos;
    ASSERT_TRUE(terminou(iniciar(etiqueta(911, impressora.porta(), QStringLiteral("321")), avisos)));
    ASSERT_TRUE(impressora.esperarTrabalhos(1));
    EXPECT_EQ(impressora.trabalhos[0].dados, QByteArray("^XA^FO10,10^FD321 12,500^FS^XZ\r\n"));
    EXPECT_EQ(lerArquivo(pasta + QStringLiteral("etiqueta_321")), QByteArray("antigo"));
    EXPECT_TRUE(avisos.lista.isEmpty());
    // Other tests expect to find no etiqueta_ files in this folder, so the ones made here have to
    // be removed.
    QFile::remove(pasta + QStringLiteral("etiqueta_321"));
    QFile::remove(pasta + QStringLiteral("etiqueta_321050324_14_30_01"));
}

TEST_F(Tarefa, TemplateLayoutFromTheJob)
{
    // A resolution stored for this station would select another ZPL text of the layout, so the row
    // is removed first.
    TestDb::instance().admin(QStringLiteral("DELETE FROM vordo_pcp.parametro_balanca WHERE estacao = 'ETQTESTE01'"));
    ImpressoraRede impressora;
    AvisosRegistrados avisos;
    // Layout 3 is a template and is not made by this fixture, so it must already be in the test
    // database.
    TEtiqueta e = etiqueta(3, impressora.porta(), QStringLiteral("00004321"));
    e.codigoProduto = QStringLiteral("1002");
    e.pesoLiquido = 18.2;
    e.pesoBruto = 19.0;
    e.dataProducao = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    e.dataValidade = QDateTime(QDate(2024, 3, 12), QTime(0, 0));
    ASSERT_TRUE(terminou(iniciar(e, avisos)));
    ASSERT_TRUE(impressora.esperarTrabalhos(1));
    const QByteArray &zpl = impressora.trabalhos[0].dados;
    EXPECT_TRUE(zpl.startsWith("^XA^CI28")) << zpl.toStdString();
    // This name is not in the label data; it is found through the product code 1002.
    EXPECT_TRUE(zpl.contains("^FDTRASEIRO BOVINO^FS"));
    EXPECT_TRUE(zpl.contains("^BCN,120,Y,N,N^FD00004321^FS"));
    EXPECT_TRUE(zpl.endsWith("^XZ\r\n"));
    EXPECT_TRUE(avisos.lista.isEmpty()) << avisos.textos().join(u'|').toStdString();
}

TEST_F(Tarefa, SecondCopiesMarkTheBoxOnlyWhenPrinted)
{
    // A box of its own, not yet marked as a second copy, so the counts below depend on this test
    // alone.
    TestDb::instance().admin(
        QStringLiteral("INSERT INTO vordo_pcp.lote_entrada (id_lote_entrada, sequencial_produto, numero_caixa, peso) "
                       "VALUES (95000, 1, '00095000', 20)"));
    AvisosRegistrados avisos;
    // The layout is inactive, so the first request fails before the port matters.
    TEtiqueta e = etiqueta(912, QStringLiteral("/nao/existe/lp0"), QStringLiteral("00095000"));
    e.seta2ViaImpressa = true;
    e.idLoteEntrada = 95000;
    e.idMotivoSegundaVia = 2;
    ASSERT_TRUE(terminou(iniciar(e, avisos)));
    // One failed label gives two notices: that the layout is inactive, and that the print was
    // aborted.
    ASSERT_EQ(avisos.lista.size(), 2);
    EXPECT_TRUE(avisos.lista[1].texto.endsWith(QStringLiteral("Operation aborted")));
    Query lote(QStringLiteral("SELECT segunda_via FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 95000"));
    ASSERT_TRUE(lote.first());
    // The box stays unmarked because nothing was printed, while the request itself is logged, as
    // the next query shows.
    EXPECT_EQ(lote.integer(QStringLiteral("segunda_via")), 0);
    Query vias(QStringLiteral("SELECT count(*), max(estacao) FROM vordo_pcp.segunda_via WHERE id_lote_entrada = 95000 "
                              "AND id_motivo_segunda_via = 2"));
    ASSERT_TRUE(vias.first());
    EXPECT_EQ(vias.value(0).toInt(), 1);
    EXPECT_EQ(vias.value(1).toString(), QStringLiteral("ETQTESTE01"));

    // The same reason again, now printed: the box is marked and both requests are kept.
    ImpressoraRede impressora;
    e.idLayoutImpressao = 911;
    e.portaImpressora = impressora.porta();
    ASSERT_TRUE(terminou(iniciar(e, avisos)));
    ASSERT_TRUE(impressora.esperarTrabalhos(1));
    // The list still holds the two notices of the first job, so a count of two means that the
    // second job added none.
    ASSERT_EQ(avisos.lista.size(), 2) << avisos.textos().join(u'|').toStdString();
    // The query has to run again, because its earlier result was read before the box was marked.
    lote.exec();
    ASSERT_TRUE(lote.first());
    EXPECT_EQ(lote.integer(QStringLiteral("segunda_via")), 1);
    vias.exec();
    ASSERT_TRUE(vias.first());
    // One row per request: the printed copy adds its own and does not replace the one that failed.
    EXPECT_EQ(vias.value(0).toInt(), 2);
}

TEST_F(Tarefa, ASecondCopyWithoutReasonOrLotNeverReachesTheDatabase)
{
    TestDb::instance().admin(
        QStringLiteral("INSERT INTO vordo_pcp.lote_entrada (id_lote_entrada, sequencial_produto, numero_caixa, peso) "
                       "VALUES (95100, 1, '00095100', 20)"));
    struct Caso
    {
        const char *nome;
        QVariant motivo, lote;
    };
    // The first three cases have a valid lot and lack a usable reason; the last has reason 2 and
    // lacks the lot. Each case therefore fails on one point alone.
    const Caso casos[] = {
        {"no reason", QVariant(), 95100},
        {"reason 0", 0, 95100},
        {"reason not a number", QStringLiteral("x"), 95100},
        {"no lot", 2, QVariant()},
    };
    ImpressoraRede impressora;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        AvisosRegistrados avisos;
        TEtiqueta e = etiqueta(911, impressora.porta(), QStringLiteral("00095100"));
        e.seta2ViaImpressa = true;
        e.idMotivoSegundaVia = c.motivo;
        e.idLoteEntrada = c.lote;
        ASSERT_TRUE(terminou(iniciar(e, avisos)));
        ASSERT_EQ(avisos.lista.size(), 1);
        // The same sentence is used for a missing lot, although it speaks just of the reason.
        EXPECT_EQ(avisos.lista[0].texto, QStringLiteral("É obrigatório informar o motivo da 2ª Via da Etiqueta!"));
    }
    // One listener serves all the cases, so a label printed by any of them would show here.
    EXPECT_TRUE(impressora.trabalhos.isEmpty());
    // The box stays unmarked and no second copy is logged for it.
    Query lote(QStringLiteral("SELECT l.segunda_via, (SELECT count(*) FROM vordo_pcp.segunda_via v "
                              "WHERE v.id_lote_entrada = l.id_lote_entrada) "
                              "FROM vordo_pcp.lote_entrada l WHERE l.id_lote_entrada = 95100"));
    // The count is a subquery, so the box still gives a row when it has no second copies.
    ASSERT_TRUE(lote.first());
    EXPECT_EQ(lote.value(0).toInt(), 0);
    EXPECT_EQ(lote.value(1).toInt(), 0);
}

TEST_F(Tarefa, TheScreenRunsWhileATemplateLabelIsMade)
{
    // A template whose query takes half a second: the screen's timer keeps ticking meanwhile.
    TestDb::instance().admin(QStringLiteral(
        "INSERT INTO vordo_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql, layout_etiqueta) "
        "VALUES (915, 'CAIXA LENTA', 1, 1, 'SELECT CAST(:NUMERO_CAIXA AS varchar) AS caixa, "
        "(SELECT 1 FROM pg_sleep(0.5)) AS espera', '^XA^FD<<CAIXA>>^FS^XZ')"));
    ImpressoraRede impressora;
    AvisosRegistrados avisos;
    int ticksDuranteATarefa = 0;
    QPointer<TGeraEtiquetaTesteira> tarefa;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        // Counts just the ticks while the job exists and no label has arrived. The pause after the
        // label would otherwise add ticks and hide a blocked screen.
        if (!tarefa.isNull() && impressora.trabalhos.isEmpty())
            ++ticksDuranteATarefa;
    });
    // At 10 ms a query of half a second leaves room for about 50 ticks. The test asks for five, so
    // a slow machine still passes.
    relogio.start(10);
    // The pointer is null until this line, so the timer counts nothing before the job is started.
    tarefa = iniciar(etiqueta(915, impressora.porta(), QStringLiteral("777")), avisos);
    ASSERT_TRUE(terminou(tarefa));
    ASSERT_TRUE(impressora.esperarTrabalhos(1));
    EXPECT_EQ(impressora.trabalhos[0].dados, QByteArray("^XA^FD777^FS^XZ\r\n"));
    EXPECT_GE(ticksDuranteATarefa, 5) << "the screen's events waited for the label";
    EXPECT_TRUE(avisos.lista.isEmpty()) << avisos.textos().join(u'|').toStdString();
}

TEST_F(Tarefa, ScreensJobShowsTheRedNotice)
{
    ModalAnswerer respostas;
    // Queued before the job starts, because the dialog opens while the test waits and needs its
    // answer then.
    respostas.click(QStringLiteral("btnOk"));
    // No collector is passed, so the notice goes to the screen as a dialog. The job ends at the
    // missing layout, before the port is used.
    QPointer<TGeraEtiquetaTesteira> t = CriarEtq(etiqueta(88888, QStringLiteral("PRN")), false);
    ASSERT_TRUE(terminou(t));
    EXPECT_TRUE(respostas.shown.contains(QStringLiteral("Verifique a existência do Layout Informado(88888)!")))
        << respostas.shown.join(u'|').toStdString();
    // Nothing pending means that the dialog did come up and took the click; the next check shows
    // that no second one followed.
    EXPECT_EQ(respostas.pending(), 0);
    EXPECT_EQ(respostas.unexpected, 0);
}
