#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Tares of the weighing station: where each comes from, how they add up and how they show.
namespace tara {

// A container hung with rods: its weight, the rods and the weight of one rod.
struct Recipiente
{
    double peso = 0;
    double varas = 0;
    double taraVara = 0;
    double totalVaras() const { return varas * taraVara; }
    double total() const { return peso + totalVaras(); }
};

// The tare a product brings: its own when above zero, else the company's when the company
// fixes it, else the field keeps what it has.
double taraDoProduto(double taraProduto, bool taraFixa, double taraEmpresa, double atual);

// Refusals of a negative tare.
inline constexpr const char *kCarretilhaNegativa = "Valor da tara carretilha não pode ser menor que zero!";
inline constexpr const char *kGancheiraNegativa = "Valor da tara gancheira não pode ser menor que zero!";

// One numeric column of the company's production parameters, by name: only the names below
// are accepted, anything else gives an empty statement.
QString sqlParametroPCP(const QString &coluna);

extern const char *const kSqlRecipienteIndustrial;

// What the company's production parameters and the product say of tares. Each reads the server
// through the module's session; a product code that is no number matches no product.

// One numeric column of the production parameters (0 when the company has none or the column
// is not one of sqlParametroPCP's).
double parametroPCP(const QString &coluna, const QVariant &codigoEmpresa);

// The trolley and hook-rack tares, when the company fixes them for deboning.
struct TaraFixa
{
    double carretilha = 0;
    double gancheira = 0;
};
std::optional<TaraFixa> taraFixaDaEmpresa(const QVariant &codigoEmpresa);

// Whether the product is weighed in an industrial container, and the weight of one of its rods.
struct ProdutoRecipiente
{
    bool usaRecipiente = false;
    double taraVara = 0;
};
ProdutoRecipiente recipienteDoProduto(const QString &codigoProduto);

// The container and rods of the product's last weighing of today on the line.
struct UltimoRecipiente
{
    double idRecipiente = 0;
    double varas = 0;
};
std::optional<UltimoRecipiente> ultimoRecipiente(const QVariant &idLinhaProducao, const QString &codigoProduto);

// The hook-rack and rocker tares the product fixes; none when the product does not exist.
struct TarasGancheira
{
    double gancheira = 0;
    double balancim = 0;
};
std::optional<TarasGancheira> tarasGancheiraDoProduto(const QString &codigoProduto);

} // namespace tara
