/*
 * Shows the production orders of a line, process and date, and starts weighing, stoppages,
 * closing, deactivation and the report for the current one. The first class builds the widgets;
 * the second holds the datasets and the behaviour. Filter changes click B_Localiza, whose handler
 * reloads Q_PesagemDesossa and rebuilds the grid. Each grid cell keeps its dataset row number, so
 * moving in the grid moves the dataset, and the actions read the dataset, not the grid. m_mostrado
 * holds back the date and line handlers until the first show has loaded lines and parameters.
 */
#include "station/pesagemdesossa.h"

#include "framework/caixas.h"
#include "framework/login.h"
#include "plugin/errorhook.h"
#include "plugin/utilities.h"
#include "report/pesagemdesossaimpressao.h"
#include "station/ordemproducao.h"
#include "station/pesagemdesossadetalhe.h"
#include "stoppages/controleparadaproducao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

using namespace ordemproducao;

namespace {

// Keeps the dataset row of each grid line.
constexpr int kLinhaDataset = Qt::UserRole + 1;

const QColor kSelecao(10, 36, 106);
// Text colours of whole rows; corDaLinha decides which one applies and preencherGrade paints it.
const QColor kCinza(128, 128, 128);
const QColor kVerde(0, 128, 0);

// Rounds first, then groups with a comma whatever the station's language: 1234.5 gives "1,235". A
// value that is no number shows as "0".
QString formatarQuantidade(const QVariant &valor)
{
    // "##,###,##0": thousands grouped, no decimals.
    return QLocale(QLocale::English).toString(qRound64(valor.toDouble()));
}

// Fills the given panel with one button and returns it. The panel, not the button, goes into the
// toolbar, so hiding the panel hides both. The panel owns layout and button.
QPushButton *botaoPainel(QWidget *painel, const QString &nome, const QString &texto, const QString &cor)
{
    painel->setAttribute(Qt::WA_StyledBackground);
    // Without a selector this rule also reaches the child button, so panel and button share the
    // colour.
    painel->setStyleSheet(QStringLiteral("background: %1;").arg(cor));
    auto *layout = new QHBoxLayout(painel);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *b = new QPushButton(texto, painel);
    b->setObjectName(nome);
    b->setStyleSheet(QStringLiteral("QPushButton { color: white; font-weight: bold; padding: 4px 12px; }"));
    layout->addWidget(b);
    return b;
}

} // namespace

// The order must match the column constants and the titles in the constructor; a new column needs
// an entry in all of these places. The index is not checked, so it has to lie between 0 and
// NumColunas - 1.
const char *TCF_PesagemDesossa::campoDaColuna(int coluna)
{
    static const char *const campos[NumColunas] = {"ID_TABELA_PCP",         "DESCRICAO_LOCAL", "SITUACAO",
                                                   "DESCRICAO_TABELA_PCP",  "CODIGO_PRODUTO",  "DESCRICAO_PRODUTO",
                                                   "DESC_QUEBRA",           "QUANTIDADE",      "PESADAS",
                                                   "CODIGO_UNIDADE_MEDIDA", "DATA_ABATE",      "PLACA",
                                                   "SITUACAO_TABELA_PCP",   "SITUACAO_OP"};
    return campos[coluna];
}

// Only creates and places widgets. No data is read and no signal is connected here; the derived
// class does that once all widgets exist.
TCF_PesagemDesossa::TCF_PesagemDesossa(QWidget *parent) : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossa"));
    setWindowTitle(tr("Entrada Produção"));
    resize(1100, 700);

    pnlIniciar = new QWidget(this);
    pnlIniciar->setObjectName(QStringLiteral("pnlIniciar"));
    btnIniciar = botaoPainel(pnlIniciar, QStringLiteral("btnIniciar"), tr("I&niciar"), QStringLiteral("green"));
    pnlParar = new QWidget(this);
    pnlParar->setObjectName(QStringLiteral("pnlParar"));
    btnParar = botaoPainel(pnlParar, QStringLiteral("btnParar"), tr("&Parar"), QStringLiteral("red"));

    // Toolbar from the left: Iniciar, Parar, separator, Sair, separator, Localizar, Imprime.
    const QList<QAction *> existentes = ToolBar1->actions();
    // Each insertion goes directly before this action, so the order of the calls is the order on
    // screen. With an empty toolbar the pointer is null and Qt appends instead.
    QAction *primeira = existentes.isEmpty() ? nullptr : existentes.first();
    ToolBar1->insertWidget(primeira, pnlIniciar);
    ToolBar1->insertWidget(primeira, pnlParar);
    ToolBar1->insertSeparator(primeira);
    mostrarNaBarra(b_detalhe, false);

    auto *layout = new QVBoxLayout(conteudo());
    auto *filtros = new QGridLayout;
    lblLinha = new QLabel(tr("Linha"), this);
    DBLookupComboBox2 = new QComboBox(this);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setMinimumWidth(320);
    lblProcesso = new QLabel(tr("Processo"), this);
    lblProcesso->setObjectName(QStringLiteral("lblProcesso"));
    cmbProcessos = new QComboBox(this);
    cmbProcessos->setObjectName(QStringLiteral("cmbProcessos"));
    lblData = new QLabel(tr("Data"), this);
    AdrockDateTimeEdit1 = new QDateEdit(this);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit1->setDisplayFormat(QString::fromLatin1(kFormatoData));
    AdrockDateTimeEdit1->setCalendarPopup(true);
    // The date changes only on purpose: Tab passes it by, so that an arrow key meant for the
    // order list never moves the date and empties the list. A click still edits it.
    AdrockDateTimeEdit1->setFocusPolicy(Qt::ClickFocus);
    lblTerminal = new QLabel(tr("Terminal"), this);
    lblTerminal->setObjectName(QStringLiteral("lblTerminal"));
    txtTerminal = new QLabel(this);
    txtTerminal->setObjectName(QStringLiteral("txtTerminal"));
    txtTerminal->setStyleSheet(QStringLiteral("font-weight: bold;"));
    filtros->addWidget(lblLinha, 0, 0);
    filtros->addWidget(DBLookupComboBox2, 0, 1);
    filtros->addWidget(lblTerminal, 0, 2);
    filtros->addWidget(txtTerminal, 0, 3);
    filtros->addWidget(lblProcesso, 1, 0);
    filtros->addWidget(cmbProcessos, 1, 1);
    filtros->addWidget(lblData, 2, 0);
    filtros->addWidget(AdrockDateTimeEdit1, 2, 1, Qt::AlignLeft);

    // One panel holds the three boxes so that ajustaTelaPorLinha can show or hide them together.
    pnlFiltraSituacao = new QWidget(this);
    pnlFiltraSituacao->setObjectName(QStringLiteral("pnlFiltraSituacao"));
    auto *situacoes = new QHBoxLayout(pnlFiltraSituacao);
    situacoes->setContentsMargins(0, 0, 0, 0);
    chkProgramada = new QCheckBox(tr("Programada"), pnlFiltraSituacao);
    chkProgramada->setObjectName(QStringLiteral("chkProgramada"));
    chkIniciado = new QCheckBox(tr("Ativa"), pnlFiltraSituacao);
    chkIniciado->setObjectName(QStringLiteral("chkIniciado"));
    chkIniciado->setChecked(true);
    chkEncerrada = new QCheckBox(tr("Desativada"), pnlFiltraSituacao);
    chkEncerrada->setObjectName(QStringLiteral("chkEncerrada"));
    chkEncerrada->setChecked(true);
    situacoes->addWidget(chkProgramada);
    situacoes->addWidget(chkIniciado);
    situacoes->addWidget(chkEncerrada);
    filtros->addWidget(pnlFiltraSituacao, 2, 2, 1, 2);
    filtros->setColumnStretch(4, 1);

    auto *acoes = new QHBoxLayout;
    B_Encerra = new QPushButton(tr("Encerrar Ordem"), this);
    B_Encerra->setObjectName(QStringLiteral("B_Encerra"));
    B_EncerrarOP = new QPushButton(tr("Finalizar"), this);
    B_EncerrarOP->setObjectName(QStringLiteral("B_EncerrarOP"));
    pnlLegenda = new QWidget(this);
    pnlLegenda->setObjectName(QStringLiteral("pnlLegenda"));
    auto *legenda = new QHBoxLayout(pnlLegenda);
    lblLegenda = new QLabel(pnlLegenda);
    lblLegenda->setObjectName(QStringLiteral("lblLegenda"));
    lblIniciada = new QLabel(tr("Iniciada"), pnlLegenda);
    lblIniciada->setObjectName(QStringLiteral("lblIniciada"));
    legenda->addWidget(lblLegenda);
    legenda->addWidget(lblIniciada);
    pnlLegenda->hide();
    acoes->addWidget(B_Encerra);
    acoes->addWidget(B_EncerrarOP);
    acoes->addStretch(1);
    acoes->addWidget(pnlLegenda);

    cxGrid1DBBandedTableView1 = new QTreeView(this);
    cxGrid1DBBandedTableView1->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1"));
    // The grid is a read-only list with a single current row, and that row stands for the order
    // the buttons act on.
    cxGrid1DBBandedTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBBandedTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1DBBandedTableView1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1DBBandedTableView1->setAlternatingRowColors(false);
    // Lets the tree measure one row and reuse its height, which holds only while no row becomes
    // taller than the others.
    cxGrid1DBBandedTableView1->setUniformRowHeights(true);
    // On the selected row white on dark blue replaces the grey, black or green text colour.
    QPalette paleta = cxGrid1DBBandedTableView1->palette();
    paleta.setColor(QPalette::Highlight, kSelecao);
    paleta.setColor(QPalette::HighlightedText, Qt::white);
    cxGrid1DBBandedTableView1->setPalette(paleta);
    gridModel = new QStandardItemModel(0, NumColunas, this);
    // In column order. "O. P." appears twice because the second one heads the grouping key, a
    // column that ajustarColunasPorTipoProcesso keeps hidden.
    const QStringList titulos{tr("O. P."),        tr("Procedência"), QStringLiteral("SITUACAO"),
                              tr("Descrição OP"), tr("Produto"),     tr("Descrição"),
                              tr("O. P."),        tr("Programada"),  tr("Realizada"),
                              tr("Und."),         tr("Data Abate"),  tr("Placa"),
                              tr("Situação"),     tr("Situação")};
    gridModel->setHorizontalHeaderLabels(titulos);
    for (int c : {ColProgramada, ColRealizada, ColUnidade})
        gridModel->horizontalHeaderItem(c)->setToolTip(tr("Quantidade"));
    cxGrid1DBBandedTableView1->setModel(gridModel);
    lblRodape = new QLabel(this);
    lblRodape->setObjectName(QStringLiteral("lblRodape"));
    lblRodape->setAlignment(Qt::AlignRight);

    // Shows the remarks of the current order; the afterScroll handler of Q_PesagemDesossa fills
    // it.
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setMaximumHeight(70);

    layout->addLayout(filtros);
    layout->addLayout(acoes);
    layout->addWidget(cxGrid1DBBandedTableView1, 1);
    layout->addWidget(lblRodape);
    layout->addWidget(DBMemo1);
}

// ---------------------------------------------------------------------------------------------

TF_PesagemDesossa::TF_PesagemDesossa(QWidget *parent) : TCF_PesagemDesossa(parent)
{
    // The statements are only assigned here. The datasets are opened in FormShow and later, when
    // their parameters are known.
    Q_Linha.setSql(QString::fromUtf8(kSqlLinha));
    Q_LinhaPadrao.setSql(QString::fromUtf8(kSqlLinhaPadrao));
    Q_Parametros.setSql(QString::fromUtf8(kSqlParametros));
    Q_Processo.setSql(QString::fromUtf8(kSqlProcesso));
    Q_Parametro_Balanca.setSql(QString::fromUtf8(kSqlParametroBalanca));
    Q_PesagemDesossa.setSql(QString::fromUtf8(kSqlPesagemDesossa));

    // The combo boxes use the datasets themselves as models, so item n is record n. That is why
    // recNo() can be given to the combo and a combo index to setRecNo() without a lookup. Column 0
    // is provisional: the right column is set after the dataset has been opened.
    DBLookupComboBox2->setModel(&Q_Linha);
    DBLookupComboBox2->setModelColumn(0);
    cmbProcessos->setModel(&Q_Processo);
    // This form owns the object as its parent, so F_ControleParadaProducao must not be used to
    // delete it.
    controleParada = new TF_ControleParadaProducao(this);
    F_ControleParadaProducao = controleParada;

    // Turns a method into a slot that runs inside guarded(). Qt does not support exceptions
    // leaving a slot, and these methods reach the database and may throw.
    auto handler = [this](auto method) { return [this, method] { guarded([this, method] { (this->*method)(); }); }; };
    connect(btnIniciar, &QPushButton::clicked, this, handler(&TF_PesagemDesossa::btnIniciarClick));
    connect(btnParar, &QPushButton::clicked, this, handler(&TF_PesagemDesossa::btnPararClick));
    connect(B_Encerra, &QPushButton::clicked, this, handler(&TF_PesagemDesossa::B_EncerraClick));
    connect(B_EncerrarOP, &QPushButton::clicked, this, handler(&TF_PesagemDesossa::B_EncerrarOPClick));
    connect(b_imprime, &QToolButton::clicked, this, handler(&TF_PesagemDesossa::b_imprimeClick));
    connect(b_detalhe, &QToolButton::clicked, this, handler(&TF_PesagemDesossa::btnIniciarClick));
    // Group headings carry no dataset row, so a double click on one starts nothing; on an order it
    // does the same as Iniciar.
    connect(cxGrid1DBBandedTableView1, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.data(kLinhaDataset).isValid())
            guarded([this] { btnIniciarClick(); });
    });
    // activated fires only for a choice by the user, so FormShow can set the line without starting
    // a search. The dataset has to move first, because the search reads the line from Q_Linha.
    connect(DBLookupComboBox2, &QComboBox::activated, this, [this](int index) {
        guarded([this, index] {
            linhaSelecionada(index);
            B_Localiza->click();
        });
    });
    // No dataset is moved here: the search takes the process from the combo's current index.
    connect(cmbProcessos, &QComboBox::activated, this, [this] { B_Localiza->click(); });
    // A session the server ended while the station was idle is told once, after reconnecting.
    connect(dataBase().aviso(), &AvisoConexao::sessaoPerdida, this, [this](bool restabelecida, const QString &motivo) {
        // An open modal window, such as the weighing station, blocks this form, so the message
        // must belong to that window to be answerable.
        QWidget *pai = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
        if (restabelecida)
            caixaAviso(pai, tr("A conexão com o banco de dados caiu e foi restabelecida. Nada foi perdido: a estação "
                               "está pronta para a próxima pesagem."));
        else
            caixaAviso(pai, tr("A conexão com o banco de dados caiu e ainda não foi restabelecida (%1). A próxima "
                               "operação tentará reconectar.")
                                .arg(motivo));
    });
    // Until FormShow has set the flag, a date change must not search, since lines and parameters
    // are not loaded yet.
    connect(AdrockDateTimeEdit1, &QDateEdit::dateChanged, this, [this] {
        if (m_mostrado)
            B_Localiza->click();
    });
    definirValidacaoSaida(AdrockDateTimeEdit1, [this] { verificarData(); });
    // clicked, unlike toggled, reports only the user's action, so setting a box from code starts
    // no search.
    for (QCheckBox *box : {chkProgramada, chkIniciado, chkEncerrada})
        connect(box, &QCheckBox::clicked, this, [this] { B_Localiza->click(); });
    // Bound to the selection model that setModel created in the base constructor. Giving the view
    // another model later would replace it and cut this connection.
    connect(cxGrid1DBBandedTableView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { guarded([this] { linhaDaGradeMudou(); }); });
    // Keeps the print button and the remarks in step with the current order. Printing needs
    // situation "A", the value encerrarOrdemManual writes when an order is closed.
    connect(&Q_PesagemDesossa, &Dataset::afterScroll, this, [this] {
        b_imprime->setEnabled(Q_PesagemDesossa.text(QStringLiteral("SITUACAO")) == QLatin1String("A"));
        DBMemo1->setPlainText(
            Q_PesagemDesossa.isOpen() ? Q_PesagemDesossa.text(QStringLiteral("OBSERVACAO_ORDEM_PRODUCAO")) : QString());
    });
    // Fires when the current line changes. While the form is being set up it does nothing, because
    // FormShow adjusts the screen itself. Afterwards the stoppage control is also told the new
    // line, if its panel shows.
    connect(&Q_Linha, &Dataset::afterScroll, this, [this] {
        if (!m_mostrado)
            return;
        guarded([this] {
            ajustaTelaPorLinha();
            if (pnlParar->isVisible())
                atualizaLinhaProducaoParada(Q_Linha.num(QStringLiteral("ID_LINHA_PRODUCAO")));
        });
    });
}

TF_PesagemDesossa::~TF_PesagemDesossa() = default;

// Show events come again whenever the window reappears, so the flag limits the setup to once. If
// FormShow throws before setting it, the next show tries again.
void TF_PesagemDesossa::showEvent(QShowEvent *event)
{
    TCF_PesagemDesossa::showEvent(event);
    if (!m_mostrado)
        guarded([this] { FormShow(); });
}

// The order matters: the lines come first, because the company is read from the current line;
// location, parameters and settings depend on that company or decide what is visible; the first
// search comes after all of them.
void TF_PesagemDesossa::FormShow()
{
    // The upper-case name is what later searches pass as TERMINAL and ESTACAO.
    NomeTerminal = obterNomeTerminal().toUpper();
    Q_Linha.close();
    Q_Linha.setParam(QStringLiteral("VERSAO_CONTROLE_ESTOQUE"),
                     valorConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt());
    Q_Linha.open();
    // The column position can be asked for only now that the dataset is open.
    DBLookupComboBox2->setModelColumn(Q_Linha.columnIndex(QStringLiteral("DESCRICAO")));

    Q_LinhaPadrao.close();
    Q_LinhaPadrao.setParam(QStringLiteral("CODIGO_EMPRESA"), empresaAtual());
    Q_LinhaPadrao.open();
    if (!Q_LinhaPadrao.isEmpty() &&
        Q_Linha.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Q_LinhaPadrao.field(QStringLiteral("ID_LINHA_PRODUCAO"))))
        DBLookupComboBox2->setCurrentIndex(Q_Linha.recNo());
    else
        DBLookupComboBox2->setCurrentIndex(Q_Linha.recNo());
    // Called directly because the line's afterScroll handler still returns early at this point.
    ajustaTelaPorLinha();

    const double empresa = Q_Linha.num(QStringLiteral("CODIGO_EMPRESA"));
    UsandoLocalProducao = usaProducaoPorLocal(empresa);
    // 0 has two meanings here: production by location is off, or the user's location was left
    // empty. Read it together with UsandoLocalProducao; -1 means that no location is registered.
    LocalProducao = UsandoLocalProducao ? buscaLocalProducaoUsuario(empresa) : 0;

    // Parameters decide which controls show; read them before the first search.
    Q_Parametros.close();
    Q_Parametros.setParam(QStringLiteral("CODIGO_EMPRESA"), empresa);
    Q_Parametros.open();

    v_utiliza_rendimento = valorConfiguracao(QStringLiteral("utiliza_rendimento"));
    const bool rendimento = v_utiliza_rendimento.toInt() == 1;
    // Closing by hand is offered only where utiliza_rendimento is not 1.
    B_Encerra->setVisible(!rendimento);
    cxGrid1DBBandedTableView1->setColumnHidden(ColSituacaoTabela, !rendimento);
    lblLegenda->setText(rendimento ? tr("Programado") : tr("Pendente"));
    lblIniciada->setVisible(rendimento);
    // From here on the visibility of this panel is the switch for stoppage control; other methods
    // test the panel, not the parameter.
    mostrarNaBarra(pnlParar, Q_Parametros.integer(QStringLiteral("UTILIZA_CONTROLE_PARADAS")) == 1);

    m_mostrado = true;
    // The handlers are live by now, so without blocking the signals a changed date would search
    // once by itself and a second time through the click below.
    AdrockDateTimeEdit1->blockSignals(true);
    AdrockDateTimeEdit1->setDate(QDate::currentDate());
    AdrockDateTimeEdit1->blockSignals(false);
    B_Localiza->click();
    // The keyboard starts on the order list.
    cxGrid1DBBandedTableView1->setFocus();

    // isVisibleTo asks whether the panel would show inside this form, without depending on the
    // form itself being on screen yet.
    if (pnlParar->isVisibleTo(this))
        gerenciarParadaEntradaProducao(Q_LinhaPadrao.num(QStringLiteral("ID_LINHA_PRODUCAO")));
}

// Moving the record emits the dataset's afterScroll, which adjusts the screen to the new line.
void TF_PesagemDesossa::linhaSelecionada(int index)
{
    Q_Linha.setRecNo(index);
}

// Shows only what the current line uses. Lines with stages get their process list reloaded, lines
// of type "I" get the situation boxes, and the unit column depends on GERA_MATERIA_PRIMA_PRODUTO.
// It reads Q_Linha, so the dataset must already stand on the line.
void TF_PesagemDesossa::ajustaTelaPorLinha()
{
    const bool etapas = Q_Linha.integer(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")) == 1;
    lblProcesso->setVisible(etapas);
    cmbProcessos->setVisible(etapas);
    if (etapas) {
        Q_Processo.close();
        Q_Processo.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), Q_Linha.num(QStringLiteral("ID_LINHA_PRODUCAO")));
        Q_Processo.open();
        cmbProcessos->setModelColumn(Q_Processo.columnIndex(QStringLiteral("DESCRICAO_PROCESSO")));
        // The first process is preselected because changing the index from code starts no search;
        // -1 leaves the combo blank when the line has no process.
        cmbProcessos->setCurrentIndex(Q_Processo.isEmpty() ? -1 : 0);
    }
    cxGrid1DBBandedTableView1->setColumnHidden(ColUnidade,
                                               Q_Linha.integer(QStringLiteral("GERA_MATERIA_PRIMA_PRODUTO")) != 1);
    pnlFiltraSituacao->setVisible(Q_Linha.text(QStringLiteral("TIPO_PROCESSO")) == QLatin1String("I"));
}

// Compares with the database server's date, so a wrong clock on the station has no influence;
// today is still accepted. The exception after the message stops whatever called this check.
void TF_PesagemDesossa::verificarData()
{
    if (AdrockDateTimeEdit1->date() > dataHoraServidor().date()) {
        caixaErro(this, tr("Data ordem não pode ser maior que a atual !"));
        throw std::runtime_error("data futura");
    }
}

// Serves two cases: the search when no location is registered, and the start of weighing when the
// location is empty.
void TF_PesagemDesossa::mostrarErroLocalProducao()
{
    caixaErro(this, tr("Nenhum \"Local de Produção\" cadastrado para o usuário ") + usuarioAtual() + u'.' + u'\n' +
                        tr(" Informe o Local de Produção nos Parâmetros para continuar !"));
}

// Reloads the list from the current filters in a fixed order: date check, emptying the grid,
// location check, parameters of the line's company, the query, the scale settings, and then
// columns and rows.
void TF_PesagemDesossa::B_LocalizaClick()
{
    TCF_PesagemDesossa::B_LocalizaClick();
    // The same rule as verificarData, but it ends with a plain return and puts the focus back on
    // the date. The dataset is not closed yet, so the previous orders stay listed.
    if (AdrockDateTimeEdit1->date() > dataHoraServidor().date()) {
        caixaErro(this, tr("Data ordem não pode ser maior que a atual !"));
        AdrockDateTimeEdit1->setFocus();
        return;
    }
    // Emptied before the next check, so that a refused search does not leave the orders of an
    // earlier one on screen.
    Q_PesagemDesossa.close();
    preencherGrade();
    // Only -1 stops the search. An empty location (0) still lists orders and is refused when
    // weighing is started.
    if (UsandoLocalProducao && LocalProducao == -1) {
        btnIniciar->setEnabled(false);
        mostrarErroLocalProducao();
        return;
    }
    // Read again for each search because the chosen line may belong to another company.
    const double empresa = Q_Linha.num(QStringLiteral("CODIGO_EMPRESA"));
    Q_Parametros.close();
    Q_Parametros.setParam(QStringLiteral("CODIGO_EMPRESA"), empresa);
    Q_Parametros.open();
    const bool porTerminal = Q_Parametros.integer(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")) != 0;
    lblTerminal->setVisible(porTerminal);
    txtTerminal->setVisible(porTerminal);

    // For lines without the situation boxes this is false, whatever state the hidden boxes are in.
    const bool filtra = pnlFiltraSituacao->isVisibleTo(this);
    Q_PesagemDesossa.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), Q_Linha.num(QStringLiteral("ID_LINHA_PRODUCAO")));
    Q_PesagemDesossa.setParam(QStringLiteral("DATA_DESOSSA"), AdrockDateTimeEdit1->date());
    Q_PesagemDesossa.setParam(QStringLiteral("ID_LOCAL_PRODUCAO"), double(LocalProducao));
    Q_PesagemDesossa.setParam(QStringLiteral("TERMINAL"), NomeTerminal);
    Q_PesagemDesossa.setParam(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"),
                              Q_Parametros.integer(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")));
    // A line without stages hides the combo, which may still hold the processes of an earlier
    // line, so 0 is sent instead of its index.
    Q_PesagemDesossa.setParam(
        QStringLiteral("ID_PROCESSO"),
        cmbProcessos->isVisibleTo(this)
            ? Q_Processo.fieldAt(cmbProcessos->currentIndex(), QStringLiteral("ID_PROCESSO")).toDouble()
            : 0.0);
    // For an "I" line with the initial ticks the query gets 1, "X", "Ativa" and "Desativada". For
    // other lines it gets 0 and "X" three times.
    Q_PesagemDesossa.setParam(QStringLiteral("FILTRA_SITUACAO"), filtra ? 1 : 0);
    Q_PesagemDesossa.setParam(QStringLiteral("PROGRAMADA"),
                              valorFiltro(filtra && chkProgramada->isChecked(), QStringLiteral("Programada")));
    Q_PesagemDesossa.setParam(QStringLiteral("ATIVA"),
                              valorFiltro(filtra && chkIniciado->isChecked(), QStringLiteral("Ativa")));
    Q_PesagemDesossa.setParam(QStringLiteral("DESATIVADA"),
                              valorFiltro(filtra && chkEncerrada->isChecked(), QStringLiteral("Desativada")));
    Q_PesagemDesossa.open();
    // Also enables the button again after an earlier search turned it off for a missing location.
    btnIniciar->setEnabled(!Q_PesagemDesossa.isEmpty());

    // Reset first, so that a terminal without a scale row does not keep the answer of an earlier
    // search. Two decimals apply both when the row is missing and when its NUMERO_DECIMAIS is
    // NULL.
    parametro_balanca = false;
    Q_Parametro_Balanca.close();
    Q_Parametro_Balanca.setParam(QStringLiteral("CODIGO_EMPRESA"), empresa);
    Q_Parametro_Balanca.setParam(QStringLiteral("ESTACAO"), NomeTerminal);
    Q_Parametro_Balanca.open();
    if (!Q_Parametro_Balanca.isEmpty()) {
        parametro_balanca = true;
        const QVariant decimais = Q_Parametro_Balanca.field(QStringLiteral("NUMERO_DECIMAIS"));
        numero_decimais = decimais.isNull() ? 2 : decimais.toDouble();
    } else {
        numero_decimais = 2;
    }
    AliasTerminal = Q_Parametro_Balanca.isEmpty() ? QString() : Q_Parametro_Balanca.text(QStringLiteral("NOME_ALIAS"));
    if (txtTerminal->isVisibleTo(this))
        txtTerminal->setText(AliasTerminal);

    cxGrid1DBBandedTableView1->setColumnHidden(ColProgramada,
                                               Q_Linha.integer(QStringLiteral("EXIBIR_QNTD_PROG_ENT_PROD")) != 1);
    // Columns are shown or hidden before the rows are filled, since filling ends by fitting the
    // widths.
    ajustarColunasPorTipoProcesso();
    preencherGrade();
}

// Type "D" adds slaughter date and plate. Type "I" is grouped by order, so the order's own columns
// go, the situation of the O. P. replaces that of the table, and the Finalizar button appears.
// Other types get the plain list.
void TF_PesagemDesossa::ajustarColunasPorTipoProcesso()
{
    const QString tipo = Q_Linha.text(QStringLiteral("TIPO_PROCESSO"));
    QTreeView *grade = cxGrid1DBBandedTableView1;
    grade->setColumnHidden(ColDataAbate, tipo != QLatin1String("D"));
    grade->setColumnHidden(ColPlaca, tipo != QLatin1String("D"));
    const bool agrupada = tipo == QLatin1String("I");
    grade->setColumnHidden(ColOP, agrupada);
    grade->setColumnHidden(ColDescricaoOP, agrupada);
    grade->setColumnHidden(ColSituacaoTabela, agrupada);
    grade->setColumnHidden(ColSituacaoOP, !agrupada);
    grade->setColumnHidden(ColSituacao, true);
    grade->setColumnHidden(ColQuebra, true);
    B_EncerrarOP->setVisible(agrupada);
}

// Rebuilds the grid from the open dataset, flat or, for "I" lines, as a tree. Rows with
// DESC_QUEBRA 10, 11, 10 give heading 10 with dataset rows 0 and 2, and heading 11 with row 1. The
// grid position can therefore differ from the dataset row, which is why cells carry the latter.
void TF_PesagemDesossa::preencherGrade()
{
    // This deletes the old items and leaves no current cell, so linhaAtualDaGrade gives -1 and the
    // dataset is not moved meanwhile.
    gridModel->removeRows(0, gridModel->rowCount());
    const bool agrupada = Q_Linha.isOpen() && Q_Linha.text(QStringLiteral("TIPO_PROCESSO")) == QLatin1String("I");
    // Only finds a heading again by its text; the headings belong to gridModel once they are
    // appended.
    QHash<QString, QStandardItem *> grupos;
    double totalProgramado = 0;
    double totalRealizado = 0;
    for (int row = 0; row < Q_PesagemDesossa.recordCount(); ++row) {
        QList<QStandardItem *> itens;
        // Decided once per row from the raw situations and then applied to each cell; Padrao sets
        // no colour, so the view's own text colour stays.
        const CorLinha cor =
            corDaLinha(v_utiliza_rendimento, Q_PesagemDesossa.fieldAt(row, QStringLiteral("SITUACAO")).toString(),
                       Q_PesagemDesossa.fieldAt(row, QStringLiteral("SITUACAO_TABELA_PCP")).toString());
        for (int c = 0; c < NumColunas; ++c) {
            const QVariant valor = Q_PesagemDesossa.fieldAt(row, QString::fromLatin1(campoDaColuna(c)));
            QString texto;
            if (c == ColProgramada || c == ColRealizada)
                texto = formatarQuantidade(valor);
            else if (valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime)
                texto = valor.toDate().toString(QString::fromLatin1(kFormatoData));
            else
                texto = valor.toString();
            auto *item = new QStandardItem(texto);
            // Stored in every cell, because the current cell may be in any column when
            // linhaAtualDaGrade reads it.
            item->setData(row, kLinhaDataset);
            if (c == ColProgramada || c == ColRealizada)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (cor == CorLinha::Cinza)
                item->setForeground(kCinza);
            else if (cor == CorLinha::Preto)
                item->setForeground(Qt::black);
            else if (cor == CorLinha::Verde)
                item->setForeground(kVerde);
            itens << item;
        }
        totalProgramado += Q_PesagemDesossa.fieldAt(row, QStringLiteral("QUANTIDADE")).toDouble();
        totalRealizado += Q_PesagemDesossa.fieldAt(row, QStringLiteral("PESADAS")).toDouble();
        if (agrupada) {
            const QString quebra = Q_PesagemDesossa.fieldAt(row, QStringLiteral("DESC_QUEBRA")).toString();
            // A reference into the hash: an unknown key is inserted with a null pointer, and the
            // assignment below fills that same entry for the next row.
            QStandardItem *&grupo = grupos[quebra];
            if (!grupo) {
                grupo = new QStandardItem(tr("O. P.") + QStringLiteral(": ") + quebra);
                // A heading is not an order, so it cannot be selected and gets no dataset row
                // number.
                grupo->setSelectable(false);
                gridModel->appendRow(grupo);
            }
            grupo->appendRow(itens);
        } else {
            gridModel->appendRow(itens);
        }
    }
    cxGrid1DBBandedTableView1->setRootIsDecorated(agrupada);
    if (agrupada) {
        cxGrid1DBBandedTableView1->expandAll();
        // Spanning belongs to the rows just created, so it is set again after each fill; it lets
        // the heading text run across the columns.
        for (int r = 0; r < gridModel->rowCount(); ++r)
            cxGrid1DBBandedTableView1->setFirstColumnSpanned(r, QModelIndex(), true);
    }
    cxGrid1DBBandedTableView1->header()->resizeSections(QHeaderView::ResizeToContents);
    // The totals are rounded after adding: two orders of 10.4 show as 10 each, but the footer says
    // 21.
    lblRodape->setText(tr("Programada: %1    Realizada: %2")
                           .arg(QString::number(qRound64(totalProgramado)), QString::number(qRound64(totalRealizado))));
    // Select the first order.
    QModelIndex primeira = gridModel->index(0, 0);
    // In a grouped list the first top-level row is a heading, so step down to its first order.
    if (agrupada && primeira.isValid())
        primeira = gridModel->index(0, 0, primeira);
    // Setting the current cell moves the dataset through linhaDaGradeMudou. An empty grid has
    // nothing to move to, so the signal is emitted by hand to refresh the print button and the
    // remarks.
    if (primeira.isValid())
        cxGrid1DBBandedTableView1->setCurrentIndex(primeira);
    else
        emit Q_PesagemDesossa.afterScroll();
}

// Gives the dataset row, not the grid position; -1 when there is no current cell or it is a group
// heading.
int TF_PesagemDesossa::linhaAtualDaGrade() const
{
    const QVariant row = cxGrid1DBBandedTableView1->currentIndex().data(kLinhaDataset);
    return row.isValid() ? row.toInt() : -1;
}

// On a heading the dataset stays on the order it had, and the buttons go on using that one.
void TF_PesagemDesossa::linhaDaGradeMudou()
{
    const int row = linhaAtualDaGrade();
    if (row >= 0)
        Q_PesagemDesossa.setRecNo(row);
}

// Opens the weighing station for the current order if its table is "Iniciada" as listed and the
// user's location is not empty. Whether it was refused or has run, the list is searched again,
// because the situation may have changed.
void TF_PesagemDesossa::btnIniciarClick()
{
    if (Q_PesagemDesossa.isEmpty())
        return;
    if (Q_PesagemDesossa.text(QStringLiteral("SITUACAO_TABELA_PCP")) != QLatin1String("Iniciada")) {
        caixaAviso(this,
                   tr("Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. "));
    } else if (UsandoLocalProducao && LocalProducao == 0) {
        mostrarErroLocalProducao();
    } else {
        // Read before the search, which reloads the dataset; the id then serves to find the same
        // order again.
        const double ordem = Q_PesagemDesossa.num(QStringLiteral("ID_ORDEM_PRODUCAO"));
        mostrarEstacaoPesagem();
        B_Localiza->click();
        Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), ordem);
        return;
    }
    B_Localiza->click();
}

// The panel is visible only where the company uses stoppage control, so a hidden one makes this do
// nothing.
void TF_PesagemDesossa::btnPararClick()
{
    if (pnlParar->isVisible())
        ativaParadaProducao(Q_PesagemDesossa.num(QStringLiteral("ID_TABELA_PCP")));
}

// The login comes before any write. encerrarOrdemManual gets the listed situation as the previous
// one for its log, and false from it means the order was closed before, which is the only outcome
// reported here.
void TF_PesagemDesossa::B_EncerraClick()
{
    if (Q_PesagemDesossa.isEmpty())
        return;
    if (!loginSupervisorEncerramento())
        return;
    const QString situacao = Q_PesagemDesossa.text(QStringLiteral("SITUACAO"));
    if (!encerrarOrdemManual(Q_PesagemDesossa.num(QStringLiteral("ID_ORDEM_PRODUCAO")), situacao))
        caixaInformacao(this, tr("Ordem Já Encerrada ou Finalizada Automaticamente!"));
}

// Compares the listed situation with the one in the database now. If they differ, the list is
// refreshed and false returned, so the user decides again on current data and the caller must
// stop.
bool TF_PesagemDesossa::verificaSituacaoOP()
{
    const double id = Q_PesagemDesossa.num(QStringLiteral("ID_TABELA_PCP"));
    if (situacaoTabelaPcp(id) == Q_PesagemDesossa.text(QStringLiteral("SITUACAO_TABELA_PCP")))
        return true;
    // Format 'f' with no decimals prints a large id in full: 1234567, not 1.23457e+06.
    caixaAviso(this, tr("Atenção!") + tr("A OP ") + QString::number(id, 'f', 0) +
                         tr(" pode ter sido alterada por outro programa e não está com a situação correta! Para "
                            "prosseguir é necessário atualizar a tela."));
    B_Localiza->click();
    return false;
}

// Deactivates the production entry of the current order in the grouped list. Each check returns
// before anything is written, and the list is searched again after the write.
void TF_PesagemDesossa::B_EncerrarOPClick()
{
    if (Q_PesagemDesossa.isEmpty())
        return;
    const QString id = QString::number(Q_PesagemDesossa.num(QStringLiteral("ID_TABELA_PCP")), 'f', 0);
    if (!caixaConfirmacao(this, tr("Deseja desativar a Entrada da Produção da O.P. ") + id + tr(" ? ")))
        return;
    // Checked after the question, since the situation may change while the dialog is open. Once it
    // passes, the listed value tested below equals the one just read from the database.
    if (!verificaSituacaoOP())
        return;
    if (Q_PesagemDesossa.text(QStringLiteral("SITUACAO_TABELA_PCP")) != QLatin1String("Iniciada")) {
        caixaErro(this, tr("Atenção! A O. P. ") + id + tr(" não esta iniciada. Por favor, verifique!"));
        return;
    }
    desativaEntradaProducao(Q_PesagemDesossa.num(QStringLiteral("ID_TABELA_PCP")));
    B_Localiza->click();
}

// Relies on the button being enabled only for orders in situation "A"; nothing is checked again
// here.
void TF_PesagemDesossa::b_imprimeClick()
{
    abrirRelatorioPesagem();
}

void TF_PesagemDesossa::AdrockDateTimeEdit1Exit()
{
    verificarData();
}

// The weighing station runs modally on the list's current order and is released on closing.
void TF_PesagemDesossa::mostrarEstacaoPesagem()
{
    // A local object, so the station is destroyed as soon as exec() returns. It gets this form as
    // parent.
    TF_PesagemDesossaDetalhe estacao(this);
    estacao.exec();
}

// Closing an order by hand needs a supervisor's database login.
bool TF_PesagemDesossa::loginSupervisorEncerramento()
{
    // The result has to be read after exec() and before the dialog goes out of scope.
    TF_LoginLiberacaoPesagemDesossa login(this);
    login.exec();
    return login.Conected;
}
// The weighing report of the list's current order and date, modal, released on closing.
void TF_PesagemDesossa::abrirRelatorioPesagem()
{
    TF_PesagemDesossaImpressao relatorio(Q_PesagemDesossa.integer(QStringLiteral("CODIGO_EMPRESA")),
                                         Q_PesagemDesossa.num(QStringLiteral("ID_ORDEM_PRODUCAO")),
                                         AdrockDateTimeEdit1->date(), this);
    relatorio.exec();
}

// Tells the shared stoppage control which program is asking, here production entry, and for which
// line.
void TF_PesagemDesossa::gerenciarParadaEntradaProducao(double idLinha)
{
    controleParada->gerenciarParada(controleparada::TPrograma::EntradaProducao, idLinha);
}

void TF_PesagemDesossa::atualizaLinhaProducaoParada(double idLinha)
{
    controleParada->atualizaLinhaProducao(idLinha);
}

// The table id must be set first, because the activating call takes no argument and would
// otherwise work with the id left from before.
void TF_PesagemDesossa::ativaParadaProducao(double idTabelaPcp)
{
    controleParada->setIdTabelaPCP(idTabelaPcp);
    controleParada->ativaParadaProducao();
}
