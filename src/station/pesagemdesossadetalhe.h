#pragma once

#include "devices/parametrizacaoperiferico.h"
#include "framework/detailgrid5.h"
#include "labels/etiquetaestacao.h"
#include "labels/etiquetasretirar.h"
#include "plugin/dataset.h"
#include "station/sessaopesagem.h"
#include "station/travaspesagem.h"
#include "traceability/estornopesagem.h"
#include "traceability/leituraetiqueta.h"
#include "traceability/pallet.h"
#include "traceability/resumoetiquetas.h"

#include <QGroupBox>
#include <QList>
#include <QPointer>
#include <QVariant>

#include <memory>

class ConexaoBalanca;
class LeitorSerial;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QTimer;
class QToolButton;
class TBalanca;
class TF_PesagemDesossa;
class TF_PesagemQuarteioImpressora;
struct EtiquetasPesagem;
class TNumEdit;
namespace estacao {
struct DadosPesagem;
struct LoteLido;
struct ResultadoGravacao;
class GravacaoPesagem;
} // namespace estacao
namespace rastreio {
struct EntradaExigencias;
struct ResultadoExigencias;
struct ResultadoQuarteio;
} // namespace rastreio

// A radio group with an item index: setting an index it does not have yet announces the change,
// as picking an item does; before an operator's pick it announces the edit, so the old index
// can still be read.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    TRadioGroup(const QStringList &itens, QWidget *parent = nullptr);

    int itemIndex() const { return m_indice; }
    void setItemIndex(int indice);
    QRadioButton *item(int indice) const;
    int count() const;

signals:
    void editando();
    void mudou();

private:
    void escolhido(int indice);
    QButtonGroup *m_grupo = nullptr;
    int m_indice = 0;
};

// A sound of the station: its file, and whether it may play (the file exists).
struct TPlayerSom
{
    QString FileName;
    bool Enabled = false;
};

// The controls of the weighing station, laid out for an operator standing at the scale.
class TCF_PesagemDesossaDetalhe : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TCF_PesagemDesossaDetalhe(QWidget *parent = nullptr);

    // Top toolbar
    QToolButton *B_ConfLeitor = nullptr;
    QToolButton *b_Impressora = nullptr;
    QToolButton *btnRetornarMateriaPrima = nullptr;
    QToolButton *B_CarregarGRF = nullptr;

    // Selection
    QLabel *lblProduto = nullptr;
    QLineEdit *Edit3 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *lblLote = nullptr;
    QLineEdit *Edit4 = nullptr;
    QToolButton *SpeedButton12 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *lblOrdemProducao = nullptr;
    QComboBox *cmbOrdemProducao = nullptr;
    QLabel *txtOrdemProducao = nullptr;
    QLabel *lblTerminal = nullptr;
    QLabel *txtTerminal = nullptr;
    QLabel *Label24 = nullptr;
    TRadioGroup *cxRadioGroup1 = nullptr;

    // Weighing
    QPushButton *B_Confirma = nullptr;
    QToolButton *b_Liga = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *ChkPesagemManual = nullptr;
    QWidget *Panel9 = nullptr;
    QLabel *lblBruto = nullptr;
    QLabel *lblTara = nullptr;
    QLabel *lblLiquido = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label19 = nullptr;
    QLabel *Label22 = nullptr;
    QLabel *lblAguardandoPesagem = nullptr;
    QLabel *Label28 = nullptr;

    // Classification and the weight to record
    QWidget *pnlDadosEspecie = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr;
    QComboBox *DBLookupComboBox2 = nullptr;
    QComboBox *DBLookupComboBox3 = nullptr;
    QWidget *pnlDadosPesagem = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QWidget *pnlQtdManual = nullptr;
    TNumEdit *nEdtQtdManual = nullptr;

    // Tare: the hook-rack panel or the container panel, one at a time
    QWidget *Panel3 = nullptr;
    QWidget *pnlTaraGancheira = nullptr;
    QCheckBox *cbGancheira = nullptr;
    QSpinBox *SpinGancheira = nullptr;
    QLabel *Label25 = nullptr;
    TNumEdit *NumEdit1 = nullptr;
    QLabel *lblTaraGancho = nullptr;
    TNumEdit *edtTaraGancheira = nullptr;
    QCheckBox *chkBalancim = nullptr;
    TNumEdit *edtTaraBalancim = nullptr;
    QWidget *pnlRecipienteIndustrial = nullptr;
    QComboBox *cmbRecipienteIndustrial = nullptr;
    TNumEdit *edtVaras = nullptr;
    QLabel *lblTaraCarrinho = nullptr;
    QLabel *lblTaraVara = nullptr;
    QLabel *lblTaraTotalRecipiente = nullptr;

    // Label entry
    QGroupBox *Panel_Etiqueta = nullptr;
    QLineEdit *Edit6 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QToolButton *btnOp = nullptr;

    // Storage address and scale choice
    QWidget *Panel_Enderecamento = nullptr;
    QComboBox *DBLookupComboBox4 = nullptr;
    QLabel *lblBalanca = nullptr;
    QComboBox *cmbBalanca = nullptr;

    // Lists
    QTableView *DBGrid1 = nullptr;
    QStandardItemModel *gradePesagens = nullptr;
    QGroupBox *pnlTotalProduto = nullptr;
    QGroupBox *pnlTotalOP = nullptr;
    QGroupBox *pnlTotalDIA = nullptr;
    QWidget *pnlMensagem = nullptr;
    QLabel *lblMensagem = nullptr;
    QLabel *pnlProgresso = nullptr;

    // Function keys
    QWidget *ToolBar2 = nullptr;
    QToolButton *SpeedButton10 = nullptr; // F1
    QToolButton *SpeedButton9 = nullptr;  // F2
    QToolButton *SpeedButton8 = nullptr;  // F3
    QToolButton *SpeedButton7 = nullptr;  // F4
    QToolButton *SpeedButton6 = nullptr;  // F6
    QToolButton *SpeedButton5 = nullptr;  // F7
    QToolButton *SpeedButton4 = nullptr;  // F8
    QToolButton *SpeedButton2 = nullptr;  // F9
    QToolButton *SpeedButton11 = nullptr; // F10
    QToolButton *btnEstornarEtiquetas = nullptr;
    QToolButton *SpeedButton13 = nullptr; // F11
    QWidget *pnlParar = nullptr;
    QToolButton *b_parar = nullptr;

    QTimer *Timer1 = nullptr;

    // Grid columns of the order's weighings; the last one is titled on show.
    enum { ColunaEtiqueta = 8, NumColunasPesagens = 9 };

protected:
    QToolButton *teclaFuncao(const QString &nome, const QString &texto);
};

// The weighing station: the order list's order, product, lot and entry mode; the weight, the
// labels read and the keys. Its fields are the state every part of the station reads and writes.
class TF_PesagemDesossaDetalhe : public TCF_PesagemDesossaDetalhe
{
    Q_OBJECT
public:
    // `lista` is the order list, which stays open and positioned while the station runs.
    explicit TF_PesagemDesossaDetalhe(TF_PesagemDesossa *lista, QWidget *parent = nullptr);
    ~TF_PesagemDesossaDetalhe() override;

    TF_PesagemDesossa *F_PesagemDesossa = nullptr;

    // What the station is weighing: the box read and whether a weighing is open.
    estacao::SessaoPesagem &sessao() { return m_sessao; }
    const estacao::SessaoPesagem &sessao() const { return m_sessao; }

    // Queries
    Dataset Q_OrdemProducao{QStringLiteral("Q_OrdemProducao")};
    Dataset Q_Parametros{QStringLiteral("Q_Parametros")};
    Dataset Q_Funcionario{QStringLiteral("Q_Funcionario")};
    Dataset Q_ParametrosVendas{QStringLiteral("Q_ParametrosVendas")};
    Dataset Q_ParametroNumeroEtiqueta{QStringLiteral("Q_ParametroNumeroEtiqueta")};
    Dataset Q_ParametroConfigVordo{QStringLiteral("Q_ParametroConfigVordo")};
    Dataset Q_Enderecamento{QStringLiteral("Q_Enderecamento")};
    Dataset Q_Especie{QStringLiteral("Q_Especie")};
    Dataset Q_SiglaTipificacao{QStringLiteral("Q_SiglaTipificacao")};
    Dataset Q_QualidadeCarcaca{QStringLiteral("Q_QualidadeCarcaca")};
    Dataset qryBalanca{QStringLiteral("qryBalanca")};
    // The order's weighings; its statement comes with the production totals.
    Dataset Q_Principal{QStringLiteral("Q_Principal")};
    // What the order's slaughter destinations require, and the label they print.
    Dataset Q_VerificaDestino{QStringLiteral("Q_VerificaDestino")};
    // The slaughter record of the carcass whose label was read; closed until one was.
    Dataset Q_RegistroAbate{QStringLiteral("Q_RegistroAbate")};

    // State
    // The reversal record, filled before each reversal (F10 or the label dialog).
    rastreabilidade::TEtiqueta Etiqueta;
    double numero_carcaca = 0;
    double PesoMinimo = 0;
    double PesoMinimoBalanca = 0;
    double PesoMedioProduto = 0;
    bool PermiteGravar = false;
    bool v_erro = false;
    bool erroUSB = false;
    bool Cancelou = false;
    QString Mensagem; // at most 250 characters
    bool AtualizouOrdem = false;
    QString CodBarra;
    QString vUltimoCodigoBarraConfirmado;
    bool LeuProdutoCompostoBalanca = false;
    double id_parametro_lote = 0;
    double id_tabela_pcp_tendal = 0;
    QString vEtiquetaLoteInformada;
    QString vTipoEtqAgrupadaPorLote;
    QString vTipoClassificacao;
    bool lendo_gancheira = false;
    bool erroEtqGancheira = false;
    bool lendo_pallet = false;
    bool vLendoPallet = false;
    bool vLendoPalletTendal = false;
    bool vLendoPalletAgrupadoPorLote = false;
    bool ValidandoPallet = false;
    bool tara_fixa = false;
    double tara_carretilha_produto = 0;
    double tara_gancheira_produto = 0;
    double vTaraCarretilha = 0;
    double vTaraBalancim = 0;
    double vtaraVara = 0;
    double vTaraTotalVara = 0;
    double vTaraTotalRecipiente = 0;
    bool alterandoGancheira = false;
    int utiliza_rendimento = 0;
    int versaoControleEstoque = 0;
    int exigeMateriaPrimaOP = 0;
    QVariant utiliza_controle_producao = 0;
    bool ProcessoEtiqueta = false;
    bool habilitadoUE = false;
    int v_apuracao_quantidade_expedida = 0;
    QString v_tipo_classificacao;
    QString vFormaMovimentacao;
    QString arquivo_balanca;
    QString Usuario_conectado;
    QString nomeTerminal;
    double sobraProducao = 0;
    double minimoMesesCronologia = 0;
    double maximoMesesCronologia = 0;
    double codigoProdutoOld = 0;
    double FpLayout = 0;
    ConsultasLayoutEstacao consultasLayout; // the order's label queries, built once per opening
    bool verifica_forma_entrada = true;

    // Devices
    TParametrizacaoPeriferico parametroPeriferico;
    std::unique_ptr<TBalanca> objBalanca;
    QList<ConexaoBalanca *> FListaDeBalanca;
    ConexaoBalanca *ComPortBalanca = nullptr; // the scale in use, one of FListaDeBalanca
    LeitorSerial *ComPortLeitor = nullptr;
    QString PastaTemp;
    bool leitor_usb = false;
    int indexFormaEntradaAntigo = -1;

    bool utiliza_rfid = false;
    bool pesouRFID = false;
    QVariant UltimaTag;

    // In-memory lists of pallet feeding
    QStandardItemModel *cdsPalletTendal = nullptr;
    QStandardItemModel *cdsPalletAgrupadoPorLote = nullptr;

    TPlayerSom PlayerOK;
    TPlayerSom PlayerErro;

    // Handlers of creation, show and closing
    void FormShow();
    bool FormCloseQuery();
    void FormClose();

    // Entry modes, the weighing switch and the keys
    void cxRadioGroup1Editing();
    void cxRadioGroup1Click();
    void SpeedButton10Click(); // F1
    void SpeedButton9Click();  // F2
    void SpeedButton8Click();  // F3
    void SpeedButton7Click();  // F4
    void SpeedButton6Click();  // F6
    void SpeedButton5Click();  // F7
    void b_LigaOn();
    void b_LigaOff();
    void ChkPesagemManualClick();
    void Edit2Exit();
    void nEdtQtdManualExit();
    void CheckBox2Click();
    // True when the key was taken by the station.
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores);
    void b_pararClick();
    void btnRetornarMateriaPrimaClick();
    void Timer1Timer();

    // After a label was read and accepted.
    void aposLeituraEtiqueta();
    // Plays the OK sound (0) or the error sound (any other value).
    void TocarSom(int Tipo);
    // Trims the process's working set between the items of a long pallet walk.
    void liberarMemoria();

    // The entry-mode helpers of the read dispatch.
    void ajustarPainelEnderecamento();
    void ajustarSeletorBalanca();
    bool verifica_habilitado_ue();

    // The current mode of the selector.
    int formaEntrada() const;
    // Total tare: trolley + hook rack + container + rocker.
    double taraTotal() const;

    // Selection, tares, keys, reversal, the label reader and the scale list.
    void Edit3Exit();
    void Edit4Exit();
    void SpeedButton1Click();
    void SpeedButton12Click();
    void SpeedButton13Click(); // F11
    void cmbOrdemProducaoClick();
    void btnOpClick();
    void habilitaPaineisTara(const QString &vCodigoProduto);
    void setTaraRecipiente();
    void carregaTaraFixa();
    void sugereUltimoRecipiente();
    void SpeedButton4Click(); // F8
    void SpeedButton2Click(); // F9
    void cbGancheiraClick();
    void AtualizaGrids();
    void AtualizaNumeroCarcaca();
    void B_ConfirmaClick();
    void SpeedButton11Click(); // F10
    // Runs the reversal of the record when it is confirmed and refreshes the lists.
    void estornarEtiquetas(rastreabilidade::TEtiqueta &etiqueta);
    void btnEstornarEtiquetasClick();
    void LerCodigoBarraAcumulado(const QString &StringLida);
    void prepararLeitor();
    void liberarLeitor();
    void abrirLeitorSerial();
    void montarListaBalancas();
    void cmbBalancaClick();
    void configurarBalancaGenerica();
    void conectarBalanca(const TParametrizacaoPeriferico &parametro);
    virtual TParametrizacaoPeriferico carregarParametrizacaoPeriferico(int codigoEmpresa, const QString &estacao,
                                                                       double idParametroBalancaItem);
    void carregarLayoutsEtiqueta();

    // Labels: the station's printer choice, created with the station; its list's text is the
    // port of the labels printed after each weighing.
    TF_PesagemQuarteioImpressora *F_PesagemQuarteioImpressora = nullptr;
    QString portaImpressora() const;
    void b_ImpressoraClick();
    void B_CarregarGRFClick();
    // The labels a weighing of `idOrdemProducao` prints: the destination's, as the order's
    // destinations ask for it now, and the line's entry label.
    EtiquetasPesagem etiquetasDaPesagem(double idOrdemProducao);
    void ativaParadaProducao(double idTabelaPcp);
    void mostrarRetornoMateriaPrima();

    // Weight acquisition and devices
    QString Linha; // the message the fixed reading is working on
    ConexaoBalanca *obterPortaBalanca(int indice) const;
    void B_ConfLeitorClick();
    void ComDataPacketBalancaPacket(const QString &Str); // a serial scale message
    void ssClientBalancaRead(const QString &Str);        // a network scale message
    void LeituraFixa(const QString &Str);
    void LeituraGenerica(const QString &Str);
    // Shows that the scale in use stopped talking while weighing, or that it is back.
    void balancaMudouEstado();
    // The serial scale was found on another port: the item remembers it.
    virtual void gravarPortaSerialBalanca(const TParametrizacaoPeriferico &parametro, const QString &porta);
    // Request protocol: writes the request character to the scale in use; false when it is not
    // connected. The scale's answer runs the confirmation with confirmandoPelaBalanca set.
    bool solicitarPesoBalanca();
    bool confirmandoPelaBalanca = false;

signals:
    // A request-protocol scale answered while weighing; the confirmation follows.
    void respostaBalanca(const QString &mensagem);
    // A weighing row a confirmation committed: its id, the order's number and the label read for
    // it. Nothing in the module listens; a driving program can (the host's operator mode).
    void pesagemGravada(double idPesagem, int numero, const QString &etiqueta);

private:
    void oferecerPeso();
    void aplicarLeitura(const struct ResultadoPesagem &resultado);
    struct ResultadoPesagem lerMensagemBalanca(const QString &Str);
    struct ContextoPesagem contextoPesagem() const;
    // A weighing is open, or the scale is answering the request F5 made.
    bool pesagemAberta() const;
    void confirmarRespostaBalanca(const QString &Str);
    // The weight to confirm comes from a continuous scale that has stopped sending frames: it
    // is not confirmable any more (the screen is shown as silent).
    bool pesoDaBalancaParado();
    // Forgets the last steady weights: the next weight needs its own pair of steady messages.
    void reiniciarParPesos();
    bool m_lendoResposta = false;   // the message being read answers a request
    bool m_respostaComPeso = false; // and it carried a steady weight to record
    void configurarLeituraFixa();
    struct ParametrosLeituraFixa parametrosLeituraFixa() const;
    void vincularBalanca(ConexaoBalanca *conexao);
    QMetaObject::Connection m_mensagemBalanca;
    QMetaObject::Connection m_estadoBalanca;
    QMetaObject::Connection m_falhaBalanca;
    QMetaObject::Connection m_voltaBalanca;
    bool m_falhaBalancaMostrada = false; // the network scale's failure was told and it is not back yet
    QList<int> m_indicesBalanca;         // INDICE of qryBalanca of each connection of FListaDeBalanca
    bool m_listaBalancasMontada = false;
    bool m_semSinal = false;
    // A message waits for the operator: weights read meanwhile are shown, never taken.
    bool mensagemAberta() const;
    // Times a modal window (a message, a question) blocked the station.
    int m_bloqueios = 0;
    EsperaNovaCaixa m_esperaNovaCaixa;

public:
    // Confirmation
    // Writes one row of the weighing log for the weight-rejection notice being answered.
    void GravaLog();
    // True while a confirmation runs, message boxes included: a second F5 or a second steady
    // weight meanwhile is ignored.
    bool confirmando() const { return m_confirmando; }

private:
    // The hand-off to the record writer: what one confirmation of `pecas` pieces writes, read
    // from the screen in one place, and the writer's hooks into the station.
    estacao::DadosPesagem dadosPesagem(int pecas);
    estacao::LoteLido loteLido() const;
    void ligarGravacao(estacao::GravacaoPesagem &gravacao);
    // How the confirmation ends when the writer refused a piece: the refusal's message and what
    // the operator needs to correct it.
    void encerrarRecusaGravacao(const estacao::ResultadoGravacao &resultado);
    // F1 when the weighing is open: it closes.
    void fecharPesagemAberta();
    // The product's weight limits (PesoMedioProduto, PesoMinimo); the maximum.
    double lerLimitesPeso(const QString &codigoProduto);
    // A weight out of the limits told with the weight-rejection notice; true when released.
    bool avisoPesoInvalido(double unidade, double maximo, double idPesagem);
    void confirmar();
    void finalizarConfirmacao();
    // True when rows of the weighing were committed.
    bool gravarConfirmacao(int pecas, double idPesagem);
    void anunciarPesagens(const estacao::ResultadoGravacao &resultado, const QString &etiqueta);
    // `somOk`: the OK sound, which tells the operator a box was taken.
    void prepararProximaPesagem(bool somOk = true);
    void limparAposGravacao();
    // The weighing log records labels that left for a weighing that was then undone.
    void registrarEtiquetasARetirar(const QString &descricao);
    void rearmarLeitor();
    void marcarGancheira();
    void recusar(const QString &texto, bool gancheira);
    bool avisoRejeicao(const QString &texto, int tamanhoFonte);
    int pecasDaConfirmacao() const;
    // The weight to record is the one typed in the weight field, not the scale's.
    bool usaPesoDigitado() const;
    bool m_confirmando = false;
    PesoDigitadoUnico m_pesoDigitado;
    // The request protocol's pause after a weighing or a refusal (see pausarPedido).
    void pausarPedido(bool abrirPesagem);
    QTimer *m_pausaPedido = nullptr;
    bool m_pausaAbrePesagem = false;

public:
    // Label reading: every read (reader packet, typed label, typed code) is one call of
    // DataPacketLeitorPacket; the reads and the accepted label live in `leituraEtiqueta`.
    rastreio::LeituraEtiqueta leituraEtiqueta;
    void DataPacketLeitorPacket(const QString &Str);
    void Edit6Exit();
    // True when the key was taken by the label field.
    bool Edit6KeyDown(int tecla);
    void processarLeitura();
    void lerEtiquetaCaixa();
    // Checks the accepted label again just before its weighing is written: v_erro and the
    // refusal, which the caller shows once its transaction is rolled back.
    std::optional<rastreio::Recusa> validarEtiqueta();
    void recusarLeitura(const rastreio::Recusa &recusa);
    // Formats this station recognises but does not take yet: each tells the operator so.
    void lerEtiquetaGancheira();
    void lerEtiquetaQuarteio();

    // Quartering labels and the destination markets' requirements. Each check shows its own
    // refusal and leaves the carcass it found in the session's box.
    bool verificarExigenciasDestino(const QString &lado);
    bool verificarExigenciasDestinoEtiqueta(const QString &numeroCaixa, double idRegistroAbate, const QString &lado,
                                            double idCarcacaPesagem);
    // The writer's check of each piece's label: true lets the piece be written; a refusal is
    // kept for the end of the write.
    bool gravarPesagemValidada(const QVariantMap &parametros);
    void liberarPesagemEtiquetas();
    // A quartering label of a hook rack of several pieces; true when the rack is complete.
    bool coletarQuarteioGancheira(const rastreio::ResultadoQuarteio &quarteio);
    QString v_mensagens_motivos;
    // Pallets and loads grouped by lot: the ordinary pallet fed at once, the tendal pallet and
    // the grouped load prepared here and weighed as a whole by their writers. The rows of
    // cdsPalletTendal and cdsPalletAgrupadoPorLote, as the writers read them.
    void alimentarPallet();
    bool alimentarPalletTendal();
    bool alimentarPalletAgrupadoPorLote();
    void gravaPesagemPalletTendal(const QString &etiqueta, double peso);
    void gravaPesagemPalletAgrupadoPorLote(const QString &etiqueta, double peso);
    void desmontarPallet(double idPallet);
    QList<rastreio::CaixaCarga> palletTendal;
    QList<rastreio::CaixaCarga> palletAgrupado;
    rastreio::EtiquetaAgrupada etiquetaAgrupada; // the grouped load's label

private:
    bool validarCaixasPallet(const QList<rastreio::CaixaPallet> &caixas, double ordemAntes);
    // A quartering box of a load against the order's destination requirements (its own
    // refusal shown); `etiqueta` adds the check of the carcass's label.
    bool destinoDaCaixa(const QString &numeroCaixa, const rastreio::CaixaPallet *etiqueta);
    bool gravarPallet(const QList<rastreio::CaixaPallet> &caixas);
    void mostrarProgresso(int atual, int total);
    void esquecerCarga(QList<rastreio::CaixaCarga> &carga, QStandardItemModel *cds);
    void guardarCarga(const QList<rastreio::CaixaCarga> &carga, QStandardItemModel *cds);
    bool pesoNovoDaCarga() const;
    bool limitesDoRateio(const QList<qint64> &partes);
    std::optional<rastreio::Recusa> gravarCaixaDaCarga(estacao::GravacaoPesagem &gravacao,
                                                       const rastreio::CaixaCarga &caixa, double peso,
                                                       estacao::ResultadoGravacao *resultado);
    std::optional<rastreio::CaixaCarga> tomarDaCarga(double peso);
    void encerrarCarga(bool gravou, bool tendal);
    bool lerPesoDaConfirmacao();

    // The raw material against the order. Each shows its own refusal.
    // True when the read must be refused for its carcass's origin.
    bool verificarProcedenciaLeitura();
    // The label's slaughter date against the order's; the order of the label's slaughter lot
    // becomes the station's. False when the read ends here.
    bool verificarLoteAbateEtiqueta(double sequencialProduto, double idRegistroAbate);
    // True when the weighing of the box read may go on.
    bool verificarDataAbateEtiqueta();
    bool verificarProdutoRecepcao(const QString &codigoProduto, double idOrdemProducao, double idTabelaPcp);

public:
    // Hook racks whose pieces carry labels of their own: in the reader-and-scale mode with the
    // rack on and more than one piece, each accepted label is collected in the reading summary
    // (at most one, created at the first label) and the weighing opens once all are read.
    QPointer<class TF_PesagemDesossaLeituraEtiqueta> F_PesagemDesossaLeituraEtiqueta;
    bool coletaGancheiraAtiva() const;
    // True when the rack's list is complete; a refused label (the list is full, or holds it
    // already) sets v_erro after its message.
    bool coletarEtiquetaGancheira(const rastreio::EtiquetaColetada &etiqueta);
    // The labels the pieces of the rack being weighed take, piece i the i-th; empty otherwise.
    QList<rastreio::EtiquetaColetada> etiquetasGancheira() const;
    // True, with the operator told, when the labels collected are not one per piece of `pecas`.
    bool gancheiraIncompleta(int pecas);
    // A printed hook rack is walked in one transaction: the labels its boxes sent, told to the
    // operator (and logged) when the walk is undone.
    EtiquetasARetirar m_etiquetasDaCaminhada;
    void retirarEtiquetasDaCaminhada();
    void descartarResumoEtiquetas();
    // A summary closed with Cancel is forgotten at the next read, which starts a new collection.
    void descartarResumoCancelado();
    // What the summary keeps of an accepted label.
    rastreio::EtiquetaColetada etiquetaColetada(const rastreio::ResultadoEtiqueta &r) const;

private:
    void lerUmaLeitura(const QString &Str);
    // The label being read, as the label field shows it: leaving the field while it is read
    // (its messages move the focus) is no new read of it.
    QString m_leituraEmCurso;
    bool consultaDiretaEstoque(bool quarteio);
    bool origemRecusada();
    void lerCaixaOuQuarteio();
    void encaminharCaixaOuQuarteio(const std::optional<rastreio::LoteEtiqueta> &lote, double quarteioAutomatico);
    bool recusarProdutoDaEtiqueta(const rastreio::LoteEtiqueta &lote);
    void limparEtiqueta();
    // The lot, carcass, slaughter record and storage address a label named, and the read itself.
    void esquecerEtiquetaLida();
    void limparEtiquetaCompleto();
    void etiquetaNaoSuportada(const QString &texto);
    rastreio::EntradaEtiqueta entradaEtiqueta(const QString &leitura);
    void aplicarEtiqueta(const rastreio::ResultadoEtiqueta &r);
    void mostrarClassificacaoCarcaca(const QVariant &especie, const QVariant &tipificacao, const QVariant &qualidade);
    rastreio::EntradaExigencias entradaExigencias(const QString &lado);
    bool aplicarExigencias(const rastreio::ResultadoExigencias &r, const QString &lado, double idLote);
    void abrirRegistroAbate(double idCarcacaPesagem, double idLoteEntrada, const QString &lado);
    std::optional<rastreio::Recusa> m_recusaDestinoGravacao;
    // The confirmations' writer, one for the screen: the rules it reads per product (automatic
    // quartering) are read once, not at every confirmation.
    std::unique_ptr<estacao::GravacaoPesagem> m_gravacao;
    bool aplicarQuarteioAutomatico(double *automatico, double *sequencialProduto = nullptr);

public:
    // Selection, tares and totals
    Dataset Q_Total{QStringLiteral("Q_Total")};
    Dataset Q_RecipienteIndustrial{QStringLiteral("Q_RecipienteIndustrial")};
    // The texts of one totals panel.
    struct TTextosTotal
    {
        QLabel *qtdeRegistrada = nullptr;
        QLabel *unidadeRegistrada = nullptr;
        QLabel *pesoRegistrado = nullptr;
        QLabel *kgRegistrado = nullptr;
        QLabel *qtdeRestante = nullptr;
        QLabel *unidadeRestante = nullptr;
        QLabel *pesoRestante = nullptr;
        QLabel *kgRestante = nullptr;
    };
    TTextosTotal textosTotalOP;
    TTextosTotal textosTotalProduto;
    TTextosTotal textosTotalDIA;
    QString sqlBuscaProduto(bool FiltroPesquisa);
    void Edit3Enter();
    // The order of a read label; `sequencialProduto` is the read stock lot's product.
    void localizaOPMateriaPrima(double sequencialProduto);
    bool localizaTabelaTendal();
    void ajustaFormaEntradaOP();
    bool produtoSobraOP();
    bool materiaPrimaOPAtiva();
    bool validaFamiliaProduto(const QString &codigoProduto);
    double parametroPCP(const QString &coluna);
    void NumEdit1Exit();
    void edtTaraGancheiraExit();
    void chkBalancimClick();
    void cmbRecipienteIndustrialCloseUp();
    void edtVarasExit();
    double pesoMedioOP(double idOrdemProducao);
    void LimpaDados();
    void TestaNumeracaoPecas();
    void Q_TotalAfterOpen();
    void Q_PrincipalAfterOpen();
    // Reads the newest page of the order's weighings (the order and location selected).
    void reabrirPrincipal();
    // After a write: only the weighings numbered after the newest one shown are read (the whole
    // page again when the order or location changed, or a shown one was reversed).
    void acrescentarPesagensNovas();
    void definirParametrosPrincipal();
    void ligarGradePesagens();
    // Shows the weighings of Q_Principal from row `primeira` on in the grid.
    void mostrarPesagens(int primeira);
    // The grid follows `Dataset::atualizarInicio`: new rows on top, as many off the end.
    void mostrarPesagensNovas(int inseridas, int removidas);
    QList<QStandardItem *> linhaPesagem(int linha) const;

private:
    bool ligarSelecaoTaraTotais();
    // The station message in panel mode, with its Ok only, after the error sound.
    void mostrarMensagemPainel(const QString &texto);
    void recusarTaraNegativa(TNumEdit *campo, const QString &texto);
    void guardarParametrosProduto();
    void recusarProduto(bool liberaNovaPesagem);
    void aplicarTarasProduto(double taraCarretilha, double taraBalancim, double taraGancheira);
    void redesenharTaraR1();
    double idOrdemSelecionada() const;
    class TF_PesquisaGlobal5 *pesquisaGlobal();
    class TF_PesquisaGlobal5 *m_pesquisaPropria = nullptr; // when the module has none
    bool m_abrindoTela = false;
    bool m_selecaoLigada = ligarSelecaoTaraTotais();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void ligarEventos();
    void abrirLookup(QComboBox *combo, Dataset &consulta, const char *coluna);
    int modoPermitido(int modo) const;
    bool manualPermitido() const;
    bool usaProtocoloPrix() const;
    void definirLegendaF1(bool abrir);
    void mostrarTeclaF1();
    void atualizarConfirmaPorBalanca();
    void desligarBalancaEFocar(QWidget *campo);
    void mostrarTaraEmRepouso();
    void entrarCodigoDigitado();
    bool ordemEncerrada() const;

    bool m_mostrado = false;
    estacao::SessaoPesagem m_sessao;
    const QEvent *m_teclaVista = nullptr;
    int m_codigoVisto = 0;
};

// The reader port's line settings, asked of the operator; false when cancelled.
bool configurarPortaLeitor(QWidget *parent, class QSerialPort &porta);

// Enables or disables every control inside `container`: single-line edits become read-only
// instead, the other input controls and buttons are disabled.
void habilitarControles(QWidget *container, bool habilitado);
