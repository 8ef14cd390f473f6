#pragma once

#include "plugin/database.h"
#include "traceability/resumoetiquetas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// The write of a confirmed weighing, piece by piece, without any widget: the station copies
// what it holds into `DadosPesagem` and the writer turns it into weighing rows, the consumed
// stock lot and, for products quartered automatically, the quarter with its own stock lot.
namespace estacao {

// The stock lot of the label that was read (the station's Q_LoteEntrada).
struct LoteLido
{
    bool temLinha = false;
    double idLoteEntrada = 0;
    double idItemTabelaPcp = 0;
    QString especieMovimento;
    double tipoMovimento = 0;
    QString numeroCaixa;
    double peso = 0;
    double idParametroLote = 0;
    double quantidade = 0;
    double idLinhaProducao = 0;
    double codigoAlmoxarifado = 0;
};

// What the station holds when a weighing is written. Zero means "none" for keys; a null
// QVariant is written as null. No member has a default of its own: the station builds it in one
// place (TF_PesagemDesossaDetalhe::dadosPesagem), where a member left out does not compile;
// other writers value-initialise it (`DadosPesagem d{}`: zeros and empty texts).
struct DadosPesagem
{
    // Order, product and mode
    double idOrdemProducao;
    QString codigoProduto;
    double sequencialProduto; // 0: read from the product code
    QString descricaoProduto;
    QString origemOrdem;   // 'I': industrialised, no carcass classification
    QString operacaoOrdem; // the order list's OPERACAO
    double idFamilia;
    QString descricaoFamilia;
    int formaEntrada; // 0 scale, 1 manual, 2 reader, 3 reader and scale
    QString usuario;
    QString nomeTerminal;

    // Weight: the whole weight and the number of pieces it is split into
    double pesoGravar;
    int pecas;

    // The piece's identity
    double idLoteEntrada;
    LoteLido loteLido;
    double idRegistroAbate;
    double banda;
    double idCarcacaPesagem;
    double idEnderecoAlmoxarifado;
    int tipoPeca;
    QString etiqueta; // the label field
    QString codBarra;
    QVariant enderecoSelecionado; // the address selector's key when it shows a text
    bool classificacaoVisivel;
    QVariant idQualidadeCarcaca, idTipificacaoGado, idEspecieGado;

    // Tares
    double taraGancheira;
    double taraCarretilha;
    QVariant taraBalancim;
    double taraGancheiraProduto;
    double taraCarretilhaProduto;
    double taraExibida; // the total tare as the tare display shows it (negative)

    // Industrial container
    bool recipienteVisivel;
    QVariant idRecipienteIndustrial, pesoRecipiente;
    QVariant qtdeVara;
    double taraTotalVara;

    // Yield control and location
    int utilizaRendimento;
    double idParametroLote;
    QString horaInicioDia; // "HH:mm", empty when the company has none
    bool usandoLocalProducao;
    double idLocalProducao;
    double idTabelaPcpTendal;

    // Line and company
    double idLinhaProducao;
    int codigoEmpresaLinha;
    double codigoAlmoxarifadoProducao;
    double idEnderecoAlmoxarifadoLinha;

    // Automatic quartering and composite products
    QString formaMovimentacao;
    QString formatoNumeroCaixa;
    int imprimeEmpresa;
    double sif;
    double tipoMovQuarteioEntrada;
    QString especieRelacionadaQuarteio; // the movement type's document species
    QDate dataProducao;
    int diasValidade;
    bool leuProdutoComposto;

    // RFID
    bool utilizaRfid;
    QString ultimaTag;

    // A box of a pallet load is written as it is: never turned into an automatic quarter.
    bool semQuarteioAutomatico;
    // A hook rack whose pieces were read one label each: piece i takes the label whose
    // ID_ETIQUETA is i, and a share of the hook-rack tare. Empty for any other weighing.
    QList<rastreio::EtiquetaColetada> etiquetasGancheira;
};

// Why the write stopped before its last piece. Pieces written before the refusal stay.
enum class RecusaGravacao {
    Nenhuma,
    TaraEmbalagem,
    TaraGancheira,
    TaraCarretilha,
    FamiliaRendimento,
    Familia,
    QuarteioExpedido,
    Destino, // the label's carcass does not suit the order's destinations
    // A piece of a hook rack whose species the lot may not take. Unlike the others, nothing of
    // the confirmation stays: the rack is recorded whole or not at all.
    LoteEspecie,
};

struct ResultadoGravacao
{
    RecusaGravacao recusa = RecusaGravacao::Nenhuma;
    QString mensagem;
    int tamanhoFonte = 20;
    // For the refusals shown in the weight-rejection notice: what the log records.
    QString descricaoLog;
    QList<double> pesagens; // the weighing numbers written, in order
    QList<int> numeros;     // the order's running number (NUMERO) of each
    QList<double> pesos;    // their weights
    QList<double> lotes;    // the stock lot of each (0: none)
    // What the refusal's text names that only the writer knows (LoteEspecie: the species).
    QString detalhe;
    bool foiRecusada() const { return recusa != RecusaGravacao::Nenhuma; }
    // The writer's transaction bracket was left without a commit: the caller's must roll back.
    bool desfezTudo() const { return recusa == RecusaGravacao::LoteEspecie; }
};

// Q_Lote: the lot parameters of the company the user may weigh into for a species; one lot
// (`idParametroLote`) or any when it is 0; under yield control only those of the order's family.
struct PermissaoLote
{
    QVariant codigoEmpresa;
    QVariant idEspecieGado;
    double idParametroLote = 0;
    QString usuario;
    QVariant idFamilia;
};
bool lotePermitido(Database &db, const PermissaoLote &permissao);

// Q_RegistroQuarteio: the boxes in stock of the quarter of :ID_REGISTRO_ABATE, :TIPO_PECA and
// :BANDA, then those of the box :numero_caixa whose quarter has no piece type.
extern const char *const kSqlRegistroQuarteio;

// The longest traceability label a weighing row holds (its etiqueta_rastreabilidade column).
inline constexpr int kTamanhoEtiquetaRastreabilidade = 100;

// The unit weight of one of n pieces: truncated to whole grams, never rounded up.
double pesoUnitario(double pesoGravar, int pecas);

class GravacaoPesagem
{
public:
    explicit GravacaoPesagem(Database &db = dataBase());

    // Writes the pieces of one confirmation, the first with weighing number `idPesagem`, the
    // next ones with new numbers, inside one transaction bracket (the caller's, when one is
    // active). A refusal keeps the earlier pieces, but one that `desfezTudo` leaves the bracket
    // uncommitted, so that the caller's rolls back; a database error rolls everything back and
    // is thrown as DbError. Each piece's running number is the order's next one, taken under
    // the order's lock, which the bracket holds until it ends.
    ResultadoGravacao gravar(const DadosPesagem &dados, double idPesagem);

    // The label's destination check before each piece's statement: false refuses the piece
    // (RecusaGravacao::Destino; the check keeps its own message). Without it every piece passes.
    std::function<bool(const QVariantMap &parametros)> validarDestino;
    // Binds the RFID tag read with the weighing.
    std::function<void(const QString &tag, int codigoEmpresa)> vincularTag;

    // Statements sent since construction (counted by the writer, transaction brackets included).
    int comandos() const { return m_comandos; }
    void esquecerProduto() { m_produtoVerificado.clear(); }

private:
    Query &executar(Query &q);
    bool primeiro(Query &q);
    double proximoNumero(const QString &sequencia);
    // The number the order's next weighing would get, read without taking the order's lock.
    double numeroPrevisto(double idOrdem);
    bool quarteioAutomatico(const DadosPesagem &d);

    Database &m_db;
    int m_comandos = 0;
    QString m_produtoVerificado;
    int m_quarteioAutomatico = 0;
};

} // namespace estacao
