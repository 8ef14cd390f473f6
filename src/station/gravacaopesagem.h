#pragma once

#include "plugin/database.h"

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
    double especieMovimento = 0;
    double tipoMovimento = 0;
    QString numeroCaixa;
    double peso = 0;
    double idParametroLote = 0;
    double quantidade = 0;
    double idLinhaProducao = 0;
    double codigoAlmoxarifado = 0;
};

// What the station holds when a weighing is written. Zero means "none" for keys; a null
// QVariant is written as null.
struct DadosPesagem
{
    // Order, product and mode
    double idOrdemProducao = 0;
    QString codigoProduto;
    double sequencialProduto = 0; // 0: read from the product code
    QString descricaoProduto;
    QString origemOrdem;   // 'I': industrialised, no carcass classification
    QString operacaoOrdem; // the order list's OPERACAO
    double idFamilia = 0;
    QString descricaoFamilia;
    int formaEntrada = 0; // 0 scale, 1 manual, 2 reader, 3 reader and scale
    QString usuario;
    QString nomeTerminal;

    // Weight: the whole weight and the number of pieces it is split into
    double pesoGravar = 0;
    int pecas = 1;

    // The piece's identity
    double idLoteEntrada = 0;
    LoteLido loteLido;
    double idRegistroAbate = 0;
    double banda = 0;
    double idCarcacaPesagem = 0;
    double idEnderecoAlmoxarifado = 0;
    int tipoPeca = 0;
    QString etiqueta; // the label field
    QString codBarra;
    QVariant enderecoSelecionado; // the address selector's key when it shows a text
    bool classificacaoVisivel = false;
    QVariant idQualidadeCarcaca, idTipificacaoGado, idEspecieGado;

    // Tares
    double taraGancheira = 0;
    double taraCarretilha = 0;
    QVariant taraBalancim;
    double taraGancheiraProduto = 0;
    double taraCarretilhaProduto = 0;
    double taraExibida = 0; // the total tare as the tare display shows it (negative)

    // Industrial container
    bool recipienteVisivel = false;
    QVariant idRecipienteIndustrial, pesoRecipiente;
    QVariant qtdeVara;
    double taraTotalVara = 0;

    // Yield control and location
    int utilizaRendimento = 0;
    double idParametroLote = 0;
    QString horaInicioDia; // "HH:mm", empty when the company has none
    bool usandoLocalProducao = false;
    double idLocalProducao = 0;
    double idTabelaPcpTendal = 0;

    // Line and company
    double idLinhaProducao = 0;
    int codigoEmpresaLinha = 0;
    double codigoAlmoxarifadoProducao = 0;
    double idEnderecoAlmoxarifadoLinha = 0;

    // Automatic quartering and composite products
    QString formaMovimentacao;
    QString formatoNumeroCaixa;
    int imprimeEmpresa = 0;
    double sif = 0;
    double tipoMovQuarteioEntrada = 0;
    double especieRelacionadaQuarteio = 0;
    QDate dataProducao;
    int diasValidade = 0;
    bool leuProdutoComposto = false;

    // RFID
    bool utilizaRfid = false;
    QString ultimaTag;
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
};

struct ResultadoGravacao
{
    RecusaGravacao recusa = RecusaGravacao::Nenhuma;
    QString mensagem;
    int tamanhoFonte = 20;
    // For the refusals shown in the weight-rejection notice: what the log records.
    QString descricaoLog;
    QList<double> pesagens; // the weighing numbers written, in order
    QList<double> pesos;    // their weights
    QList<double> lotes;    // the stock lot of each (0: none)
    bool foiRecusada() const { return recusa != RecusaGravacao::Nenhuma; }
};

// The unit weight of one of n pieces: truncated to whole grams, never rounded up.
double pesoUnitario(double pesoGravar, int pecas);

class GravacaoPesagem
{
public:
    explicit GravacaoPesagem(Database &db = dataBase());

    // Writes the pieces of one confirmation, the first with weighing number `idPesagem`, the
    // next ones with new numbers, inside one transaction bracket (the caller's, when one is
    // active). A refusal keeps the earlier pieces; a database error rolls everything back and
    // is thrown as DbError.
    ResultadoGravacao gravar(const DadosPesagem &dados, double idPesagem);

    // The order's running number before each piece. Without it, the next NUMERO of the order.
    std::function<double()> numeroCarcaca;
    // The label's destination check before each piece's statement: false skips the piece (its
    // own message already shown). Without it every piece passes.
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
    double numeroDaOrdem(double idOrdem);
    bool quarteioAutomatico(const DadosPesagem &d);

    Database &m_db;
    int m_comandos = 0;
    QString m_produtoVerificado;
    int m_quarteioAutomatico = 0;
};

} // namespace estacao
