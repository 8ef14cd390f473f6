/*
 * Builds and runs the set-up of the weighing screen opened from the production-order list. The
 * constructor gives the queries their SQL, binds them to the selectors, creates the code reader
 * and connects the events; nothing is read for an order until the first show event runs FormShow.
 * FormShow then copies what it needs from the list screen and works through numbered steps whose
 * order matters, because later steps use the company, terminal, scale, user and order found by
 * earlier ones. Most handlers run through guarded. Closing ends the weighing state and the port in
 * use, and the destructor releases the scale connections.
 */
#include "station/pesagemdesossadetalhe.h"

#include "devices/conexaobalanca.h"
#include "devices/rotinabalanca.h"
#include "framework/numedit.h"
#include "framework/som.h"
#include "labels/impressoraetiqueta.h"
#include "plugin/errorhook.h"
#include "plugin/utilities.h"
#include "station/estacao.h"
#include "station/gravacaopesagem.h"
#include "station/pesagemdesossa.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>

#include <malloc.h>

using namespace estacao;

namespace {

// Changes the lock and the background together, so a grey field is one the operator can't type in.
// The style sheet is replaced whole, which is why the font size is repeated in both variants.
void somenteLeitura(QLineEdit *campo, bool somente)
{
    campo->setReadOnly(somente);
    campo->setStyleSheet(somente ? QStringLiteral("font-size: 14pt; background: #d8d8d8;")
                                 : QStringLiteral("font-size: 14pt; background: white;"));
}

} // namespace

// The list is kept as a plain pointer and is not owned here. FormShow reads it without a null
// test, so it must exist and outlive this screen.
TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(TF_PesagemDesossa *lista, QWidget *parent)
    : TCF_PesagemDesossaDetalhe(parent), F_PesagemDesossa(lista)
{
    // Only the texts are set here; the parameters come in FormShow, which closes each
    // parameterised query, fills it and opens it. Q_Principal gets no text in this list, hence the
    // test for an empty SQL before FormShow reopens it.
    Q_OrdemProducao.setSql(QString::fromUtf8(kSqlOrdemProducao));
    Q_Parametros.setSql(QString::fromUtf8(kSqlParametros));
    Q_Funcionario.setSql(QString::fromUtf8(kSqlFuncionario));
    Q_ParametrosVendas.setSql(QString::fromUtf8(kSqlParametrosVendas));
    Q_ParametroNumeroEtiqueta.setSql(QString::fromUtf8(kSqlParametroNumeroEtiqueta));
    Q_ParametroConfigVordo.setSql(QString::fromUtf8(kSqlParametroConfigVordo));
    Q_Enderecamento.setSql(QString::fromUtf8(kSqlEnderecamento));
    Q_Especie.setSql(QString::fromUtf8(kSqlEspecie));
    Q_SiglaTipificacao.setSql(QString::fromUtf8(kSqlSiglaTipificacao));
    Q_QualidadeCarcaca.setSql(QString::fromUtf8(kSqlQualidadeCarcaca));
    qryBalanca.setSql(QString::fromUtf8(kSqlBalanca));
    Q_VerificaDestino.setSql(QString::fromUtf8(kSqlVerificaDestino));

    // The selectors show the datasets directly as their models. Which column they display is
    // settled later by abrirLookup, which looks the column up by name once the query is open.
    cmbOrdemProducao->setModel(&Q_OrdemProducao);
    DBLookupComboBox1->setModel(&Q_Especie);
    DBLookupComboBox2->setModel(&Q_SiglaTipificacao);
    DBLookupComboBox3->setModel(&Q_QualidadeCarcaca);
    DBLookupComboBox4->setModel(&Q_Enderecamento);
    cmbBalanca->setModel(&qryBalanca);

    ComPortLeitor = new LeitorSerial(this);
    connect(ComPortLeitor, &LeitorSerial::pacoteRecebido, this, [this](const QString &pacote) {
        // The delimiters are read from the reader for each packet rather than captured once, so a
        // change of its configuration applies from the next packet on.
        const CortadorPacotes &cortador = ComPortLeitor->pacote().cortador();
        const QString leitura = rastreio::textoDaLeitura(pacote, QString::fromLatin1(cortador.inicio()),
                                                         QString::fromLatin1(cortador.fim()));
        guarded([this, &leitura] { DataPacketLeitorPacket(leitura); });
    });
    ligarEventos();
    FormCreate();
}

TF_PesagemDesossaDetalhe::~TF_PesagemDesossaDetalhe()
{
    // The scale in use is one of the list; every port of the list is closed before it goes.
    ComPortBalanca = nullptr;
    for (ConexaoBalanca *conexao : std::as_const(FListaDeBalanca)) {
        conexao->fechar();
        delete conexao;
    }
    FListaDeBalanca.clear();
    objBalanca.reset();
}

// Called from the constructor, so it prepares only what needs no order or company. The dialog and
// the two pallet models have this screen as parent and are deleted by Qt, while objBalanca belongs
// to its unique_ptr.
void TF_PesagemDesossaDetalhe::FormCreate()
{
    ajustarSeparadoresNumericos();
    vUltimoCodigoBarraConfirmado.clear();
    PastaTemp = pastaTemporaria();
    F_PesagemQuarteioImpressora = new TF_PesagemQuarteioImpressora(this);
    objBalanca = std::make_unique<TBalanca>();
    cdsPalletTendal = new QStandardItemModel(this);
    cdsPalletTendal->setObjectName(QStringLiteral("cdsPalletTendal"));
    cdsPalletAgrupadoPorLote = new QStandardItemModel(this);
    cdsPalletAgrupadoPorLote->setObjectName(QStringLiteral("cdsPalletAgrupadoPorLote"));
    Label8->setText(QStringLiteral("0"));
    id_tabela_pcp_tendal = 0;
}

void TF_PesagemDesossaDetalhe::ligarEventos()
{
    // Turns a method into a slot that runs inside guarded. The method pointer is captured by value
    // because the parameter is gone by the time the signal arrives. The slot takes no arguments,
    // and Qt drops those the signal carries, so clicked(bool) and activated(int) both fit.
    auto tratar = [this](void (TF_PesagemDesossaDetalhe::*metodo)()) {
        return [this, metodo] { guarded([this, metodo] { (this->*metodo)(); }); };
    };
    connect(cxRadioGroup1, &TRadioGroup::editando, this, tratar(&TF_PesagemDesossaDetalhe::cxRadioGroup1Editing));
    connect(cxRadioGroup1, &TRadioGroup::mudou, this, tratar(&TF_PesagemDesossaDetalhe::cxRadioGroup1Click));
    connect(SpeedButton10, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaDetalhe::SpeedButton10Click));
    connect(SpeedButton9, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaDetalhe::SpeedButton9Click));
    connect(SpeedButton8, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaDetalhe::SpeedButton8Click));
    connect(SpeedButton7, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaDetalhe::SpeedButton7Click));
    connect(SpeedButton6, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaDetalhe::SpeedButton6Click));
    connect(SpeedButton5, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaDetalhe::SpeedButton5Click));
    connect(SpeedButton4, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaDetalhe::SpeedButton4Click));
    connect(SpeedButton2, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaDetalhe::SpeedButton2Click));
    connect(SpeedButton11, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaDetalhe::SpeedButton11Click));
    connect(btnEstornarEtiquetas, &QToolButton::clicked, this,
            tratar(&TF_PesagemDesossaDetalhe::btnEstornarEtiquetasClick));
    connect(SpeedButton13, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaDetalhe::SpeedButton13Click));
    connect(b_parar, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaDetalhe::b_pararClick));
    connect(btnRetornarMateriaPrima, &QToolButton::clicked, this,
            tratar(&TF_PesagemDesossaDetalhe::btnRetornarMateriaPrimaClick));
    connect(B_Confirma, &QPushButton::clicked, this, tratar(&TF_PesagemDesossaDetalhe::B_ConfirmaClick));
    connect(SpeedButton1, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaDetalhe::SpeedButton1Click));
    connect(SpeedButton12, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaDetalhe::SpeedButton12Click));
    connect(b_Impressora, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaDetalhe::b_ImpressoraClick));
    connect(B_CarregarGRF, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaDetalhe::B_CarregarGRFClick));
    connect(btnOp, &QToolButton::clicked, this, tratar(&TF_PesagemDesossaDetalhe::btnOpClick));
    // activated is sent only for a choice made by the user. The setCurrentIndex calls in FormShow
    // therefore don't start these handlers, and code that changes the order or the scale must do
    // the follow-up work itself.
    connect(cmbOrdemProducao, &QComboBox::activated, this, tratar(&TF_PesagemDesossaDetalhe::cmbOrdemProducaoClick));
    connect(cmbBalanca, &QComboBox::activated, this, tratar(&TF_PesagemDesossaDetalhe::cmbBalancaClick));
    // clicked, unlike toggled, stays silent when code ticks the box. That is why FormShow ends by
    // calling cbGancheiraClick itself.
    connect(cbGancheira, &QCheckBox::clicked, this, tratar(&TF_PesagemDesossaDetalhe::cbGancheiraClick));
    // The caption is changed outside guarded, so it follows the button's state even when switching
    // on or off raises an error.
    connect(b_Liga, &QToolButton::toggled, this, [this](bool ligada) {
        b_Liga->setText(ligada ? tr("Ligada") : tr("Desligada"));
        guarded([this, ligada] { ligada ? b_LigaOn() : b_LigaOff(); });
    });
    // A check box announces every change of its state, also one made by a routine.
    connect(ChkPesagemManual, &QCheckBox::toggled, this, tratar(&TF_PesagemDesossaDetalhe::ChkPesagemManualClick));
    connect(CheckBox2, &QCheckBox::toggled, this, tratar(&TF_PesagemDesossaDetalhe::CheckBox2Click));
    connect(nEdtQtdManual, &TNumEdit::saiu, this, tratar(&TF_PesagemDesossaDetalhe::nEdtQtdManualExit));
    // Typing in the weight field, even the same weight again, makes it a new weight.
    connect(Edit2, &QLineEdit::textEdited, this, [this] { m_pesoDigitado.digitado(); });
    connect(Timer1, &QTimer::timeout, this, tratar(&TF_PesagemDesossaDetalhe::Timer1Timer));
    connect(&Q_Principal, &Dataset::afterScroll, this, [this] { SpeedButton11->setEnabled(!Q_Principal.isEmpty()); });
    // A classification list's current row is the one its selector shows, as the weighing and
    // the lot check read it from there.
    const std::pair<QComboBox *, Dataset *> seletores[] = {{DBLookupComboBox1, &Q_Especie},
                                                           {DBLookupComboBox2, &Q_SiglaTipificacao},
                                                           {DBLookupComboBox3, &Q_QualidadeCarcaca}};
    // currentIndexChanged also fires for changes made by code, so the row selected by abrirLookup
    // reaches the dataset too. An empty selector passes -1. The dataset is the context object, so
    // the connection ends with it.
    for (const auto &[seletor, lista] : seletores)
        connect(seletor, &QComboBox::currentIndexChanged, lista, [lista](int linha) { lista->setRecNo(linha); });
    definirValidacaoSaida(Edit3, [this] { Edit3Exit(); });
    definirValidacaoSaida(Edit4, [this] { Edit4Exit(); });
    definirValidacaoSaida(Edit6, [this] { Edit6Exit(); });
    definirValidacaoSaida(Edit2, [this] { Edit2Exit(); });
}

// Qt sends a show event each time the window is shown again, but the set-up must run once. The
// flag is raised before FormShow, so a further show event during the set-up, or after a failed
// one, doesn't start it again.
void TF_PesagemDesossaDetalhe::showEvent(QShowEvent *event)
{
    TCF_PesagemDesossaDetalhe::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        // The set-up refreshes the totals and the weighings from several steps: read once.
        const Dataset::LeituraUnica umaLeitura{&Q_Principal, &Q_Total};
        guarded([this] { FormShow(); });
    }
}

// Opens a query and shows one of its columns in the selector, starting at the first row or at no
// row when the result is empty. A column name that isn't found falls back to column 0. It doesn't
// close the query, so callers that change parameters close it first.
void TF_PesagemDesossaDetalhe::abrirLookup(QComboBox *combo, Dataset &consulta, const char *coluna)
{
    consulta.open();
    combo->setModelColumn(qMax(0, consulta.columnIndex(QString::fromLatin1(coluna))));
    combo->setCurrentIndex(consulta.isEmpty() ? -1 : 0);
}

// Sets the screen up from the list's current line and order. The references point at the list's
// own datasets, so moving their rows from here would also move the list.
void TF_PesagemDesossaDetalhe::FormShow()
{
    TF_PesagemDesossa &lista = *F_PesagemDesossa;
    Dataset &linha = lista.Q_Linha;
    Dataset &ordem = lista.Q_PesagemDesossa;
    const int empresa = linha.integer(QStringLiteral("CODIGO_EMPRESA"));

    // 1.
    setWindowState(windowState() | Qt::WindowMaximized);
    vTaraCarretilha = 0;
    utiliza_rfid = false;
    btnOp->hide();
    ValidandoPallet = false;
    vLendoPallet = false;

    // 2. The started orders of the list's line and date.
    const int controlaTerminal = lista.Q_Parametros.integer(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"));
    // Stays 0 unless the line works in stages; only then is the process chosen in the list passed
    // to the query.
    double processo = 0;
    if (linha.integer(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")) == 1)
        processo =
            lista.Q_Processo.fieldAt(lista.cmbProcessos->currentIndex(), QStringLiteral("ID_PROCESSO")).toDouble();
    Q_OrdemProducao.close();
    Q_OrdemProducao.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), linha.num(QStringLiteral("ID_LINHA_PRODUCAO")));
    Q_OrdemProducao.setParam(QStringLiteral("DATA_DESOSSA"), lista.AdrockDateTimeEdit1->date());
    Q_OrdemProducao.setParam(QStringLiteral("TERMINAL"), lista.NomeTerminal);
    Q_OrdemProducao.setParam(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), controlaTerminal);
    Q_OrdemProducao.setParam(QStringLiteral("ID_PROCESSO"), processo);
    abrirLookup(cmbOrdemProducao, Q_OrdemProducao, "DESCRICAO_OP");

    // 3.
    lblTerminal->setVisible(controlaTerminal != 0);
    txtTerminal->setVisible(controlaTerminal != 0);
    txtTerminal->setText(lista.AliasTerminal);
    Label28->hide();
    Timer1->stop();
    Panel_Etiqueta->hide();
    codigoProdutoOld = 0;

    // 4.
    versaoControleEstoque = valorConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt();
    vTaraBalancim = 0;
    v_apuracao_quantidade_expedida = 0;
    v_tipo_classificacao = QStringLiteral("CSO");
    utiliza_rendimento = valorConfiguracao(QStringLiteral("COALESCE(utiliza_rendimento, 0)")).toInt();

    // 5.
    exigeMateriaPrimaOP =
        buscarValor(QStringLiteral("VORDO_PCP.PARAMETROS"), QStringLiteral("EXIGE_PRODUTO_MATERIA_PRIMA_OP"),
                    QStringLiteral("CODIGO_EMPRESA"), empresa)
            .toInt();
    // This setting may fail to load without stopping the set-up: a database error, a null and an
    // empty text all end as 0. The setting read just before has no such fallback, so an error
    // there leaves FormShow.
    try {
        const QVariant valor =
            buscarValor(QStringLiteral("VORDO_PCP.PARAMETROS"), QStringLiteral("UTILIZA_CONTROLE_PRODUCAO"),
                        QStringLiteral("CODIGO_EMPRESA"), empresa);
        utiliza_controle_producao = valor.isNull() || valor.toString().isEmpty() ? QVariant(0) : valor;
    } catch (const DbError &) {
        utiliza_controle_producao = 0;
    }

    // 6. Scales and reader.
    qryBalanca.close();
    qryBalanca.setParam(QStringLiteral("CODIGO_EMPRESA"), empresa);
    qryBalanca.setParam(QStringLiteral("NOME_ESTACAO"), lista.NomeTerminal);
    abrirLookup(cmbBalanca, qryBalanca, "DESCRICAO_BALANCA");
    ajustarSeletorBalanca();
    // Uses row 0 of the scale query, the same row abrirLookup has just selected, so the device
    // settings match the scale shown. It has to come after that query is opened and before the
    // delimiters and the reader, which depend on the result.
    parametroPeriferico = carregarParametrizacaoPeriferico(
        empresa, lista.NomeTerminal, qryBalanca.fieldAt(0, QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toDouble());
    if (ComPortBalanca)
        ComPortBalanca->setDelimitadores(parametroPeriferico.CaracterInicio, parametroPeriferico.CaracterFim);
    if (parametroPeriferico.TerminalSemPortaSerial == 0)
        abrirLeitorSerial();
    montarListaBalancas();

    // 7.
    for (Dataset *q : {&Q_Parametros, &Q_ParametrosVendas, &Q_ParametroNumeroEtiqueta}) {
        q->close();
        q->setParam(QStringLiteral("CODIGO_EMPRESA"), empresa);
        q->open();
    }
    Q_ParametroConfigVordo.reopen();
    // A null setting counts as yes: null gives true, 1 gives true and only an explicit 0 gives
    // false.
    ProcessoEtiqueta = Q_ParametroConfigVordo.isNull(QStringLiteral("IMPRIMIR_ETQ_QUARTEIO")) ||
                       Q_ParametroConfigVordo.integer(QStringLiteral("IMPRIMIR_ETQ_QUARTEIO")) != 0;

    // 8.
    Q_Enderecamento.close();
    Q_Enderecamento.setParam(QStringLiteral("CODIGO_ALMOXARIFADO"),
                             linha.field(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO")));
    abrirLookup(DBLookupComboBox4, Q_Enderecamento, "DESCRICAO");
    Q_Funcionario.reopen();
    // Reset before the mode is chosen below, because setting the mode can run its change handler
    // at once. No item has index -1, so no mode counts as the previous one.
    indexFormaEntradaAntigo = -1;

    // 9. The default entry mode; a change of mode arms it at once.
    cxRadioGroup1->setItemIndex(formaEntradaPadrao(linha.text(QStringLiteral("FORMA_ENTRADA_PADRAO")),
                                                   !ordem.isNull(QStringLiteral("DATA_ABATE"))));

    // 10.
    F_PesagemQuarteioImpressora->ComboBox1->setCurrentIndex(0);

    // 11.
    const bool manual = manualPermitido();
    cxRadioGroup1->item(Manual)->setEnabled(manual);
    // The default chosen at step 9 may be the manual mode, so the current index is checked again
    // against the permission after the item is enabled or disabled.
    cxRadioGroup1->setItemIndex(formaEntradaPermitida(cxRadioGroup1->itemIndex(), manual));

    // 12.
    const bool automatica =
        Q_Funcionario.integer(QStringLiteral("PERMITIR_PESAGEM_DESOSSA_AUT")) == 1 && !usaProtocoloPrix();
    CheckBox1->setVisible(automatica);
    CheckBox1->setChecked(automatica);

    // 13.
    SpinGancheira->setMaximum(Q_Parametros.integer(QStringLiteral("PECAS_MAXIMA_GANCHEIRA")));
    {
        const QVariant endereco = linha.field(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
        // Looks for the line's default address and stops at the first match. With addresses 10, 20
        // and 30 and a default of 20, row 1 is selected. A null default or no match leaves -1,
        // which clears the first row that abrirLookup had selected.
        int indice = -1;
        for (int r = 0; r < Q_Enderecamento.recordCount() && indice < 0; ++r)
            if (!endereco.isNull() &&
                Q_Enderecamento.fieldAt(r, QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).toDouble() ==
                    endereco.toDouble())
                indice = r;
        DBLookupComboBox4->setCurrentIndex(indice);
    }
    Usuario_conectado = usuarioAtual();
    AtualizouOrdem = false;
    SpeedButton10->setEnabled(false);

    // 14. Tares at rest.
    if (pnlRecipienteIndustrial->isHidden())
        NumEdit1->setValue(3.3);
    edtTaraGancheira->setValue(0);
    // The working tares are copied from the fields, so this must follow the lines that fill them.
    tara_carretilha_produto = NumEdit1->Value();
    tara_gancheira_produto = edtTaraGancheira->Value();
    carregaTaraFixa();
    Label8->setText(QStringLiteral("0.0"));
    mostrarTaraEmRepouso();
    B_Confirma->setEnabled(false);

    // 15.
    arquivo_balanca = valorConfiguracao(QStringLiteral("arquivo_balanca_desossa")).toString();
    AtualizaNumeroCarcaca();
    Edit1->setText(QString::number(numero_carcaca, 'f', 0));
    SpeedButton4Click();

    // 16. Classification lists.
    Q_Especie.close();
    Q_Especie.setParam(QStringLiteral("CODIGO_EMPRESA"), empresa);
    Q_Especie.setParam(QStringLiteral("USUARIO"), Usuario_conectado);
    Q_Especie.setParam(QStringLiteral("FAMILIA"), ordem.field(QStringLiteral("ID_FAMILIA")));
    Q_Especie.setParam(QStringLiteral("ORIGEM"), ordem.text(QStringLiteral("ORIGEM")));
    abrirLookup(DBLookupComboBox1, Q_Especie, "DESCRICAO");
    Q_SiglaTipificacao.close();
    abrirLookup(DBLookupComboBox2, Q_SiglaTipificacao, "DESCRICAO");
    Q_QualidadeCarcaca.close();
    abrirLookup(DBLookupComboBox3, Q_QualidadeCarcaca, "DESCRICAO");

    // 17.
    PlayerOK.FileName = arquivoSomOk();
    // A missing sound file only switches the player off; TocarSom then beeps instead.
    PlayerOK.Enabled = QFile::exists(PlayerOK.FileName);
    PlayerErro.FileName = arquivoSomErro();
    PlayerErro.Enabled = QFile::exists(PlayerErro.FileName);

    // 18. The order's weighings.
    if (!Q_Principal.sql().isEmpty())
        Q_Principal.reopen();
    // Set directly because the afterScroll connection can't be relied on here: when the SQL is
    // empty, the reopening above is skipped.
    SpeedButton11->setEnabled(!Q_Principal.isEmpty());
    for (QComboBox *c : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3})
        c->setEnabled(true);

    // 19.
    const bool rendimento = utiliza_rendimento == 1;
    Edit4->setEnabled(rendimento);
    SpeedButton12->setEnabled(rendimento);
    SpeedButton13->setEnabled(rendimento);
    (rendimento ? Edit4 : Edit3)->setFocus();

    // 20.
    if (ordem.num(QStringLiteral("NUMERO_LOTE")) != 0) {
        // The 'f' format with no decimals keeps long numbers readable. The default format would
        // turn lot 1234567 into 1.23457e+06.
        Edit4->setText(QString::number(ordem.num(QStringLiteral("NUMERO_LOTE")), 'f', 0));
        Label16->setText(ordem.text(QStringLiteral("DESCRICAO_LOTE")));
        id_parametro_lote = ordem.num(QStringLiteral("ID_PARAMETRO_LOTE"));
    }

    // 21. The label port of this screen; the choice stored by the printer dialog is not used.
    F_PesagemQuarteioImpressora->carregarPortaTela(QStringLiteral("F_PesagemDesossaDetalhe"));

    // 22.
    habilitadoUE = verifica_habilitado_ue();
    AtualizaGrids();
    SpeedButton4Click();
    // Called directly because setting the mode earlier happened before the lists, tares and lot
    // were loaded; this applies the chosen mode again with them in place.
    cxRadioGroup1Click();

    // 23. What the stock-control version lets the operator change.
    const QString operacao = ordem.text(QStringLiteral("OPERACAO"));
    const bool reclassifica = lista.Q_Parametros.integer(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")) == 1;
    // Locks or frees the product field together with its search button, so the search can't be
    // used to change a product that is locked for typing.
    auto produtoEditavel = [this](bool editavel) {
        somenteLeitura(Edit3, !editavel);
        SpeedButton1->setEnabled(editavel);
    };
    // In version 2 the entry mode and lot are fixed, and the product is locked only when the
    // operation isn't R, the movement isn't S and reclassification is off. One of the three is
    // enough to free it. In other versions reclassification frees the product, and without it the
    // field is left as it was.
    if (versaoControleEstoque == 2) {
        Label24->hide();
        cxRadioGroup1->hide();
        somenteLeitura(Edit4, true);
        SpeedButton12->setEnabled(false);
        if (operacao != QLatin1String("R") && ordem.text(QStringLiteral("FORMA_MOVIMENTACAO")) != QLatin1String("S") &&
            !reclassifica) {
            produtoEditavel(false);
        } else {
            produtoEditavel(true);
            // Where the operator may change the product, automatic weighing starts unticked but
            // stays available. A box hidden at step 12 is left alone.
            if (!CheckBox1->isHidden()) {
                CheckBox1->setEnabled(true);
                CheckBox1->setChecked(false);
            }
        }
    } else if (reclassifica) {
        produtoEditavel(true);
    }

    // 24.
    pnlMensagem->hide();
    gradePesagens->setHeaderData(ColunaEtiqueta, Qt::Horizontal,
                                 operacao == QLatin1String("R") ? tr("Etiqueta Reprocesso")
                                                                : tr("Etiqueta Rastreabilidade"));

    // 25. The list's order is the one weighed.
    Q_OrdemProducao.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), ordem.field(QStringLiteral("ID_ORDEM_PRODUCAO")));
    txtOrdemProducao->setText(Q_OrdemProducao.isEmpty()
                                  ? QString()
                                  : QString::number(Q_OrdemProducao.num(QStringLiteral("ID_TABELA_PCP")), 'f', 0));
    cmbOrdemProducao->setCurrentIndex(Q_OrdemProducao.recNo());
    nomeTerminal = lista.NomeTerminal;
    AtualizaGrids();
    // The number shown at step 15 was the first started order's: the order is known only now.
    AtualizaNumeroCarcaca();
    Edit1->setText(QString::number(numero_carcaca, 'f', 0));

    // 26.
    const bool retorno = linha.integer(QStringLiteral("UTILIZA_RETORNO_MATERIA_PRIMA")) == 1;
    mostrarNaBarra(btnRetornarMateriaPrima, retorno);
    btnRetornarMateriaPrima->setEnabled(retorno);
    pnlParar->setVisible(lista.Q_Parametros.integer(QStringLiteral("UTILIZA_CONTROLE_PARADAS")) == 1);
    pnlDadosEspecie->setVisible(ordem.text(QStringLiteral("ORIGEM")) != QLatin1String("I"));

    // 27.
    habilitaPaineisTara(Edit3->text().trimmed());
    sugereUltimoRecipiente();
    setTaraRecipiente();

    // 28.
    carregarLayoutsEtiqueta();

    // 29.
    cbGancheiraClick();
}

// Never refuses to close. It ends the weighing state before closing the port, and closes only the
// scale in use; the other connections in the list are closed by the destructor.
bool TF_PesagemDesossaDetalhe::FormCloseQuery()
{
    m_sessao.definirPesando(false);
    if (ComPortBalanca)
        ComPortBalanca->fechar();
    return true;
}

// Closes the reader only when its type is S. It runs after the close has been accepted, so a
// refused close leaves the reader listening.
void TF_PesagemDesossaDetalhe::FormClose()
{
    if (parametroPeriferico.TipoLeitor == QLatin1String("S") && ComPortLeitor)
        ComPortLeitor->fechar();
}

void TF_PesagemDesossaDetalhe::closeEvent(QCloseEvent *event)
{
    // Starts as true, so only a FormCloseQuery that runs to its end can refuse the close. An error
    // on the way, such as one from the scale port, doesn't keep the window open.
    bool pode = true;
    guarded([this, &pode] { pode = FormCloseQuery(); });
    if (!pode) {
        event->ignore();
        return;
    }
    TCF_PesagemDesossaDetalhe::closeEvent(event);
    if (event->isAccepted())
        guarded([this] { FormClose(); });
}

// Type 0 is the success sound and any other value the error sound. If the file was missing at
// set-up, both fall back to the same system beep.
void TF_PesagemDesossaDetalhe::TocarSom(int Tipo)
{
    const TPlayerSom &player = Tipo == 0 ? PlayerOK : PlayerErro;
    if (player.Enabled)
        tocarArquivoSom(player.FileName);
    else
        QApplication::beep();
}

void TF_PesagemDesossaDetalhe::liberarMemoria()
{
    // malloc_trim belongs to glibc and gives free heap memory back to the system. processEvents
    // then delivers pending events, so clicks, timers and reader packets may run their handlers
    // before this method returns; callers must not be halfway through changing shared state.
    malloc_trim(0);
    QCoreApplication::processEvents();
}

void TF_PesagemDesossaDetalhe::Timer1Timer()
{
    // The lot label goes back into its field only while the message is still showing. If it was
    // hidden in the meantime, the timer just stops. Stopping it here makes each start a single
    // shot.
    if (!vEtiquetaLoteInformada.isEmpty() && !Label28->isHidden())
        Edit6->setText(vEtiquetaLoteInformada);
    Label28->hide();
    Timer1->stop();
}

bool TF_PesagemDesossaDetalhe::verifica_habilitado_ue()
{
    // Answers for the company of the list's current line at the moment of the call. FormShow keeps
    // the result in habilitadoUE, which doesn't follow a later change of line.
    return empresaHabilitadaUE(F_PesagemDesossa->Q_Linha.num(QStringLiteral("CODIGO_EMPRESA")));
}
