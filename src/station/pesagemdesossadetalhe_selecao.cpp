// Product, order and lot choice at the weighing station.
#include "framework/caixas.h"
#include "framework/mensagem.h"
#include "framework/numedit.h"
#include "framework/pesquisaglobal.h"
#include "plugin/errorhook.h"
#include "plugin/utilities.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "station/selecao.h"
#include "station/tara.h"
#include "station/totais.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace estacao;

namespace {

// Tells whether setFocus would have an effect: a null pointer, a disabled widget, one that refuses
// focus, or one that is hidden itself or lies inside a hidden parent gives false. Callers then
// leave the focus where it is.
bool podeFocar(const QWidget *w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

// A product code as the statements compare it: a number, or -1 for text that is none.
QVariant codigoComoNumero(const QString &texto)
{
    bool ok = false;
    // The conversion clears ok for empty text, for letters anywhere in it and for a value too
    // large for 64 bits, so all of these end as -1. " 0123 " is trimmed and gives 123.
    const qlonglong codigo = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(codigo) : QVariant(qlonglong(-1));
}

// Format 'f' with no decimals keeps long ids readable: 1234567 gives "1234567", while the default
// format of QString::number would give "1.23457e+06".
QString numeroInteiro(double valor)
{
    return QString::number(valor, 'f', 0);
}

// The station's keys on the product and lot fields: entering the product field stops the
// scale; F3 in either field opens its search.
class TeclasSelecao : public QObject
{
public:
    // The screen is the filter's QObject parent, so it deletes the filter when it goes. m_tela is
    // therefore a plain pointer that owns nothing.
    explicit TeclasSelecao(TF_PesagemDesossaDetalhe *tela) : QObject(tela), m_tela(tela) {}

protected:
    // Entering the product field only triggers Edit3Enter; the event still goes on, so the field
    // takes the focus as usual. F3 is swallowed when it opens a search, and reaches the field when
    // the search button is disabled.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A screen being closed or released takes no key and no product.
        if (!m_tela->isVisible())
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::FocusIn && watched == m_tela->Edit3) {
            guarded([this] { m_tela->Edit3Enter(); });
        } else if (event->type() == QEvent::KeyPress) {
            auto *tecla = static_cast<QKeyEvent *>(event);
            // Only the bare key counts: Shift+F3 or Ctrl+F3 passes through to the field.
            if (tecla->key() == Qt::Key_F3 && tecla->modifiers() == Qt::NoModifier) {
                // Any watched widget other than Edit3 is taken for the lot field. Installing this
                // filter on a third widget would make F3 open the lot search there.
                QToolButton *botao = watched == m_tela->Edit3 ? m_tela->SpeedButton1 : m_tela->SpeedButton12;
                if (botao->isEnabled()) {
                    guarded([botao] { botao->click(); });
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TF_PesagemDesossaDetalhe *m_tela;
};

} // namespace

// Connects the datasets, fields and totals panels to their handlers, and needs the screen's
// widgets to exist already. It must run once per screen: a second call would connect each handler
// again, so that it ran twice per signal, and would add a second set of labels to the panels. The
// result is always true.
bool TF_PesagemDesossaDetalhe::ligarSelecaoTaraTotais()
{
    auto *teclas = new TeclasSelecao(this);
    Edit3->installEventFilter(teclas);
    Edit4->installEventFilter(teclas);

    Q_Total.setSql(QString::fromUtf8(totais::kSqlTotal));
    Q_Principal.setSql(QString::fromUtf8(totais::kSqlPrincipal));
    Q_Principal.setAtualizacaoInicio(QString::fromUtf8(totais::kSqlPrincipalNovas),
                                     QStringLiteral("ID_PESAGEM_DESOSSA"));
    Q_Principal.setParam(QStringLiteral("ID_ORDEM_PRODUCAO"), 0);
    Q_Principal.setParam(QStringLiteral("ID_LOCAL_PRODUCAO"), 0);
    ligarGradePesagens();
    Q_RecipienteIndustrial.setSql(QString::fromUtf8(tara::kSqlRecipienteIndustrial));
    // The combo's rows are the dataset's records. That is why setTaraRecipiente can use the
    // combo's index as a record number, and habilitaPaineisTara the record number as an index.
    cmbRecipienteIndustrial->setModel(&Q_RecipienteIndustrial);

    // Turns a method without arguments into a slot that runs inside guarded. The method pointer is
    // copied into the inner lambdas because this call has returned long before a signal arrives.
    // Arguments a signal carries, such as the state sent by clicked, are dropped.
    auto tratar = [this](void (TF_PesagemDesossaDetalhe::*metodo)()) {
        return [this, metodo] { guarded([this, metodo] { (this->*metodo)(); }); };
    };
    connect(NumEdit1, &TNumEdit::saiu, this, tratar(&TF_PesagemDesossaDetalhe::NumEdit1Exit));
    connect(edtTaraGancheira, &TNumEdit::saiu, this, tratar(&TF_PesagemDesossaDetalhe::edtTaraGancheiraExit));
    connect(edtVaras, &TNumEdit::saiu, this, tratar(&TF_PesagemDesossaDetalhe::edtVarasExit));
    // The signal is clicked, not toggled, because chkBalancimClick unticks the box itself.
    // setChecked emits no clicked, so the handler does not set itself off again.
    connect(chkBalancim, &QCheckBox::clicked, this, tratar(&TF_PesagemDesossaDetalhe::chkBalancimClick));
    // QComboBox emits activated only for a choice by the user. The setCurrentIndex calls in the
    // tare methods do not come through here, so they call setTaraRecipiente themselves or leave it
    // to their caller.
    connect(cmbRecipienteIndustrial, &QComboBox::activated, this,
            tratar(&TF_PesagemDesossaDetalhe::cmbRecipienteIndustrialCloseUp));
    connect(&Q_Total, &Dataset::afterOpen, this, tratar(&TF_PesagemDesossaDetalhe::Q_TotalAfterOpen));
    connect(&Q_Principal, &Dataset::afterOpen, this, tratar(&TF_PesagemDesossaDetalhe::Q_PrincipalAfterOpen));

    // The texts of the totals panels: pieces and weight registered, pieces and weight left.
    auto textos = [](QGroupBox *painel, TTextosTotal &t) {
        // The cast is unchecked: each panel passed in must already have a QGridLayout, or the
        // lines below work on a wrong or null pointer. The labels belong to the panel, and the
        // struct only keeps pointers to them for later updates.
        auto *grade = static_cast<QGridLayout *>(painel->layout());
        auto texto = [painel](const QString &inicial) {
            auto *l = new QLabel(inicial, painel);
            l->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold;"));
            return l;
        };
        grade->addWidget(new QLabel(tr("Registrado"), painel), 0, 0);
        grade->addWidget(t.qtdeRegistrada = texto(QStringLiteral("0000")), 0, 1);
        grade->addWidget(t.unidadeRegistrada = texto(QString()), 0, 2);
        grade->addWidget(t.pesoRegistrado = texto(QStringLiteral("0.00")), 0, 3);
        grade->addWidget(t.kgRegistrado = texto(QStringLiteral("KG")), 0, 4);
        grade->addWidget(new QLabel(tr("Restante"), painel), 1, 0);
        grade->addWidget(t.qtdeRestante = texto(QStringLiteral("0000")), 1, 1);
        grade->addWidget(t.unidadeRestante = texto(QString()), 1, 2);
        grade->addWidget(t.pesoRestante = texto(QStringLiteral("0.00")), 1, 3);
        grade->addWidget(t.kgRestante = texto(QStringLiteral("KG")), 1, 4);
    };
    textos(pnlTotalOP, textosTotalOP);
    textos(pnlTotalProduto, textosTotalProduto);
    textos(pnlTotalDIA, textosTotalDIA);
    return true;
}

// Prefers the shared search window when there is one. Otherwise the screen creates its own at the
// first search and keeps it for later ones; as a child of the screen it is deleted with it, so
// callers must not delete the result.
TF_PesquisaGlobal5 *TF_PesagemDesossaDetalhe::pesquisaGlobal()
{
    if (F_PesquisaGlobal5)
        return F_PesquisaGlobal5;
    if (!m_pesquisaPropria)
        m_pesquisaPropria = new TF_PesquisaGlobal5(this);
    return m_pesquisaPropria;
}

// The order in the combo's dataset wins. Only when that dataset stands on no record is the current
// order of the list screen used.
double TF_PesagemDesossaDetalhe::idOrdemSelecionada() const
{
    if (Q_OrdemProducao.recNo() >= 0)
        return Q_OrdemProducao.num(QStringLiteral("ID_ORDEM_PRODUCAO"));
    return F_PesagemDesossa->Q_PesagemDesossa.num(QStringLiteral("ID_ORDEM_PRODUCAO"));
}

// Stores the values the product search needs, so it must run before the search opens with
// sqlBuscaProduto(true). Edit3Exit does not depend on them: it passes the same three fields
// directly to produtoDaOrdem.
void TF_PesagemDesossaDetalhe::guardarParametrosProduto()
{
    selecao::guardarParametro(selecao::ChaveTabela, Q_OrdemProducao.field(QStringLiteral("ID_TABELA_PCP")));
    selecao::guardarParametro(selecao::ChaveSequencialProduto,
                              Q_OrdemProducao.field(QStringLiteral("SEQUENCIAL_PRODUTO")));
    selecao::guardarParametro(selecao::ChaveFamilia,
                              F_PesagemDesossa->Q_PesagemDesossa.field(QStringLiteral("ID_FAMILIA")));
}

// Both the search window and the check in Edit3Exit build their statement here, so a product
// offered by one is judged under the same settings by the other. FiltroPesquisa is the only
// difference between the two calls. The settings read as integers count as on only when they are
// exactly 1.
QString TF_PesagemDesossaDetalhe::sqlBuscaProduto(bool FiltroPesquisa)
{
    TF_PesagemDesossa &lista = *F_PesagemDesossa;
    selecao::ConfigProdutos c;
    c.versaoControleEstoque = versaoControleEstoque;
    c.rendimento = utiliza_rendimento == 1;
    c.temFamilia = !lista.Q_PesagemDesossa.isNull(QStringLiteral("ID_FAMILIA"));
    c.reclassifica = lista.Q_Parametros.integer(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")) == 1;
    c.exigeMateriaPrimaOP = exigeMateriaPrimaOP == 1;
    c.substitutos = lista.Q_Linha.integer(QStringLiteral("PERMITIR_SUBST_MP_ENT_PROD")) == 1;
    return selecao::sqlBuscaProduto(c, FiltroPesquisa);
}

// Puts the screen back to waiting for a label and raises v_erro, by which other code can tell that
// the product was refused. liberaNovaPesagem also ends a pallet validation and permits a new
// weighing; with false both states stay as they are.
void TF_PesagemDesossaDetalhe::recusarProduto(bool liberaNovaPesagem)
{
    Edit6->clear();
    Edit6->setEnabled(true);
    CodBarra.clear();
    LimpaDados();
    // In a read-only field the operator could not erase the refused code, so it is cleared here.
    // cmbOrdemProducaoClick decides when the field is read-only.
    if (Edit3->isReadOnly())
        Edit3->clear();
    v_erro = true;
    if (liberaNovaPesagem) {
        ValidandoPallet = false;
        m_sessao.definirNovaPesagem(true);
    }
}

void TF_PesagemDesossaDetalhe::Edit3Enter()
{
    b_Liga->setChecked(false);
}

// Checks the product code and loads what depends on it: lot, container, order, description, tares
// and entry mode. Besides leaving the field, the product search and localizaOPMateriaPrima call it
// directly after filling the code in. Each of the three refusals raises v_erro and returns before
// step 11, so the product's tares and the grids are then not refreshed. An empty code or "0" skips
// the checks and goes straight to step 11.
void TF_PesagemDesossaDetalhe::Edit3Exit()
{
    // Leaving the field because the screen closes checks nothing.
    if (!isVisible())
        return;
    TF_PesagemDesossa &lista = *F_PesagemDesossa;
    Dataset &ordemLista = lista.Q_PesagemDesossa;
    const QString codigo = Edit3->text().trimmed();

    if (!codigo.isEmpty() && codigo != QLatin1String("0")) {
        // 2.
        vTaraBalancim = 0;
        // Cleared before the checks, so an error left by an earlier product does not count against
        // this one.
        v_erro = false;

        // 3. The order list's lot comes with each new product.
        const QString loteLista = ordemLista.text(QStringLiteral("NUMERO_LOTE")).trimmed();
        // Comparing with the last code keeps a lot typed by hand. Say product 105 brought lot 7
        // and the operator changed it to 9: leaving the field again with 105 keeps 9, while
        // product 106 brings the list's lot back. When the list has no lot the code is not
        // remembered, so the lot is still copied at a later exit once there is one.
        if (codigo.toDouble() != codigoProdutoOld && !loteLista.isEmpty()) {
            codigoProdutoOld = codigo.toDouble();
            Edit4->setText(loteLista);
            Label16->setText(ordemLista.text(QStringLiteral("DESCRICAO_LOTE")));
        }

        // 4.
        habilitaPaineisTara(codigo);
        // Must stand between its neighbours: habilitaPaineisTara decides whether the container
        // panel is shown, this call does nothing while that panel is hidden, and setTaraRecipiente
        // then works out the tare from the container and rods suggested here.
        sugereUltimoRecipiente();
        setTaraRecipiente();

        // 5. Typing a product chooses the order of the same table that has it as raw material.
        if (versaoControleEstoque == 2) {
            // Read before the loop, since setRecNo below changes the current record. The search
            // ends at the first match; with no match the order chosen before stays.
            const double tabela = Q_OrdemProducao.num(QStringLiteral("ID_TABELA_PCP"));
            for (int r = 0; r < Q_OrdemProducao.recordCount(); ++r)
                if (Q_OrdemProducao.fieldAt(r, QStringLiteral("ID_TABELA_PCP")).toDouble() == tabela &&
                    Q_OrdemProducao.fieldAt(r, QStringLiteral("CODIGO_PRODUTO")).toString() == codigo) {
                    Q_OrdemProducao.setRecNo(r);
                    break;
                }
            cmbOrdemProducao->setCurrentIndex(Q_OrdemProducao.recNo());
            // The list screen must stand on the same order, because ajustaFormaEntradaOP later
            // takes the table from it, and the family check its family.
            ordemLista.locate(QStringLiteral("ID_ORDEM_PRODUCAO"),
                              Q_OrdemProducao.field(QStringLiteral("ID_ORDEM_PRODUCAO")));
        }

        // 6. The description shown is the checked product's, never the one before.
        Label13->clear();
        // The result tells two cases apart: candidates without a match mean that the order has raw
        // materials but not this one (step 7.1), while no candidates at all leads to step 8.
        const selecao::ProdutosDaOrdem candidatos =
            selecao::produtoDaOrdem(sqlBuscaProduto(false), Q_OrdemProducao.field(QStringLiteral("ID_TABELA_PCP")),
                                    Q_OrdemProducao.field(QStringLiteral("SEQUENCIAL_PRODUTO")),
                                    F_PesagemDesossa->Q_PesagemDesossa.field(QStringLiteral("ID_FAMILIA")), codigo);
        // Taken after step 5, so the messages name the order chosen there and not the one before
        // it.
        const QString tabelaOP = numeroInteiro(Q_OrdemProducao.num(QStringLiteral("ID_TABELA_PCP")));

        if (candidatos.temCandidatos) {
            // 7.1
            if (!candidatos.produto) {
                mostrarMensagem(tr("O Produto ") + Edit3->text() +
                                    tr(" não está cadastrado como Matéria-Prima na OP ") + tabelaOP +
                                    tr("! Verifique!"),
                                20);
                recusarProduto(true);
                return;
            }
            // 7.2
            const selecao::ProdutoCandidato &produto = *candidatos.produto;
            Label13->setText(produto.descricao);
            // Has to be set before step 7.7, because ajustaFormaEntradaOP reads it to choose the
            // entry mode. Step 9 uses it too.
            vFormaMovimentacao = produto.formaMovimentacao;
            vTipoClassificacao = produto.tipoClassificacao;
            // 7.3
            PesoMedioProduto = selecao::pesoBrutoDoProduto(Edit3->text());
            // The limit is a percentage of the product's average weight: a limit of 80 and an
            // average of 25 give 80 * 25 / 100 = 20.
            PesoMinimo = Q_Parametros.num(QStringLiteral("LIMITE_PESO_MINIMO")) * PesoMedioProduto / 100;
            PesoMinimoBalanca = PesoMinimo;
            // 7.4
            aplicarTarasProduto(produto.taraCarretilha, produto.taraBalancim, produto.taraGancheira);
            // 7.5, 7.6
            const int modo = formaEntrada();
            // The mode was read before step 7.7 may change it, so the new weighing button and the
            // opening of a weighing follow the mode in force when the field was left.
            const bool modoBalancaOuManual = modo == Balanca || modo == Manual;
            if (id_parametro_lote > 0 && modoBalancaOuManual)
                SpeedButton10->setEnabled(true);
            if (modoBalancaOuManual && !m_sessao.pesagemAberta())
                SpeedButton10Click();
            // 7.7
            if (versaoControleEstoque == 2)
                ajustaFormaEntradaOP();
        } else {
            // 8.
            SpeedButton10->setEnabled(false);
            // With erroUSB set the product is not refused here, and the code goes on to show "-"
            // as its description.
            if (versaoControleEstoque == 2 && !erroUSB) {
                mostrarMensagem(tr("Este Produto não está cadastrado como Matéria-Prima na OP ") + tabelaOP +
                                    tr("! Verifique!"),
                                20);
                recusarProduto(false);
                return;
            }
            // Unlike the refusals through recusarProduto, this one clears nothing: the code stays
            // in the field and the focus returns to it for correction.
            if (versaoControleEstoque == 1) {
                mostrarMensagem(tr("Este Produto não pertence à Família ") +
                                    ordemLista.text(QStringLiteral("DESC_FAMILIA")) +
                                    tr(" ou não é o produto selecionado na Ordem de Produção!"),
                                20);
                if (podeFocar(Edit3))
                    Edit3->setFocus();
                v_erro = true;
                return;
            }
            Label13->setText(QStringLiteral("-"));
        }

        // 9. Grouped stock is offered for products handled in grouped lots.
        btnOp->setVisible(vFormaMovimentacao == QLatin1String("L"));

        // 10. The label field, when it is enabled, is where the next read goes.
        if (podeFocar(Edit6))
            Edit6->setFocus();
    }

    // 11.
    tara_carretilha_produto = NumEdit1->Value();
    // Both tares are read back from their fields, after aplicarTarasProduto has had its chance to
    // fill them. They therefore hold the product's, the company's or the operator's value,
    // whichever ended up there.
    tara_gancheira_produto = edtTaraGancheira->Value();
    AtualizaGrids();
}

// Opens the product search and then checks the code as if it had been typed. The test of the
// button matters because the method can also be called directly, without a click.
void TF_PesagemDesossaDetalhe::SpeedButton1Click()
{
    if (!SpeedButton1->isEnabled())
        return;
    guardarParametrosProduto();
    QVariant escolhido;
    // A cancelled search leaves the text in the field, and a code typed earlier is still checked
    // below.
    if (pesquisaGlobal()->Open(sqlBuscaProduto(true), 1, escolhido, QString(), pgStyle::pgWordSearch, 3, 2))
        Edit3->setText(escolhido.toString());
    const QString codigo = Edit3->text().trimmed();
    if (codigo.isEmpty() || codigo == QLatin1String("0"))
        return;
    Dataset &ordemLista = F_PesagemDesossa->Q_PesagemDesossa;
    const bool comFamilia = utiliza_rendimento == 1 && !ordemLista.isNull(QStringLiteral("ID_FAMILIA"));
    Label13->setText(selecao::descricaoProduto(codigo, comFamilia, ordemLista.field(QStringLiteral("ID_FAMILIA"))));
    Edit3Exit();
}

void TF_PesagemDesossaDetalhe::SpeedButton12Click()
{
    if (!SpeedButton12->isEnabled())
        return;
    Edit4->setFocus();
    TF_PesagemDesossa &lista = *F_PesagemDesossa;
    selecao::guardarParametro(selecao::ChaveEmpresa, lista.Q_Linha.field(QStringLiteral("CODIGO_EMPRESA")));
    selecao::guardarParametro(selecao::ChaveEspecie, Q_Especie.field(QStringLiteral("ID_ESPECIE_GADO")));
    // The product search stores its family under this same key. Writing an empty value without
    // yield control keeps that family from being used by the lot search.
    selecao::guardarParametro(selecao::ChaveFamilia, utiliza_rendimento == 1
                                                         ? lista.Q_PesagemDesossa.field(QStringLiteral("ID_FAMILIA"))
                                                         : QVariant());
    QVariant escolhido;
    if (pesquisaGlobal()->Open(QString::fromUtf8(selecao::kSqlPesquisaLote), 1, escolhido, QString(),
                               pgStyle::pgWordSearch, 1, 2)) {
        Edit4->setText(escolhido.toString());
        // Setting the text from code does not leave the field, so the lot is resolved by an
        // explicit call. After a cancelled search neither the field nor the chosen lot changes.
        Edit4Exit();
    }
}

// Turns the lot number typed into id_parametro_lote and shows its description. This is done only
// with stock control version 1 and a number in the field; otherwise nothing changes. With yield
// control the lot must belong to the order's family, and without it any lot of the company will
// do.
void TF_PesagemDesossaDetalhe::Edit4Exit()
{
    if (!isVisible())
        return;
    const QString lote = Edit4->text().trimmed();
    if (lote.isEmpty() || versaoControleEstoque != 1)
        return;
    TF_PesagemDesossa &lista = *F_PesagemDesossa;
    const QVariant empresa = lista.Q_Linha.field(QStringLiteral("CODIGO_EMPRESA"));
    const int modo = formaEntrada();
    if (utiliza_rendimento == 1) {
        const std::optional<selecao::LoteEscolhido> daFamilia =
            selecao::loteDaFamilia(empresa, lote, lista.Q_PesagemDesossa.field(QStringLiteral("ID_FAMILIA")));
        if (daFamilia) {
            id_parametro_lote = daFamilia->idParametroLote;
            if (modo == Balanca || modo == Manual)
                SpeedButton10->setEnabled(true);
            Label16->setText(daFamilia->descricao);
            return;
        }
        // The lot is dropped before the message opens. The code then goes on to look for a
        // description: a lot 15 that exists in the company but in another family ends with id 0,
        // the button off and its description still shown.
        id_parametro_lote = 0;
        SpeedButton10->setEnabled(false);
        caixaErro(this, tr("Este Lote não pertence à Família ") +
                            lista.Q_PesagemDesossa.text(QStringLiteral("DESC_FAMILIA")) + QStringLiteral("!"));
    }
    // The company's lot of that number gives the description; without yield control it is the
    // lot chosen too (a number that is no lot of the company leaves none chosen).
    const std::optional<selecao::LoteEscolhido> daEmpresa = selecao::loteDaEmpresa(empresa, lote);
    if (utiliza_rendimento != 1)
        id_parametro_lote = daEmpresa ? daEmpresa->idParametroLote : 0;
    Label16->setText(daEmpresa ? daEmpresa->descricao : QString());
}

void TF_PesagemDesossaDetalhe::SpeedButton13Click()
{
    b_Liga->setChecked(false);
    definirLegendaF1(true);
    if (podeFocar(Edit4))
        Edit4->setFocus();
}

// Brings the screen in line with the order chosen in the combo: list position, grids, carcass
// number, and whether the product is typed or comes from a label. With no row selected the
// dataset's current order is used.
void TF_PesagemDesossaDetalhe::cmbOrdemProducaoClick()
{
    TF_PesagemDesossa &lista = *F_PesagemDesossa;
    Dataset &ordemLista = lista.Q_PesagemDesossa;
    if (cmbOrdemProducao->currentIndex() >= 0)
        Q_OrdemProducao.setRecNo(cmbOrdemProducao->currentIndex());
    // 1.
    if (ordemLista.locate(QStringLiteral("ID_ORDEM_PRODUCAO"),
                          Q_OrdemProducao.field(QStringLiteral("ID_ORDEM_PRODUCAO"))))
        AtualizaGrids();
    // 2.
    AtualizaNumeroCarcaca();
    Edit1->setText(numeroInteiro(numero_carcaca));
    // 3.
    if (versaoControleEstoque == 2) {
        // One condition is enough to let the product be typed: operation "R", movement "S", or the
        // reclassification parameter at 1. Only when none of them holds does the product come from
        // the label.
        const bool peloRotulo = ordemLista.text(QStringLiteral("OPERACAO")) != QLatin1String("R") &&
                                ordemLista.text(QStringLiteral("FORMA_MOVIMENTACAO")) != QLatin1String("S") &&
                                lista.Q_Parametros.integer(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")) != 1;
        // Not only a display matter: recusarProduto tests this state to decide whether to clear
        // the code.
        Edit3->setReadOnly(peloRotulo);
        Edit3->setStyleSheet(peloRotulo ? QStringLiteral("font-size: 14pt; background: #d8d8d8;")
                                        : QStringLiteral("font-size: 14pt; background: white;"));
        // Disabling the button also turns off F3 in the product field, since TeclasSelecao looks
        // at the same state.
        SpeedButton1->setEnabled(!peloRotulo);
        if (peloRotulo) {
            Edit3->clear();
            Panel_Etiqueta->show();
        } else if (!CheckBox1->isHidden()) {
            CheckBox1->setChecked(false);
        }
    } else {
        Edit3->clear();
    }
    // 4.
    if (!ordemLista.text(QStringLiteral("FORMA_MOVIMENTACAO")).isEmpty())
        vFormaMovimentacao = ordemLista.text(QStringLiteral("FORMA_MOVIMENTACAO"));
}

// Chooses grouped stock of the typed product and reads the chosen label at once. Edit3Exit shows
// the button only for movement "L", and the method does nothing while the button is hidden.
void TF_PesagemDesossaDetalhe::btnOpClick()
{
    if (btnOp->isHidden())
        return;
    const QString codigo = Edit3->text().trimmed();
    if (codigo.isEmpty()) {
        caixaAviso(this, tr("Atenção! É necessário informar o produto. "));
        return;
    }
    Edit6->setFocus();
    // Text that is not a number is stored as -1 rather than as text, so the search always gets a
    // numeric value.
    selecao::guardarParametro(selecao::ChaveProduto, codigoComoNumero(codigo));
    QVariant etiqueta;
    if (pesquisaGlobal()->Open(QString::fromUtf8(selecao::kSqlEstoqueAgrupado), 4, etiqueta, QString(),
                               pgStyle::pgWordSearch, 1, 2)) {
        Edit6->setText(etiqueta.toString());
        // The label field's exit reads it as a grouped-by-lot label.
        LerCodigoBarraAcumulado(etiqueta.toString());
    }
}

// Finds the orders that use a raw material on the list screen's line and date. None leaves
// everything as it is, one is chosen and its product checked, and several are refused with their
// descriptions, because the operator has to choose among them.
void TF_PesagemDesossaDetalhe::localizaOPMateriaPrima(double sequencialProduto)
{
    TF_PesagemDesossa &lista = *F_PesagemDesossa;
    if (lista.Q_Parametros.integer(QStringLiteral("LOCALIZA_MATERIA_PRIMA_DESOSSA")) != 1)
        return;
    const QList<selecao::OrdemMateriaPrima> ordens = selecao::ordensDaMateriaPrima(
        lista.Q_Linha.field(QStringLiteral("ID_LINHA_PRODUCAO")), lista.AdrockDateTimeEdit1->date(), sequencialProduto);
    if (ordens.isEmpty())
        return;
    if (ordens.size() == 1) {
        // During a pallet validation the order stays as it is, but the product below is still
        // taken over and checked.
        if (!ValidandoPallet) {
            Q_OrdemProducao.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), ordens.first().idOrdemProducao);
            cmbOrdemProducao->setCurrentIndex(Q_OrdemProducao.recNo());
            txtOrdemProducao->setText(numeroInteiro(ordens.first().idTabelaPcp));
        }
        // With the parameter at 1 and 105 already typed, 105 stays and is checked; with the
        // parameter at 0, or with the field empty, the order's product replaces it.
        const bool manterProduto = lista.Q_Parametros.integer(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")) != 0 &&
                                   !Edit3->text().trimmed().isEmpty();
        if (!manterProduto)
            Edit3->setText(Q_OrdemProducao.text(QStringLiteral("CODIGO_PRODUTO")));
        Edit3Exit();
        return;
    }
    // With erroUSB set, several orders cause neither a message nor a refusal.
    if (erroUSB)
        return;
    QStringList descricoes;
    for (const selecao::OrdemMateriaPrima &o : ordens)
        descricoes << o.descricao;
    mostrarMensagem(selecao::mensagemVariasOPs(descricoes), 20);
    recusarProduto(false);
}

// Looks up the company's active table and keeps it in id_tabela_pcp_tendal. On failure the
// operator is told that the weighing cannot be started or reversed, the id becomes 0 so that no
// earlier table stays in use, and the caller has to stop on the false result.
bool TF_PesagemDesossaDetalhe::localizaTabelaTendal()
{
    const QVariant empresa = F_PesagemDesossa->Q_Linha.field(QStringLiteral("CODIGO_EMPRESA"));
    if (const std::optional<double> tabela = selecao::tabelaTendalAtiva(empresa)) {
        id_tabela_pcp_tendal = *tabela;
        return true;
    }
    TocarSom(1);
    mostrarMensagem(tr("Não é possível iniciar/estornar a pesagem! ") + QStringLiteral("\n") +
                        tr("Não existe Ordem de Produção Tendal ativa  para a empresa ") + empresa.toString() +
                        tr(" !"),
                    27);
    id_tabela_pcp_tendal = 0;
    return false;
}

// Chooses the entry mode from the order and the product. Reading and weighing both required gives
// LeitorEBalanca, reading alone gives Leitor, and an order that skips reading, or movement "S",
// gives Balanca. vFormaMovimentacao and the list's current order must be up to date before the
// call.
void TF_PesagemDesossaDetalhe::ajustaFormaEntradaOP()
{
    const selecao::FormaEntradaOP op = selecao::formaEntradaDaOP(
        F_PesagemDesossa->Q_PesagemDesossa.field(QStringLiteral("ID_TABELA_PCP")), Edit3->text());
    const bool prix = parametroPeriferico.protocoloBalancaPrix == 1;
    int modo = Balanca;
    if (!op.ignoraLeitura && vFormaMovimentacao != QLatin1String("S")) {
        mostrarNaBarra(B_ConfLeitor, true);
        if (!op.ignoraPesagem) {
            modo = LeitorEBalanca;
            lblMensagem->setText(tr("Aguardando Pesagem"));
            if (!CheckBox1->isHidden())
                CheckBox1->setEnabled(true);
        } else {
            modo = Leitor;
            lblMensagem->clear();
            // Without a label weight to wait for, the box is ticked and locked. Under the Prix
            // scale protocol it is left as it is, here and in the branch below.
            if (!CheckBox1->isHidden() && !prix) {
                CheckBox1->setChecked(true);
                CheckBox1->setEnabled(false);
            }
        }
    } else {
        mostrarNaBarra(B_ConfLeitor, false);
        lblMensagem->clear();
        if (!CheckBox1->isHidden() && !prix) {
            CheckBox1->setEnabled(true);
            CheckBox1->setChecked(true);
        }
    }
    // The mode is set only when it differs, so checking the same product again does not select it
    // anew.
    if (modo != formaEntrada())
        cxRadioGroup1->setItemIndex(modo);
}

// Judges the code now in Edit3 against the list's current order, so both must be set before the
// call.
bool TF_PesagemDesossaDetalhe::produtoSobraOP()
{
    return selecao::produtoSobraDaOP(F_PesagemDesossa->Q_PesagemDesossa.field(QStringLiteral("ID_TABELA_PCP")),
                                     Edit3->text());
}

// The date here is the order's own, whereas localizaOPMateriaPrima searches by the date chosen on
// the list screen.
bool TF_PesagemDesossaDetalhe::materiaPrimaOPAtiva()
{
    TF_PesagemDesossa &lista = *F_PesagemDesossa;
    return selecao::materiaPrimaAtiva(lista.Q_Linha.field(QStringLiteral("ID_LINHA_PRODUCAO")),
                                      lista.Q_PesagemDesossa.field(QStringLiteral("DATA")).toDate(), Edit3->text());
}

// The check applies only with stock control version 1, and then either when yield control is on
// and the order has a family, or when produtoSobraOP does not recognise the product. In all other
// cases the result is true without a look at the family. A failure shows the message but does not
// set v_erro, so the caller must act on the result.
bool TF_PesagemDesossaDetalhe::validaFamiliaProduto(const QString &codigoProduto)
{
    Dataset &ordemLista = F_PesagemDesossa->Q_PesagemDesossa;
    const bool rendimentoComFamilia = utiliza_rendimento == 1 && !ordemLista.isNull(QStringLiteral("ID_FAMILIA"));
    const bool aplica = versaoControleEstoque == 1 && (rendimentoComFamilia || !produtoSobraOP());
    if (!aplica)
        return true;
    if (selecao::produtoDaFamilia(codigoProduto, ordemLista.field(QStringLiteral("ID_FAMILIA"))))
        return true;
    mostrarMensagem(tr("O Produto ") + codigoProduto + tr(" não pertence à Família ") +
                        ordemLista.text(QStringLiteral("DESC_FAMILIA")),
                    27);
    return false;
}
