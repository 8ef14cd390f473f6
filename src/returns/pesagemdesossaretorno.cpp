/*
 * Weighs boxes of raw material returned from a production order, checks each weight against the
 * label read, records the return and prints the new box's label. A label typed, searched or
 * scanned ends in edtManualIDExit, which fills m_etiqueta and sets Pesando; scale readings then
 * pass through LeituraGenerica to btnConfirmaClick, which records through gravarRetorno and clears
 * the screen with reiniciarPesagem. The order in use is the current row of the list window's
 * dataset, so moving that row changes what is listed and recorded.
 */
#include "returns/pesagemdesossaretorno.h"

#include "devices/conexaobalanca.h"
#include "devices/portaserial.h"
#include "framework/caixas.h"
#include "framework/mensagem.h"
#include "framework/mensagempadrao.h"
#include "framework/numedit.h"
#include "framework/pesquisaglobal.h"
#include "framework/som.h"
#include "labels/impressoraetiqueta.h"
#include "plugin/errorhook.h"
#include "plugin/utilities.h"
#include "returns/pesagemdesossaretornoestorno.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "traceability/impressao2via.h"
#include "traceability/leituraetiqueta.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

using estacao::ajustarSeparadoresNumericos;
using estacao::formatarPeso;
using retorno::AcaoPeso;
using retorno::Recusa;

#include <atomic>
#include <memory>

namespace {

// LE is the lot created by the return, not the one whose label was read, so a second copy is
// printed from the new box's data. Descending order puts the latest return in row 0. The LEFT JOIN
// keeps products without a material, with a null layout. MIN reduces the languages of the PCP
// table to one, so each return stays a single row.
const char *const kSqlPesagemRetorno = R"SQL(
SELECT E.ID_ENTRADA_DESOSSA_RETORNO, E.ID_ORDEM_PRODUCAO, E.ID_LOTE_ENTRADA_LIDO, E.PESO_RETORNO,
       E.QTDE_PECAS_RETORNO, E.ID_LOTE_ENTRADA_RETORNO, LE.ID_ITEM_RECEPCAO_PRODUTO, LE.NUMERO_CAIXA, LE.PESO,
       LE.DATA_PRODUCAO, LE.DATA_VALIDADE, LE.QUANTIDADE, LE.SEGUNDA_VIA, LE.ID_IDIOMA, LE.ID_LOTE_ENTRADA,
       PR.DESCRICAO, PR.CODIGO_PRODUTO, M.ID_LAYOUT_EXP,
       (SELECT MIN(I.ID_IDIOMA) FROM VORDO_PCP.ITEM_TABELA_PCP I WHERE I.ID_TABELA_PCP = LE.ID_TABELA_PCP)
           AS ID_IDIOMA_PCP
  FROM VORDO_PEC.ENTRADA_DESOSSA_RETORNO E
  JOIN VORDO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = E.ID_LOTE_ENTRADA_RETORNO
  JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
  LEFT JOIN VORDO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL
 WHERE E.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO
 ORDER BY E.ID_ENTRADA_DESOSSA_RETORNO DESC)SQL";

// Sets no text colour, because the callers put one in front of it: white when the screen is built,
// lime for the net weight in mostrarPesoZerado.
const char *const kEstiloPeso = "background: black; font-family: monospace; font-size: 28pt; font-weight: bold;";

QString numero(double valor, int casas)
{
    return QLocale(QLocale::English).toString(valor, 'f', casas);
}

// Starts the label job and waits for it, its messages shown meanwhile; true when the label printed.
// The job frees itself once the event loop runs after its end, so its result is taken in its own
// thread as it ends, into a state that outlives both the job and this wait.
bool imprimirAguardando(const TEtiqueta &etiqueta)
{
    TGeraEtiquetaTesteira *tarefa = CriarEtq(etiqueta, false);
    const auto resultado = std::make_shared<std::atomic<int>>(-1); // -1 running, 0 not printed, 1 printed
    QObject::connect(
        tarefa, &QThread::finished, tarefa, [resultado, tarefa] { *resultado = tarefa->etiquetaImpressa ? 1 : 0; },
        Qt::DirectConnection);
    // This local loop keeps the window painting while the job runs, so events of this screen can
    // still be delivered during the wait.
    QEventLoop espera;
    // Queued, so a job that ends just before exec still stops the loop: the quit waits as an
    // event, while a direct call on a loop not yet running would be lost. Being connected after
    // the slot above, it is posted once the result is stored.
    QObject::connect(tarefa, &QThread::finished, &espera, &QEventLoop::quit, Qt::QueuedConnection);
    // A job that ended before the connections has not been freed yet: that needs the event loop.
    if (tarefa->isFinished())
        return *resultado >= 0 ? *resultado == 1 : tarefa->etiquetaImpressa;
    espera.exec();
    return *resultado == 1;
}

// A null column gives empty text, which leaves the grid cell blank.
QString textoData(const QVariant &valor)
{
    return valor.isNull() ? QString() : valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Stores the settings and builds the widgets; scale and reader wait for FormShow, on the first
// show. The list window is used throughout without a null test, so it must exist and outlive this
// one.
TF_PesagemDesossaRetorno::TF_PesagemDesossaRetorno(TF_PesagemDesossa *lista, const TParametrizacaoPeriferico &parametro,
                                                   double tara, const QString &portaImpressora,
                                                   const ParametrosLeituraFixa &fixos, QWidget *parent)
    : TF_Single_Form5(parent), parametroPeriferico(parametro), m_lista(lista), m_tara(tara),
      m_portaImpressora(portaImpressora.trimmed()), m_fixos(fixos)
{
    setObjectName(QStringLiteral("F_PesagemDesossaRetorno"));
    ajustarSeparadoresNumericos();
    Q_PesagemRetorno.setSql(QString::fromUtf8(kSqlPesagemRetorno));
    montarTela();
}

TF_PesagemDesossaRetorno::~TF_PesagemDesossaRetorno() = default;

// Signals are connected last, after the widgets exist, so no handler can meet a pointer that is
// not set yet.
void TF_PesagemDesossaRetorno::montarTela()
{
    setWindowTitle(tr("Pesagem Retorno de Matéria-Prima"));
    resize(1135, 570);
    btnAbrirPesagem = adicionarBotao(QStringLiteral("btnAbrirPesagem"), tr("F1-&Abrir Pesagem"),
                                     tr("Inicia Leitura de Pesos da Balança"));
    btnEstorno = adicionarBotao(QStringLiteral("btnEstorno"), tr("Ctrl+F2-&E&storno"), tr("Estorna última Pesagem"));
    btnSegundaViaGarrao = adicionarBotao(QStringLiteral("btnSegundaViaGarrao"), tr("F10-2ª Via"),
                                         tr("Imprimir Segunda Via Etiqueta Garrão"));
    for (QToolButton *b : {btnAbrirPesagem, btnEstorno, btnSegundaViaGarrao})
        b->setMinimumWidth(150);

    auto *raiz = new QVBoxLayout(conteudo());
    auto *topo = new QHBoxLayout;
    raiz->addLayout(topo);

    auto *grupoEtiqueta = new QGroupBox(tr("Etiqueta"), conteudo());
    auto *g = new QGridLayout(grupoEtiqueta);
    auto rotulo = [&](const QString &texto) { return new QLabel(texto, grupoEtiqueta); };
    // Returns the widget it was given with its type kept, so creating, naming and storing it fit
    // in one statement.
    auto nomeado = [](auto *w, const char *nome) {
        w->setObjectName(QString::fromLatin1(nome));
        return w;
    };
    edtProduto = nomeado(new QLineEdit(grupoEtiqueta), "edtProduto");
    btnProduto = nomeado(new QToolButton(grupoEtiqueta), "btnProduto");
    btnProduto->setText(QStringLiteral("..."));
    lblDescricaoProduto = nomeado(new QLabel(grupoEtiqueta), "lblDescricaoProduto");
    chkManual = nomeado(new QCheckBox(tr("<F6>Etiqueta:"), grupoEtiqueta), "chkManual");
    edtManualID = nomeado(new QLineEdit(grupoEtiqueta), "edtManualID");
    btnEtiqueta = nomeado(new QToolButton(grupoEtiqueta), "btnEtiqueta");
    btnEtiqueta->setText(QStringLiteral("..."));
    txtDataProducao = nomeado(new QLabel(grupoEtiqueta), "DATA_PRODUCAO");
    txtDataValidade = nomeado(new QLabel(grupoEtiqueta), "DATA_VALIDADE");
    txtPesoEtiqueta = nomeado(new QLabel(grupoEtiqueta), "PESO_DESOSSA");
    g->addWidget(rotulo(tr("Produto:")), 0, 0);
    g->addWidget(edtProduto, 0, 1);
    g->addWidget(btnProduto, 0, 2);
    g->addWidget(lblDescricaoProduto, 0, 3);
    g->addWidget(chkManual, 1, 0);
    g->addWidget(edtManualID, 1, 1);
    g->addWidget(btnEtiqueta, 1, 2);
    g->addWidget(rotulo(tr("Data Produção:")), 2, 0);
    g->addWidget(txtDataProducao, 2, 1);
    g->addWidget(rotulo(tr("Data Validade:")), 3, 0);
    g->addWidget(txtDataValidade, 3, 1);
    g->addWidget(rotulo(tr("Peso Etiqueta:")), 4, 0);
    g->addWidget(txtPesoEtiqueta, 4, 1);
    topo->addWidget(grupoEtiqueta, 1);

    auto *grupoPesagem = new QGroupBox(tr("Pesagem"), conteudo());
    auto *p = new QGridLayout(grupoPesagem);
    chkPesagemAuto = nomeado(new QCheckBox(tr("Pesagem Automática"), grupoPesagem), "chkPesagemAuto");
    auto *painel = new QWidget(grupoPesagem);
    painel->setStyleSheet(QStringLiteral("background: black; color: white;"));
    auto *pp = new QGridLayout(painel);
    lblPesoBruto = nomeado(new QLabel(painel), "lblPesoBruto");
    lblTara = nomeado(new QLabel(painel), "lblTara");
    lblPesoLiquido = nomeado(new QLabel(painel), "lblPesoLiquido");
    txtPesoBruto = nomeado(new QLabel(painel), "txtPesoBruto");
    txtTara = nomeado(new QLabel(painel), "txtTara");
    txtPesoLiquido = nomeado(new QLabel(painel), "txtPesoLiquido");
    lblPesagemDesativada = nomeado(new QLabel(tr("Pesagem Desativada"), painel), "lblPesagemDesativada");
    lblPesagemDesativada->setStyleSheet(QStringLiteral("color: red; font-size: 24pt; font-weight: bold;"));
    int coluna = 0;
    // Caption goes to row 0 and value to row 1. The column advances only after the value is
    // placed, so both halves of a pair share it.
    for (auto [rot, valor] :
         {std::pair{lblPesoBruto, txtPesoBruto}, {lblTara, txtTara}, {lblPesoLiquido, txtPesoLiquido}}) {
        valor->setStyleSheet(QStringLiteral("color: white; ") + QString::fromLatin1(kEstiloPeso));
        pp->addWidget(rot, 0, coluna);
        pp->addWidget(valor, 1, coluna++);
    }
    // Spans the same two rows and three columns as the weights and so lies over them.
    // fecharPesagem therefore empties the weights when it shows this text, and mostrarPesoZerado
    // hides it before filling them.
    pp->addWidget(lblPesagemDesativada, 0, 0, 2, 3, Qt::AlignCenter);
    lblPecas = nomeado(new QLabel(tr("Peças"), grupoPesagem), "lblPecas");
    edtPecas = nomeado(new QSpinBox(grupoPesagem), "edtPecas");
    // The lower limit of 1 means a return cannot be recorded with zero pieces.
    edtPecas->setRange(1, 9999);
    edtPecas->setValue(1);
    lblAguardandoPesagem = nomeado(new QLabel(tr("Aguardando Pesagem..."), grupoPesagem), "lblAguardandoPesagem");
    edtTara = nomeado(new TNumEdit(grupoPesagem), "edtTara");
    edtTara->setDecimals(3);
    btnConfirma = nomeado(new QToolButton(grupoPesagem), "btnConfirma");
    btnConfirma->setText(tr("<F5> - &Confirma"));
    btnConfirma->setToolTip(tr("Confirma Pesagem"));
    LedConfirma = nomeado(new QLabel(grupoPesagem), "LedConfirma");
    LedConfirma->setFixedSize(16, 16);
    p->addWidget(chkPesagemAuto, 0, 0, 1, 4);
    p->addWidget(painel, 1, 0, 1, 4);
    p->addWidget(lblPecas, 2, 0);
    p->addWidget(edtPecas, 2, 1);
    p->addWidget(lblAguardandoPesagem, 2, 2, 1, 2);
    p->addWidget(new QLabel(tr("Tara <F8>:"), grupoPesagem), 3, 0);
    p->addWidget(edtTara, 3, 1);
    p->addWidget(btnConfirma, 3, 2);
    p->addWidget(LedConfirma, 3, 3);
    topo->addWidget(grupoPesagem, 1);

    // The six columns must keep the order in which Atualiza_Grids builds its items, as the items
    // are matched by position.
    modeloRetorno = new QStandardItemModel(0, 6, this);
    modeloRetorno->setHorizontalHeaderLabels(
        {tr("Número Caixa"), tr("Produto"), tr("Produção"), tr("Validade"), tr("Peso Retornado"), tr("Peças")});
    gradeRetorno = nomeado(new QTableView(conteudo()), "gradeRetorno");
    gradeRetorno->setModel(modeloRetorno);
    gradeRetorno->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gradeRetorno->setSelectionBehavior(QAbstractItemView::SelectRows);
    gradeRetorno->setSelectionMode(QAbstractItemView::SingleSelection);
    gradeRetorno->horizontalHeader()->setStretchLastSection(true);
    auto *banda = new QLabel(tr("Pesagem Retorno Produção"), conteudo());
    raiz->addWidget(banda);
    raiz->addWidget(gradeRetorno, 1);
    lblMensagem = nomeado(new QLabel(conteudo()), "lblMensagem");
    raiz->addWidget(lblMensagem);

    // Turns a member function into a slot that runs inside guarded, so these handlers share one
    // way of dealing with exceptions.
    auto tratar = [this](void (TF_PesagemDesossaRetorno::*handler)()) {
        return [this, handler] { guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(btnAbrirPesagem, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaRetorno::btnAbrirPesagemClick));
    connect(btnEstorno, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaRetorno::btnEstornoClick));
    connect(btnSegundaViaGarrao, &QToolButton::clicked, this,
            tratar(&TF_PesagemDesossaRetorno::btnSegundaViaGarraoClick));
    connect(btnConfirma, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaRetorno::btnConfirmaClick));
    connect(btnProduto, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaRetorno::btnProdutoClick));
    connect(btnEtiqueta, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaRetorno::btnEtiquetaClick));
    // clicked is emitted for the user's action but not for setChecked, so code that changes the
    // tick itself, as FormShow and F6 do, has to call chkManualClick.
    connect(chkManual, &QCheckBox::clicked, this, tratar(&TF_PesagemDesossaRetorno::chkManualClick));
    // editingFinished comes with Enter and again when focus leaves, and setText does not emit it.
    // The handlers must bear being run twice, and code that fills these fields calls them
    // directly.
    connect(edtProduto, &QLineEdit::editingFinished, this, tratar(&TF_PesagemDesossaRetorno::edtProdutoExit));
    connect(edtManualID, &QLineEdit::editingFinished, this, tratar(&TF_PesagemDesossaRetorno::edtManualIDExit));
}

// Read from the list window's current row on each call, never cached here. After edtProdutoExit
// moves that row, the same call gives another order.
double TF_PesagemDesossaRetorno::idOrdemProducao() const
{
    return m_lista->Q_PesagemDesossa.num(QStringLiteral("ID_ORDEM_PRODUCAO"));
}

QVariant TF_PesagemDesossaRetorno::codigoEmpresa() const
{
    return m_lista->Q_Linha.field(QStringLiteral("CODIGO_EMPRESA"));
}

// In this mode the scale is asked for each weight: btnConfirma sends the request and the answer
// confirms itself. Otherwise readings arrive unasked and btnConfirma records the weight shown.
bool TF_PesagemDesossaRetorno::usaProtocolo() const
{
    return parametroPeriferico.protocoloBalancaPrix == 1;
}

// The button's caption is the state itself; no separate flag is kept. The text compared here must
// stay identical to the one set in montarTela and fecharPesagem, or a closed weighing would count
// as open.
bool TF_PesagemDesossaRetorno::pesagemAberta() const
{
    return btnAbrirPesagem->text() != tr("F1-&Abrir Pesagem");
}

void TF_PesagemDesossaRetorno::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    // A window can be shown more than once, for example after being hidden. Running FormShow again
    // would create and connect a second scale and reader.
    if (m_mostrado)
        return;
    // Set before FormShow runs, since that can open message boxes, and a show event arriving
    // meanwhile must not start it again.
    m_mostrado = true;
    guarded([this] { FormShow(); });
}

// Puts the fields in their starting state, opens the devices that the parameters ask for and
// leaves the weighing closed. Pesando is false from the start, so an early reading is ignored.
void TF_PesagemDesossaRetorno::FormShow()
{
    edtTara->setValue(m_tara);
    Atualiza_Grids();

    lblMensagem->clear();
    LedConfirma->setStyleSheet(QStringLiteral("background: gray;"));
    Estorno = false;
    PesoMinimoNovaPesagem = 0;
    btnConfirma->setEnabled(false);
    chkPesagemAuto->setEnabled(false);
    edtTara->setEnabled(false);
    edtProduto->setFocus();
    Pesando = false;

    // The scale: its own connection of the device layer, read with the generic parser.
    if (parametroPeriferico.TerminalSemPortaSerial == 0) {
        // "S" gives a serial scale and "I" a TCP one. With another value no scale object is
        // created, which is why later uses of ComPortBalanca test it first.
        if (parametroPeriferico.balancaComunicacao == QLatin1String("S")) {
            auto *serial = new ConexaoBalancaSerial(this);
            ComPortBalanca = serial;
            QString aviso;
            serial->abrir(parametroPeriferico, MapaPortasSerial::doModulo(), &aviso);
            if (!aviso.isEmpty())
                caixaAviso(this, aviso);
        } else if (parametroPeriferico.balancaComunicacao == QLatin1String("I")) {
            auto *tcp = new ConexaoBalancaTcp(this);
            ComPortBalanca = tcp;
            tcp->abrir(parametroPeriferico);
            // A scale that does not connect in time gives a warning only; its object stays and the
            // screen goes on opening.
            QString aviso;
            if (!tcp->aguardarConexao(600, &aviso))
                caixaAviso(this, aviso);
        }
    }
    if (ComPortBalanca) {
        ComPortBalanca->setDelimitadores(parametroPeriferico.CaracterInicio, parametroPeriferico.CaracterFim);
        ComPortBalanca->setProtocoloSolicitacao(usaProtocolo());
        // The generic layout of the scale item; a scale of a fixed model is read as the station reads it.
        ComPortBalanca->setInterpretador(parametroPeriferico.TipoRotinaBalanca == QLatin1String("G")
                                             ? InterpretadorBalanca::generico(parametroPeriferico)
                                             : InterpretadorBalanca::fixo(m_fixos));
        // Connected once the parser and the delimiters are set, so the first reading handled is
        // already interpreted by the right layout.
        connect(ComPortBalanca, &ConexaoBalanca::pesoRecebido, this,
                [this](const PesoBalanca &peso) { guarded([&] { LeituraGenerica(peso); }); });
    }

    // Type "L" starts with manual entry ticked. Only type "S" gets a reader object; without one,
    // abrirLeitor and fecharLeitor do nothing.
    chkManual->setChecked(parametroPeriferico.TipoLeitor == QLatin1String("L"));
    if (parametroPeriferico.TipoLeitor == QLatin1String("S")) {
        ComPortLeitor = new LeitorSerial(this);
        connect(ComPortLeitor, &LeitorSerial::pacoteRecebido, this,
                [this](const QString &pacote) { guarded([&] { ComDataPacketLeitorPacket(pacote); }); });
    }
    // The setChecked above ran no handler, so this call is what sets the label field and opens the
    // reader when manual entry is off.
    chkManualClick();

    // The order matters: reiniciarPesagem shows zeroed weights and hides the notice of a disabled
    // weighing, and fecharPesagem then empties them and brings the notice back. Swapped, the
    // screen would look open while its state is closed.
    reiniciarPesagem();
    nomeTerminal = obterNomeTerminal();
    fecharPesagem();
}

void TF_PesagemDesossaRetorno::closeEvent(QCloseEvent *event)
{
    // Cleared before the devices close, so a reading delivered while closing is dropped by
    // LeituraGenerica.
    Pesando = false;
    if (ComPortBalanca)
        ComPortBalanca->fechar();
    fecharLeitor();
    TF_Single_Form5::closeEvent(event);
}

// Can be called at any time: it returns at once when there is no reader or the port is already
// open. A failure is reported only when the reader gave a text for it, and the screen goes on
// without the port.
void TF_PesagemDesossaRetorno::abrirLeitor()
{
    if (!ComPortLeitor || ComPortLeitor->aberto())
        return;
    QString aviso;
    if (!ComPortLeitor->abrir(parametroPeriferico, MapaPortasSerial::doModulo(), &aviso) && !aviso.isEmpty())
        caixaAviso(this, aviso);
}

void TF_PesagemDesossaRetorno::fecharLeitor()
{
    if (ComPortLeitor)
        ComPortLeitor->fechar();
}

// Binds the order again on each call, because the list window's row may have moved since the last
// one. Grid rows are added in dataset order, and btnSegundaViaGarraoClick relies on that to use
// the grid's row number as the record number.
void TF_PesagemDesossaRetorno::Atualiza_Grids()
{
    Q_PesagemRetorno.setParam(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao());
    Q_PesagemRetorno.reopen();
    modeloRetorno->removeRows(0, modeloRetorno->rowCount());
    for (int linha = 0; linha < Q_PesagemRetorno.recordCount(); ++linha) {
        auto campo = [&](const char *nome) { return Q_PesagemRetorno.fieldAt(linha, QString::fromLatin1(nome)); };
        const QList<QStandardItem *> itens{new QStandardItem(campo("NUMERO_CAIXA").toString()),
                                           new QStandardItem(campo("DESCRICAO").toString()),
                                           new QStandardItem(textoData(campo("DATA_PRODUCAO"))),
                                           new QStandardItem(textoData(campo("DATA_VALIDADE"))),
                                           new QStandardItem(numero(campo("PESO_RETORNO").toDouble(), 3)),
                                           new QStandardItem(numero(campo("QTDE_PECAS_RETORNO").toDouble(), 0))};
        modeloRetorno->appendRow(itens);
    }
    // Selecting row 0 also makes it the current row, so the second copy acts on the latest return
    // unless the operator picks another.
    if (modeloRetorno->rowCount() > 0)
        gradeRetorno->selectRow(0);
}

// Idle state of the confirm button. In request mode it stays enabled, since pressing it is how a
// weight is asked for; otherwise it stays disabled until LeituraGenerica accepts a reading.
void TF_PesagemDesossaRetorno::estadoOcioso()
{
    const bool pedido = usaProtocolo();
    btnConfirma->setEnabled(pedido);
    LedConfirma->setStyleSheet(pedido ? QStringLiteral("background: lime;") : QStringLiteral("background: gray;"));
}

void TF_PesagemDesossaRetorno::mostrarPesoZerado()
{
    lblPesagemDesativada->hide();
    lblPesoBruto->setText(tr("Peso Bruto"));
    lblTara->setText(tr("Tara"));
    lblPesoLiquido->setText(tr("Líquido"));
    // These zeros are also data: btnConfirmaClick reads the net weight back from the label, so
    // confirming before a reading means a net weight of 0.
    for (QLabel *valor : {txtPesoBruto, txtTara, txtPesoLiquido})
        valor->setText(QStringLiteral("0.000"));
    txtPesoLiquido->setStyleSheet(QStringLiteral("color: lime; ") + QString::fromLatin1(kEstiloPeso));
}

// Forgets the label read and makes the screen ready for the next one, without opening or closing
// the weighing. The product and the text of the label field are kept. It also clears erro and
// lblMensagem, so a caller that still needs them must take them before the call.
void TF_PesagemDesossaRetorno::reiniciarPesagem()
{
    Atualiza_Grids();
    // With no label held, edtManualIDExit accepts the same text again instead of skipping it as
    // already read.
    m_etiqueta.reset();
    for (QLabel *l : {txtDataProducao, txtDataValidade, txtPesoEtiqueta})
        l->clear();
    ajustarSeparadoresNumericos();
    edtProduto->setFocus();
    erro = false;
    Pesando = false;
    Nova_Pesagem = false;
    mostrarPesoZerado();
    estadoOcioso();
    lblAguardandoPesagem->setVisible(usaProtocolo());
    lblMensagem->clear();
}

// Closes the weighing on screen only; scale and reader stay as they are. The caption set first is
// what pesagemAberta tests, and Pesando false makes LeituraGenerica ignore what the scale goes on
// sending.
void TF_PesagemDesossaRetorno::fecharPesagem()
{
    btnAbrirPesagem->setText(tr("F1-&Abrir Pesagem"));
    btnAbrirPesagem->setStyleSheet(QStringLiteral("color: green;"));
    Nova_Pesagem = false;
    Pesando = false;
    lblPecas->hide();
    edtPecas->hide();
    lblPesagemDesativada->show();
    for (QLabel *l : {lblPesoBruto, lblTara, lblPesoLiquido, txtPesoBruto, txtTara, txtPesoLiquido})
        l->clear();
    edtProduto->clear();
    lblDescricaoProduto->clear();
    edtProduto->setReadOnly(true);
    edtProduto->setStyleSheet(QStringLiteral("background: lightgray;"));
    btnProduto->setEnabled(false);
    // The automatic tick survives closing only when the scale sends weights unasked. In request
    // mode the answer is confirmed without it, so it is unticked and disabled.
    chkPesagemAuto->setChecked(chkPesagemAuto->isChecked() && !usaProtocolo());
    chkPesagemAuto->setEnabled(!usaProtocolo());
}

// Opens the weighing but leaves Pesando false, so readings have no effect until a label is found
// or, in request mode, a weight is asked for.
void TF_PesagemDesossaRetorno::abrirPesagem()
{
    btnAbrirPesagem->setText(tr("F1-E&ncerrar Pesagem"));
    btnAbrirPesagem->setStyleSheet(QStringLiteral("color: red;"));
    Nova_Pesagem = true;
    Pesando = false;
    lblPecas->show();
    edtPecas->show();
    mostrarPesoZerado();
    edtProduto->setText(m_lista->Q_PesagemDesossa.text(QStringLiteral("CODIGO_PRODUTO")));
    // Called directly because setText does not emit editingFinished. It fills in the description
    // and may move the list window to the order found for this product.
    edtProdutoExit();
    edtProduto->setReadOnly(false);
    edtProduto->setStyleSheet(QString());
    btnProduto->setEnabled(true);
    btnEtiqueta->setEnabled(true);
}

void TF_PesagemDesossaRetorno::btnAbrirPesagemClick()
{
    // F1 and comDispositivosPausados call this method without looking at the button, so the
    // disabled state is tested here.
    if (!btnAbrirPesagem->isEnabled())
        return;
    chkPesagemAuto->setEnabled(!usaProtocolo());
    edtTara->setEnabled(true);
    edtManualID->clear();
    edtProduto->clear();
    if (pesagemAberta()) {
        fecharPesagem();
        btnEtiqueta->setEnabled(false);
    } else {
        abrirPesagem();
    }
    // Whether the label field can be edited depends on pesagemAberta, which has just changed, so
    // it is worked out again.
    chkManualClick();
}

// Finds the product within the PCP table of the current order and moves the list window's dataset
// to the order that goes with it. A code that is not found gives a warning and leaves the order as
// it was.
void TF_PesagemDesossaRetorno::edtProdutoExit()
{
    const QString codigo = edtProduto->text().trimmed();
    if (codigo.isEmpty()) {
        lblDescricaoProduto->clear();
        return;
    }
    const auto produto =
        retorno::localizarProduto(dataBase(), m_lista->Q_PesagemDesossa.num(QStringLiteral("ID_TABELA_PCP")), codigo);
    if (!produto) {
        caixaAviso(this, tr("Produto não Localizado!"));
        lblDescricaoProduto->clear();
        return;
    }
    lblDescricaoProduto->setText(produto->descricao);
    m_lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), produto->idOrdemProducao);
    // Must follow locate: the grid is loaded for the order of the current row, and before the move
    // that is still the previous order.
    Atualiza_Grids();
}

// F3 also ends here, whatever the button's state, hence the test. The chosen code goes through
// edtProdutoExit, just like a typed one.
void TF_PesagemDesossaRetorno::btnProdutoClick()
{
    if (!btnProduto->isEnabled())
        return;
    // Emptied before the new id is added, so values of an earlier search under this key do not
    // widen the list.
    limparClausulaIn(retorno::ChaveTabelaRetorno);
    incluirClausulaIn(retorno::ChaveTabelaRetorno, m_lista->Q_PesagemDesossa.num(QStringLiteral("ID_TABELA_PCP")));
    QVariant escolhido;
    TF_PesquisaGlobal5 propria(this);
    // Uses the application's shared search window when there is one, and the local one otherwise.
    TF_PesquisaGlobal5 *pesquisa = F_PesquisaGlobal5 ? F_PesquisaGlobal5 : &propria;
    if (pesquisa->Open(retorno::sqlPesquisaProdutos(), 1, escolhido, QString(), pgStyle::pgWordSearch, 3, 2) &&
        !escolhido.isNull()) {
        edtProduto->setText(escolhido.toString());
        edtProdutoExit();
    }
}

// Offers boxes of the current order and handles the chosen one like a typed label. A product is
// required first, but a code that is not numeric adds no value under the product key.
void TF_PesagemDesossaRetorno::btnEtiquetaClick()
{
    if (!btnEtiqueta->isEnabled())
        return;
    const auto codigo = retorno::codigoNumerico(edtProduto->text());
    if (edtProduto->text().trimmed().isEmpty()) {
        caixaAviso(this, tr("É Necessário Informar o Produto!"));
        return;
    }
    for (int chave : {retorno::ChaveOrdemRetorno, retorno::ChaveProdutoRetorno})
        limparClausulaIn(chave);
    incluirClausulaIn(retorno::ChaveOrdemRetorno, idOrdemProducao());
    if (codigo)
        incluirClausulaIn(retorno::ChaveProdutoRetorno, *codigo);
    QVariant escolhido;
    TF_PesquisaGlobal5 propria(this);
    TF_PesquisaGlobal5 *pesquisa = F_PesquisaGlobal5 ? F_PesquisaGlobal5 : &propria;
    if (pesquisa->Open(retorno::sqlPesquisaCaixas(), 1, escolhido, QString(), pgStyle::pgWordSearch, 3, 1) &&
        !escolhido.isNull()) {
        edtManualID->setText(escolhido.toString());
        edtManualIDExit();
    }
}

// Typing and scanning exclude each other: ticking closes the reader, unticking opens it. The field
// can be edited only with the tick on and the weighing open; in the other three combinations it is
// read-only and grey.
void TF_PesagemDesossaRetorno::chkManualClick()
{
    const bool manual = chkManual->isChecked();
    const bool editavel = manual && pesagemAberta();
    edtManualID->setReadOnly(!editavel);
    edtManualID->setStyleSheet(editavel ? QString() : QStringLiteral("background: lightgray;"));
    if (manual) {
        edtManualID->clear();
        fecharLeitor();
    } else {
        abrirLeitor();
    }
    edtManualID->setFocus();
    lblMensagem->clear();
}

// Puts the scanned text in the label field and runs the same path as a typed label. Read-only
// stops the user, not setText, so this works while the field is grey. A packet with no text in it
// is ignored.
void TF_PesagemDesossaRetorno::ComDataPacketLeitorPacket(const QString &pacote)
{
    const QString texto =
        rastreio::textoDaLeitura(pacote, parametroPeriferico.StringInicioLeitor, parametroPeriferico.StringFimLeitor)
            .trimmed();
    if (texto.isEmpty())
        return;
    edtManualID->setText(texto);
    edtManualIDExit();
    focusNextChild();
    // Empties the packet buffer after use, so the next scan does not start with what is left of
    // this one.
    if (ComPortLeitor)
        ComPortLeitor->pacote().limpar();
    lblMensagem->clear();
}

void TF_PesagemDesossaRetorno::edtManualIDExit()
{
    const QString texto = edtManualID->text().trimmed();
    // Leaving the field again after a label was found does not read it twice.
    if (texto.isEmpty() || (m_etiqueta && texto == m_lido))
        return;
    // CodBarra keeps the text as it was entered, while the field and m_lido take what
    // etiquetaDigitada makes of it.
    CodBarra = texto;
    edtManualID->setText(retorno::etiquetaDigitada(dataBase(), texto, chkManual->isChecked()));
    // Holds the converted text, because that is what the field contains at the next exit. Keeping
    // the typed text here would make the comparison above fail whenever the two differ, and the
    // label would be read twice.
    m_lido = edtManualID->text();
    if (!localizarEtiqueta(m_lido)) {
        CodBarra.clear();
        reiniciarPesagem();
        edtManualID->setFocus();
    }
}

// Looks the label up in the current order and returns true only when it is found and its
// production order exists and is active. On success the dates and label weight are shown and
// readings are let in; on failure m_etiqueta is left empty.
bool TF_PesagemDesossaRetorno::localizarEtiqueta(const QString &etiqueta)
{
    // Readings are refused during the lookup, because the messages below may let events through
    // while the label is still undecided.
    Pesando = false;
    m_etiqueta = retorno::localizarEtiqueta(dataBase(), etiqueta, idOrdemProducao());
    bool falhou = false;
    if (!m_etiqueta) {
        mostrarMensagem(QStringLiteral("\n") + tr("Etiqueta inválida, ou não Efetuada a Entrada na Desossa!"), 20);
        falhou = true;
    } else if (m_etiqueta->idTabelaPcpProducao != 0 &&
               !retorno::ordemAtivaNoControle(dataBase(), m_etiqueta->idTabelaPcpProducao)) {
        mostrarMensagemPadrao(tr("Atenção! ") + u'\n' + tr("A Ordem de Produção ") +
                                  QString::number(m_etiqueta->idTabelaPcpProducao, 'f', 0) + tr(" Linha: ") +
                                  m_etiqueta->descricaoLinha + tr(" Data: ") +
                                  m_etiqueta->dataProgramacao.toString(QStringLiteral("dd/MM/yyyy")) + u'\n' +
                                  tr(" , não esta ativa no Controle de Produção!"),
                              24, true);
        falhou = true;
    }
    // A label that is not found has no order either: both messages.
    if (!m_etiqueta || m_etiqueta->idTabelaPcpProducao == 0) {
        mostrarMensagem(QStringLiteral("\n") + tr("Não foi encontrada a Ordem de Produção para a Etiqueta Lida!"), 20);
        falhou = true;
    }
    if (falhou) {
        m_etiqueta.reset();
        return false;
    }
    txtDataProducao->setText(m_etiqueta->dataProducao.toString(QStringLiteral("dd/MM/yyyy")));
    txtDataValidade->setText(m_etiqueta->dataValidade.toString(QStringLiteral("dd/MM/yyyy")));
    txtPesoEtiqueta->setText(numero(m_etiqueta->pesoDesossa, 3));
    // erro can still be set from asking for a weight with the weighing closed, and in that case
    // readings stay blocked until reiniciarPesagem clears it.
    Pesando = !erro;
    return true;
}

// Shows a reading and lets lerPeso decide what follows: just show it, go back to idle, enable
// btnConfirma, or enable it and confirm at once. Readings are dropped when invalid or while
// Pesando is false, so the weights on screen stay as they were.
void TF_PesagemDesossaRetorno::LeituraGenerica(const PesoBalanca &peso)
{
    // Taken on arrival, before the wait and the event processing below, during which the state of
    // the connection could change.
    const bool resposta = usaProtocolo() && ComPortBalanca && ComPortBalanca->respondendoPedido();
    if (!Pesando || !peso.valido)
        return;
    ajustarSeparadoresNumericos();
    try {
        // The pause is in milliseconds and holds the interface thread, so the screen does not
        // respond during it.
        if (parametroPeriferico.TempoEspera > 0)
            QThread::msleep(ulong(parametroPeriferico.TempoEspera));
        const double tara = edtTara->Value();
        // With 1250.5 gross and a tare of 2.3 the net is 1248.2. It is shown as "1248.200" with
        // the comma removed, and btnConfirmaClick and gravarRetorno read that text back, so what
        // is recorded is what the operator sees, to three decimals.
        const double liquido = peso.peso - tara;
        txtPesoBruto->setText(numero(peso.peso, 3).remove(u','));
        txtTara->setText(u'-' + formatarPeso(tara));
        txtPesoLiquido->setText(numero(liquido, 3).remove(u','));
        // Paints the new weights before they are judged. Socket notifiers are held back, so fresh
        // data from a TCP scale does not enter this method again halfway through.
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        // The answer to a request counts as automatic, so in request mode it can be confirmed
        // without the tick.
        const AcaoPeso acao = retorno::lerPeso(peso.peso, peso.estavel, PesoMinimoNovaPesagem,
                                               chkPesagemAuto->isChecked() || resposta, Nova_Pesagem);
        switch (acao) {
        case AcaoPeso::Mostrar:
            break;
        case AcaoPeso::Aguardar:
            estadoOcioso();
            break;
        case AcaoPeso::Liberar:
        case AcaoPeso::Confirmar:
            LedConfirma->setStyleSheet(QStringLiteral("background: lime;"));
            // Has to come before btnConfirmaClick, which records only when it finds this button
            // enabled.
            btnConfirma->setEnabled(true);
            if (acao == AcaoPeso::Confirmar) {
                lblAguardandoPesagem->hide();
                btnConfirmaClick();
            }
            break;
        }
    } catch (const std::exception &e) {
        caixaErro(this, tr("Erro na Rotina de Pesagem Genérica. Erro:") + QString::fromUtf8(e.what()));
    }
}

// Works in two passes in request mode: the operator's click only asks for the weight, and the
// answer comes back through LeituraGenerica, which calls this method again while respondendoPedido
// is true. That second pass, or the single one in the other mode, checks the weight and records
// it.
void TF_PesagemDesossaRetorno::btnConfirmaClick()
{
    const bool pelaBalanca = ComPortBalanca && ComPortBalanca->respondendoPedido();
    if (usaProtocolo() && !pelaBalanca) {
        if (pesagemAberta()) {
            Nova_Pesagem = true;
            // Lets the answer in even if no label has been read yet; that case is refused when the
            // answer is checked.
            Pesando = true;
            if (ComPortBalanca && ComPortBalanca->conectada())
                ComPortBalanca->solicitarPeso(parametroPeriferico.ComandoLeituraPrix);
        } else {
            mostrarMensagemPadrao(tr("É Necessário abrir a pesagem! "), 27, true);
            erro = erro_codigo_barras = true;
        }
        return;
    }
    erro = erro_codigo_barras = false;
    const double liquido = txtPesoLiquido->text().remove(u',').toDouble();
    // A label that was not found counts as no label.
    retorno::Conferencia c{edtTara->Value(),
                           m_etiqueta ? edtManualID->text().trimmed() : QString(),
                           edtProduto->text().trimmed(),
                           liquido,
                           m_etiqueta ? m_etiqueta->pesoDesossa : 0,
                           0};
    // Earlier returns of the same lot count too. With a label of 25.000, 15.000 already returned
    // and 12.000 on the scale, the message for an excess weight shows 27.000 against 25.000.
    if (m_etiqueta)
        c.jaRetornado = retorno::pesoRetornado(dataBase(), m_etiqueta->idLoteEntrada);
    const Recusa recusa = retorno::conferir(c);
    switch (recusa) {
    case Recusa::Nenhuma:
        break;
    case Recusa::TaraNegativa:
        mostrarMensagemPadrao(tr("Valor Tara (") + numero(c.tara, 2) + tr(") não pode ser menor que zero!"), 24, true);
        break;
    case Recusa::SemEtiqueta:
        mostrarMensagemPadrao(tr("É necessário informar o Código de Barras!"), 24, true);
        break;
    case Recusa::SemProduto:
        mostrarMensagemPadrao(tr("É necessário informar o Código do Produto!"), 24, true);
        break;
    case Recusa::PesoZerado:
        mostrarMensagemPadrao(tr("Peso Zerado(0)!") + u'\n' + tr("Peso Inválido!!"), 24, true);
        break;
    case Recusa::PesoAcimaDaEtiqueta:
        mostrarMensagemPadrao(tr("Atenção! O Peso da Etiqueta Lida: ") + QString::number(c.pesoEtiqueta, 'f', 3) +
                                  tr(" é Menor que o Peso de Retorno: ") +
                                  QString::number(c.jaRetornado + liquido, 'f', 3) + QStringLiteral(" ! "),
                              24, true);
        break;
    }
    erro = recusa != Recusa::Nenhuma;
    erro_codigo_barras = retorno::marcaCodigoBarras(recusa);

    // Read before estadoOcioso changes the button, because both tests below need the state as it
    // was when the confirmation came.
    const bool habilitado = btnConfirma->isEnabled();
    if (habilitado && !Estorno && !erro)
        gravarRetorno();
    if (habilitado && !Estorno) {
        estadoOcioso();
        Nova_Pesagem = false;
        SomOK();
        edtManualID->clear();
        if (erro_codigo_barras || parametroPeriferico.TipoLeitor == QLatin1String("L"))
            edtManualID->setFocus();
    }
    // The screen is made ready for the next box; the line telling what was recorded stays.
    const QString gravado = erro ? QString() : lblMensagem->text();
    reiniciarPesagem();
    lblMensagem->setText(gravado);
    Pesando = false;
}

// Needs m_etiqueta set; conferir gets an empty label text when there is none, and btnConfirmaClick
// comes here only without a refusal. Failure is told through erro, not a return value, and the
// success line is written only after the label step has passed.
void TF_PesagemDesossaRetorno::gravarRetorno()
{
    const Dataset &linha = m_lista->Q_Linha;
    retorno::NovoRetorno novo;
    novo.idOrdemProducao = idOrdemProducao();
    novo.etiqueta = *m_etiqueta;
    novo.liquido = txtPesoLiquido->text().remove(u',').toDouble();
    novo.pecas = edtPecas->value();
    novo.tara = edtTara->Value();
    // Filled by position, so the order of these values must match the fields of the destination
    // type.
    novo.destino = {codigoEmpresa(),
                    linha.text(QStringLiteral("CODIGO_FABRICA")),
                    linha.field(QStringLiteral("TP_MOV_ENTRADA_RETORNO_DES")),
                    linha.field(QStringLiteral("ESPECIE_RELACIONADA")),
                    linha.field(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO")),
                    linha.field(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")),
                    nomeTerminal};
    retorno::RetornoGravado gravado;
    // A database error is shown and ends the attempt before any label is made; other exceptions go
    // on to the caller.
    try {
        gravado = retorno::gravarRetorno(dataBase(), novo);
    } catch (const DbError &e) {
        mostrarMensagemPadrao(e.message(), 12, true);
        erro = true;
        return;
    }
    // The label job reads the new lot through a connection of its own, so it prints once the
    // return is committed; a box whose label did not print is taken back.
    if (!imprimirNovaCaixa(gravado)) {
        erro = true;
        return;
    }
    // Uses the text of the label field, which btnConfirmaClick empties only after this method
    // returns. Two decimals are shown here, while the weight goes to the database as read from the
    // screen.
    lblMensagem->setText(tr("Etiqueta : ") + edtManualID->text() + tr(". Peso Liquido: ") +
                         QString::number(novo.liquido, 'f', 2) + tr(", Gravada com Sucesso"));
}

// Returns true when the label was printed or the product takes none. When printing fails it
// reverses the committed return and gives false, so no success message follows.
bool TF_PesagemDesossaRetorno::imprimirNovaCaixa(const retorno::RetornoGravado &gravado)
{
    const retorno::EtiquetaLida &e = *m_etiqueta;
    etq = TEtiqueta();
    etq.imprimeTesteira = ImprimirEtiqueta(e.codigoProduto);
    etq.nomeTerminal = nomeTerminal;
    etq.qtdEtiquetas = 1;
    etq.numeroCaixa = gravado.numeroCaixa;
    etq.portaImpressora = m_portaImpressora;
    // A null layout becomes 0 in the conversion.
    etq.idLayoutImpressao = e.idLayoutExp.toDouble();
    // The lot's own language comes first, and the one from the PCP table fills in when it is null.
    // The second copy follows the same rule.
    etq.idIdioma = e.idIdioma.isNull() ? e.idIdiomaPcp : e.idIdioma;
    etq.idLoteEntrada = gravado.idLoteEntrada;
    etq.codigoEmpresa = codigoEmpresa();
    etq.codigoProduto = e.codigoProduto;
    etq.sequencialProduto = e.sequencialProduto;
    etq.pesoLiquido = txtPesoLiquido->text().remove(u',').toDouble();
    etq.pesoBruto = txtPesoBruto->text().remove(u',').toDouble();
    etq.qtdPC = edtPecas->value();
    etq.dataProducao = e.dataProducao.startOfDay();
    etq.dataValidade = e.dataValidade.startOfDay();
    if (!etq.imprimeTesteira)
        return true;
    if (imprimirAguardando(etq))
        return true;
    // Both ids come from the return just recorded: the entry itself and the lot created for it.
    retorno::RetornoRegistrado desfazer;
    desfazer.idEntradaDesossaRetorno = gravado.idEntradaDesossaRetorno;
    desfazer.idLoteEntradaRetorno = gravado.idLoteEntrada;
    // The operator is told that the return was not recorded only if the reversal was accepted. If
    // it was refused the return still stands, and the message mentions just the label.
    if (retorno::estornarRetorno(dataBase(), codigoEmpresa(), desfazer) == retorno::RecusaEstorno::Nenhuma)
        mostrarMensagemPadrao(
            tr("Etiqueta da caixa %1 não impressa: o retorno não foi gravado.").arg(gravado.numeroCaixa), 20, true);
    else
        mostrarMensagemPadrao(tr("Etiqueta da caixa %1 não impressa!").arg(gravado.numeroCaixa), 20, true);
    return false;
}

// Prints nothing: it tells whether the product takes a label at all.
bool TF_PesagemDesossaRetorno::ImprimirEtiqueta(const QString &codigoProduto)
{
    return retorno::imprimeEtiquetaProduto(dataBase(), codigoProduto);
}

void TF_PesagemDesossaRetorno::SomOK()
{
    tocarArquivoSom(arquivoSomOk());
}

// Runs the action with the weighing closed, then restores the screen and opens the weighing again
// if it was open before. The scale stays connected, its readings ignored meanwhile. The reload
// made by reiniciarPesagem brings changes made by the action, such as a reversal, into the grid.
void TF_PesagemDesossaRetorno::comDispositivosPausados(const std::function<void()> &acao)
{
    fecharLeitor();
    const bool aberta = pesagemAberta();
    if (aberta)
        btnAbrirPesagemClick();
    const auto restaurar = [&] {
        if (!chkManual->isChecked())
            abrirLeitor();
        // Must come before the weighing is opened again, because it clears Nova_Pesagem, which
        // abrirPesagem sets.
        reiniciarPesagem();
        if (aberta)
            btnAbrirPesagemClick();
    };
    try {
        acao();
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();
}

void TF_PesagemDesossaRetorno::btnSegundaViaGarraoClick()
{
    // A grid without a current cell gives -1, which the next test refuses together with a row
    // beyond the dataset.
    const int linha = gradeRetorno->currentIndex().isValid() ? gradeRetorno->currentIndex().row() : -1;
    if (linha < 0 || linha >= Q_PesagemRetorno.recordCount()) {
        mostrarMensagemPadrao(tr("ATENÇÃO! Não existe(m) pesagem(s) para esta operação."), 24, true);
        return;
    }
    auto campo = [&](const char *nome) { return Q_PesagemRetorno.fieldAt(linha, QString::fromLatin1(nome)); };
    TEtiqueta copia;
    copia.nomeTerminal = nomeTerminal;
    copia.qtdEtiquetas = 1;
    copia.portaImpressora = m_portaImpressora;
    copia.codigoEmpresa = codigoEmpresa();
    copia.idLoteEntrada = campo("ID_LOTE_ENTRADA");
    copia.numeroCaixa = campo("NUMERO_CAIXA").toString();
    copia.idLayoutImpressao = campo("ID_LAYOUT_EXP").toDouble();
    copia.idIdioma = campo("ID_IDIOMA").isNull() ? campo("ID_IDIOMA_PCP") : campo("ID_IDIOMA");
    copia.imprimeTesteira = ImprimirEtiqueta(campo("CODIGO_PRODUTO").toString());
    copia.codigoProduto = campo("CODIGO_PRODUTO").toString();
    // Weight and pieces come from the lot of the new box, not from the return's own columns.
    copia.pesoLiquido = campo("PESO").toDouble();
    copia.qtdPC = campo("QUANTIDADE").toInt();
    copia.dataProducao = campo("DATA_PRODUCAO").toDate().startOfDay();
    copia.dataValidade = campo("DATA_VALIDADE").toDate().startOfDay();
    comDispositivosPausados([&] { imprimirSegundaVia(this, copia); });
}

void TF_PesagemDesossaRetorno::btnEstornoClick()
{
    // Ctrl+F2 reaches this method without going through the button, so its disabled state is
    // respected here.
    if (!btnEstorno->isEnabled())
        return;
    if (Q_PesagemRetorno.isEmpty()) {
        mostrarMensagemPadrao(tr("ATENÇÃO! Não existe(m) pesagem(s) para esta operação."), 24, true);
        return;
    }
    comDispositivosPausados([this] {
        TF_PesagemDesossaRetornoEstorno dialogo(this);
        dialogo.exec();
    });
}

bool TF_PesagemDesossaRetorno::eventFilter(QObject *watched, QEvent *event)
{
    // Key preview: the screen sees each key before the focused control does.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        // Keys of other windows, such as dialogs opened from here, are left alone. A key that a
        // control ignores travels up through its parents; accepting only the focused widget and
        // the window itself skips the levels in between.
        if (w->window() == this && (w == this || w == QApplication::focusWidget())) {
            auto *tecla = static_cast<QKeyEvent *>(event);
            bool tratada = false;
            // Some platforms mark keys with the keypad flag, which would make FormKeyDown see a
            // modifier and refuse the shortcut.
            guarded([&] { tratada = FormKeyDown(tecla->key(), tecla->modifiers() & ~Qt::KeypadModifier); });
            if (tratada)
                return true;
        }
    }
    return TF_Single_Form5::eventFilter(watched, event);
}

// Returns true for a key that must not reach the focused control, even when its action is
// unavailable at the moment. Ctrl+F2 is tested first because other combinations with modifiers are
// passed on untouched.
bool TF_PesagemDesossaRetorno::FormKeyDown(int tecla, Qt::KeyboardModifiers mods)
{
    if (tecla == Qt::Key_F2 && mods == Qt::ControlModifier) {
        btnEstornoClick();
        chkManual->setFocus();
        return true;
    }
    if (mods != Qt::NoModifier)
        return false;
    switch (tecla) {
    case Qt::Key_F1:
        btnAbrirPesagemClick();
        return true;
    case Qt::Key_F2:
        chkManual->setFocus();
        return true;
    case Qt::Key_F5:
        // Tested here because btnConfirmaClick does not stop at a disabled button: it would still
        // check the weight and reset the screen, merely without recording.
        if (btnConfirma->isEnabled())
            btnConfirmaClick();
        return true;
    case Qt::Key_F6:
        chkManual->setChecked(!chkManual->isChecked());
        chkManualClick();
        return true;
    case Qt::Key_F8:
        edtTara->setFocus();
        return true;
    case Qt::Key_F10:
        if (btnSegundaViaGarrao->isVisible())
            btnSegundaViaGarraoClick();
        return true;
    // What F3 searches depends on the focused field: products from the product field, boxes from
    // the label field. Elsewhere the key is consumed with no effect.
    case Qt::Key_F3:
        if (focusWidget() == edtProduto)
            btnProdutoClick();
        else if (focusWidget() == edtManualID)
            btnEtiquetaClick();
        return true;
    default:
        return false;
    }
}
