#pragma once

#include <QString>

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

extern const char *const kSqlTaraFixa;
extern const char *const kSqlProdutoRecipiente;
extern const char *const kSqlRecipienteIndustrial;
extern const char *const kSqlUltimoRecipiente;
extern const char *const kSqlTarasGancheiraProduto;

} // namespace tara
