#pragma once

#include "plugin/database.h"
#include "traceability/codigobarras.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

// Validation of a box label against the stock lot it names, the order and the line: the rules
// a station applies when a label is read and again just before the weighing is written. No
// widget: the station passes what it holds and shows the result.
namespace rastreio {

// How a refusal is shown.
enum class FormaMensagem {
    Janela,     // the station message window, OK only
    Dialogo,    // the station message dialog
    Informacao, // the system information box
    Erro,       // the system error box
};

// What the screen does after a refusal's message.
enum class Cauda {
    Nenhuma,
    Digitacao,             // re-arm a keyboard reader, mark a hook rack, clear the label when typing
    DigitacaoSemGancheira, // the same without marking the hook rack
    Completa,              // clear the label and the screen's data
    FocoProduto,           // as Digitacao, then the product field takes focus
    LimparEtiqueta,        // clear the label field and the read
    SoErroUSB,             // the keyboard reader is re-armed, nothing is cleared
    Teclado,               // a keyboard reader typing the labels is re-armed, nothing is cleared
    TecladoGancheira,      // as Teclado, and a hook rack being walked is marked
};

struct Recusa
{
    char regra = 0; // the rule that refused, 'A' to 'S'
    QString texto;
    int tamanhoFonte = 20;
    FormaMensagem forma = FormaMensagem::Dialogo;
    bool som = true;
    Cauda cauda = Cauda::Digitacao;
    bool marcaErro = true; // the read ends with v_erro set
};

// The stock lot of a box number (the station's Q_LoteEntrada).
struct LoteEtiqueta
{
    double idLoteEntrada = 0;
    QString numeroCaixa;
    double sequencialProduto = 0;
    double peso = 0;
    QString especieMovimento; // "DEV": the lot came back from a customer
    double tipoMovimento = 0;
    QDate dataValidade;
    double quantidade = 1;
    int apuracaoQuantidadeExpedida = 0;
    int liberado = 0;
    double codigoAlmoxarifado = 0;
    double idEnderecoAlmoxarifado = 0;
    double idPallet = 0;
    double idItemRecepcaoProduto = 0;
    double idRecepcaoProduto = 0;
    double idItemTabelaPcp = 0;
    int bloqueado = 0;
    QDate dataAbate;
    double codigoSif = 0;
    QString tipoClassificacao;
    QString codigoProduto;
    QString descProduto;
    int produtoComposto = 0;
    double idQuarteio = 0; // 0: no quartering row
    int desmontarAutomatico = 0;
    double idRastreioOrigem = 0;
    QString formaMovimentacao;
    QString movimentacaoProducao;
    double idParametroLote = 0;
    double idLinhaProducao = 0;
    QDate dataServidor; // the database server's date when the lot was read
};

// Reads the lot of a box number in the company's stores; cancelled, shipped and reserved lots
// are not in stock. `bloquear` locks the lot's row until the transaction ends.
std::optional<LoteEtiqueta> lerLoteEntrada(Database &db, const QString &numeroCaixa, int codigoEmpresa,
                                           bool bloquear = false);

// The product and stock lot a 16-character quartering label names (Q_BuscaProdutoQuarteio): the
// lot of its carcass side and piece, or a lot of its box number that belongs to no quarter.
struct LoteQuarteio
{
    QString codigoProduto;
    double idLoteEntrada = 0;
};
std::optional<LoteQuarteio> buscaProdutoQuarteio(Database &db, const QString &leitura, int codigoEmpresa);

// The box-number layout of reads of `campoChave` characters.
LayoutCaixa localizaParametros(Database &db, int campoChave);

// The hook rack a box hangs on (0: none).
double idGancheiraDaCaixa(Database &db, const QString &numeroCaixa);

// A product as quartering knows it: QUARTEIO_AUTOMATICO 1 marks a product whose stock quartering
// generates by itself. All zero when the product is unknown or the plant generates no slaughter
// stock.
struct ProdutoQuarteio
{
    double quarteioAutomatico = 0;
    double sequencialProduto = 0;
    QString codigoProduto;
};
ProdutoQuarteio verificaQuarteioAutomatico(Database &db, const QVariant &codigoProduto);

// Whether the company prints its factory code after the box number.
bool imprimeEmpresa(Database &db, int codigoEmpresa);

// Whether the order's slaughter date must equal the carcass's: always unless the plant lets
// the destination market decide (`dataAbateMercadoDestino` 1); then as the order's
// destinations say, and true when it has none.
bool exigeMesmaDataAbate(Database &db, double idOrdemProducao, int dataAbateMercadoDestino);

// What the station holds when a box label is validated.
struct EntradaEtiqueta
{
    QString codBarra; // the read, trimmed
    int codigoEmpresa = 0;
    int formaEntrada = 0;   // 0 scale, 1 manual, 2 reader, 3 reader and scale
    bool digitacao = false; // the typing switch
    QString tipoLeitor;     // "S" serial, "L" keyboard
    bool lendoGancheira = false;
    bool lendoPallet = false; // a pallet is being fed
    // The selected order (Q_OrdemProducao) and the order list's row (Q_PesagemDesossa).
    double idOrdemSelecionada = 0;
    double idRecepcaoItemRastreado = 0;
    double idRecepcaoProdutoOrdem = 0;
    double idOrdemLista = 0;
    double idTabelaPcp = 0;
    QString operacaoOrdem;
    QDate dataAbateOrdem;
    // Parameters of the line and the plant.
    int bloqueiaMateriaPrimaVencida = 0;
    int pecasMaximaGancheira = 0;
    int utilizaQuebraFrioDesossa = 0;
    int dataAbateMercadoDestino = 0;
    int reclasProdutos = 0;
    int versaoControleEstoque = 1;
    QString formaMovimentacao; // of the product in the product field
    QString produtoAtual;      // the product field
    // The order's checks of the product field (stock-control version 2 only).
    std::function<bool()> materiaPrimaOPAtiva;
    std::function<bool()> materiaPrimaSobraNaOP;
};

// What an accepted label gives the weighing.
struct ResultadoEtiqueta
{
    std::optional<Recusa> recusa;
    bool aceitacaoDireta = false; // accepted before the quartering data (produced or received lot)
    std::optional<LoteEtiqueta> lote;
    QString numeroCaixa;
    int tipoPeca = 0;
    double idLoteEntrada = 0;
    double idEnderecoAlmoxarifado = 0;
    double idCarcacaPesagem = 0;
    double banda = 0;
    double sobraProducao = 0;
    double idRegistroAbate = 0;
    double minimoMesesCronologia = 0;
    double maximoMesesCronologia = 0;
    QString tipoRecepcao;
    // The product the product field shows afterwards, with its description.
    QString codigoProduto;
    QString descricaoProduto;
    // The slaughter record's classification, when one was found.
    QVariant idEspecie, idTipificacao, idQualidade;
    bool aceita() const { return !recusa.has_value(); }
};

// Where the rules read the database. A single read asks for one box at a time; a pallet's
// boxes are read for all of them at once (ConsultasPallet) and the same rules run on what was
// read. What depends only on the order, the line or the company is read once per object.
class ConsultasEtiqueta
{
public:
    explicit ConsultasEtiqueta(Database &db) : m_db(db) {}
    virtual ~ConsultasEtiqueta() = default;
    ConsultasEtiqueta(const ConsultasEtiqueta &) = delete;
    ConsultasEtiqueta &operator=(const ConsultasEtiqueta &) = delete;
    Database &db() const { return m_db; }

    // The box's quartering data (the carcass weighing and side; 0 when it has none).
    struct Quarteio
    {
        double idCarcacaPesagem = 0;
        double banda = 0;
        double sobraProducao = 0;
    };
    // The slaughter record of a carcass, or of a received lot's quarter.
    struct Abate
    {
        double idRegistroAbate = 0;
        QDate dataAbate;
        QVariant idEspecie, idTipificacao, idQualidade;
        double idadeMinima = 0, idadeMaxima = 0;
    };

    virtual std::optional<double> gancheira(const QString &numeroCaixa);
    virtual std::optional<LoteEtiqueta> lote(const QString &numeroCaixa, int codigoEmpresa, bool bloquear);
    virtual bool jaPesado(double idLoteEntrada);
    // The station of the latest weighing of a lot with this box number; nothing when none was.
    std::optional<QString> estacaoQuePesou(const QString &numeroCaixa);
    virtual std::optional<Quarteio> quarteio(const QString &numeroCaixa, double idLoteEntrada);
    virtual QString tipoRecepcao(double idLoteEntrada);
    // `idLoteRecebido` 0: by the carcass weighing only.
    virtual std::optional<Abate> abate(double idCarcacaPesagem, double idLoteRecebido);

    LayoutCaixa layout(int campoChave);
    bool imprimeEmpresa(int codigoEmpresa);
    // The order's inspection service number; nothing when the order is not of that table.
    std::optional<double> sifOrdem(double idOrdemProducao, double idTabelaPcp);
    bool exigeMesmaDataAbate(double idOrdemProducao, int dataAbateMercadoDestino);

private:
    Database &m_db;
    QHash<int, LayoutCaixa> m_layouts;
    QHash<int, bool> m_imprimeEmpresa;
    QHash<QString, std::optional<double>> m_sif;
    QHash<QString, bool> m_mesmaData;
};

// The boxes of one pallet read in a few statements for all of them, whatever their number.
class ConsultasPallet : public ConsultasEtiqueta
{
public:
    ConsultasPallet(Database &db, const QStringList &numerosCaixa, int codigoEmpresa);

    std::optional<double> gancheira(const QString &numeroCaixa) override;
    std::optional<LoteEtiqueta> lote(const QString &numeroCaixa, int codigoEmpresa, bool bloquear) override;
    bool jaPesado(double idLoteEntrada) override;
    std::optional<Quarteio> quarteio(const QString &numeroCaixa, double idLoteEntrada) override;
    QString tipoRecepcao(double idLoteEntrada) override;
    std::optional<Abate> abate(double idCarcacaPesagem, double idLoteRecebido) override;

    // Statements the reading took.
    int comandos() const { return m_comandos; }

private:
    int m_codigoEmpresa = 0;
    int m_comandos = 0;
    QHash<QString, double> m_gancheiras;
    QHash<QString, LoteEtiqueta> m_lotes;
    QSet<double> m_pesados;
    QHash<QString, Quarteio> m_quarteios;
    QHash<double, QString> m_tiposRecepcao;
    QHash<double, Abate> m_abatesCarcaca;
    QHash<double, Abate> m_abatesRecebidos;
};

enum class ModoValidacao {
    Leitura,     // the label was just read (lerEtiquetaCaixa): every rule
    Revalidacao, // just before writing (validarEtiqueta): without the hook-rack, trace, expiry,
                 // block and reception rules
};

ResultadoEtiqueta validarEtiquetaCaixa(Database &db, const EntradaEtiqueta &e, ModoValidacao modo);
ResultadoEtiqueta validarEtiquetaCaixa(ConsultasEtiqueta &consultas, const EntradaEtiqueta &e, ModoValidacao modo);

// The checks of the read dispatch on a lot before its label is read: expiry, block and the
// returns store.
std::optional<Recusa> verificarValidadeBloqueioDevolucao(Database &db, const LoteEtiqueta &lote,
                                                         const EntradaEtiqueta &e);

// The kind of reception the lot came in with ("R": carcasses received from another plant);
// empty when it came with none.
QString tipoRecepcaoDoLote(Database &db, double idLoteEntrada);

// The inspection service of the lot against the order's.
std::optional<Recusa> verificarSif(Database &db, const LoteEtiqueta &lote, const EntradaEtiqueta &e);

// The two trace checks of an order tied to a traced reception item.
std::optional<Recusa> verificarRastreio(const LoteEtiqueta &lote, double idRecepcaoItemRastreado);

// A refusal of no particular rule.
Recusa novaRecusa(const QString &texto, int fonte, FormaMensagem forma, bool som, Cauda cauda, bool marcaErro = true);

// A date as the station shows it ("dd/mm/yyyy"); empty for no date.
QString dataCurta(const QDate &d);

// A refusal text translated and filled with its values.
QString textoRecusa(const char *modelo, const QStringList &valores = {});

} // namespace rastreio
