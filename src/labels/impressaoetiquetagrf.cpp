/*
 * Lets the operator tick graphics packages, then the files inside them, and sends those files to
 * the graphics port. Two modal windows share the work: the selection window owns the models, and
 * the sending window shows and updates its Q_GrfItem instead of a copy. The choices reach the SQL
 * through rows of VORDO.CLAUSULA_IN: key 99 holds the layouts of the order and has to be filled
 * before the selection window is shown, while key 1 holds the ticked packages and is rebuilt at
 * each press of "&Arquivos". The tick in column 0 of a row is the choice; the highlighted row has
 * no influence on what is sent.
 */
#include "labels/impressaoetiquetagrf.h"

#include "framework/caixas.h"
#include "labels/impressoraetiqueta.h"
#include "labels/pacotegrf.h"
#include "labels/portaimpressao.h"
#include "plugin/errorhook.h"
#include "plugin/utilities.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The box can still be ticked although the text is not editable, because Qt keeps the two as
// separate item flags. The check state is the sole record of the choice: marcado() reads it back
// from column 0.
QStandardItem *itemSelecao(bool marcado)
{
    auto *item = new QStandardItem;
    item->setCheckable(true);
    item->setEditable(false);
    item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    return item;
}

QStandardItem *itemLeitura(const QVariant &valor)
{
    auto *item = new QStandardItem;
    item->setData(valor, Qt::DisplayRole);
    item->setEditable(false);
    return item;
}

// The view does not take ownership of the model, so the model must outlive it. This is what lets
// the sending window show Q_GrfItem and be destroyed while the selection window keeps the data.
QTableView *grade(QWidget *pai, const QString &nome, QStandardItemModel *modelo)
{
    auto *view = new QTableView(pai);
    view->setObjectName(nome);
    view->setModel(modelo);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

// Only for models whose column 0 comes from itemSelecao(), that is Q_Grf and Q_GrfItem, and only
// for an existing row: item() returns a null pointer outside the model and it is dereferenced
// here.
bool marcado(const QStandardItemModel *modelo, int linha)
{
    return modelo->item(linha, 0)->checkState() == Qt::Checked;
}

// Moves a toolbar button to just before `antes`, keeping the toolbar's left-to-right order.
void moverAntes(QToolBar *barra, QWidget *botao, QWidget *antes)
{
    QAction *acao = nullptr;
    QAction *acaoAntes = nullptr;
    for (QAction *a : barra->actions()) {
        // A toolbar orders its actions, not the widgets, so the action that stands for each of the
        // two widgets has to be found first.
        if (barra->widgetForAction(a) == botao)
            acao = a;
        if (barra->widgetForAction(a) == antes)
            acaoAntes = a;
    }
    // Inserting an action that the toolbar already holds moves it and does not duplicate it. If
    // either widget is not in this toolbar, nothing changes.
    if (acao && acaoAntes)
        barra->insertAction(acaoAntes, acao);
}

} // namespace

TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF"));
    setWindowTitle(tr("Selecionar Pacotes GRF"));
    resize(640, 480);
    btnConfirmar = adicionarBotao(QStringLiteral("btnConfirmar"), tr("&Arquivos"), tr("Envia .GRF para a Impressora"));
    btnPorta = adicionarBotao(QStringLiteral("btnPorta"), tr("&Porta"), tr("Porta Impressora"));

    Q_Grf = new QStandardItemModel(0, 3, this);
    Q_Grf->setObjectName(QStringLiteral("Q_Grf"));
    Q_Grf->setHorizontalHeaderLabels({QString(), tr("Código Pacote"), tr("Descrição Pacote")});
    Q_Layout = new QStandardItemModel(0, 2, this);
    Q_Layout->setObjectName(QStringLiteral("Q_Layout"));
    Q_Layout->setHorizontalHeaderLabels({tr("Código"), tr("Descrição")});
    // The column order must match the enum ColunaItem (tick 0, name 1, id 2, package 3, status 4),
    // the row built in abrirItens() and these headers. Moving one column means changing all three.
    Q_GrfItem = new QStandardItemModel(0, 5, this);
    Q_GrfItem->setObjectName(QStringLiteral("Q_GrfItem"));
    Q_GrfItem->setHorizontalHeaderLabels({QString(), tr("Arquivo GRF"), tr("ID"), tr("Pacote"), tr("Status")});

    auto *layout = new QVBoxLayout(conteudo());
    PageControl1 = new QTabWidget(conteudo());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsPacotes = new QWidget(PageControl1);
    tsPacotes->setObjectName(QStringLiteral("tsPacotes"));
    auto *pacotes = new QVBoxLayout(tsPacotes);
    grdPacotes = grade(tsPacotes, QStringLiteral("grdPacotes"), Q_Grf);
    pacotes->addWidget(grdPacotes, 1);
    auto *botoes = new QHBoxLayout;
    // Each call also appends the button to the row below the grid, so the order of the calls is
    // the order on screen.
    auto botao = [&](const char *nome, const QString &texto) {
        auto *b = new QToolButton(tsPacotes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setToolTip(texto);
        botoes->addWidget(b);
        return b;
    };
    b_SelecionarTodos = botao("b_SelecionarTodos", tr("Selecionar Todos"));
    b_DesmarcarTodos = botao("b_DesmarcarTodos", tr("Desmarcar Todos"));
    b_InverterSelecao = botao("b_InverterSelecao", tr("Inverter Seleção"));
    botoes->addStretch(1);
    pacotes->addLayout(botoes);
    PageControl1->addTab(tsPacotes, tr("Pacotes"));
    tsLayouts = new QWidget(PageControl1);
    tsLayouts->setObjectName(QStringLiteral("tsLayouts"));
    auto *layouts = new QVBoxLayout(tsLayouts);
    grdLayouts = grade(tsLayouts, QStringLiteral("grdLayouts"), Q_Layout);
    layouts->addWidget(grdLayouts);
    PageControl1->addTab(tsLayouts, tr("Layouts Utilizados"));
    layout->addWidget(PageControl1);

    // The two handlers that work with the database or the port setting run inside guarded(); the
    // three tick handlers only change check states in Q_Grf and are called directly.
    connect(btnConfirmar, &QToolButton::clicked, this, [this] { guarded([this] { btnConfirmarClick(); }); });
    connect(btnPorta, &QToolButton::clicked, this, [this] { guarded([this] { btnPortaClick(); }); });
    connect(b_SelecionarTodos, &QToolButton::clicked, this, [this] { b_SelecionarTodosClick(); });
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { b_DesmarcarTodosClick(); });
    connect(b_InverterSelecao, &QToolButton::clicked, this, [this] { b_InverterSelecaoClick(); });
}

// The lists are loaded on show and not in the constructor, so showing the window again reads them
// anew and drops ticks the operator had changed.
void TF_ImpressaoEtiquetaInternaGRF::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    guarded([this] { FormShow(); });
}

// Lists every package unticked, whatever the order uses; FormShow() sets the ticks afterwards. The
// layouts tab depends on key 99, so with no rows under that key it stays empty while the package
// list is still filled.
void TF_ImpressaoEtiquetaInternaGRF::abrirPacotes()
{
    // Removing the rows keeps the column headers, which clear() would drop, and stops a second
    // load from appending to the first.
    Q_Grf->removeRows(0, Q_Grf->rowCount());
    Query grf(QStringLiteral("SELECT 0 AS SELECIONADO, P.* FROM VORDO_PCP.PACOTE_GRF P ORDER BY P.ID_PACOTE_GRF"));
    grf.exec();
    while (grf.next())
        Q_Grf->appendRow({itemSelecao(false), itemLeitura(grf.value(QStringLiteral("id_pacote_grf"))),
                          itemLeitura(grf.value(QStringLiteral("descricao")))});

    Q_Layout->removeRows(0, Q_Layout->rowCount());
    Query layouts(
        QStringLiteral("SELECT LE.ID_LAYOUT_EXP, LE.DESCRICAO FROM VORDO_VEN.LAYOUT_EXP LE "
                       "WHERE LE.ID_LAYOUT_EXP IN (SELECT C.NUMERO FROM VORDO.CLAUSULA_IN C WHERE C.CHAVE = 99) "
                       "ORDER BY LE.ID_LAYOUT_EXP ASC"));
    layouts.exec();
    while (layouts.next())
        Q_Layout->appendRow({itemLeitura(layouts.value(0)), itemLeitura(layouts.value(1))});
}

void TF_ImpressaoEtiquetaInternaGRF::FormShow()
{
    abrirPacotes();
    // Both buttons go to just before B_Sair, in this order, which gives "Arquivos, Porta, Sair".
    // Running it again ends the same way: the first call gives "Porta, Arquivos, Sair" and the
    // second restores the order.
    moverAntes(ToolBar1, btnConfirmar, B_Sair);
    moverAntes(ToolBar1, btnPorta, B_Sair);
    // Without packages there is nothing to confirm, so the button is disabled and the early return
    // below also skips the links query and the row selection.
    btnConfirmar->setEnabled(Q_Grf->rowCount() > 0);
    if (Q_Grf->rowCount() == 0)
        return;

    // The packages and the order's links are walked side by side, both ordered by package:
    // a package that equals the current link is ticked and both move on.
    Query links(
        QStringLiteral("SELECT EXG.ID_PACOTE_GRF FROM VORDO_VEN.LAYOUT_EXP_GRF EXG "
                       "WHERE EXG.ID_LAYOUT_EXP IN (SELECT C.NUMERO FROM VORDO.CLAUSULA_IN C WHERE C.CHAVE = 99) "
                       "ORDER BY EXG.ID_PACOTE_GRF"));
    links.exec();
    bool haLink = links.next();
    for (int linha = 0; linha < Q_Grf->rowCount(); ++linha) {
        const QString pacote = Q_Grf->item(linha, 1)->data(Qt::DisplayRole).toString();
        if (haLink && pacote == links.value(0).toString()) {
            Q_Grf->item(linha, 0)->setCheckState(Qt::Checked);
            haLink = links.next();
        }
    }
    grdPacotes->selectRow(0);
    PageControl1->setCurrentWidget(tsPacotes);
}

void TF_ImpressaoEtiquetaInternaGRF::b_SelecionarTodosClick()
{
    for (int i = 0; i < Q_Grf->rowCount(); ++i)
        Q_Grf->item(i, 0)->setCheckState(Qt::Checked);
}

void TF_ImpressaoEtiquetaInternaGRF::b_DesmarcarTodosClick()
{
    for (int i = 0; i < Q_Grf->rowCount(); ++i)
        Q_Grf->item(i, 0)->setCheckState(Qt::Unchecked);
}

void TF_ImpressaoEtiquetaInternaGRF::b_InverterSelecaoClick()
{
    for (int i = 0; i < Q_Grf->rowCount(); ++i)
        Q_Grf->item(i, 0)->setCheckState(marcado(Q_Grf, i) ? Qt::Unchecked : Qt::Checked);
}

// The dialog's result is not needed: on OK it stores the port itself, and btnConfirmarClick()
// reads the stored port at its next press. Cancelling leaves the earlier port in force.
void TF_ImpressaoEtiquetaInternaGRF::btnPortaClick()
{
    auto dialogo = std::make_unique<TF_PortaImpressao>(this);
    dialogo->exec();
}

// Key 99 is emptied before the base class handles the exit, so the layouts of this order are not
// found under it by a later query.
void TF_ImpressaoEtiquetaInternaGRF::B_SairClick()
{
    limparClausulaIn(99);
    TF_Single_Form5::B_SairClick();
}

// Key 1 must already hold the ticked packages. The join starts from the files, so a package
// without files gives no row. Files start ticked, and STATUS is blank until a sending attempt
// replaces it.
void TF_ImpressaoEtiquetaInternaGRF::abrirItens()
{
    Q_GrfItem->removeRows(0, Q_GrfItem->rowCount());
    Query q(
        QStringLiteral("SELECT 1 AS SELECIONADO, G.ID_ARQUIVOS_GRF, G.NOME_ARQUIVO, LPAD(' ', 254) AS STATUS, "
                       "P.DESCRICAO AS DESCRICAO_PACOTE "
                       "FROM VORDO_PCP.ARQUIVOS_GRF G JOIN VORDO_PCP.PACOTE_GRF P ON P.ID_PACOTE_GRF = G.ID_PACOTE_GRF "
                       "WHERE G.ID_PACOTE_GRF IN (SELECT C.NUMERO FROM VORDO.CLAUSULA_IN C WHERE C.CHAVE = 1) "
                       "ORDER BY P.ID_PACOTE_GRF"));
    q.exec();
    while (q.next())
        Q_GrfItem->appendRow({itemSelecao(true), itemLeitura(q.value(QStringLiteral("nome_arquivo"))),
                              itemLeitura(q.value(QStringLiteral("id_arquivos_grf"))),
                              itemLeitura(q.value(QStringLiteral("descricao_pacote"))),
                              itemLeitura(q.value(QStringLiteral("status")))});
}

void TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick()
{
    // Without this the packages of an earlier press would stay in the key: after ticking 10 and
    // 20, then only 20, the files of 10 would be listed again.
    limparClausulaIn(1);
    if (!portaGraficosDefinida()) {
        caixaErro(this, tr("A porta de impressão não foi selecionada!"));
        return;
    }
    const QString porta = lerPortaGraficos();
    for (int i = 0; i < Q_Grf->rowCount(); ++i)
        if (marcado(Q_Grf, i))
            incluirClausulaIn(1, Q_Grf->item(i, 1)->data(Qt::DisplayRole).toDouble());
    abrirItens();
    // An empty list covers two cases, no package ticked and only packages without files, which is
    // why the notice asks for a package with a file.
    if (Q_GrfItem->rowCount() == 0) {
        caixaAviso(this, tr("É Necessário selecionar ao menos um pacote com arquivo!"));
        return;
    }
    auto envio = std::make_unique<TF_ImpressaoEtiquetaInternaGRF_Enviar>(this);
    envio->sPorta = porta;
    envio->exec();
}

// The grid works directly on the selection window's model, so ticks and statuses changed here are
// changed there too. The selection window is parent and data source and must outlive this one.
TF_ImpressaoEtiquetaInternaGRF_Enviar::TF_ImpressaoEtiquetaInternaGRF_Enviar(TF_ImpressaoEtiquetaInternaGRF *selecao)
    : TF_Single_Form5(selecao), m_selecao(selecao)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF_Enviar"));
    setWindowTitle(tr("Selecionar Arquivos"));
    resize(640, 480);
    btnConfirmar = adicionarBotao(QStringLiteral("btnConfirmar"), tr("&Enviar"), tr("Envia .GRF para a Impressora"));
    moverAntes(ToolBar1, btnConfirmar, B_Sair);
    auto *layout = new QVBoxLayout(conteudo());
    grdArquivos = grade(conteudo(), QStringLiteral("grdArquivos"), selecao->Q_GrfItem);
    layout->addWidget(grdArquivos, 1);
    Memo1 = new QPlainTextEdit(conteudo());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    layout->addWidget(Memo1);
    connect(btnConfirmar, &QToolButton::clicked, this, [this] { guarded([this] { btnConfirmarClick(); }); });
}

// Sends the ticked files one by one in grid order; a failed file does not stop the following ones.
// A sent file loses its tick, so a repeated press retries the rest: with three files and the
// second not sent, the next press sends only the second.
void TF_ImpressaoEtiquetaInternaGRF_Enviar::btnConfirmarClick()
{
    using C = TF_ImpressaoEtiquetaInternaGRF::ColunaItem;
    QStandardItemModel *itens = m_selecao->Q_GrfItem;
    // The log covers one press only; statuses in the grid stay for rows that are not part of the
    // new attempt.
    Memo1->clear();
    bool algum = false;
    for (int i = 0; i < itens->rowCount(); ++i)
        algum = algum || marcado(itens, i);
    if (!algum) {
        caixaAviso(this, tr("É Necessário selecionar ao menos um arquivo!"));
        return;
    }
    // The text channel has to be registered before a file goes out; repeated calls do nothing.
    instalarCanalTexto();
    const QString estacao = obterNomeTerminal();
    int falhas = 0;
    for (int i = 0; i < itens->rowCount(); ++i) {
        if (!marcado(itens, i))
            continue;
        if (sPorta == QLatin1String("GENERIC"))
            caixaErro(this, tr("Porta inválida! (") + sPorta + u')');
        ArquivoGrf arquivo;
        arquivo.idArquivosGrf = itens->item(i, C::ItemId)->data(Qt::DisplayRole).toDouble();
        arquivo.nomeArquivo = itens->item(i, C::ItemNome)->data(Qt::DisplayRole).toString();
        arquivo.descricaoPacote = itens->item(i, C::ItemPacote)->data(Qt::DisplayRole).toString();
        const EnvioGrf envio = enviarArquivoGrf(dataBase(), arquivo, sPorta, estacao);
        for (const QString &linha : envio.linhasMemo)
            Memo1->appendPlainText(linha);
        // Two separate results are used here: enviado removes the tick, while sucesso decides
        // whether the file counts as a failure in the closing message.
        if (envio.enviado)
            itens->item(i, C::ItemSelecionado)->setCheckState(Qt::Unchecked);
        itens->item(i, C::ItemStatus)->setData(envio.status, Qt::DisplayRole);
        if (!envio.sucesso)
            ++falhas;
    }
    grdArquivos->selectRow(0);
    if (falhas > 0)
        caixaAviso(this, tr("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    else
        caixaInformacao(this, tr("Procedimento de Envio concluído!"));
}

// The layouts must be in key 99 before exec(), because the window queries them as soon as it is
// shown. The call blocks until the window closes, which is then destroyed.
void abrirSelecaoGrf(QWidget *estacao, const QVariant &layoutDestino, double idOrdemProducao,
                     const QVariant &layoutLinha)
{
    prepararLayoutsDaOrdem(dataBase(), 99, layoutDestino, idOrdemProducao, layoutLinha);
    auto selecao = std::make_unique<TF_ImpressaoEtiquetaInternaGRF>(estacao);
    selecao->exec();
}
