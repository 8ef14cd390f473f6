#pragma once

#include <QString>
#include <QStringList>

// Statement texts of the search dialogs. The dialogs wrap the caller's select, add one search
// condition and one ordering after the marker lines; the typed text never enters the
// statement: it is bound as :PESQUISA.
namespace pesquisasql {

inline constexpr const char *kMarcaWhere = "/* Clausula WHERE */";
inline constexpr const char *kMarcaOrdem = "/* Clausula ORDER BY */";
inline constexpr const char *kParametro = "PESQUISA";

enum class Caixa { Maiusculas, Minusculas, Identico };

// "SELECT * FROM (", the statement, ") pesquisa", the two markers and, when given, the ordering.
QString envolver(const QString &sql, const QString &colunaOrdem);

// A column name in double quotes, an embedded double quote doubled.
QString identificador(const QString &coluna);

// Replaces the previous search condition by one on `coluna` with `operador` (one of the
// operator list's texts) and returns the new statement; `valor` receives what is bound to
// :PESQUISA. `coluna` must be one of `colunas` (the statement's own columns): anything else
// is refused with DbError, so no name reaches the statement that the statement did not give.
QString aplicarCondicao(const QString &sql, const QStringList &colunas, const QString &coluna, const QString &operador,
                        Caixa caixa, const QString &texto, QString &valor);

// Drops every line from the last ORDER BY marker on and orders by `coluna`.
QString ordenar(const QString &sql, const QStringList &colunas, const QString &coluna);

// The caller's statement without rows, to learn its column names as the server spells them.
QString descrever(const QString &sql);

} // namespace pesquisasql
