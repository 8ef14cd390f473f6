/*
 * Tests the second-copy dialog alone against the test database, then the whole path through
 * imprimirSegundaVia: login, reason, printing and logging. A ModalAnswerer answers the modal
 * windows and must get its answers before the call that opens them, because that call does not
 * return until the windows are closed. The tests share the lots and the layout inserted by the
 * first SetUp, and the last test leaves lot 96000 marked as a second copy.
 */
#include "../labels/ajudantes.h"
#include "framework/verificasenha.h"
#include "labels/geraetiqueta.h"
#include "modal.h"
#include "plugin/database.h"
#include "testdb.h"
#include "traceability/impressao2via.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kObrigatorio = QStringLiteral("É obrigatório informar o motivo da 2ª Via da Etiqueta!");
const QString kNaoLocalizado = QStringLiteral("Motivo Impressão 2ª Via não Localizado!");

class SegundaVia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        TestDb &db = TestDb::instance();
        // Set before the early return, so it is done for each test. The last test uses the same
        // name as nomeTerminal and looks for it in segunda_via.estacao.
        qputenv("ClientName", "ETQTESTE02");
        // SetUp runs once per test, but the rows have fixed ids and may be inserted only once per
        // process. The flag is set before the inserts, so a later test does not try them again if
        // one fails.
        static bool criado = false;
        if (criado)
            return;
        criado = true;
        // Lot 96000 in stock, 96001 shipped, 96002 bound to an order item.
        db.admin(QStringLiteral(
            "INSERT INTO vordo_pcp.lote_entrada (id_lote_entrada, sequencial_produto, numero_caixa, peso, tara_total, "
            "quantidade, data_producao, usuario_criacao, expedido, id_item_pedido_lote) VALUES "
            "(96000, 1, '00096000', 1234.5, 1.25, 2, DATE '2024-03-05', 'OPERADOR', 0, NULL), "
            "(96001, 1, '00096001', 20, 0, 1, NULL, NULL, 1, NULL), "
            "(96002, 1, '00096002', 20, 0, 1, NULL, NULL, 0, 1)"));
        // The copy's label shows whether its box is marked as a second copy.
        db.admin(QStringLiteral(
            "INSERT INTO vordo_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql, layout_etiqueta) "
            "VALUES (961, 'CAIXA 2 VIA', 1, 1, 'SELECT numero_caixa AS caixa, CASE WHEN segunda_via = 1 THEN "
            "''2a VIA'' ELSE ''ORIGINAL'' END AS via FROM vordo_pcp.lote_entrada "
            "WHERE id_lote_entrada = :ID_LOTE_ENTRADA', '^XA^FD<<CAIXA>> <<VIA>>^FS^XZ')"));
    }
};

// Acts on the dialog once it is shown.
ModalAnswerer::Answer operar(TF_Impressao2Via &dialogo, const std::function<void()> &acoes)
{
    // The zero timer puts acoes off until the event loop runs again, and with the dialog as its
    // context it is dropped if the dialog is destroyed first. The dialog is held by reference and
    // must outlive the answer, while acoes is copied.
    return [&dialogo, acoes](QWidget *) { QTimer::singleShot(0, &dialogo, acoes); };
}

TEST_F(SegundaVia, OnlyAnUnshippedFreeLotShowsItsDetails)
{
    // Shipped, bound to an order item, and a number the fixture does not insert: all three must
    // end in the same message.
    for (const int lote : {96001, 96002, 99999}) {
        SCOPED_TRACE(lote);
        TF_Impressao2Via dialogo;
        ModalAnswerer respostas;
        // Only the OK of the message is queued, so the rejection below has to come about without a
        // click on the dialog's own buttons.
        respostas.click(QStringLiteral("OK"));
        dialogo.idLoteEntrada = lote;
        EXPECT_EQ(dialogo.exec(), QDialog::Rejected);
        EXPECT_EQ(respostas.shown
                      .filter(QStringLiteral("Número de Etiqueta inexistente ou já expedida!\nCaso a "
                                             "etiqueta for expedida, utilize a reimpressão."))
                      .size(),
                  1);
        EXPECT_TRUE(dialogo.Q_Etiqueta.value(QStringLiteral("NUMERO_CAIXA"))->text().isEmpty());
        EXPECT_EQ(respostas.unexpected, 0);
    }
}

TEST_F(SegundaVia, OkNeedsAReasonFromTheTable)
{
    // campo is compared twice, before and after the click on OK. "0" is wiped from the field,
    // while "99" and " 2 " stay as typed, and the spaces do not keep reason 2 from being found.
    const struct
    {
        const char *digitado;
        bool aceito;
        QString campo, descricao, aviso; // the field after OK, the description, the one message
    } casos[] = {
        {"0", false, QString(), QString(), kObrigatorio}, // "0" is no reason
        {"99", false, QStringLiteral("99"), QString(), kNaoLocalizado},
        {" 2 ", true, QStringLiteral(" 2 "), QStringLiteral("ETIQUETA ILEGÍVEL"), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        TF_Impressao2Via dialogo;
        ModalAnswerer respostas;
        QString campoAposSair, campo, descricao;
        QStringList detalhes;
        // Runs inside exec(), so the locals captured by reference are still alive. The texts are
        // copied out while the dialog is open and compared after it has closed.
        respostas.then(operar(dialogo, [&] {
            for (const char *coluna :
                 {"DESCRICAO_PRODUTO", "PESO_BRUTO", "PESO_LIQUIDO", "NUMERO_CAIXA", "DATA_PRODUCAO"})
                detalhes << dialogo.Q_Etiqueta.value(QString::fromLatin1(coluna))->text();
            QTest::keyClicks(dialogo.edtMotivo, QString::fromLatin1(c.digitado));
            if (c.aviso != kNaoLocalizado)                          // an unknown code is told once, here on OK
                QTest::keyClick(dialogo.edtMotivo, Qt::Key_Return); // leaves the field
            campoAposSair = dialogo.edtMotivo->text();
            // Return has moved the focus away in two of the cases. click() does not take the focus
            // itself, so it is put back for all of them to press OK from the same state.
            dialogo.edtMotivo->setFocus();
            dialogo.SpeedButton2->click();
            campo = dialogo.edtMotivo->text();
            descricao = dialogo.txtMotivo->text();
            // A refused reason leaves the dialog open, and exec() would never return without this
            // cancel.
            if (dialogo.isVisible())
                dialogo.SpeedButton1->click();
        }));
        // Queued after the dialog's answer because the message appears while that answer is
        // running. The accepted reason gets no such answer, as it must show no message.
        if (!c.aviso.isEmpty())
            respostas.click(QStringLiteral("OK"));
        dialogo.idLoteEntrada = 96000;
        EXPECT_EQ(dialogo.exec() == QDialog::Accepted, c.aceito);
        // The gross weight is the lot's peso plus its tara_total: 1234.5 + 1.25 = 1235.75, shown
        // with three decimals and a comma for the thousands.
        EXPECT_EQ(detalhes,
                  (QStringList{QStringLiteral("01001 - DIANTEIRO BOVINO"), QStringLiteral("1,235.750"),
                               QStringLiteral("1,234.500"), QStringLiteral("00096000"), QStringLiteral("05/03/2024")}));
        EXPECT_EQ(campoAposSair, c.campo);
        EXPECT_EQ(campo, c.campo);
        EXPECT_EQ(descricao, c.descricao);
        // Comparing two booleans also checks that the message is absent in the cases that do not
        // expect it.
        EXPECT_EQ(respostas.shown.contains(kObrigatorio), c.aviso == kObrigatorio);
        EXPECT_EQ(respostas.shown.contains(kNaoLocalizado), c.aviso == kNaoLocalizado);
        EXPECT_EQ(respostas.unexpected, 0);
    }
}

// The supervisor's login for TF_VerificaSenha.
ModalAnswerer::Answer logar(const QString &usuario)
{
    // usuario is copied because the answer runs after logar has returned. A failed ASSERT_NE
    // leaves only this lambda, not the test that queued it.
    return [usuario](QWidget *w) {
        auto *senha = qobject_cast<TF_VerificaSenha *>(w);
        ASSERT_NE(senha, nullptr);
        QTimer::singleShot(0, senha, [senha, usuario] {
            senha->Usuario->setText(usuario);
            // Any name other than "supervisor" is given the operator's password.
            QTest::keyClicks(senha->Senha, usuario == QLatin1String("supervisor") ? TestDb::supervisorPassword()
                                                                                  : TestDb::operatorPassword());
            QTest::keyClick(senha->Senha, Qt::Key_Return);
        });
    };
}

TEST_F(SegundaVia, ASecondCopyNeedsThePermissionAndIsPrintedMarkedWithItsReason)
{
    ImpressoraRede impressora;
    TEtiqueta etiqueta;
    etiqueta.imprimeTesteira = true;
    etiqueta.idLoteEntrada = 96000;
    etiqueta.numeroCaixa = QStringLiteral("00096000");
    // The layout from SetUp reads segunda_via from the lot itself, so the printed text shows
    // whether the lot was already marked when its SQL ran.
    etiqueta.idLayoutImpressao = 961;
    etiqueta.portaImpressora = impressora.porta();
    etiqueta.nomeTerminal = QStringLiteral("ETQTESTE02");
    etiqueta.codigoEmpresa = 1;

    // The first column is the lot's mark; the second counts only log rows with reason 3 from this
    // station.
    Query estado(QStringLiteral("SELECT l.segunda_via, (SELECT count(*) FROM vordo_pcp.segunda_via v "
                                "WHERE v.id_lote_entrada = l.id_lote_entrada AND v.id_motivo_segunda_via = 3 "
                                "AND v.estacao = 'ETQTESTE02') FROM vordo_pcp.lote_entrada l "
                                "WHERE l.id_lote_entrada = 96000"));
    {
        // The operator's employee record does not allow second copies.
        ModalAnswerer respostas;
        // The answers are used in order: first the login, then the message that refuses it.
        respostas.then(logar(QStringLiteral("operador"))).click(QStringLiteral("Ok"));
        EXPECT_EQ(imprimirSegundaVia(nullptr, etiqueta), nullptr);
        EXPECT_EQ(respostas.shown
                      .filter(QStringLiteral("Usuário sem permissão para emitir segunda via de etiqueta! "
                                             "Verifique as permissões no cadastro de funcionário!"))
                      .size(),
                  1);
        EXPECT_EQ(respostas.unexpected, 0);
    }
    {
        // The supervisor may, but cancels the reason: nothing is printed.
        ModalAnswerer respostas;
        respostas.then(logar(QStringLiteral("supervisor"))).click(QStringLiteral("SpeedButton1"));
        EXPECT_EQ(imprimirSegundaVia(nullptr, etiqueta), nullptr);
        EXPECT_EQ(respostas.unexpected, 0);
    }
    ASSERT_TRUE(estado.first());
    EXPECT_EQ(estado.value(0).toInt(), 0);
    EXPECT_EQ(estado.value(1).toInt(), 0);

    // With the supervisor and reason 3 the copy is printed as a second copy and logged once.
    ModalAnswerer respostas;
    respostas.then(logar(QStringLiteral("supervisor"))).then([](QWidget *w) {
        auto *dialogo = qobject_cast<TF_Impressao2Via *>(w);
        ASSERT_NE(dialogo, nullptr);
        QTimer::singleShot(0, dialogo, [dialogo] {
            dialogo->edtMotivo->setText(QStringLiteral("3"));
            dialogo->SpeedButton2->click();
        });
    });
    // A QPointer becomes null when its object is destroyed. Null right after the call means no
    // print task was started; null later means the task has finished and been deleted.
    QPointer<TGeraEtiquetaTesteira> tarefa = imprimirSegundaVia(nullptr, etiqueta);
    ASSERT_FALSE(tarefa.isNull());
    ASSERT_TRUE(esperar([&] { return tarefa.isNull(); }, 30000));
    // Has to hold before trabalhos[0] is read, since the list could still be empty.
    ASSERT_TRUE(impressora.esperarTrabalhos(1));
    // <<CAIXA>> and <<VIA>> are filled from the query's columns caixa and via. The line end is not
    // in the layout; it is added when the label is sent.
    EXPECT_EQ(impressora.trabalhos[0].dados, QByteArray("^XA^FD00096000 2a VIA^FS^XZ\r\n"));
    EXPECT_EQ(respostas.unexpected, 0);
    // Run again so that the values below date from after the printing.
    estado.exec();
    ASSERT_TRUE(estado.first());
    EXPECT_EQ(estado.value(0).toInt(), 1);
    EXPECT_EQ(estado.value(1).toInt(), 1);
}

} // namespace
