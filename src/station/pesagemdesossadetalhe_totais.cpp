// What the order has produced and what is left, and the order's weighings.
#include "framework/numedit.h"
#include "plugin/database.h"
#include "plugin/errorhook.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "station/totais.h"
#include "stoppages/controleparadaproducao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

using namespace estacao;

double TF_PesagemDesossaDetalhe::pesoMedioOP(double idOrdemProducao)
{
    return totais::pesoMedioOP(idOrdemProducao);
}

// Takes the next number for the selected order and only stores it. LimpaDados writes the stored
// value into Edit1, so a caller that wants the field to show the new number calls this first.
void TF_PesagemDesossaDetalhe::AtualizaNumeroCarcaca()
{
    numero_carcaca = totais::proximoNumero(idOrdemSelecionada());
}

// Refreshes everything that depends on the selected order, in numbered steps: totals, stoppage
// control, visible panels, weighings, order number. The weighing list F_PesagemDesossa must exist,
// because it is dereferenced without a test, while the stoppage control may be null and is then
// skipped.
void TF_PesagemDesossaDetalhe::AtualizaGrids()
{
    TF_PesagemDesossa &lista = *F_PesagemDesossa;
    Dataset &ordemLista = lista.Q_PesagemDesossa;
    const QString origem = ordemLista.text(QStringLiteral("ORIGEM"));

    // 1.
    Q_Total.close();
    Q_Total.setParam(QStringLiteral("ID_TABELA_PCP"), Q_OrdemProducao.num(QStringLiteral("ID_TABELA_PCP")));
    // A product typed in Edit3 wins; with the field blank the order's own product is totalled.
    const QString produto = Edit3->text().trimmed();
    const QString codigo = produto.isEmpty() ? Q_OrdemProducao.text(QStringLiteral("CODIGO_PRODUTO")) : produto;
    bool ok = false;
    const double numero = codigo.toDouble(&ok);
    // Text that is no number, such as "12A", is sent as -1 instead of stopping the refresh. The
    // order's own product still goes along in CODIGO_PRODUTO_PRINCIPAL.
    Q_Total.setParam(QStringLiteral("CODIGO_PRODUTO"), ok ? numero : -1.0);
    Q_Total.setParam(QStringLiteral("CODIGO_PRODUTO_PRINCIPAL"), Q_OrdemProducao.num(QStringLiteral("CODIGO_PRODUTO")));
    Q_Total.setParam(QStringLiteral("TIPO_LINHA"), origem);
    Q_Total.setParam(QStringLiteral("DATA_PRODUCAO"), lista.AdrockDateTimeEdit1->date());
    Q_Total.setParam(QStringLiteral("PESO_BRUTO"), pesoMedioOP(idOrdemSelecionada()));
    Q_Total.open();

    // 2.
    if (F_ControleParadaProducao)
        F_ControleParadaProducao->setIdTabelaPCP(Q_OrdemProducao.num(QStringLiteral("ID_TABELA_PCP")));

    // 3.
    pnlTotalOP->show();
    pnlTotalProduto->show();
    pnlTotalDIA->show();
    for (QLabel *l : {textosTotalProduto.qtdeRegistrada, textosTotalProduto.unidadeRegistrada,
                      textosTotalProduto.qtdeRestante, textosTotalProduto.unidadeRestante})
        l->show();
    textosTotalProduto.kgRegistrado->setText(QStringLiteral("KG"));
    textosTotalProduto.kgRestante->setText(QStringLiteral("KG"));
    if (origem == QLatin1String("I")) {
        pnlTotalOP->hide();
        pnlTotalDIA->hide();
        for (QLabel *l : {textosTotalProduto.qtdeRegistrada, textosTotalProduto.unidadeRegistrada,
                          textosTotalProduto.qtdeRestante, textosTotalProduto.unidadeRestante})
            l->hide();
        const QString unidade = Q_Total.text(QStringLiteral("UNIDADE_REGISTRADA_PRODUTO"));
        textosTotalProduto.kgRegistrado->setText(unidade);
        textosTotalProduto.kgRestante->setText(unidade);
    } else if (origem != QLatin1String("P")) {
        pnlTotalDIA->hide();
    }

    // 4.
    reabrirPrincipal();

    // 5.
    txtOrdemProducao->setText(QString::number(Q_OrdemProducao.num(QStringLiteral("ID_TABELA_PCP")), 'f', 0));
}

// Fills the three panels from the single row of totals. It leaves kgRegistrado and kgRestante
// alone, since AtualizaGrids chooses those two by origin.
void TF_PesagemDesossaDetalhe::Q_TotalAfterOpen()
{
    // The column name is a prefix plus the panel's ending: "QTDE_REGISTRADA_" with "OP" reads
    // QTDE_REGISTRADA_OP. A new panel therefore needs the whole set of columns under its own
    // ending.
    auto mostrar = [this](TTextosTotal &t, const QString &fim) {
        auto col = [this, &fim](const char *nome) { return Q_Total.num(QString::fromLatin1(nome) + fim); };
        const QString unidade = Q_Total.text(QStringLiteral("UNIDADE_REGISTRADA_") + fim);
        t.qtdeRegistrada->setText(totais::formatarQuantidade(col("QTDE_REGISTRADA_")));
        t.unidadeRegistrada->setText(unidade);
        t.pesoRegistrado->setText(totais::formatarPesoTotal(col("PESO_REGISTRADO_")));
        t.qtdeRestante->setText(totais::formatarQuantidade(col("QTDE_RESTANTE_")));
        t.unidadeRestante->setText(unidade);
        t.pesoRestante->setText(totais::formatarPesoTotal(col("PESO_RESTANTE_")));
    };
    mostrar(textosTotalOP, QStringLiteral("OP"));
    mostrar(textosTotalProduto, QStringLiteral("PRODUTO"));
    mostrar(textosTotalDIA, QStringLiteral("DIA"));
}

// Shared by the full reopening and the update at the top, so that both read the same order and
// production place. The place goes as 0 while UsandoLocalProducao is off.
void TF_PesagemDesossaDetalhe::definirParametrosPrincipal()
{
    Q_Principal.setParam(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemSelecionada());
    Q_Principal.setParam(QStringLiteral("ID_LOCAL_PRODUCAO"),
                         F_PesagemDesossa->UsandoLocalProducao ? double(F_PesagemDesossa->LocalProducao) : 0.0);
}

void TF_PesagemDesossaDetalhe::reabrirPrincipal()
{
    definirParametrosPrincipal();
    Q_Principal.reopen();
}

// Asks only for what changed at the start of the list. The counts reported by afterInicio lead to
// mostrarPesagensNovas, which edits the grid in place instead of refilling it.
void TF_PesagemDesossaDetalhe::acrescentarPesagensNovas()
{
    definirParametrosPrincipal();
    Q_Principal.atualizarInicio();
}

void TF_PesagemDesossaDetalhe::ligarGradePesagens()
{
    // The list reads the newest page; scrolling to its end reads the next one.
    Q_Principal.setPaginacao(totais::kPaginaPrincipal, QStringLiteral("NUMERO"), QStringLiteral("NUMERO_ANTES"),
                             totais::kNumeroAntesDoPrimeiro);
    // The argument is the index of the first row of the page just read, so rows already in the
    // grid are not added twice.
    connect(&Q_Principal, &Dataset::afterFetch, this,
            [this](int primeira) { guarded([this, primeira] { mostrarPesagens(primeira); }); });
    connect(&Q_Principal, &Dataset::afterInicio, this, [this](int inseridas, int removidas) {
        guarded([this, inseridas, removidas] { mostrarPesagensNovas(inseridas, removidas); });
    });
    // Bound to the list, not to the screen: the grid still scrolls while the screen's base parts
    // are torn down, after the list is gone.
    connect(DBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, &Q_Principal, [this](int valor) {
        // A further page is read only when the bar stands at its very end and the list says that
        // more rows can be fetched.
        if (valor == DBGrid1->verticalScrollBar()->maximum() && Q_Principal.podeBuscarMais())
            guarded([this] { Q_Principal.buscarMais(); });
    });
}

// A fresh opening discards the old rows before showing from index 0; otherwise the previous
// order's weighings would stay above the new ones.
void TF_PesagemDesossaDetalhe::Q_PrincipalAfterOpen()
{
    gradePesagens->setRowCount(0);
    mostrarPesagens(0);
    SpeedButton11->setEnabled(!Q_Principal.isEmpty());
}

// Keeps the grid in step with the dataset: dropped rows leave from the bottom, new ones enter at
// the top.
void TF_PesagemDesossaDetalhe::mostrarPesagensNovas(int inseridas, int removidas)
{
    if (removidas > 0)
        gradePesagens->removeRows(gradePesagens->rowCount() - removidas, removidas);
    // Runs backwards because each row is inserted at position 0. With inseridas = 3, rows 2, 1 and
    // 0 go in and end up as 0, 1, 2.
    for (int r = inseridas - 1; r >= 0; --r)
        gradePesagens->insertRow(0, linhaPesagem(r));
    SpeedButton11->setEnabled(!Q_Principal.isEmpty());
}

// Builds the cells of dataset row r. Their order must match the grid's columns, and the model
// takes ownership of the items once the row is appended or inserted.
QList<QStandardItem *> TF_PesagemDesossaDetalhe::linhaPesagem(int r) const
{
    // The names are decoded as UTF-8 because some, such as "Espécie", carry accents.
    auto campo = [this, r](const char *nome) { return Q_Principal.fieldAt(r, QString::fromUtf8(nome)); };
    const QStringList linha{campo("CODIGO_PRODUTO").toString() + QStringLiteral(" - ") +
                                campo("DESCRICAO_PRODUTO").toString(),
                            campo("Espécie").toString(),
                            totais::formatarQuantidade(campo("NUMERO").toDouble()),
                            totais::formatarPesoPesagem(campo("Peso").toDouble()),
                            campo("Tipificação").toString(),
                            campo("Qualidade").toString(),
                            campo("NUMERO_LOTE").isNull() ? QString() : campo("NUMERO_LOTE").toString(),
                            campo("FORMA_ENTRADA").toString(),
                            campo("ETIQUETA_RASTREABILIDADE").toString()};
    QList<QStandardItem *> itens;
    for (const QString &texto : linha)
        itens << new QStandardItem(texto);
    return itens;
}

void TF_PesagemDesossaDetalhe::mostrarPesagens(int primeira)
{
    for (int r = primeira; r < Q_Principal.recordCount(); ++r)
        gradePesagens->appendRow(linhaPesagem(r));
}

// Prepares the screen for the next weighing. It shows numero_carcaca as it stands and does not
// advance it.
void TF_PesagemDesossaDetalhe::LimpaDados()
{
    Dataset &ordemLista = F_PesagemDesossa->Q_PesagemDesossa;
    // 1.
    Label8->setText(QStringLiteral("0.0"));
    Label22->setText(QStringLiteral("0.0"));
    // 2. In the reader modes the next weighing waits for the next label.
    const int modo = formaEntrada();
    // The session is held back only if all three tests pass: a reader mode, an operation other
    // than R and a movement other than S.
    if ((modo == Leitor || modo == LeitorEBalanca) &&
        ordemLista.text(QStringLiteral("OPERACAO")) != QLatin1String("R") && vFormaMovimentacao != QLatin1String("S")) {
        m_sessao.definirNovaPesagem(false);
        PermiteGravar = false;
        m_sessao.definirPesando(false);
    }
    // 3.
    reabrirPrincipal();
    Edit1->setText(QString::number(numero_carcaca, 'f', 0));
    // 4.
    if (versaoControleEstoque != 1) {
        Edit2->setText(formatarPeso(0));
        nEdtQtdManual->setValue(1);
    }
    // 5.
    for (QComboBox *c : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3}) {
        // Each box goes back to its dataset's current record. A negative record number becomes
        // index 0, and a box whose model is no Dataset, or an empty one, is left alone.
        auto *modelo = qobject_cast<Dataset *>(c->model());
        if (modelo && !modelo->isEmpty())
            c->setCurrentIndex(qMax(0, modelo->recNo()));
    }
}

// Refreshes the totals first, since the decision below rests on the RESTANTES value just read.
void TF_PesagemDesossaDetalhe::TestaNumeracaoPecas()
{
    AtualizaGrids();
    // Anything but zero counts as remaining, a negative value included.
    const bool restam = !qFuzzyIsNull(Q_Total.num(QStringLiteral("RESTANTES")));
    // AtualizouOrdem limits the marking to one time until the flag is cleared elsewhere. The order
    // comes from the current weighing, or from the selection when there are no weighings.
    if (restam && !AtualizouOrdem) {
        totais::marcarPendente(Q_Principal.isEmpty() ? idOrdemSelecionada()
                                                     : Q_Principal.num(QStringLiteral("ID_ORDEM_PRODUCAO")));
        AtualizouOrdem = true;
    }
    if (restam)
        for (QComboBox *c : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3})
            c->setEnabled(true);
}
