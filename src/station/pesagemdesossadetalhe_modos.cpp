// Entry modes, the weighing switch, manual weighing, typed labels and the function keys.
#include "devices/conexaobalanca.h"
#include "framework/caixas.h"
#include "framework/numedit.h"
#include "plugin/errorhook.h"
#include "returns/pesagemdesossaretorno.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "stoppages/controleparadaproducao.h"
#include "traceability/pesagemdesossaleituraetiqueta.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

using namespace estacao;

namespace {

// Drives the weighing screen from the chosen entry mode, the scale switch, the label reader and
// the function keys. cxRadioGroup1Click rebuilds the panels and ports for a mode, and
// SpeedButton10Click then opens or closes the weighing. Typed weights, label reads and shortcuts
// feed the same handlers and buttons. They share the open, weighing and new-weighing flags in
// m_sessao, and the b_Liga handlers reset the weight shown. Order matters around F1: the session
// must be marked open or closed through definirLegendaF1 before SpeedButton10 is clicked, because
// the click picks its branch from that mark.
const char *const kEstiloValor = "font-family: monospace; font-size: 36pt; font-weight: bold;";

// A null widget counts as not focusable. FormKeyDown passes the result for the lot and product
// fields to acaoDaTecla.
bool podeFocar(const QWidget *w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

double valorDoCampo(const QLineEdit *campo)
{
    // Commas are dropped as thousands separators, so "1,234.500" reads as 1234.5. Empty or
    // non-numeric text gives 0, which the callers' "greater than zero" tests treat as no weight.
    return campo->text().remove(u',').trimmed().toDouble();
}

} // namespace

// Walks the widget tree and switches the input controls, leaving plain containers and labels as
// they are. Passing true makes the inputs usable across the board; it does not bring back the
// state each one had before.
void habilitarControles(QWidget *container, bool habilitado)
{
    for (QObject *filho : container->children()) {
        auto *w = qobject_cast<QWidget *>(filho);
        if (!w)
            continue;
        // Widgets with children are descended into first, so inputs nested in panels are reached
        // at any depth.
        if (!w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
            habilitarControles(w, habilitado);
        // The exact class is compared, so a plain line edit becomes read-only and its text can
        // still be selected. A subclass with its own meta-object fails this test and is disabled
        // by the branch below.
        if (w->metaObject() == &QLineEdit::staticMetaObject)
            static_cast<QLineEdit *>(w)->setReadOnly(!habilitado);
        else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) ||
                 qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractItemView *>(w) ||
                 qobject_cast<TRadioGroup *>(w))
            w->setEnabled(habilitado);
    }
}

int TF_PesagemDesossaDetalhe::formaEntrada() const
{
    return cxRadioGroup1->itemIndex();
}

double TF_PesagemDesossaDetalhe::taraTotal() const
{
    // Four parts add up: tares of 1.0, 0.5, 0.25 and 0.25 give 2.0. vTaraTotalRecipiente is a
    // stored value rather than a field, so it must be current before this is called.
    return NumEdit1->Value() + edtTaraGancheira->Value() + vTaraTotalRecipiente + edtTaraBalancim->Value();
}

bool TF_PesagemDesossaDetalhe::manualPermitido() const
{
    // Both employee columns have to be 1; either one alone does not allow manual weighing.
    return Q_Funcionario.integer(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")) == 1 &&
           Q_Funcionario.integer(QStringLiteral("PESAGEM_DESOSSA_MANUAL")) == 1;
}

bool TF_PesagemDesossaDetalhe::usaProtocoloPrix() const
{
    return parametroPeriferico.protocoloBalancaPrix == 1;
}

bool TF_PesagemDesossaDetalhe::ordemEncerrada() const
{
    // The letter A is the state treated as closed: it makes SpeedButton10Click refuse to open and
    // FormKeyDown ignore the shortcuts.
    return F_PesagemDesossa->Q_PesagemDesossa.text(QStringLiteral("SITUACAO")) == QLatin1String("A");
}

// The argument tells what F1 will do next, so the session flag gets its opposite: true records
// that no weighing is open. This is more than a caption change, since SpeedButton10Click branches
// on that flag.
void TF_PesagemDesossaDetalhe::definirLegendaF1(bool abrir)
{
    m_sessao.definirPesagemAberta(!abrir);
    mostrarTeclaF1();
}

// F1 says what it does next: open the weighing (green) or close the open one (red).
void TF_PesagemDesossaDetalhe::mostrarTeclaF1()
{
    const bool abrir = !m_sessao.pesagemAberta();
    SpeedButton10->setText(abrir ? tr("F1-&Abrir") : tr("F1-E&ncerrar"));
    SpeedButton10->setStyleSheet(
        abrir ? QStringLiteral("QToolButton { font-size: 10pt; font-weight: bold; color: green; }"
                               "QToolButton:disabled { color: gray; }")
              : QStringLiteral("QToolButton { font-size: 10pt; font-weight: bold; color: red; }"
                               "QToolButton:disabled { color: gray; }"));
}

void TF_PesagemDesossaDetalhe::atualizarConfirmaPorBalanca()
{
    B_Confirma->setEnabled(ChkPesagemManual->isChecked() || usaProtocoloPrix());
}

void TF_PesagemDesossaDetalhe::mostrarTaraEmRepouso()
{
    // At rest the weight shown is the tare with a minus sign in front, as if an empty scale had
    // the tare taken off it.
    const QString tara = QStringLiteral("-") + formatarPeso(taraTotal());
    Label19->setText(tara);
    Label22->setText(tara);
}

void TF_PesagemDesossaDetalhe::ajustarPainelEnderecamento()
{
    Panel_Enderecamento->setVisible(!usaLeitor(formaEntrada()));
}

void TF_PesagemDesossaDetalhe::ajustarSeletorBalanca()
{
    const bool visivel = usaBalanca(formaEntrada());
    lblBalanca->setVisible(visivel);
    cmbBalanca->setVisible(visivel);
    // With exactly one scale there is nothing to choose, so the combo is locked and painted in the
    // button colour. An empty list leaves it enabled.
    const bool unica = qryBalanca.recordCount() == 1;
    cmbBalanca->setEnabled(!unica);
    cmbBalanca->setStyleSheet(unica ? QStringLiteral("background: palette(button);")
                                    : QStringLiteral("background: palette(base);"));
}

void TF_PesagemDesossaDetalhe::cxRadioGroup1Editing()
{
    indexFormaEntradaAntigo = cxRadioGroup1->itemIndex();
}

// Applies the selected mode in numbered steps. A missing port or address returns from step 3,
// after the scale selector and the manual box were adjusted but before the panels, ports and flags
// of the later steps change.
void TF_PesagemDesossaDetalhe::cxRadioGroup1Click()
{
    const int modo = formaEntrada();
    const QString terminal = F_PesagemDesossa->NomeTerminal;
    // This is a reference to the member, not a copy, so the checks in step 3 see any parameters
    // replaced by the cmbBalancaClick call before them.
    const TParametrizacaoPeriferico &p = parametroPeriferico;
    const bool permiteManual = Q_Funcionario.integer(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")) == 1;
    const bool pesagemLeitor = Q_Funcionario.integer(QStringLiteral("PESAGEM_DESOSSA_LEITOR")) == 1;

    // Whatever happens below, the tare panels follow the product.
    struct Tara
    {
        TF_PesagemDesossaDetalhe *tela;
        // Being a destructor, this runs on each way out of the handler, including the early
        // returns for missing configuration.
        ~Tara()
        {
            // An exception leaving a destructor ends the program by default, hence the calls go
            // through guarded.
            guarded([this] {
                tela->habilitaPaineisTara(tela->Edit3->text().trimmed());
                tela->sugereUltimoRecipiente();
                tela->setTaraRecipiente();
            });
        }
    } tara{this};

    // 1.
    ajustarSeletorBalanca();
    // isHidden looks at the combo's own flag, so the scale is also selected when the window itself
    // is not on screen yet.
    if (!cmbBalanca->isHidden())
        cmbBalancaClick();

    // 2.
    if (permiteManual) {
        // Manual mode leaves the box as it was. Reader with scale shows it for operators with the
        // reader permission under stock version 1, and hides and clears it for those without that
        // permission.
        if (modo == Manual || modo == LeitorEBalanca) {
            if (pesagemLeitor && modo == LeitorEBalanca && versaoControleEstoque == 1) {
                ChkPesagemManual->show();
            } else if (!pesagemLeitor && modo == LeitorEBalanca) {
                ChkPesagemManual->hide();
                ChkPesagemManual->setChecked(false);
            }
        } else {
            // Clearing matters as much as hiding: a leftover tick would keep B_Confirma enabled
            // and send SpeedButton10Click into its typed-weight branch.
            ChkPesagemManual->hide();
            ChkPesagemManual->setChecked(false);
        }
    }

    // 3. Configuration the mode needs.
    const QString prefixo = tr("Terminal: ") + terminal + QStringLiteral(". ");
    // A serial scale needs a port name unless the terminal is marked as having no serial port.
    if (p.balancaComunicacao == QLatin1String("S") && p.PortaComunicacao.isEmpty() && usaBalanca(modo) &&
        p.TerminalSemPortaSerial == 0) {
        caixaErro(this, prefixo + tr("É necessário configurar a porta da Balança em Parâmetros de Produção!!"));
        return;
    }
    if (p.balancaComunicacao == QLatin1String("I") && p.balancaIP.isEmpty() && usaBalanca(modo)) {
        caixaErro(this, prefixo + tr("É necessário configurar o IP da Balança em Parâmetros de Produção!!"));
        return;
    }
    // Reader type L types like a keyboard and therefore needs no port.
    if (usaLeitor(modo) && p.PortaComunicacaoLeitor.isEmpty() && p.TipoLeitor != QLatin1String("L")) {
        caixaErro(this, prefixo + tr("É necessário configurar a porta do Leitor em Parâmetros de Produção!!"));
        return;
    }

    // 4.
    Panel_Etiqueta->hide();
    CheckBox2->setChecked(false);
    // The manual mode weighs what the operator types, never a box: a label left from a reader
    // mode (a refused read keeps its text in some cases) is dropped with its lot. Only the operator
    // chooses this mode; a product's own mode never is the manual one, so no read is cut short.
    if (modo == Manual) {
        esquecerEtiquetaLida();
        Edit6->clear();
        CodBarra.clear();
    }
    // Set before step 5 because the SpeedButton10 click there reads it: when false, as in manual
    // mode, the closed-order check is skipped.
    verifica_forma_entrada = modo != Manual;
    pnlQtdManual->setVisible(modo == Manual && permiteManual);
    Panel3->setVisible(usaBalanca(modo));
    cbGancheira->setVisible(usaBalanca(modo));
    cbGancheira->setEnabled(usaBalanca(modo));
    if (!usaBalanca(modo))
        cbGancheira->setChecked(false);

    // 5.
    if (modo != Leitor) {
        ajustarPainelEnderecamento();
        if (modo != LeitorEBalanca) {
            prepararLeitor();
            if (ComPortLeitor && ComPortLeitor->aberto())
                ComPortLeitor->fechar();
        } else {
            // Coming from the scale or manual mode, the serial reader was closed there.
            abrirLeitorSerial();
        }
        if (usaBalanca(modo)) {
            // With a scale file configured the weight comes from that file and the switch is
            // shown; otherwise the scale connection is set up again below.
            if (!arquivo_balanca.isEmpty()) {
                b_Liga->show();
            } else {
                b_Liga->hide();
                // The default scale is bound again.
                cmbBalanca->setCurrentIndex(qryBalanca.isEmpty() ? -1 : 0);
                qryBalanca.setRecNo(0);
                // The old interpreter is detached before the parameters it was connected under are
                // replaced.
                if (ComPortBalanca)
                    ComPortBalanca->removerInterpretador();
                parametroPeriferico = carregarParametrizacaoPeriferico(
                    F_PesagemDesossa->Q_Linha.integer(QStringLiteral("CODIGO_EMPRESA")), terminal,
                    qryBalanca.fieldAt(0, QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toDouble());
                // Tested on the parameters just loaded, not on those checked in step 3. A type G
                // routine is configured before the connection is made.
                if (parametroPeriferico.TerminalSemPortaSerial == 0) {
                    if (parametroPeriferico.TipoRotinaBalanca == QLatin1String("G"))
                        configurarBalancaGenerica();
                    conectarBalanca(parametroPeriferico);
                }
            }
            m_sessao.definirPesando(false);
        }
        if (modo == LeitorEBalanca)
            Panel_Etiqueta->show();
        else
            btnOp->hide();
        // An order with movement type L supplies its own product code, and Edit3Exit is run as if
        // the operator had typed it. btnOp is shown here after being hidden above, so this block
        // must stay below that one.
        if (Q_OrdemProducao.text(QStringLiteral("FORMA_MOVIMENTACAO")) == QLatin1String("L")) {
            Edit3->setText(Q_OrdemProducao.text(QStringLiteral("CODIGO_PRODUTO")));
            Edit3Exit();
            // The layout keeps the typing switch beside the order search.
            btnOp->show();
        }
        SpeedButton10->setEnabled(modo == Balanca);
        // The reader mode's lock on automatic weighing goes with it: the operator may tick or
        // untick it again.
        CheckBox1->setEnabled(true);
        if (modo == Manual) {
            Panel9->hide();
            // The general rule above has just disabled the button for this mode, and click() on a
            // disabled button does nothing, so it is enabled first.
            SpeedButton10->setEnabled(true);
            definirLegendaF1(true);
            SpeedButton10->click();
            cbGancheira->setChecked(false);
        } else {
            Panel9->show();
            // The session is marked open so that the click closes it, leaving scale mode at rest
            // with F1 offering to open. In reader-with-scale mode the button is disabled and the
            // click has no effect; the mark stays until aposLeituraEtiqueta enables the button
            // after a read.
            definirLegendaF1(false);
            SpeedButton10->click();
            Edit2->setReadOnly(true);
            atualizarConfirmaPorBalanca();
        }
        // Tares can be edited only in modes that use the scale, and not when the tare is fixed.
        const bool taraEditavel = usaBalanca(modo) && !tara_fixa;
        NumEdit1->setEnabled(taraEditavel);
        Label25->setEnabled(taraEditavel);
        edtTaraGancheira->setEnabled(taraEditavel);
    }

    // 6.
    if (modo == Leitor) {
        ajustarPainelEnderecamento();
        Panel_Etiqueta->show();
        // Nothing is weighed in this mode, so automatic weighing is locked here; step 5 unlocks it
        // when another mode is chosen.
        CheckBox1->setEnabled(false);
        SpeedButton10->setEnabled(false);
        m_sessao.definirPesando(false);
        Edit2->setReadOnly(true);
        Panel9->hide();
        b_Liga->setEnabled(false);
        b_Liga->setChecked(false);
        abrirLeitorSerial();
        liberarLeitor();
    }

    // 7. A keyboard reader types into the label field.
    if (usaLeitor(modo) && parametroPeriferico.TipoLeitor == QLatin1String("L")) {
        // Step 4 cleared this box, so ticking it is a real change of state; CheckBox2Click then
        // enables the label field and gives it the focus.
        CheckBox2->setChecked(true);
        CheckBox2->hide();
        Panel_Etiqueta->show();
    }

    // 8.
    B_Confirma->setEnabled(modo == Manual || ChkPesagemManual->isChecked() || usaProtocoloPrix());
    // Set last, because switching b_Liga off during the steps above runs b_LigaOff, which clears
    // this flag.
    m_sessao.definirNovaPesagem(true);
}

// Opens a weighing only when none is open and the mode uses the scale; any other case takes the
// closing path, which also prepares typed weighing.
void TF_PesagemDesossaDetalhe::SpeedButton10Click()
{
    // FormKeyDown and b_pararClick call this directly, without the enabled test that click()
    // makes, so it is repeated here.
    if (!SpeedButton10->isEnabled())
        return;
    const int modo = formaEntrada();
    if (verifica_forma_entrada && utiliza_controle_producao.toInt() != 1 && ordemEncerrada()) {
        caixaAviso(this, tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
        // The whole screen is disabled first and the exit button enabled afterwards; the other way
        // round the operator could not leave.
        habilitarControles(this, false);
        B_Sair->setEnabled(true);
        return;
    }
    if (!m_sessao.pesagemAberta() && usaBalanca(modo)) {
        b_Liga->setChecked(true);
        definirLegendaF1(false);
        m_sessao.definirPesando(true);
        return;
    }
    b_Liga->setChecked(false);
    definirLegendaF1(true);
    m_sessao.definirPesando(false);
    const bool gancheira =
        usaBalanca(modo) ||
        (modo == Manual && Q_Funcionario.integer(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")) == 1);
    cbGancheira->setEnabled(gancheira);
    SpinGancheira->setEnabled(gancheira);
    // A typed weight needs no opening: the weight field and confirm are released, and F1 is
    // disabled.
    if (modo == Manual || ChkPesagemManual->isChecked()) {
        Edit2->setReadOnly(false);
        B_Confirma->setEnabled(true);
        SpeedButton10->setEnabled(false);
        Edit2->setFocus();
        cbGancheira->setChecked(false);
    }
}

// Shared by F2, F3, F4 and F6: the scale is switched off and F1 set back to open before the focus
// leaves for another field.
void TF_PesagemDesossaDetalhe::desligarBalancaEFocar(QWidget *campo)
{
    b_Liga->setChecked(false);
    definirLegendaF1(true);
    campo->setFocus();
}

void TF_PesagemDesossaDetalhe::SpeedButton9Click()
{
    desligarBalancaEFocar(Edit3);
}
void TF_PesagemDesossaDetalhe::SpeedButton8Click()
{
    desligarBalancaEFocar(DBLookupComboBox1);
}
void TF_PesagemDesossaDetalhe::SpeedButton7Click()
{
    desligarBalancaEFocar(DBLookupComboBox2);
}
void TF_PesagemDesossaDetalhe::SpeedButton6Click()
{
    desligarBalancaEFocar(DBLookupComboBox3);
}
void TF_PesagemDesossaDetalhe::SpeedButton5Click()
{
    // Unlike the other focus shortcuts this one leaves the scale running, since its target is the
    // weight field itself.
    Edit2->setFocus();
}

void TF_PesagemDesossaDetalhe::b_LigaOn()
{
    if (!arquivo_balanca.isEmpty()) {
        // A fresh start of the steady-weight detection over the scale file.
        reiniciarParPesos();
        // A file left from before is deleted so that its old weight is not taken as a new reading.
        if (QFile::exists(arquivo_balanca))
            QFile::remove(arquivo_balanca);
    }
    Edit2->setFocus();
    atualizarConfirmaPorBalanca();
}

void TF_PesagemDesossaDetalhe::b_LigaOff()
{
    const double tara = taraTotal();
    // With a total tare of 1.5 both displays go to minus 1.5. A value that is not positive is also
    // what makes Edit2Exit and nEdtQtdManualExit ignore the field until a weight is typed.
    Edit2->setText(QStringLiteral("-") + formatarPeso(tara));
    Label8->setText(QStringLiteral("0.000"));
    Label22->setText(formatarPeso(-tara));
    Label22->setStyleSheet(QStringLiteral("color: red; ") + QString::fromLatin1(kEstiloValor));
    atualizarConfirmaPorBalanca();
    m_sessao.definirNovaPesagem(false);
}

void TF_PesagemDesossaDetalhe::ChkPesagemManualClick()
{
    if (Q_Funcionario.integer(QStringLiteral("PESAGEM_DESOSSA_LEITOR")) != 1)
        return;
    if (ChkPesagemManual->isChecked()) {
        Edit2->setReadOnly(false);
        B_Confirma->setEnabled(true);
        // Called directly to reset the displays without unchecking b_Liga, so that unticking
        // manual weighing later can tell whether the switch was on.
        b_LigaOff();
        Panel9->hide();
        m_sessao.definirPesando(false);
    } else {
        Edit2->setReadOnly(true);
        // Setting an already checked button to checked emits no signal, so in that case the
        // handler is called by hand.
        if (b_Liga->isChecked())
            b_LigaOn();
        else
            b_Liga->setChecked(true);
        // Must follow b_LigaOn, which may enable confirm under the Prix protocol; here it ends up
        // disabled regardless.
        B_Confirma->setEnabled(false);
        Panel9->show();
        m_sessao.definirPesando(true);
    }
}

// Leaving the weight field confirms the weighing, but only with manual weighing ticked and a
// weight above zero.
void TF_PesagemDesossaDetalhe::Edit2Exit()
{
    if (!ChkPesagemManual->isChecked() || valorDoCampo(Edit2) <= 0)
        return;
    B_ConfirmaClick();
    // After a refusal the field takes the text of Label19, where mostrarTaraEmRepouso puts the
    // negative tare, so leaving the field again does not submit the refused weight.
    if (!PermiteGravar)
        Edit2->setText(Label19->text());
    if (leitor_usb) {
        Edit6->setEnabled(true);
        Edit6->setFocus();
    }
    // The box is still ticked, so this takes the manual branch again: the field stays editable and
    // the displays go back to the tare for the next piece.
    if (Q_Funcionario.integer(QStringLiteral("PESAGEM_DESOSSA_LEITOR")) == 1 && ChkPesagemManual->isChecked())
        ChkPesagemManualClick();
}

void TF_PesagemDesossaDetalhe::nEdtQtdManualExit()
{
    // Weight and quantity must both be above zero. click() does nothing while confirm is disabled,
    // so a blocked weighing is not recorded from here.
    if (formaEntrada() == Manual && valorDoCampo(Edit2) > 0 && nEdtQtdManual->Value() > 0)
        B_Confirma->click();
}

void TF_PesagemDesossaDetalhe::CheckBox2Click()
{
    if (CheckBox2->isChecked()) {
        Edit6->setEnabled(true);
        Edit6->setFocus();
    } else if (Edit6->isEnabled()) {
        // The text is cleared only when the field was enabled; a field already disabled keeps what
        // it shows.
        Edit6->clear();
        Edit6->setEnabled(false);
    }
}

// Continues after a label was read: the scale starts, the operator types the weight, or a hanger
// read is confirmed at once.
void TF_PesagemDesossaDetalhe::aposLeituraEtiqueta()
{
    if (versaoControleEstoque == 2)
        pnlMensagem->show();
    if (F_PesagemDesossaLeituraEtiqueta)
        F_PesagemDesossaLeituraEtiqueta->hide();
    const int modo = formaEntrada();
    if (modo == LeitorEBalanca && !ChkPesagemManual->isChecked()) {
        Edit3Exit();
        SpeedButton10->setEnabled(true);
        // Marking the session closed makes the click below take the opening branch, so the scale
        // starts without the operator pressing F1. The button has to be enabled before that click.
        definirLegendaF1(true);
        SpeedButton10->click();
    } else if (modo == LeitorEBalanca) {
        Edit2->setFocus();
        m_sessao.definirNovaPesagem(true);
    } else if (lendo_gancheira) {
        // Confirm is enabled first because click() on a disabled button has no effect.
        B_Confirma->setEnabled(true);
        B_Confirma->click();
    }
}

void TF_PesagemDesossaDetalhe::entrarCodigoDigitado()
{
    bool ok = false;
    const QString codigo = QInputDialog::getText(this, tr("Entrada da Desossa - Código de Barras"),
                                                 tr("Código de Barras:"), QLineEdit::Normal, QString(), &ok);
    // Trimming serves only to reject blank input; the code is passed on as typed.
    if (ok && !codigo.trimmed().isEmpty())
        LerCodigoBarraAcumulado(codigo);
}

// Returns true when the key was consumed; false lets it go on to the focused control.
bool TF_PesagemDesossaDetalhe::FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores)
{
    // The label field gets unmodified keys first, even when the order is closed; the shortcuts
    // below are ignored then.
    if (modificadores == Qt::NoModifier && Edit6->hasFocus() && Edit6KeyDown(tecla))
        return true;
    const AcaoTecla acao = acaoDaTecla(tecla, modificadores, podeFocar(Edit4), podeFocar(Edit3));
    if (acao == AcaoTecla::Nenhuma || ordemEncerrada())
        return false;
    switch (acao) {
    case AcaoTecla::FocarLote:
        Edit4->setFocus();
        break;
    case AcaoTecla::FocarProduto:
        Edit3->setFocus();
        break;
    case AcaoTecla::F1:
        SpeedButton10Click();
        break;
    case AcaoTecla::F2:
        SpeedButton9Click();
        break;
    case AcaoTecla::F3:
        SpeedButton8Click();
        // The product and lot fields also answer F3 with their searches.
        return false;
    case AcaoTecla::F4:
        SpeedButton7Click();
        break;
    case AcaoTecla::F5:
        // Goes through the button rather than its handler, so F5 does nothing while confirm is
        // disabled.
        B_Confirma->click();
        break;
    case AcaoTecla::F6:
        SpeedButton6Click();
        break;
    case AcaoTecla::F7:
        SpeedButton5Click();
        break;
    case AcaoTecla::F8:
        SpeedButton4Click();
        break;
    case AcaoTecla::F9:
        SpeedButton2Click();
        break;
    case AcaoTecla::AltF10:
        btnEstornarEtiquetasClick();
        break;
    case AcaoTecla::F10:
        SpeedButton11Click();
        break;
    case AcaoTecla::F11:
        SpeedButton13Click();
        break;
    case AcaoTecla::AltF12:
        b_pararClick();
        break;
    case AcaoTecla::F12:
        CheckBox2->setChecked(!CheckBox2->isChecked());
        break;
    case AcaoTecla::CodigoDigitado:
        // Without a reader in the current mode the key is handed on to the control.
        if (!usaLeitor(formaEntrada()))
            return false;
        entrarCodigoDigitado();
        break;
    case AcaoTecla::Nenhuma:
        return false;
    }
    return true;
}

bool TF_PesagemDesossaDetalhe::event(QEvent *event)
{
    // Qt sends this event when a modal window blocks this one; the counter rises by one for each.
    if (event->type() == QEvent::WindowBlocked)
        ++m_bloqueios;
    return TCF_PesagemDesossaDetalhe::event(event);
}

bool TF_PesagemDesossaDetalhe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        // The stored address is dropped on release, because a later event may be created at the
        // same address and would look like a repeat.
        m_teclaVista = nullptr;
    } else if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        // The station sees each key once, before the focused control; a key the control passes
        // on to its parents arrives again as the same event and is not handled twice.
        auto *w = static_cast<QWidget *>(watched);
        auto *tecla = static_cast<QKeyEvent *>(event);
        // Key and modifiers are compared along with the address, so a different key arriving at a
        // reused address is still handled.
        const int codigo = tecla->key() | int(tecla->modifiers());
        const bool repetida = event == m_teclaVista && codigo == m_codigoVisto;
        // Keys of other windows, such as dialogs, are left alone, and of this window only the
        // focused control or the window itself counts.
        if (!repetida && w->window() == this && (w == this || w == QApplication::focusWidget())) {
            m_teclaVista = event;
            m_codigoVisto = codigo;
            // Stays false if FormKeyDown throws, so the key is not reported as consumed.
            bool tomada = false;
            guarded([&] { tomada = FormKeyDown(tecla->key(), tecla->modifiers()); });
            if (tomada)
                return true;
        }
    }
    return TCF_PesagemDesossaDetalhe::eventFilter(watched, event);
}

void TF_PesagemDesossaDetalhe::b_pararClick()
{
    // Alt+F12 also comes here, so the shortcut does nothing while the stop button or its panel is
    // hidden.
    if (b_parar->isHidden() || pnlParar->isHidden())
        return;
    // SpeedButton10Click toggles, so it is called only with a weighing open; otherwise it could
    // start one just before the stoppage.
    if (m_sessao.pesagemAberta())
        SpeedButton10Click();
    ativaParadaProducao(Q_OrdemProducao.num(QStringLiteral("ID_TABELA_PCP")));
}

void TF_PesagemDesossaDetalhe::ativaParadaProducao(double idTabelaPcp)
{
    if (!F_ControleParadaProducao)
        return;
    // The order's identifier is handed over before the stoppage is activated.
    F_ControleParadaProducao->setIdTabelaPCP(idTabelaPcp);
    F_ControleParadaProducao->ativaParadaProducao();
}

void TF_PesagemDesossaDetalhe::mostrarRetornoMateriaPrima()
{
    // The return screen gets the total tare as it stands when it opens, and exec() holds this
    // method until it closes.
    TF_PesagemDesossaRetorno retorno(F_PesagemDesossa, parametroPeriferico, taraTotal(), portaImpressora(),
                                     parametrosLeituraFixa(), this);
    retorno.exec();
}

void TF_PesagemDesossaDetalhe::btnRetornarMateriaPrimaClick()
{
    if (!btnRetornarMateriaPrima->isEnabled())
        return;
    if (parametroPeriferico.TipoLeitor == QLatin1String("S") && ComPortLeitor)
        ComPortLeitor->fechar();
    // The scale port is closed and its interpreter detached before the modal screen opens; both
    // exits below reconnect it.
    if (ComPortBalanca) {
        ComPortBalanca->fechar();
        ComPortBalanca->removerInterpretador();
    }
    try {
        mostrarRetornoMateriaPrima();
    } catch (...) {
        // The reader and scale are restored before the exception is passed on, so a failure in the
        // return screen does not leave this one disconnected.
        abrirLeitorSerial();
        conectarBalanca(parametroPeriferico);
        throw;
    }
    abrirLeitorSerial();
    conectarBalanca(parametroPeriferico);
}
