#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class Query;

// Statements of the choice of product, order and lot at the weighing station.
namespace selecao {

// The search dialogs take a statement without parameters, so the values those statements
// need are left in the session's IN-clause table under these keys and read back there.
enum Chave : int {
    ChaveTabela = 61,            // the selected order's production table
    ChaveSequencialProduto = 62, // the selected order's product
    ChaveFamilia = 63,           // the order list's family (absent when it has none)
    ChaveEmpresa = 64,           // the line's company
    ChaveEspecie = 65,           // the species of the species selector
    ChaveProduto = 66            // the product code of the grouped-stock search
};
// Replaces the value kept under `chave` (nothing is kept for a null value).
void guardarParametro(int chave, const QVariant &valor);

// What decides which products an order accepts.
struct ConfigProdutos
{
    int versaoControleEstoque = 1;
    bool rendimento = false;          // yield control on
    bool temFamilia = false;          // the order list's row has a family
    bool reclassifica = false;        // products may be reclassified at entry
    bool exigeMateriaPrimaOP = false; // the product must be raw material of the order
    bool substitutos = false;         // the line accepts substitutes of the technical sheet
};

// The candidate selections joined into the statement, in order:
// A raw material of the table, A1 of the order, B single composition, C family raw material
// (CA1: narrowed to the order), D technical-sheet substitute (D1: also of the family), and
// Todos (no rule applies: every active product).
enum class Selecao { A, A1, B, C, CA1, D, D1, Todos };
QList<Selecao> selecoes(const ConfigProdutos &config);

// The order's candidate products. With `filtroPesquisa` only "Código" and "Descrição", for the
// search dialog: it reads the table, the order's product and the family from the keys above.
// Otherwise the nine columns of the product check, which take them as parameters (see
// ligarParametrosProduto), so that checking a product read or typed writes nothing.
QString sqlBuscaProduto(const ConfigProdutos &config, bool filtroPesquisa);
// Binds the product check's table, order's product and family (null or blank: none).
void ligarParametrosProduto(Query &q, const QVariant &tabela, const QVariant &sequencialProduto,
                            const QVariant &familia);

// A product read by code (:CODIGO_PRODUTO), restricted to the family :ID_FAMILIA when
// `comFamilia`; a null family restricts nothing.
QString sqlProdutoPorCodigo(bool comFamilia);

extern const char *const kSqlPesquisaLote;
extern const char *const kSqlLoteDaFamilia;
extern const char *const kSqlLoteDaEmpresa;
extern const char *const kSqlEstoqueAgrupado;
extern const char *const kSqlOPMateriaPrima;
extern const char *const kSqlTabelaTendal;
extern const char *const kSqlFormaEntradaOP;
extern const char *const kSqlSobraOP;
extern const char *const kSqlMateriaPrimaOPAtiva;

// What the statements above answer, read through the module's session. Codes are typed text:
// one that is no number matches nothing.

// A product among the order's candidates (sqlBuscaProduto without the search filter).
struct ProdutoCandidato
{
    QString descricao;
    QString formaMovimentacao;
    QString tipoClassificacao;
    double taraCarretilha = 0;
    double taraBalancim = 0;
    double taraGancheira = 0;
};
struct ProdutosDaOrdem
{
    bool temCandidatos = false;              // the order accepts some product
    std::optional<ProdutoCandidato> produto; // the code among them
};
ProdutosDaOrdem produtoDaOrdem(const QString &sqlCandidatos, const QVariant &tabela, const QVariant &sequencialProduto,
                               const QVariant &familia, const QString &codigoProduto);
// The description of a product by code, of the family when one is given (null: any product).
QString descricaoProduto(const QString &codigoProduto, bool comFamilia, const QVariant &familia);
// True when the product belongs to the family.
bool produtoDaFamilia(const QString &codigoProduto, const QVariant &familia);
// The product's registered gross weight (its average piece), 0 when it has none.
double pesoBrutoDoProduto(const QString &codigoProduto);

// A stock lot chosen by number: of the company's lots, or of the company's lots of a family.
struct LoteEscolhido
{
    double idParametroLote = 0;
    QString descricao;
};
std::optional<LoteEscolhido> loteDaEmpresa(const QVariant &codigoEmpresa, const QString &numeroLote);
std::optional<LoteEscolhido> loteDaFamilia(const QVariant &codigoEmpresa, const QString &numeroLote,
                                           const QVariant &familia);

// The line's orders of the day that take the product as raw material.
struct OrdemMateriaPrima
{
    double idOrdemProducao = 0;
    double idTabelaPcp = 0;
    QString descricao;
};
QList<OrdemMateriaPrima> ordensDaMateriaPrima(const QVariant &idLinhaProducao, const QDate &dataDesossa,
                                              double sequencialProduto);
// The company's active tendal production table.
std::optional<double> tabelaTendalAtiva(const QVariant &codigoEmpresa);
// Whether the order's table skips the weighing or the label read for the product.
struct FormaEntradaOP
{
    bool ignoraPesagem = false;
    bool ignoraLeitura = false;
};
FormaEntradaOP formaEntradaDaOP(const QVariant &tabela, const QString &codigoProduto);
// The product is a leftover of the order's table.
bool produtoSobraDaOP(const QVariant &tabela, const QString &codigoProduto);
// The product is an active raw material of the line's orders of the day.
bool materiaPrimaAtiva(const QVariant &idLinhaProducao, const QDate &data, const QString &codigoProduto);

// The several-orders refusal of a read label, with the descriptions of the orders found.
QString mensagemVariasOPs(const QStringList &descricoes);

} // namespace selecao
