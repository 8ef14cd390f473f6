/*
 * Brings a station to the point where a test can weigh by hand, then does the weighing.
 * prepararPlanta writes the plant settings through the admin connection, abrir opens the list and
 * a station made for it, and pesar fills in the fields and presses F5. After a false from abrir,
 * `estacao` may hold no new window, so pesar must follow a true result.
 */
#include "pesagemmanual.h"

#include "station/estacao.h"
#include "testdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace pesagemmanual {

void prepararPlanta()
{
    // Statements without WHERE change every row of their table; a failing one throws and the rest
    // do not run.
    for (const char *sql :
         {"UPDATE vordo_pcp.linha_producao SET forma_entrada_padrao = 'B', permitir_subst_mp_ent_prod = 0",
          "UPDATE vordo_rh.funcionario SET permite_pesagem_desossa_manual = 1, pesagem_desossa_manual = 1,"
          " permitir_pesagem_desossa_aut = 1, pesagem_desossa_leitor = 1 WHERE username = 'OPERADOR'",
          "UPDATE vordo.config_vordo SET versao_controle_estoque = 1, utiliza_rendimento = 0",
          "UPDATE vordo_pcp.parametros SET utiliza_controle_producao = 1, reclas_produtos_entr_desossa = 0,"
          " exige_produto_materia_prima_op = 0",
          "UPDATE vordo_pcp.ordem_producao SET situacao = 'P', quantidade = 12000 WHERE id_ordem_producao = 1"})
        TestDb::instance().admin(QString::fromUtf8(sql));
}

bool abrir(std::unique_ptr<TF_PesagemDesossa> &lista, std::unique_ptr<TF_PesagemDesossaDetalhe> &estacao,
           const std::function<std::unique_ptr<TF_PesagemDesossaDetalhe>(TF_PesagemDesossa *)> &criar)
{
    lista = std::make_unique<TF_PesagemDesossa>();
    lista->show();
    if (!QTest::qWaitForWindowExposed(lista.get()) ||
        !lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), kOrdem))
        return false;
    estacao = criar(lista.get());
    estacao->show();
    if (!QTest::qWaitForWindowExposed(estacao.get()))
        return false;
    estacao->cxRadioGroup1->item(estacao::Manual)->click();
    estacao->Edit3->setText(QStringLiteral("1001"));
    // Called directly because setText() moves no focus.
    estacao->Edit3Exit();
    return true;
}

// Lot 1012 gives "21.012": the remainder 12, padded to three digits. Lots a multiple of 1000 apart
// get the same weight.
void pesar(TF_PesagemDesossaDetalhe &estacao, double lote, const QString &caixa)
{
    estacao.sessao().definirLote(lote);
    estacao.Edit6->setText(caixa);
    // A weight of its own: the same typed weight is never written twice.
    estacao.Edit2->setText(QStringLiteral("21.%1").arg(int(lote) % 1000, 3, 10, QLatin1Char('0')));
    estacao.B_Confirma->setEnabled(true);
    QTest::keyClick(&estacao, Qt::Key_F5);
}

} // namespace pesagemmanual
