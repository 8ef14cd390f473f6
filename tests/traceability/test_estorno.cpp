#include "../devices/ajudantes.h"
#include "devices/parametrizacaoperiferico.h"
#include "estacaoteclado.h"
#include "fotografia.h"
#include "modal.h"
#include "plugin/errorhook.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "testdb.h"
#include "traceability/estornopesagem.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlDatabase>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace estacao;
using rastreabilidade::TEtiqueta;

namespace {

using EstacaoDeTeste = EstacaoLeitorTeclado;

constexpr double kOrdem = 1;

// Every row of the tables a weighing writes.
Fotografia fotografar(Database &db = TestDb::instance().db())
{
    return fotografar({QStringLiteral("vordo_pec.pesagem_desossa"), QStringLiteral("vordo_pec.pesagem_desossa_capote"),
                       QStringLiteral("vordo_pcp.lote_entrada"), QStringLiteral("vordo_pcp.quarteio"),
                       QStringLiteral("vordo_pcp.conta_corrente_lote")},
                      db);
}

int inteiro(const QString &sql)
{
    Query q(TestDb::instance().db(), sql);
    return q.first() ? q.value(0).toInt() : -1;
}

class Estorno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        qputenv("ClientName", "DESOSSA01");
        for (const char *sql :
             {"DROP TRIGGER IF EXISTS falha_estorno ON vordo_pcp.lote_entrada",
              "UPDATE vordo_pcp.linha_producao SET forma_entrada_padrao = 'B', permitir_subst_mp_ent_prod = 0",
              "UPDATE vordo_rh.funcionario SET permite_pesagem_desossa_manual = 1, pesagem_desossa_manual = 1,"
              " permitir_pesagem_desossa_aut = 1, pesagem_desossa_leitor = 1 WHERE username = 'OPERADOR'",
              "UPDATE vordo.config_vordo SET versao_controle_estoque = 1, utiliza_rendimento = 0",
              "UPDATE vordo_pcp.parametros SET utiliza_controle_producao = 1, reclas_produtos_entr_desossa = 0,"
              " exige_produto_materia_prima_op = 0",
              "UPDATE vordo_pcp.ordem_producao SET situacao = 'P', quantidade = 12000 WHERE id_ordem_producao = 1"})
            TestDb::instance().admin(QString::fromUtf8(sql));
        ASSERT_TRUE(ptyBalanca.ok() && ptyLeitor.ok());
        QFile::remove(QStringLiteral("PORTIMPRESSORA.INI"));
        QSettings ini(pastaTemporaria() + QStringLiteral("PORT.INI"), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Portas"));
        ini.setValue(QStringLiteral("COM1"), ptyBalanca.caminho());
        ini.setValue(QStringLiteral("COM2"), ptyLeitor.caminho());
        ini.endGroup();
        ini.sync();
    }

    void TearDown() override
    {
        estacao.reset();
        lista.reset();
        if (TestDb::available())
            TestDb::instance().admin(QStringLiteral("DROP TRIGGER IF EXISTS falha_estorno ON vordo_pcp.lote_entrada"));
    }

    bool abrir()
    {
        lista = std::make_unique<TF_PesagemDesossa>();
        lista->show();
        if (!QTest::qWaitForWindowExposed(lista.get()) ||
            !lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), kOrdem))
            return false;
        estacao = std::make_unique<EstacaoDeTeste>(lista.get());
        estacao->show();
        if (!QTest::qWaitForWindowExposed(estacao.get()))
            return false;
        estacao->cxRadioGroup1->item(Manual)->click();
        estacao->Edit3->setText(QStringLiteral("1001"));
        estacao->Edit3Exit();
        return true;
    }

    // Weighs the box of stock lot `lote` by hand on the open station (F5).
    void pesar(double lote, const QString &caixa)
    {
        estacao->id_lote_entrada = lote;
        estacao->Edit6->setText(caixa);
        estacao->Edit2->setText(QStringLiteral("21.400"));
        estacao->B_Confirma->setEnabled(true);
        QTest::keyClick(estacao.get(), Qt::Key_F5);
    }

    void f10() { QTest::keyClick(estacao.get(), Qt::Key_F10); }

    std::unique_ptr<TF_PesagemDesossa> lista;
    ParPty ptyBalanca;
    ParPty ptyLeitor;
    std::unique_ptr<EstacaoDeTeste> estacao;
};

} // namespace

// Weigh a box through the station, reverse it with F10: every table the weighing wrote is as it
// was, the lot is in stock again. Answering No first leaves the weighing untouched.
TEST_F(Estorno, F10IsTheExactInverseOfTheLastWeighing)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    const Fotografia antes = fotografar();
    const int linhasGrade = estacao->gradePesagens->rowCount();

    pesar(501, QStringLiteral("00010501"));
    const Fotografia pesado = fotografar();
    const QStringList escrito = diferencas(antes, pesado);
    ASSERT_FALSE(escrito.filter(QStringLiteral("+ vordo_pec.pesagem_desossa ")).isEmpty()) << listar(modais.shown);
    ASSERT_EQ(inteiro("SELECT cancelado FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 501"), 1);

    modais.click(QStringLiteral("No"));
    f10();
    ASSERT_EQ(modais.shown.size(), 1);
    EXPECT_TRUE(modais.shown.first().contains(QStringLiteral("Deseja estornar a ultima pesagem?")))
        << modais.shown.first().toStdString();
    EXPECT_EQ(diferencas(pesado, fotografar()), QStringList{});

    modais.click(QStringLiteral("Yes"));
    f10();
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
    EXPECT_EQ(diferencas(antes, fotografar()), QStringList{}) << listar(diferencas(antes, fotografar()));
    EXPECT_EQ(inteiro("SELECT cancelado FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 501"), 0);
    EXPECT_EQ(estacao->gradePesagens->rowCount(), linhasGrade);
    EXPECT_EQ(estacao->Edit1->text(), QString::number(estacao->numero_carcaca, 'f', 0));
    EXPECT_FALSE(estacao->Etiqueta.ConfimadoEstorno);
}

// A lot weighed twice by reader: reversing the last weighing takes both rows back.
TEST_F(Estorno, EveryWeighingOfTheLotGoes)
{
    const Fotografia antes = fotografar();
    TestDb::instance().admin(QStringLiteral(
        "INSERT INTO vordo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, numero,"
        " peso, data_movimento, forma_entrada, id_lote_entrada) VALUES"
        " (90001, 1, 1, 901, 10, localtimestamp, 'L', 502), (90002, 1, 1, 902, 11, localtimestamp, 'L', 502)"));
    TEtiqueta etiqueta;
    ASSERT_TRUE(rastreabilidade::preencherUltimaPesagem(etiqueta, kOrdem, 0));
    EXPECT_EQ(etiqueta.idPesagemDesossa, 90002);
    EXPECT_EQ(etiqueta.idLoteEntrada, 502);
    EXPECT_TRUE(rastreabilidade::estornarEtiquetas(etiqueta));
    EXPECT_EQ(diferencas(antes, fotografar()), QStringList{});
    // The record was cleared: running it again reverses nothing.
    EXPECT_FALSE(rastreabilidade::estornarEtiquetas(etiqueta));
}

// A reversal that fails on its last statement leaves the weighing, its rows and the consumed lot
// as they were, and the operator sees the database's reason.
TEST_F(Estorno, AReversalFailingHalfWayChangesNothing)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    const Fotografia antes = fotografar();
    pesar(503, QStringLiteral("00010503"));
    const Fotografia pesado = fotografar();
    ASSERT_NE(diferencas(antes, pesado), QStringList{}) << listar(modais.shown);

    TestDb::instance().admin(
        QStringLiteral("CREATE OR REPLACE FUNCTION public.falha_estorno() RETURNS trigger LANGUAGE plpgsql AS"
                       " $$BEGIN RAISE EXCEPTION 'estoque bloqueado'; END$$"));
    TestDb::instance().admin(
        QStringLiteral("CREATE TRIGGER falha_estorno BEFORE UPDATE ON vordo_pcp.lote_entrada FOR EACH ROW"
                       " WHEN (OLD.cancelado = 1 AND NEW.cancelado = 0) EXECUTE FUNCTION public.falha_estorno()"));
    QString erro;
    setErrorHook([&](const QString &mensagem) { erro = mensagem; });
    const auto semGancho = qScopeGuard([] { setErrorHook({}); });
    modais.click(QStringLiteral("Yes"));
    f10();
    EXPECT_TRUE(erro.contains(QStringLiteral("estoque bloqueado"))) << erro.toStdString();
    EXPECT_EQ(diferencas(pesado, fotografar()), QStringList{});
    EXPECT_FALSE(TestDb::instance().db().inTransaction());

    TestDb::instance().admin(QStringLiteral("DROP TRIGGER falha_estorno ON vordo_pcp.lote_entrada"));
    modais.click(QStringLiteral("Yes"));
    f10();
    EXPECT_EQ(diferencas(antes, fotografar()), QStringList{});
}

// Two stations reverse the same weighing: the second waits on the first and, once that one has
// committed, is told the weighing is gone; the lot is returned once.
TEST_F(Estorno, TwoStationsReversingTheSameWeighing)
{
    const Fotografia antes = fotografar();
    TestDb::instance().admin(QStringLiteral(
        "INSERT INTO vordo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, numero,"
        " peso, data_movimento, forma_entrada, id_lote_entrada) VALUES (90010, 1, 1, 910, 10, localtimestamp, 'L', "
        "504)"));
    TestDb::instance().admin(
        QStringLiteral("UPDATE vordo_pcp.lote_entrada SET cancelado = 1, data_cancelamento ="
                       " current_date, usuario_cancelamento = 'OPERADOR' WHERE id_lote_entrada = 504"));

    Database estacaoA(QStringLiteral("estorno_a"));
    estacaoA.adopt(TestDb::instance().connect(QStringLiteral("estorno_a"), QStringLiteral("operador"),
                                              TestDb::operatorPassword()));
    TEtiqueta etiquetaA;
    ASSERT_TRUE(rastreabilidade::preencherUltimaPesagem(etiquetaA, kOrdem, 0, estacaoA));
    TEtiqueta etiquetaB = etiquetaA;
    auto transacaoA = std::make_unique<Transaction>(estacaoA);
    ASSERT_TRUE(rastreabilidade::estornarEtiquetas(etiquetaA, estacaoA));

    std::atomic<bool> terminou{false};
    QString erroB;
    std::thread estacaoB([&] {
        {
            Database b(QStringLiteral("estorno_b"));
            b.adopt(TestDb::instance().connect(QStringLiteral("estorno_b"), QStringLiteral("operador"),
                                               TestDb::operatorPassword()));
            try {
                rastreabilidade::estornarEtiquetas(etiquetaB, b);
            } catch (const DbError &e) {
                erroB = e.message();
            }
            b.connection().close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("estorno_b"));
        terminou = true;
    });
    // B must be queued on the weighing's row while A's reversal is open.
    const bool esperando = esperar(
        [] {
            return inteiro("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                           " AND wait_event_type = 'Lock'") > 0;
        },
        60000);
    EXPECT_TRUE(esperando);
    EXPECT_FALSE(terminou.load());
    transacaoA->commit();
    transacaoA.reset();
    estacaoB.join();

    EXPECT_TRUE(erroB.contains(QStringLiteral("A pesagem 90010 já foi estornada por outra estação!")))
        << erroB.toStdString();
    EXPECT_EQ(diferencas(antes, fotografar()), QStringList{});
    estacaoA.connection().close();
}
