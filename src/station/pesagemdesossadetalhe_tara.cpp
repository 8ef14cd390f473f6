// Tares of the weighing station: the company's fixed tares, the product's, the operator's, and
// industrial containers with rods.
#include "framework/caixas.h"
#include "framework/mensagem.h"
#include "framework/numedit.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "station/tara.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

using namespace estacao;

namespace {

// Same test as the one the selection methods use, but local to this file: a change made here does
// not reach that copy.
bool podeFocar(const QWidget *w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

double numeroDoRotulo(const QLabel *rotulo)
{
    // Commas are dropped as thousands separators, so "1,234.50" gives 1234.5. The label must
    // therefore use a point for decimals. Text that is not a number gives 0.
    return rotulo->text().remove(u',').trimmed().toDouble();
}

} // namespace

// Subtracts the total tare from the weight shown in Label8: 120 with a tare of 20.5 gives 99.5 in
// Label22. Edit2 is not touched, so a caller that needs the net weight there copies it afterwards.
void TF_PesagemDesossaDetalhe::redesenharTaraR1()
{
    const double total = taraTotal();
    Label19->setText(QStringLiteral("-") + formatarPeso(total));
    Label22->setText(formatarPeso(numeroDoRotulo(Label8) - total));
}

double TF_PesagemDesossaDetalhe::parametroPCP(const QString &coluna)
{
    return tara::parametroPCP(coluna, F_PesagemDesossa->Q_Linha.field(QStringLiteral("CODIGO_EMPRESA")));
}

void TF_PesagemDesossaDetalhe::carregaTaraFixa()
{
    // Until the show is over, a press of F8 is the screen's own, not the operator's.
    m_abrindoTela = true;
    // A zero timer fires once control is back in the event loop, after the calls now in progress.
    // With the screen as its context, it is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] { m_abrindoTela = false; });

    // The container's tare replaces trolley and hook rack, so neither counts for the product while
    // its panel is in use.
    if (!pnlRecipienteIndustrial->isHidden()) {
        tara_carretilha_produto = 0;
        tara_gancheira_produto = 0;
        return;
    }
    tara_fixa = false;
    const std::optional<tara::TaraFixa> taraFixa =
        tara::taraFixaDaEmpresa(F_PesagemDesossa->Q_Linha.field(QStringLiteral("CODIGO_EMPRESA")));
    const bool fixa = taraFixa.has_value();
    if (fixa) {
        NumEdit1->setValue(taraFixa->carretilha);
        edtTaraGancheira->setValue(taraFixa->gancheira);
        tara_fixa = true;
    }
    // Fixed tares lock both fields; without them the operator can type. The product's tares are
    // then read back from the fields, so with no fixed tare they take whatever the fields already
    // held.
    NumEdit1->setEnabled(!fixa);
    edtTaraGancheira->setEnabled(!fixa);
    tara_carretilha_produto = NumEdit1->Value();
    tara_gancheira_produto = edtTaraGancheira->Value();
}

void TF_PesagemDesossaDetalhe::habilitaPaineisTara(const QString &vCodigoProduto)
{
    const tara::ProdutoRecipiente produto = tara::recipienteDoProduto(vCodigoProduto);
    // In reader mode the container panel stays away even for a product that uses one. The rod tare
    // goes to 0 so that the previous product's is not kept.
    if (!produto.usaRecipiente || formaEntrada() == Leitor) {
        pnlRecipienteIndustrial->hide();
        pnlTaraGancheira->show();
        vtaraVara = 0;
        return;
    }
    pnlTaraGancheira->hide();
    pnlRecipienteIndustrial->show();
    Q_RecipienteIndustrial.reopen();
    // A negative index, for a column that is not there, falls back to the first column.
    cmbRecipienteIndustrial->setModelColumn(qMax(0, Q_RecipienteIndustrial.columnIndex(QStringLiteral("DESCRICAO"))));
    cmbRecipienteIndustrial->setCurrentIndex(Q_RecipienteIndustrial.recNo());
    // Must come before setTaraRecipiente, which multiplies nothing by itself but hands this value
    // on to the container's total.
    vtaraVara = produto.taraVara;
    setTaraRecipiente();
}

// Works out the container's tare from the combo's choice and the number of rods, then redraws the
// tare labels. It has to run after any change to the container, the rods, vtaraVara or the panel's
// visibility.
void TF_PesagemDesossaDetalhe::setTaraRecipiente()
{
    tara::Recipiente r;
    if (Q_RecipienteIndustrial.isOpen() && !pnlRecipienteIndustrial->isHidden()) {
        if (cmbRecipienteIndustrial->currentIndex() >= 0)
            Q_RecipienteIndustrial.setRecNo(cmbRecipienteIndustrial->currentIndex());
        r.peso = Q_RecipienteIndustrial.num(QStringLiteral("PESO"));
        r.varas = edtVaras->Value();
        r.taraVara = vtaraVara;
        vTaraTotalRecipiente = r.total();
        // Trolley and hook rack are zeroed because the total tare counts them as well, and the
        // container stands in for them.
        NumEdit1->setValue(0);
        edtTaraGancheira->setValue(0);
        vTaraTotalVara = r.totalVaras();
    } else {
        // With the panel hidden, the values of an earlier container are reset so that they do not
        // reach the next product's tare.
        vTaraTotalRecipiente = 0;
        edtVaras->setValue(0);
        vTaraTotalVara = 0;
    }
    lblTaraCarrinho->setText(formatarPeso(r.peso));
    lblTaraVara->setText(formatarPeso(vTaraTotalVara));
    lblTaraTotalRecipiente->setText(formatarPeso(r.peso + vTaraTotalVara));
    // The tare shown is always the total applied: trolley, hook rack and rocker count too.
    Label19->setText(QStringLiteral("-") + formatarPeso(taraTotal()));
}

// Preselects the container and rods last used for this product on this line; without such a record
// the current container stays. It only moves the selection, so setTaraRecipiente must follow to
// update the tare.
void TF_PesagemDesossaDetalhe::sugereUltimoRecipiente()
{
    if (pnlRecipienteIndustrial->isHidden())
        return;
    const std::optional<tara::UltimoRecipiente> ultimo =
        tara::ultimoRecipiente(F_PesagemDesossa->Q_Linha.field(QStringLiteral("ID_LINHA_PRODUCAO")), Edit3->text());
    if (ultimo) {
        edtVaras->setValue(ultimo->varas);
        Q_RecipienteIndustrial.locate(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"), ultimo->idRecipiente);
    }
    cmbRecipienteIndustrial->setCurrentIndex(Q_RecipienteIndustrial.recNo());
}

void TF_PesagemDesossaDetalhe::aplicarTarasProduto(double taraCarretilha, double taraBalancim, double taraGancheira)
{
    if (pnlRecipienteIndustrial->isHidden()) {
        // tara::taraDoProduto picks between the product's own tare, the company's and the one in
        // the field. The company's parameter is looked up only when tares are fixed.
        NumEdit1->setValue(tara::taraDoProduto(taraCarretilha, tara_fixa,
                                               tara_fixa ? parametroPCP(QStringLiteral("TARA_CARRETILHA")) : 0,
                                               NumEdit1->Value()));
        vTaraCarretilha = NumEdit1->Value();
        // chkBalancimClick reads this value, so it has to be set before the call.
        vTaraBalancim = taraBalancim;
        chkBalancimClick();
        if (!edtTaraGancheira->isHidden())
            edtTaraGancheira->setValue(tara::taraDoProduto(
                taraGancheira, tara_fixa, tara_fixa ? parametroPCP(QStringLiteral("TARA_GANCHEIRA")) : 0,
                edtTaraGancheira->Value()));
    }
    redesenharTaraR1();
    Edit2->setText(Label22->text());
}

void TF_PesagemDesossaDetalhe::chkBalancimClick()
{
    if (chkBalancim->isChecked()) {
        edtTaraBalancim->show();
        const bool temProduto = !Edit3->text().trimmed().isEmpty();
        // A ticked box needs both a product and a tare above zero. Otherwise it is unticked again,
        // so a box left ticked from one product does not carry over to another without that tare.
        if (temProduto && vTaraBalancim > 0) {
            edtTaraBalancim->setValue(vTaraBalancim);
        } else {
            mostrarMensagem(temProduto ? tr("Produto não possui tara balancim cadastrada!")
                                       : tr("É Necessário informar o produto!"),
                            18);
            chkBalancim->setChecked(false);
            edtTaraBalancim->setValue(0);
            edtTaraBalancim->hide();
        }
    } else {
        edtTaraBalancim->setValue(0);
        edtTaraBalancim->hide();
    }
    mostrarTaraEmRepouso();
}

void TF_PesagemDesossaDetalhe::mostrarMensagemPainel(const QString &texto)
{
    // The sound comes first because exec does not return until the message is closed.
    TocarSom(1);
    TF_Mensagem mensagem(this);
    mensagem.prepararPainel(texto, false);
    mensagem.exec();
}

void TF_PesagemDesossaDetalhe::recusarTaraNegativa(TNumEdit *campo, const QString &texto)
{
    mostrarMensagemPainel(texto);
    // A field locked by a fixed tare cannot take the focus, so it stays where it is.
    if (campo->isEnabled())
        campo->setFocus();
    v_erro = true;
}

void TF_PesagemDesossaDetalhe::NumEdit1Exit()
{
    if (NumEdit1->Value() < 0) {
        recusarTaraNegativa(NumEdit1, QString::fromUtf8(tara::kCarretilhaNegativa));
        return;
    }
    // When the focus does reach Edit3, the key filter runs Edit3Enter, which also stops the scale.
    if (DBLookupComboBox1->isEnabled() && podeFocar(Edit3))
        Edit3->setFocus();
    redesenharTaraR1();
}

// Updates the same labels as redesenharTaraR1 and also copies the net weight to Edit2. A negative
// tare is refused before any of them changes.
void TF_PesagemDesossaDetalhe::edtTaraGancheiraExit()
{
    if (edtTaraGancheira->Value() < 0) {
        recusarTaraNegativa(edtTaraGancheira, QString::fromUtf8(tara::kGancheiraNegativa));
        return;
    }
    const double total = taraTotal();
    Label19->setText(QStringLiteral("-") + formatarPeso(total));
    Label22->setText(formatarPeso(numeroDoRotulo(Label8) - total));
    Edit2->setText(Label22->text());
}

void TF_PesagemDesossaDetalhe::cmbRecipienteIndustrialCloseUp()
{
    setTaraRecipiente();
}

void TF_PesagemDesossaDetalhe::edtVarasExit()
{
    setTaraRecipiente();
}

// Leads the operator to the tare that applies: the container's combo when its panel is shown,
// otherwise the trolley field. With a fixed tare that field is locked, so a message explains it
// instead, except while the screen is opening.
void TF_PesagemDesossaDetalhe::SpeedButton2Click()
{
    const bool doOperador = !m_abrindoTela;
    b_Liga->setChecked(false);
    definirLegendaF1(true);
    if (!pnlRecipienteIndustrial->isHidden())
        cmbRecipienteIndustrial->setFocus();
    else if (tara_fixa && doOperador)
        caixaInformacao(this, tr("A tara da Carretilha foi fixada nos parâmetros com o valor atual!"));
    else
        NumEdit1->setFocus();
}

// Switches the hook rack on or off. Switching on takes the product's tare first, then the
// company's fixed one, then 0; a product tare of 2.5 wins over any fixed value. The fixed one is
// used only on a press by the operator, not while the screen opens.
void TF_PesagemDesossaDetalhe::SpeedButton4Click()
{
    const bool doOperador = !m_abrindoTela;
    // 1.
    b_Liga->setChecked(false);
    definirLegendaF1(true);
    // 2.
    if (cbGancheira->isChecked()) {
        cbGancheira->setChecked(false);
    } else {
        if (!Panel3->isHidden() && SpinGancheira->isEnabled())
            SpinGancheira->setFocus();
        lblTaraGancho->hide();
        cbGancheira->setChecked(true);
        // setChecked emits no clicked, so the box's handler has to be called by hand.
        cbGancheiraClick();
        const std::optional<tara::TarasGancheira> doProduto = tara::tarasGancheiraDoProduto(Edit3->text());
        const double taraGancheira = doProduto ? doProduto->gancheira : 0;
        if (taraGancheira > 0) {
            edtTaraGancheira->setValue(taraGancheira);
            caixaInformacao(this, tr("A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com "
                                     "o produto informado!"));
        } else if (tara_fixa && doOperador) {
            edtTaraGancheira->setValue(parametroPCP(QStringLiteral("TARA_GANCHEIRA")));
            caixaInformacao(this, tr("A tara da Gancheira foi fixada nos parâmetros com o valor atual!"));
        } else {
            edtTaraGancheira->setValue(0);
        }
        edtTaraBalancim->setValue(doProduto ? doProduto->balancim : 0);
    }
    // 3.
    cbGancheiraClick();
    // Checks the tare just set and brings the labels and Edit2 up to date, whichever way the box
    // was switched.
    edtTaraGancheiraExit();
}
