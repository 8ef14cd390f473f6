/*
 * Watches a station for idleness and, when it stops, records a stoppage and holds the operator on
 * a full screen until a reason is picked. gerenciarParada must come first: it sets the station,
 * line and idle interval, installs the input watch and starts the count. TimerOcioso or
 * ativaParadaProducao then leads to registrarParada, which writes the row, reads it back and calls
 * mostrarParada. The tiles set the category and reason, and reject closes the row through
 * FormCloseQuery. m_emParada spans the whole stoppage, so a second one cannot begin inside it.
 */
#include "stoppages/controleparadaproducao.h"

#include "framework/caixas.h"
#include "plugin/errorhook.h"
#include "plugin/utilities.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace controleparada;

Q_LOGGING_CATEGORY(lcParada, "vordo.parada")

QPointer<TF_ControleParadaProducao> F_ControleParadaProducao;

namespace {

const QColor kFundo(236, 0, 0);
const QColor kPainel(140, 0, 0);
const QColor kBloco(255, 206, 206);
const QColor kBlocoMarcado(Qt::yellow);

QString corCss(const QColor &cor)
{
    return cor.name(QColor::HexRgb);
}

// Restyling is how a tile is marked or cleared, so marcar and preencher both build the whole style
// here and differ only in the background.
QString estiloBloco(const QColor &fundo)
{
    return QStringLiteral("QLabel { background: %1; color: %2; font-weight: bold; font-size: 13pt; }")
        .arg(corCss(fundo), corCss(kPainel));
}

QLabel *rotulo(QWidget *parent, const QString &nome, const QString &texto, int pontos)
{
    auto *l = new QLabel(texto, parent);
    l->setObjectName(nome);
    l->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: %1pt;").arg(pontos));
    return l;
}

QWidget *painel(QWidget *parent, const QString &nome)
{
    auto *p = new QWidget(parent);
    p->setObjectName(nome);
    p->setAttribute(Qt::WA_StyledBackground);
    // The object name in the selector limits the background to the panel; without it the labels
    // inside would take the style too.
    p->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(nome, corCss(kPainel)));
    return p;
}

QToolButton *botaoLateral(QWidget *parent, const QString &nome, const QString &texto, const QString &dica)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setMinimumSize(80, 60);
    b->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; font-size: 12pt; }"));
    return b;
}

} // namespace

// ---------------------------------------------------------------------------------------------

VigiaOciosidade::VigiaOciosidade(QObject *parent) : QObject(parent)
{
    // Starts the clock at construction, so the idle time has a beginning even before any key or
    // button is pressed.
    m_ultimaEntrada.start();
}

VigiaOciosidade::~VigiaOciosidade()
{
    // The application object may already be gone when this one is destroyed at exit; there is then
    // no filter left to remove.
    if (m_instalado && qApp)
        qApp->removeEventFilter(this);
}

// Each call of gerenciarParada comes through here, and m_instalado keeps a repeated call from
// installing the filter again.
void VigiaOciosidade::instalar()
{
    if (!m_instalado)
        qApp->installEventFilter(this);
    m_instalado = true;
}

bool VigiaOciosidade::eventFilter(QObject *, QEvent *event)
{
    // Runs for every event of the application: a type test and, for input, a time stamp.
    switch (event->type()) {
    case QEvent::KeyPress:
        marcar();
        break;
    case QEvent::MouseButtonPress: {
        // Only the left and right buttons count as work; other buttons, the wheel and mere
        // movement leave the idle time running.
        const Qt::MouseButton botao = static_cast<QMouseEvent *>(event)->button();
        if (botao == Qt::LeftButton || botao == Qt::RightButton)
            marcar();
        break;
    }
    // The activity type is registered at run time and cannot be a case label, so it is compared
    // here.
    default:
        if (event->type() == m_atividade)
            marcar();
        break;
    }
    // False lets the event go on to its receiver; true would swallow the application's input.
    return false;
}

// ---------------------------------------------------------------------------------------------

GradeBlocos::GradeBlocos(const QString &nomeGrade, const QString &nomeBloco, int colunas, QSize tamanhoBloco,
                         QWidget *parent)
    : QScrollArea(parent), m_nomeBloco(nomeBloco), m_colunas(colunas), m_tamanho(tamanhoBloco)
{
    setObjectName(nomeGrade);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_interior = new QWidget(this);
    m_interior->setStyleSheet(QStringLiteral("background: %1;").arg(corCss(kFundo)));
    m_grade = new QGridLayout(m_interior);
    m_grade->setSpacing(4);
    m_grade->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(m_interior);
    // Five rows of tiles in sight.
    setFixedWidth(colunas * (tamanhoBloco.width() + 4) + 24);
    setMinimumHeight(5 * (tamanhoBloco.height() + 4) + 8);
}

// Rebuilds the tiles from the dataset, one per row and in row order. The position in m_blocos
// therefore equals the row number, which marcar, eventFilter and the click handlers rely on. An
// empty dataset leaves an empty grid.
void GradeBlocos::preencher(const Dataset &dados, const QString &coluna)
{
    // Deletes the old tiles at once, which also takes them out of the layout. A click on a
    // category refills only the reasons grid, so a tile is not deleted during its own mouse event.
    qDeleteAll(m_blocos);
    m_blocos.clear();
    for (int linha = 0; linha < dados.recordCount(); ++linha) {
        auto *bloco = new QLabel(dados.fieldAt(linha, coluna).toString(), m_interior);
        bloco->setObjectName(m_nomeBloco);
        bloco->setWordWrap(true);
        bloco->setAlignment(Qt::AlignCenter);
        bloco->setFixedSize(m_tamanho);
        bloco->setStyleSheet(estiloBloco(kBloco));
        // A QLabel has no clicked signal, so the grid watches each tile's mouse presses itself.
        bloco->installEventFilter(this);
        // Fills from left to right: with three columns, row 7 of the data lands in grid row 2,
        // column 1, both counted from 0.
        m_grade->addWidget(bloco, linha / m_colunas, linha % m_colunas);
        m_blocos << bloco;
    }
}

// Repaints every tile, so marking one clears the one marked before. A row outside the list leaves
// them all unmarked.
void GradeBlocos::marcar(int linha)
{
    for (int i = 0; i < m_blocos.size(); ++i)
        m_blocos[i]->setStyleSheet(estiloBloco(i == linha ? kBlocoMarcado : kBloco));
}

bool GradeBlocos::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // The scroll area also filters its own viewport's events: only a block's press counts.
        auto *bloco = qobject_cast<QLabel *>(watched);
        // A watched object that is not one of the tiles gives -1 and is ignored.
        const int linha = bloco ? int(m_blocos.indexOf(bloco)) : -1;
        if (linha >= 0)
            emit clicado(linha);
    }
    // The base class still needs the event, because scrolling depends on its own filtering of the
    // viewport.
    return QScrollArea::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------

TF_ControleParadaProducao::TF_ControleParadaProducao(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ControleParadaProducao"));
    setWindowTitle(tr("Controle Parada Produção"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("TF_ControleParadaProducao { background: %1; }").arg(corCss(kFundo)));
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, kFundo);
    setPalette(paleta);

    Q_ControleParadaProducao.setSql(QString::fromUtf8(kSqlControleParadaProducao));
    Q_CategoriaParada.setSql(QString::fromUtf8(kSqlCategoriaParada));
    Q_CategoriaParadaMotivo.setSql(QString::fromUtf8(kSqlCategoriaParadaMotivo));
    Q_Parametros.setSql(QString::fromUtf8(kSqlParametros));

    TimerOcioso = new QTimer(this);
    TimerOcioso->setObjectName(QStringLiteral("TimerOcioso"));
    // Single shot, because TimerOciosoTimer chooses the next wait itself: either what is left of
    // the interval or, after a stoppage, a full one.
    TimerOcioso->setSingleShot(true);
    cronoTimer = new QTimer(this);
    cronoTimer->setObjectName(QStringLiteral("cronoTimer"));
    cronoTimer->setInterval(1000);

    // The screen is its own: the inherited toolbar gives way to the left bar, and the inherited
    // exit button is one of its two "Voltar" (Escape reaches it).
    Panel_ToolBar->hide();
    B_Sair->setText(tr("&Voltar"));

    auto *layout = new QHBoxLayout(conteudo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(montarBarraLateral());
    auto *direita = new QVBoxLayout;
    direita->setContentsMargins(8, 0, 8, 8);
    auto *titulo = painel(this, QStringLiteral("pnlTitulo"));
    auto *tituloLayout = new QHBoxLayout(titulo);
    lblTitulo = rotulo(titulo, QStringLiteral("lblTitulo"), tr("Estação de Trabalho Parada"), 26);
    lblTitulo->setAlignment(Qt::AlignCenter);
    tituloLayout->addWidget(lblTitulo);
    direita->addWidget(titulo);
    direita->addWidget(montarCorpo(), 1);
    direita->addWidget(montarRodape());
    layout->addLayout(direita, 1);

    // These connections must follow the montar calls above, which create the buttons and grids
    // used here. The handlers run inside guarded because an exception must not pass from a slot
    // into Qt's event loop.
    connect(TimerOcioso, &QTimer::timeout, this, [this] { guarded([this] { TimerOciosoTimer(); }); });
    connect(cronoTimer, &QTimer::timeout, this, [this] { guarded([this] { cronoTimerTimer(); }); });
    // Closing a dialog leads to reject, so this button cannot get round the mandatory reason.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { close(); });
    connect(B_Logoff, &QToolButton::clicked, this, [this] { guarded([this] { B_LogoffClick(); }); });
    connect(DBCtrlGrid1, &GradeBlocos::clicado, this,
            [this](int linha) { guarded([this, linha] { lblDescricaoCategoriaParadaClick(linha); }); });
    connect(DBCtrlGrid2, &GradeBlocos::clicado, this,
            [this](int linha) { guarded([this, linha] { lblDescricaoMotivoClick(linha); }); });
}

TF_ControleParadaProducao::~TF_ControleParadaProducao() = default;

QWidget *TF_ControleParadaProducao::montarBarraLateral()
{
    auto *barra = painel(this, QStringLiteral("pnlBarraLateral"));
    auto *layout = new QVBoxLayout(barra);
    SpeedButton1 = botaoLateral(barra, QStringLiteral("SpeedButton1"), tr("&Voltar"), tr("Fechar a tela"));
    B_Logoff = botaoLateral(barra, QStringLiteral("B_Logoff"), tr("&Logoff"), tr("Logoff na aplicação"));
    layout->addWidget(SpeedButton1);
    layout->addStretch(1);
    layout->addWidget(B_Logoff);
    return barra;
}

QWidget *TF_ControleParadaProducao::montarCorpo()
{
    auto *corpo = new QWidget(this);
    auto *layout = new QHBoxLayout(corpo);
    auto *esquerda = new QVBoxLayout;
    lblParadoDesde = rotulo(corpo, QStringLiteral("lblParadoDesde"), tr("Parado desde"), 14);
    txtDataHoraInicio = rotulo(corpo, QStringLiteral("txtDataHoraInicio"), QString(), 18);
    // One column for the categories; the reasons grid below has three, each with its own tile name
    // and size.
    DBCtrlGrid1 = new GradeBlocos(QStringLiteral("DBCtrlGrid1"), QStringLiteral("lblDescricaoCategoriaParada"), 1,
                                  QSize(196, 82), corpo);
    esquerda->addWidget(lblParadoDesde);
    esquerda->addWidget(txtDataHoraInicio);
    esquerda->addWidget(DBCtrlGrid1, 1);

    auto *direita = new QVBoxLayout;
    lblCronometro = rotulo(corpo, QStringLiteral("lblCronometro"), QStringLiteral("00:00:00"), 36);
    lblCronometro->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBCtrlGrid2 =
        new GradeBlocos(QStringLiteral("DBCtrlGrid2"), QStringLiteral("lblDescricaoMotivo"), 3, QSize(198, 82), corpo);
    direita->addWidget(lblCronometro);
    direita->addWidget(DBCtrlGrid2, 1, Qt::AlignRight);

    layout->addLayout(esquerda);
    layout->addStretch(1);
    layout->addLayout(direita);
    return corpo;
}

QWidget *TF_ControleParadaProducao::montarRodape()
{
    auto *rodape = painel(this, QStringLiteral("pnlRodape"));
    auto *layout = new QGridLayout(rodape);
    txtLinhaProducao = rotulo(rodape, QStringLiteral("txtLinhaProducao"), QString(), 14);
    txtEstacaoTrabalho = rotulo(rodape, QStringLiteral("txtEstacaoTrabalho"), QString(), 14);
    txtOperador = rotulo(rodape, QStringLiteral("txtOperador"), QString(), 14);
    layout->addWidget(rotulo(rodape, QStringLiteral("lblLinhaProducao"), tr("Linha de Produção"), 11), 0, 0);
    layout->addWidget(rotulo(rodape, QStringLiteral("lblEstacaoTrabalho"), tr("Estação de Trabalho"), 11), 0, 1);
    layout->addWidget(rotulo(rodape, QStringLiteral("lblOperador"), tr("Operador"), 11), 0, 2);
    layout->addWidget(txtLinhaProducao, 1, 0);
    layout->addWidget(txtEstacaoTrabalho, 1, 1);
    layout->addWidget(txtOperador, 1, 2);
    return rodape;
}

// ---------------------------------------------------------------------------------------------

void TF_ControleParadaProducao::gerenciarParada(TPrograma programa, double idLinhaProducao)
{
    // The same trimmed name is written to the stoppage and used to look it up, so both sides must
    // get it from here.
    nomeTerminal = obterNomeTerminal().trimmed();
    programaAtivo = programa;
    vIdLinhaProducaoAtiva = idLinhaProducao;

    Q_Parametros.close();
    Q_Parametros.setParam(QStringLiteral("CODIGO_EMPRESA"), empresaAtual());
    Q_Parametros.open();
    m_intervaloOcioso = intervaloOcioso(Q_Parametros.field(QStringLiteral("TEMPO_OCIOSO_CTRL_PARADAS")));

    Q_ControleParadaProducao.close();
    Q_ControleParadaProducao.setParam(QStringLiteral("ESTACAO_TRABALHO"), nomeTerminal);
    Q_ControleParadaProducao.open();

    m_vigia.instalar();
    reiniciarContagem();

    if (Q_ControleParadaProducao.isEmpty())
        return;
    // A stoppage left open (a crash, a power cut, a logoff): the operator now in front of the
    // station answers for it. It is shown once the caller's screen is up.
    assumirParada(Q_ControleParadaProducao.num(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO")));
    // Read again so that the screen shows the operator just written, not the one who left the
    // stoppage open.
    Q_ControleParadaProducao.reopen();
    // Set before the queued call is posted: an idle timeout or an operator's request arriving in
    // between would otherwise start a stoppage of its own.
    m_emParada = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Runs after the screen closes and also if showing it fails; a flag left set would
            // stop the idle watch for good.
            const auto fim = qScopeGuard([this] {
                m_emParada = false;
                reiniciarContagem();
            });
            guarded([this] { mostrarParada(); });
        },
        Qt::QueuedConnection);
}

void TF_ControleParadaProducao::atualizaLinhaProducao(double idLinhaProducao)
{
    // The new line is kept in every case. The count restarts only when the watch is running and no
    // stoppage is up, since the end of a stoppage restarts it anyway.
    vIdLinhaProducaoAtiva = idLinhaProducao;
    if (m_vigia.instalado() && !m_emParada)
        reiniciarContagem();
}

void TF_ControleParadaProducao::ativaParadaProducao()
{
    // The operator's own request starts the stoppage now, with no idle time taken off, and passes
    // true so that a missing active order is reported.
    registrarParada(programaAtivo, true, 0);
}

// Stamp and timer start together, so both measure the same idle period; starting a timer that is
// already running replaces its remaining wait.
void TF_ControleParadaProducao::reiniciarContagem()
{
    m_vigia.marcar();
    TimerOcioso->start(m_intervaloOcioso);
}

// The timer only says that the idle time may have passed; the input stamp tells whether it did.
void TF_ControleParadaProducao::TimerOciosoTimer()
{
    if (m_emParada)
        return; // the screen that is up restarts the count when it closes
    const qint64 ocioso = m_vigia.msDesdeUltimaEntrada();
    if (ocioso < m_intervaloOcioso) {
        // Input does not touch the timer, it only renews the stamp. With an interval of 30000 ms
        // and a key pressed 12000 ms ago, the timer is set for the remaining 18000 ms, so it next
        // fires when the full interval could have passed.
        TimerOcioso->start(int(m_intervaloOcioso - ocioso));
        return;
    }
    // The stoppage began when the input stopped.
    registrarParada(programaAtivo, false, ocioso);
}

// Common path of the idle timeout and the operator's request. It returns only after the stoppage
// screen has closed, or at once when one is already up or no production is active.
void TF_ControleParadaProducao::registrarParada(TPrograma programa, bool pedidoOperador, qint64 msAntes)
{
    if (m_emParada)
        return;
    m_emParada = true;
    // Covers every way out below, including the early returns and exceptions: the flag is released
    // and a full idle interval begins.
    const auto fim = qScopeGuard([this] {
        m_emParada = false;
        reiniciarContagem();
    });

    const auto producao = producaoAtiva(programa, nomeTerminal, vIdLinhaProducaoAtiva, vIdTabelaPCP);
    // Without an active order an idle station is no stoppage. The timeout then stays silent, or
    // the warning would come back after each interval.
    if (!producao) {
        if (pedidoOperador)
            caixaAviso(this, tr("ATENÇÃO! Não existe Ordem de Produção Ativa."));
        return;
    }
    try {
        // False is not a failure: the station already has an open stoppage, and the query below
        // reads that one and shows it.
        if (!abrirParada(programa, nomeTerminal, *producao, msAntes))
            qCInfo(lcParada) << "station" << nomeTerminal << "already has an open stoppage";
        Q_ControleParadaProducao.close();
        Q_ControleParadaProducao.setParam(QStringLiteral("ESTACAO_TRABALHO"), nomeTerminal);
        Q_ControleParadaProducao.open();
    } catch (const std::exception &e) {
        qCWarning(lcParada) << "stoppage not written:" << e.what();
        caixaAviso(this, tr("Erro na inserção da Parada!"));
        return;
    }
    // The row may have been closed between the insert and this read; there is then nothing to ask
    // the operator.
    if (!Q_ControleParadaProducao.isEmpty())
        mostrarParada();
}

// Expects Q_ControleParadaProducao to be open on the stoppage to show.
void TF_ControleParadaProducao::mostrarParada()
{
    // Both picks go back to 0, so a reason from the previous stoppage cannot close this one.
    vUltimaCategoriaParadaSelecionada = 0;
    vUltimoMotivoParadaSelecioado = 0;
    dataInicial = Q_ControleParadaProducao.field(QStringLiteral("DATA_HORA_INICIO")).toDateTime();
    txtDataHoraInicio->setText(dataInicial.toString(QString::fromLatin1(kFormatoData) + QStringLiteral(" hh:mm:ss")));
    txtLinhaProducao->setText(Q_ControleParadaProducao.text(QStringLiteral("DESCRICAO_LINHA_PRODUCAO")));
    txtEstacaoTrabalho->setText(Q_ControleParadaProducao.text(QStringLiteral("DESCRICAO_ESTACAO_TRABALHO")));
    txtOperador->setText(Q_ControleParadaProducao.text(QStringLiteral("OPERADOR")));
    setWindowState(windowState() | Qt::WindowMaximized);
    // Blocks in its own event loop until the screen is closed. Timers keep firing meanwhile, which
    // is why TimerOciosoTimer tests m_emParada.
    exec();
}

void TF_ControleParadaProducao::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    guarded([this] { FormShow(); });
}

void TF_ControleParadaProducao::FormShow()
{
    Q_CategoriaParada.reopen();
    // The first category becomes current so that abrirMotivos has reasons to show, but it is
    // neither marked nor taken as picked: the operator must still click it.
    Q_CategoriaParada.setRecNo(0);
    DBCtrlGrid1->preencher(Q_CategoriaParada, QStringLiteral("DESCRICAO"));
    abrirMotivos();
    // Called directly so that the right duration appears at once instead of after the timer's
    // first second.
    cronoTimerTimer();
    cronoTimer->start();
}

// The reasons of the current category; a reason picked before belongs to no category shown.
void TF_ControleParadaProducao::abrirMotivos()
{
    // The parameter belongs to the category that is current in Q_CategoriaParada, so callers set
    // its row before coming here.
    Q_CategoriaParadaMotivo.close();
    Q_CategoriaParadaMotivo.setParam(QStringLiteral("ID_CATEGORIA_PARADA"),
                                     Q_CategoriaParada.num(QStringLiteral("ID_CATEGORIA_PARADA")));
    Q_CategoriaParadaMotivo.open();
    DBCtrlGrid2->preencher(Q_CategoriaParadaMotivo, QStringLiteral("DESCRICAO"));
    vUltimoMotivoParadaSelecioado = 0;
}

void TF_ControleParadaProducao::cronoTimerTimer()
{
    if (Q_ControleParadaProducao.isEmpty())
        return;
    // Both ends by the server's clock: a terminal with a wrong clock shows the true duration.
    try {
        lblCronometro->setText(formatarCronometro(
            duracaoParada(Q_ControleParadaProducao.num(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO")))));
    } catch (const DbError &e) {
        qCWarning(lcParada) << "stopwatch:" << e.message(); // the next second tries again
    }
}

void TF_ControleParadaProducao::lblDescricaoCategoriaParadaClick(int linha)
{
    // Clicking the category that is already current does not read the reasons again, so a reason
    // picked before stays picked. They are read again when the number of tiles differs from the
    // rows, which means the tiles do not show the current result.
    if (linha != Q_CategoriaParada.recNo() || DBCtrlGrid2->blocos().size() != Q_CategoriaParadaMotivo.recordCount()) {
        Q_CategoriaParada.setRecNo(linha);
        abrirMotivos();
    }
    DBCtrlGrid1->marcar(linha);
    vUltimaCategoriaParadaSelecionada = Q_CategoriaParada.num(QStringLiteral("ID_CATEGORIA_PARADA"));
}

// The tile number is the row number, so moving the dataset there yields the id that FormCloseQuery
// will write.
void TF_ControleParadaProducao::lblDescricaoMotivoClick(int linha)
{
    Q_CategoriaParadaMotivo.setRecNo(linha);
    DBCtrlGrid2->marcar(linha);
    vUltimoMotivoParadaSelecioado = Q_CategoriaParadaMotivo.num(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO"));
}

void TF_ControleParadaProducao::reject()
{
    // Stays false unless FormCloseQuery returns true, so an exception on the way keeps the screen
    // open.
    bool pode = false;
    guarded([this, &pode] { pode = FormCloseQuery(); });
    if (pode)
        TF_Single_Form5::reject();
}

bool TF_ControleParadaProducao::FormCloseQuery()
{
    // The ids are doubles and 0 means nothing picked yet. Both are needed: a reason chosen under
    // the preselected first category is not enough until a category tile is clicked as well.
    if (qFuzzyIsNull(vUltimaCategoriaParadaSelecionada) || qFuzzyIsNull(vUltimoMotivoParadaSelecioado)) {
        caixaAviso(this, tr("ATENÇÃO! É obrigatório informar o motivo da parada!"));
        return false;
    }
    try {
        const double id = Q_ControleParadaProducao.num(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"));
        // A stoppage already closed elsewhere keeps its first end time and reason, and the screen
        // closes as usual.
        if (!encerrarParada(id, vUltimoMotivoParadaSelecioado))
            qCInfo(lcParada) << "stoppage" << id << "was already closed";
    } catch (const std::exception &e) {
        // The stoppage stays open and is shown again the next time the station starts.
        qCWarning(lcParada) << "stoppage not closed:" << e.what();
        caixaErro(this, tr("Erro ao gravar o motivo da parada!"));
    }
    // Reached after a failed write too, so a database error does not lock the operator on this
    // screen. The timer stops before the query closes, because each tick reads the stoppage's id
    // from it.
    cronoTimer->stop();
    Q_ControleParadaProducao.close();
    return true;
}

void TF_ControleParadaProducao::B_LogoffClick()
{
    // The stoppage row is already written without an end time; it stays open for the next start.
    if (!caixaConfirmacao(this, tr("Confirma o Logoff da Aplicação?")))
        return;
    // The bare file name is passed, so copies started from another directory in this session end
    // as well. The screen is not closed through reject, so no reason is asked for.
    encerrarAplicacao(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}
