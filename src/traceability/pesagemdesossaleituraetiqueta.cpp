/*
 * Builds the window that counts a hook rack's labels and passes typed ones to the station. A typed
 * label is handled when its field loses the focus: the text goes to the station's callback, and
 * the window takes it as accepted only if `resumo` has grown meanwhile. The counters and the grid
 * are redrawn from `resumo`, so `AtualizaResumoEtiquetas` must be called after the list changes.
 * OK and Cancel record the choice in `fechamento` and hide the window, and until one of them is
 * chosen a close request is refused.
 */
#include "traceability/pesagemdesossaleituraetiqueta.h"

#include "framework/mensagem.h"
#include "plugin/errorhook.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Starts at "000", the same three-digit form `formatarContador` gives for zero, so the counter
// keeps its width at the first refresh. The parent owns the label.
QLabel *contador(QWidget *pai, const char *nome, bool vermelho)
{
    auto *l = new QLabel(QStringLiteral("000"), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setStyleSheet(vermelho ? QStringLiteral("font-size: 28pt; font-weight: bold; color: red;")
                              : QStringLiteral("font-size: 28pt; font-weight: bold;"));
    return l;
}

} // namespace

TF_PesagemDesossaLeituraEtiqueta::TF_PesagemDesossaLeituraEtiqueta(Estacao estacao, QWidget *parent)
    : TFilter5(parent), m_estacao(std::move(estacao))
{
    setObjectName(QStringLiteral("F_PesagemDesossaLeituraEtiqueta"));
    setWindowTitle(tr("Etiquetas Lidas"));
    // On top of the station, which stays usable; the title bar has no buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    // Shown without taking the focus from the station, whose label field is still being read.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto *layout = new QVBoxLayout(conteudo());
    Panel_Etiqueta = new QGroupBox(conteudo());
    Panel_Etiqueta->setObjectName(QStringLiteral("Panel_Etiqueta"));
    auto *linha = new QHBoxLayout(Panel_Etiqueta);
    auto *Label30 = new QLabel(tr("Etiqueta Manual"), Panel_Etiqueta);
    Label30->setObjectName(QStringLiteral("Label30"));
    edtCodBarManual = new QLineEdit(Panel_Etiqueta);
    edtCodBarManual->setObjectName(QStringLiteral("edtCodBarManual"));
    edtCodBarManual->setEnabled(false);
    // `textEdited` fires for the user's edits only, so the `setText` inside does not call this
    // handler again. `setText` sends the cursor to the end, hence the position saved first: a
    // letter typed in the middle leaves the cursor where it was.
    connect(edtCodBarManual, &QLineEdit::textEdited, edtCodBarManual, [this](const QString &texto) {
        const int cursor = edtCodBarManual->cursorPosition();
        edtCodBarManual->setText(texto.toUpper());
        edtCodBarManual->setCursorPosition(cursor);
    });
    cbCodBarManual = new QCheckBox(tr("F12 - Manual "), Panel_Etiqueta);
    cbCodBarManual->setObjectName(QStringLiteral("cbCodBarManual"));
    linha->addWidget(Label30);
    linha->addWidget(edtCodBarManual, 1);
    linha->addWidget(cbCodBarManual);
    layout->addWidget(Panel_Etiqueta);

    qEtq = new QStandardItemModel(0, 2, this);
    qEtq->setHorizontalHeaderLabels({tr("Ordem"), tr("Código de Barras")});
    grdEtq = new QTableView(conteudo());
    grdEtq->setObjectName(QStringLiteral("grdEtq"));
    grdEtq->setModel(qEtq);
    grdEtq->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEtq->verticalHeader()->hide();
    grdEtq->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdEtq, 1);

    auto *pnlResumo = new QWidget(conteudo());
    pnlResumo->setObjectName(QStringLiteral("pnlResumo"));
    auto *resumoLayout = new QGridLayout(pnlResumo);
    lblGancheira = contador(pnlResumo, "lblGancheira", false);
    lblLidas = contador(pnlResumo, "lblLidas", false);
    lblRestantes = contador(pnlResumo, "lblRestantes", true);
    resumoLayout->addWidget(new QLabel(tr("Gancheira"), pnlResumo), 0, 0);
    resumoLayout->addWidget(new QLabel(tr("Lidas"), pnlResumo), 0, 1);
    resumoLayout->addWidget(new QLabel(tr("Restantes"), pnlResumo), 0, 2);
    resumoLayout->addWidget(lblGancheira, 1, 0);
    resumoLayout->addWidget(lblLidas, 1, 1);
    resumoLayout->addWidget(lblRestantes, 1, 2);
    layout->addWidget(pnlResumo);

    // Bound to `toggled` rather than `clicked`, so that F12 and the `setChecked` in `FormShow`
    // also enable the field.
    connect(cbCodBarManual, &QCheckBox::toggled, this, [this] { guarded([this] { cbCodBarManualClick(); }); });
    edtCodBarManual->installEventFilter(this);
}

void TF_PesagemDesossaLeituraEtiqueta::AtualizaResumoEtiquetas()
{
    lblGancheira->setText(rastreio::formatarContador(resumo.qtd_registros));
    lblLidas->setText(rastreio::formatarContador(resumo.lidas()));
    lblRestantes->setText(rastreio::formatarContador(resumo.restantes()));
    // Dropping the rows keeps the column headers, which `clear()` would remove as well. The model
    // deletes the old items.
    qEtq->setRowCount(0);
    for (const rastreio::EtiquetaColetada &e : resumo.qEtq())
        qEtq->appendRow({new QStandardItem(QString::number(e.ID_ETIQUETA)), new QStandardItem(e.CODBAR_ETIQUETA)});
    // Paints the new counts now, even when the caller goes on working before it returns to the
    // event loop. Other pending events are delivered here too, so the caller must be ready for
    // them.
    QCoreApplication::processEvents();
}

void TF_PesagemDesossaLeituraEtiqueta::showEvent(QShowEvent *event)
{
    // Runs at each showing, also after a `hide`, so the reader mode is asked of the station again
    // each time.
    TFilter5::showEvent(event);
    guarded([this] { FormShow(); });
}

void TF_PesagemDesossaLeituraEtiqueta::FormShow()
{
    // The callback is tested before the call because an empty `std::function` throws when called;
    // without one, the mode counts as not forced.
    const bool forcado = m_estacao.leitorTecladoForcado && m_estacao.leitorTecladoForcado();
    // A keyboard reader types each label into this window's field.
    if (forcado)
        cbCodBarManual->setChecked(true);
    // While the mode is forced the box is locked ticked, and F12 respects that lock. When it is
    // not forced the box is only unlocked and keeps its present tick.
    cbCodBarManual->setEnabled(!forcado);
}

void TF_PesagemDesossaLeituraEtiqueta::cbCodBarManualClick()
{
    // The field is enabled before `setFocus`, since a disabled widget cannot take the focus.
    edtCodBarManual->setEnabled(cbCodBarManual->isChecked());
    if (cbCodBarManual->isChecked())
        edtCodBarManual->setFocus();
    else
        edtCodBarManual->clear();
}

// Reached from the field's FocusOut and from Cancel. The station decides about the label; this
// method learns the result only by comparing the count before and after.
void TF_PesagemDesossaLeituraEtiqueta::edtCodBarManualExit()
{
    const QString texto = edtCodBarManual->text().trimmed();
    if (texto.isEmpty() || m_lendo || !m_estacao.LerCodigoBarraAcumulado)
        return;
    // A read that moves the focus, for instance by opening a message, can bring a second FocusOut
    // with the same text still in the field. The flag makes that nested call return at once.
    m_lendo = true;
    // Lowers the flag on every way out, the early return and an exception included; left up, it
    // would block all later typed labels.
    const auto fim = qScopeGuard([this] { m_lendo = false; });
    // With 3 labels before the call, 4 afterwards means accepted and 3 means refused.
    const int antes = resumo.lidas();
    m_estacao.LerCodigoBarraAcumulado(texto);
    // A refused label stays in the field.
    if (resumo.lidas() == antes)
        return;
    edtCodBarManual->clear();
    const bool forcado = m_estacao.leitorTecladoForcado && m_estacao.leitorTecladoForcado();
    // The focus comes back only for a keyboard reader, whose next label must land in this field.
    // In manual typing the operator's move to another control stands.
    if (edtCodBarManual->isEnabled() && cbCodBarManual->isChecked() && forcado)
        edtCodBarManual->setFocus();
}

QString TF_PesagemDesossaLeituraEtiqueta::textoLeituraIncompleta(int lidas, int pecas)
{
    return tr("Foram lidas ") + QString::number(lidas) + tr(" etiquetas. Porém foi informado ") +
           QString::number(pecas) + tr(" peças na gancheira!") + QLatin1Char('\n') +
           tr("Cancele a operação ou complete a leitura!");
}

void TF_PesagemDesossaLeituraEtiqueta::SpeedButton2Click()
{
    // With 8 pieces and 6 labels the message appears and the window stays open; at 8 labels it
    // closes as OK. A piece count of 0 passes at once.
    if (resumo.lidas() < resumo.qtd_registros) {
        mostrarMensagem(textoLeituraIncompleta(resumo.lidas(), resumo.qtd_registros), 20);
        return;
    }
    // Set before hiding, so the choice is already in place when the window disappears. `hide` does
    // not go through `closeEvent`.
    fechamento = Fechamento::OK;
    hide();
}

void TF_PesagemDesossaLeituraEtiqueta::SpeedButton1Click()
{
    // Leaving the field first reads a label still typed in it.
    edtCodBarManualExit();
    // Only the choice is recorded: the labels collected so far remain in `resumo`.
    fechamento = Fechamento::Cancela;
    hide();
}

void TF_PesagemDesossaLeituraEtiqueta::closeEvent(QCloseEvent *event)
{
    if (fechamento != Fechamento::Nenhum) {
        TFilter5::closeEvent(event);
        return;
    }
    event->ignore();
    mostrarMensagem(tr("Você deve confirmar no botão \"OK\" ou cancelar o processo no botão \"Cancela\" para sair "
                       "desse tela!"),
                    20);
}

void TF_PesagemDesossaLeituraEtiqueta::keyPressEvent(QKeyEvent *event)
{
    // F12 ends here even when the box is locked, so it does not reach the base dialog.
    if (event->key() == Qt::Key_F12) {
        if (cbCodBarManual->isEnabled())
            cbCodBarManual->toggle();
        return;
    }
    // Escape would reject the window behind the operator's back: closing is OK or Cancel only.
    if (event->key() == Qt::Key_Escape)
        return;
    TFilter5::keyPressEvent(event);
}

bool TF_PesagemDesossaLeituraEtiqueta::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed and still goes on to the base class, so the field completes its
    // own focus handling.
    if (watched == edtCodBarManual && event->type() == QEvent::FocusOut)
        guarded([this] { edtCodBarManualExit(); });
    return TFilter5::eventFilter(watched, event);
}
