/*
 * Lets the operator pick one return of the current order and undo it. Opening the dialog, asking
 * for the latest weighing, entering a label or receiving a reader packet leads to
 * localizarRetorno, which reloads the order's returns, keeps the match in m_atual, fills the
 * details panel and switches the OK button. OK repeats that lookup, and estornar passes the match
 * to retorno::estornarRetorno and turns the result into a panel message. The return screen
 * supplies the order, the company and the reader settings; its Estorno and Pesando flags change
 * while the reversal runs, and its grids are reloaded after a success.
 */
#include "returns/pesagemdesossaretornoestorno.h"

#include "devices/conexaobalanca.h"
#include "devices/portaserial.h"
#include "framework/caixas.h"
#include "framework/mensagem.h"
#include "labels/impressoraetiqueta.h"
#include "plugin/errorhook.h"
#include "returns/pesagemdesossaretorno.h"
#include "traceability/leituraetiqueta.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Captions of the entry radio buttons are red while focused.
class RotuloFoco : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returns false so the button still handles the focus event itself. The cast holds because the
    // constructor installs this filter on radio buttons alone.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            static_cast<QWidget *>(watched)->setStyleSheet(
                event->type() == QEvent::FocusIn ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
        return false;
    }
};

} // namespace

// Builds the widgets under Qt parents, which own them, and connects the handlers. Nothing is
// looked up yet: the reader settings and the first search wait for showEvent.
TF_PesagemDesossaRetornoEstorno::TF_PesagemDesossaRetornoEstorno(TF_PesagemDesossaRetorno *retorno)
    : TFilter5(retorno), m_retorno(retorno)
{
    setObjectName(QStringLiteral("F_PesagemDesossaRetornoEstorno"));
    setWindowTitle(tr("Estorno Pesagem"));
    resize(601, 327);
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1->setText(tr("<F4> &Cancel"));
    btnConfigurar = new QToolButton(Panel_ToolBar);
    btnConfigurar->setObjectName(QStringLiteral("btnConfigurar"));
    btnConfigurar->setText(tr("<F8> Con&figurar"));
    Panel_ToolBar->layout()->addWidget(btnConfigurar);

    auto *raiz = new QVBoxLayout(conteudo());
    auto *forma = new QGroupBox(tr("Forma de Entrada"), conteudo());
    auto *f = new QHBoxLayout(forma);
    rdbEntradaLeitor = new QRadioButton(tr("Leitor"), forma);
    rdbEntradaLeitor->setObjectName(QStringLiteral("rdbEntradaLeitor"));
    rdbEntradaManual = new QRadioButton(tr("Manual"), forma);
    rdbEntradaManual->setObjectName(QStringLiteral("rdbEntradaManual"));
    // One filter object serves both buttons, since it works on the watched widget and keeps no
    // state.
    auto *foco = new RotuloFoco(this);
    for (QRadioButton *b : {rdbEntradaLeitor, rdbEntradaManual}) {
        b->installEventFilter(foco);
        f->addWidget(b);
    }
    raiz->addWidget(forma);

    auto *escolha = new QWidget(conteudo());
    auto *e = new QHBoxLayout(escolha);
    rdbUltimaPesagem = new QRadioButton(tr("<F2> Última Pesagem"), escolha);
    rdbUltimaPesagem->setObjectName(QStringLiteral("rdbUltimaPesagem"));
    rdbEtiqueta = new QRadioButton(tr("<F3> Etiqueta"), escolha);
    rdbEtiqueta->setObjectName(QStringLiteral("rdbEtiqueta"));
    edtEtiqueta = new QLineEdit(escolha);
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    btnPesquisar = new QToolButton(escolha);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setText(QStringLiteral("..."));
    for (QWidget *w : std::initializer_list<QWidget *>{rdbUltimaPesagem, rdbEtiqueta, edtEtiqueta, btnPesquisar})
        e->addWidget(w);
    raiz->addWidget(escolha);

    grpDetalhes = new QGroupBox(tr("Detalhes da Etiqueta"), conteudo());
    grpDetalhes->setObjectName(QStringLiteral("grpDetalhes"));
    auto *d = new QFormLayout(grpDetalhes);
    // Adds a row to the details form and names its value label after the query column it shows,
    // for example PESO_RETORNO for the returned weight.
    auto detalhe = [&](const QString &rotulo, const char *nome) {
        auto *l = new QLabel(grpDetalhes);
        l->setObjectName(QString::fromLatin1(nome));
        d->addRow(rotulo, l);
        return l;
    };
    txtProduto = detalhe(tr("Produto:"), "DESCRICAO_PRODUTO");
    txtDataProducao = detalhe(tr("Data Produção:"), "DATA_PRODUCAO");
    txtDataValidade = detalhe(tr("Data Validade:"), "DATA_VALIDADE");
    txtPecas = detalhe(tr("Peças Etiqueta:"), "QTDE_PECAS_RETORNO");
    txtPeso = detalhe(tr("Peso Etiqueta:"), "PESO_RETORNO");
    raiz->addWidget(grpDetalhes);

    m_mensagem = new TF_ImpressaoEtiquetasMensagem(this);

    // Wraps a member handler in guarded, so that an exception from a database call does not escape
    // into Qt's event loop. The inner lambda copies the handler pointer because the parameter no
    // longer exists when the signal fires.
    auto tratar = [this](void (TF_PesagemDesossaRetornoEstorno::*handler)()) {
        return [this, handler] { guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(rdbEntradaLeitor, &QRadioButton::clicked, this,
            tratar(&TF_PesagemDesossaRetornoEstorno::rdbEntradaLeitorClick));
    connect(rdbEntradaManual, &QRadioButton::clicked, this,
            tratar(&TF_PesagemDesossaRetornoEstorno::rdbEntradaManualClick));
    connect(rdbUltimaPesagem, &QRadioButton::clicked, this,
            tratar(&TF_PesagemDesossaRetornoEstorno::rdbUltimaPesagemClick));
    connect(rdbEtiqueta, &QRadioButton::clicked, this, tratar(&TF_PesagemDesossaRetornoEstorno::rdbEtiquetaClick));
    connect(edtEtiqueta, &QLineEdit::editingFinished, this, tratar(&TF_PesagemDesossaRetornoEstorno::edtEtiquetaExit));
    connect(btnPesquisar, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaRetornoEstorno::edtEtiquetaExit));
}

TF_PesagemDesossaRetornoEstorno::~TF_PesagemDesossaRetornoEstorno() = default;

void TF_PesagemDesossaRetornoEstorno::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    // A later show must not reset the operator's choice or create a second LeitorSerial.
    if (m_mostrado)
        return;
    m_mostrado = true;
    guarded([this] {
        const TParametrizacaoPeriferico &p = m_retorno->parametroPeriferico;
        // With reader type L the reader option is disabled and the dialog starts in manual entry;
        // with another type it starts in reader mode.
        const bool leitor = p.TipoLeitor != QLatin1String("L");
        rdbEntradaLeitor->setEnabled(leitor);
        QRadioButton *entrada = leitor ? rdbEntradaLeitor : rdbEntradaManual;
        entrada->setFocus();
        entrada->setChecked(true);
        // setChecked does not emit clicked, so the handler is called by hand. Both handlers search
        // for the latest return, so the dialog opens with it already filled in, or with the
        // not-found message when the order has none.
        leitor ? rdbEntradaLeitorClick() : rdbEntradaManualClick();
        if (p.TipoLeitor == QLatin1String("S")) {
            ComPortLeitor = new LeitorSerial(this);
            connect(ComPortLeitor, &LeitorSerial::pacoteRecebido, this,
                    [this](const QString &pacote) { guarded([&] { ComDataPacketLeitorPacket(pacote); }); });
            // The port is opened with a copy, so the return screen's own settings stay untouched.
            // A failure to open is shown as a warning and the dialog remains usable with manual
            // entry.
            TParametrizacaoPeriferico copia = p;
            QString aviso;
            if (!ComPortLeitor->abrir(copia, MapaPortasSerial::doModulo(), &aviso) && !aviso.isEmpty())
                caixaAviso(this, aviso);
        }
        CodBarra.clear();
    });
}

// Accepting and rejecting both pass through here, so the port is closed before the dialog ends,
// whichever way the operator leaves.
void TF_PesagemDesossaRetornoEstorno::done(int resultado)
{
    if (ComPortLeitor)
        ComPortLeitor->fechar();
    TFilter5::done(resultado);
}

// Reader mode: the field is read-only and both search options are disabled, so a label arrives by
// packet. Until one does, the latest return is the one selected, and the lookup decides whether OK
// is enabled.
void TF_PesagemDesossaRetornoEstorno::rdbEntradaLeitorClick()
{
    edtEtiqueta->clear();
    edtEtiqueta->setReadOnly(true);
    edtEtiqueta->setStyleSheet(QString());
    SpeedButton2->setEnabled(false);
    rdbUltimaPesagem->setEnabled(false);
    rdbEtiqueta->setEnabled(false);
    rdbUltimaPesagemClick();
}

// Manual mode starts on the latest weighing, where the field is still read-only; typing becomes
// possible once rdbEtiquetaClick runs.
void TF_PesagemDesossaRetornoEstorno::rdbEntradaManualClick()
{
    edtEtiqueta->setReadOnly(false);
    SpeedButton2->setEnabled(false);
    rdbUltimaPesagem->setEnabled(true);
    rdbEtiqueta->setEnabled(true);
    rdbUltimaPesagem->setChecked(true);
    rdbUltimaPesagemClick();
}

void TF_PesagemDesossaRetornoEstorno::rdbUltimaPesagemClick()
{
    edtEtiqueta->setReadOnly(true);
    edtEtiqueta->setStyleSheet(QStringLiteral("background: lightgray;"));
    btnPesquisar->setEnabled(false);
    // The box number found goes into the field because SpeedButton2Click searches again by that
    // text. With no return in the order the field ends up empty.
    edtEtiqueta->setText(localizarRetorno());
}

// Drops the previous match along with its details, so the panel does not show a return that the
// empty field no longer names.
void TF_PesagemDesossaRetornoEstorno::rdbEtiquetaClick()
{
    edtEtiqueta->clear();
    m_atual.reset();
    mostrarDetalhes();
    const bool leitor = rdbEntradaLeitor->isChecked();
    edtEtiqueta->setReadOnly(leitor);
    edtEtiqueta->setStyleSheet(leitor ? QStringLiteral("background: lightgray;") : QString());
    btnPesquisar->setEnabled(!leitor);
    edtEtiqueta->setFocus();
}

void TF_PesagemDesossaRetornoEstorno::ComDataPacketLeitorPacket(const QString &pacote)
{
    const TParametrizacaoPeriferico &p = m_retorno->parametroPeriferico;
    CodBarra = rastreio::textoDaLeitura(pacote, p.StringInicioLeitor, p.StringFimLeitor).trimmed();
    // A packet that gives no text leaves the field, the current match and the reader's buffer as
    // they were.
    if (CodBarra.isEmpty())
        return;
    edtEtiqueta->setText(CodBarra);
    edtEtiquetaExit();
    focusNextChild();
    // The buffer is emptied once the label has been handled, so the next reading does not start
    // with the old characters.
    ComPortLeitor->pacote().limpar();
}

// Completes the label and looks it up. Text is padded only in manual entry: a typed 123 can become
// R, twelve zeros and 123, while a reader's text is searched as it came. An empty field is
// ignored, since an empty label would make localizarRetorno pick the latest return.
void TF_PesagemDesossaRetornoEstorno::edtEtiquetaExit()
{
    const QString texto = edtEtiqueta->text().trimmed();
    if (texto.isEmpty())
        return;
    edtEtiqueta->setText(retorno::etiquetaDigitada(dataBase(), texto, rdbEntradaManual->isChecked()));
    localizarRetorno(edtEtiqueta->text());
}

// Selects a return of the current order: the latest for an empty label, otherwise the one whose
// box number equals the label exactly. Returns the box number, or an empty string after telling
// the operator that nothing matched.
QString TF_PesagemDesossaRetornoEstorno::localizarRetorno(const QString &etiqueta)
{
    // Reset before the query, so that a failing query cannot leave the former match selected.
    m_atual.reset();
    const QList<retorno::RetornoRegistrado> retornos =
        retorno::retornosDaOrdem(dataBase(), m_retorno->idOrdemProducao());
    // retornosDaOrdem sorts by descending record id, so the first element is the latest return.
    if (!retornos.isEmpty() && etiqueta.isEmpty())
        m_atual = retornos.first();
    for (const retorno::RetornoRegistrado &r : retornos)
        if (!etiqueta.isEmpty() && r.numeroCaixa == etiqueta) {
            m_atual = r;
            break;
        }
    mostrarDetalhes();
    if (!m_atual) {
        mensagem(tr("Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !"));
        SpeedButton2->setEnabled(false);
        return {};
    }
    SpeedButton2->setEnabled(true);
    return m_atual->numeroCaixa;
}

// Without a match every label is blanked. The English locale gives a decimal point and comma
// grouping, so a weight of 1234.5 shows as 1,234.500.
void TF_PesagemDesossaRetornoEstorno::mostrarDetalhes()
{
    const QLocale formato(QLocale::English);
    txtProduto->setText(m_atual ? m_atual->descricaoProduto : QString());
    txtDataProducao->setText(m_atual ? m_atual->dataProducao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    txtDataValidade->setText(m_atual ? m_atual->dataValidade.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    txtPecas->setText(m_atual ? formato.toString(m_atual->qtdePecasRetorno, 'f', 0) : QString());
    txtPeso->setText(m_atual ? formato.toString(m_atual->pesoRetorno, 'f', 3) : QString());
}

// The same message dialog is reused for every call, so its button visibility is set again each
// time before it opens.
void TF_PesagemDesossaRetornoEstorno::mensagem(const QString &texto)
{
    m_mensagem->Panel1->setText(texto);
    m_mensagem->SpeedButton2->hide();
    m_mensagem->SpeedButton3->hide();
    m_mensagem->SpeedButton1->show();
    m_mensagem->exec();
}

void TF_PesagemDesossaRetornoEstorno::avisoPainel(const QString &texto)
{
    TF_Mensagem painel(this);
    painel.prepararPainel(texto, false);
    painel.exec();
}

// Marks the return screen as reversing and not weighing while the work runs, and puts both flags
// back on the normal and on the failing way out. The base handler runs after a refusal as well as
// after a success.
void TF_PesagemDesossaRetornoEstorno::SpeedButton2Click()
{
    m_retorno->Estorno = true;
    m_retorno->Pesando = false;
    try {
        // The lookup is repeated against the database, so the reversal works on a fresh record.
        // The empty case is caught first because localizarRetorno would read it as a request for
        // the latest return.
        if (edtEtiqueta->text().trimmed().isEmpty())
            avisoPainel(tr("Operação não permitida! Etiqueta não informada!"));
        else if (!localizarRetorno(edtEtiqueta->text().trimmed()).isEmpty())
            estornar();
    } catch (...) {
        // The flags must be restored before the exception leaves, or the return screen would still
        // count as reversing.
        m_retorno->Estorno = false;
        m_retorno->Pesando = true;
        throw; // shown by the error dialog; the dialog stays open
    }
    m_retorno->Estorno = false;
    m_retorno->Pesando = true;
    TFilter5::SpeedButton2Click();
}

// Needs m_atual to be set, which SpeedButton2Click ensures by calling this after a successful
// lookup. The transaction has ended by the time a panel opens, so no row lock waits for the
// operator. Refusals return before the grids are reloaded, as nothing has changed.
void TF_PesagemDesossaRetornoEstorno::estornar()
{
    switch (retorno::estornarRetorno(dataBase(), m_retorno->codigoEmpresa(), *m_atual)) {
    case retorno::RecusaEstorno::Expedido:
        avisoPainel(tr("Operação não permitida! Esta Etiqueta já foi baixada no estoque!"));
        return;
    case retorno::RecusaEstorno::Cancelado:
        avisoPainel(tr("Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!"));
        return;
    case retorno::RecusaEstorno::Inexistente:
        avisoPainel(tr("Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !"));
        return;
    case retorno::RecusaEstorno::Nenhuma:
        break;
    }
    avisoPainel(tr("Estorno realizado com sucesso!"));
    m_retorno->Atualiza_Grids();
}

bool TF_PesagemDesossaRetornoEstorno::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        auto *tecla = static_cast<QKeyEvent *>(event);
        // The press counts when it reaches the dialog itself or the focused widget in it.
        // Requiring no modifier leaves combinations such as Alt+F4 to the base class.
        if (w->window() == this && (w == this || w == QApplication::focusWidget()) &&
            tecla->modifiers() == Qt::NoModifier) {
            switch (tecla->key()) {
            case Qt::Key_F2:
                // A disabled option is skipped, which is the case in reader mode, but the key is
                // still consumed. setChecked emits no clicked signal, hence the direct call.
                if (rdbUltimaPesagem->isEnabled()) {
                    rdbUltimaPesagem->setChecked(true);
                    guarded([this] { rdbUltimaPesagemClick(); });
                }
                return true;
            case Qt::Key_F3:
                if (rdbEtiqueta->isEnabled()) {
                    rdbEtiqueta->setChecked(true);
                    guarded([this] { rdbEtiquetaClick(); });
                }
                return true;
            case Qt::Key_F4:
                SpeedButton1->click();
                return true;
            case Qt::Key_F5:
                if (SpeedButton2->isEnabled())
                    SpeedButton2->click();
                return true;
            case Qt::Key_F8:
                return true;
            default:
                break;
            }
        }
    }
    return TFilter5::eventFilter(watched, event);
}
