/*
 * Decides which tare applies and reads the tare settings of the company and the product from the
 * database. The choice in taraDoProduto is plain arithmetic on values the caller already has,
 * while the other functions each run one statement and turn its first row into a small struct or
 * number. Product codes pass through codigoComoNumero before they are bound. When there is no row
 * the result is empty, zero or a default struct, depending on the function, and only parametroPCP
 * turns a DbError into a value.
 */
#include "station/tara.h"

#include "plugin/database.h"

#include <QStringList>

namespace tara {

// The first source that applies wins and nothing is added up. With a product tare of 2.5 and a
// fixed company tare of 3 the result is 2.5; with a product tare of 0 it is 3. A negative product
// tare counts as none.
double taraDoProduto(double taraProduto, bool taraFixa, double taraEmpresa, double atual)
{
    if (taraProduto > 0)
        return taraProduto;
    // The flag decides here, not the amount: a company that fixes a tare of 0 replaces the current
    // value with 0.
    if (taraFixa)
        return taraEmpresa;
    return atual;
}

QString sqlParametroPCP(const QString &coluna)
{
    // A column name cannot be a bound parameter, so it is spliced into the statement text. This
    // list limits what can be spliced, and a new parameter must be added here before parametroPCP
    // can read it.
    static const QStringList permitidas{QStringLiteral("TARA_CARRETILHA"),    QStringLiteral("TARA_GANCHEIRA"),
                                        QStringLiteral("TARA_FIXA_DESOSSA"),  QStringLiteral("LIMITE_PESO_MINIMO"),
                                        QStringLiteral("LIMITE_PESO_MAXIMO"), QStringLiteral("PECAS_MAXIMA_GANCHEIRA")};
    // Normalised before the lookup, so " tara_carretilha " is accepted as TARA_CARRETILHA.
    const QString nome = coluna.trimmed().toUpper();
    if (!permitidas.contains(nome))
        return {};
    // The alias lets parametroPCP read the same field name whichever column was asked for.
    return QStringLiteral("SELECT /*PRG #5107*/ ") + nome +
           QStringLiteral(" AS VALOR FROM VORDO_PCP.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

namespace {

const char *const kSqlTaraFixa = R"SQL(SELECT /*PRG #5107*/ TARA_FIXA_DESOSSA, TARA_CARRETILHA, TARA_GANCHEIRA
  FROM VORDO_PCP.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

const char *const kSqlProdutoRecipiente = R"SQL(SELECT /*PRG #5107*/ UTILIZA_RECIPIENTE_INDUSTRIAL, TARA_VARA
  FROM VORDO_VEN.PRODUTO
 WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO)SQL";

} // namespace

const char *const kSqlRecipienteIndustrial =
    R"SQL(SELECT /*PRG #5107*/ CODIGO, DESCRICAO, PESO, ID_RECIPIENTE_INDUSTRIAL
  FROM VORDO_PCP.RECIPIENTE_INDUSTRIAL
 ORDER BY CODIGO)SQL";

namespace {

// The product's weighings of today on the line, newest first.
const char *const kSqlUltimoRecipiente = R"SQL(SELECT /*PRG #5107*/ PD.ID_RECIPIENTE_INDUSTRIAL, PD.QTDE_VARA
  FROM VORDO_PEC.PESAGEM_DESOSSA PD
  JOIN VORDO_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
  JOIN VORDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP
  JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO
 WHERE T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND DATE_TRUNC('day', PD.DATA_MOVIMENTO) >= DATE_TRUNC('day', DATE_TRUNC('second', STATEMENT_TIMESTAMP())::timestamp)
 ORDER BY PD.ID_PESAGEM_DESOSSA DESC
 LIMIT 1)SQL";

const char *const kSqlTarasGancheiraProduto = R"SQL(SELECT /*PRG #5107*/ TARA_GANCHEIRA, TARA_BALANCIM
  FROM VORDO_VEN.PRODUTO
 WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO)SQL";

// A product code as the statements compare it: a number, or null for text that is none.
QVariant codigoComoNumero(const QString &texto)
{
    // The whole trimmed text must be a number: " 00123 " gives 123, while "12a", blank text or a
    // value past 64 bits gives null. An SQL comparison with null is not true, so the statement
    // finds no row instead of failing on a conversion.
    bool ok = false;
    const qlonglong codigo = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(codigo) : QVariant();
}

} // namespace

// A result of 0 can mean a column outside the list, a company without parameters, a database error
// or a stored 0; the caller cannot tell them apart.
double parametroPCP(const QString &coluna, const QVariant &codigoEmpresa)
{
    const QString sql = sqlParametroPCP(coluna);
    if (sql.isEmpty())
        return 0;
    try {
        Query q(sql);
        q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
        return q.first() ? q.num(QStringLiteral("VALOR")) : 0;
    } catch (const DbError &) {
        return 0;
    }
}

std::optional<TaraFixa> taraFixaDaEmpresa(const QVariant &codigoEmpresa)
{
    Query q(QString::fromUtf8(kSqlTaraFixa));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    // A missing row and a flag other than 1 are answered alike, so the tares stored beside a flag
    // that is off are not used.
    if (!q.first() || q.integer(QStringLiteral("TARA_FIXA_DESOSSA")) != 1)
        return std::nullopt;
    return TaraFixa{q.num(QStringLiteral("TARA_CARRETILHA")), q.num(QStringLiteral("TARA_GANCHEIRA"))};
}

ProdutoRecipiente recipienteDoProduto(const QString &codigoProduto)
{
    Query q(QString::fromUtf8(kSqlProdutoRecipiente));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoComoNumero(codigoProduto));
    // An unknown product gives the same answer as one weighed without a container.
    if (!q.first())
        return {};
    return ProdutoRecipiente{q.integer(QStringLiteral("UTILIZA_RECIPIENTE_INDUSTRIAL")) == 1,
                             q.num(QStringLiteral("TARA_VARA"))};
}

std::optional<UltimoRecipiente> ultimoRecipiente(const QVariant &idLinhaProducao, const QString &codigoProduto)
{
    Query q(QString::fromUtf8(kSqlUltimoRecipiente));
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoComoNumero(codigoProduto));
    // The statement returns just the newest weighing of today. If that one had no container the
    // answer is empty, even when an earlier weighing today had one.
    if (!q.first() || q.isNull(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")))
        return std::nullopt;
    return UltimoRecipiente{q.num(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")), q.num(QStringLiteral("QTDE_VARA"))};
}

std::optional<TarasGancheira> tarasGancheiraDoProduto(const QString &codigoProduto)
{
    Query q(QString::fromUtf8(kSqlTarasGancheiraProduto));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoComoNumero(codigoProduto));
    // Unlike recipienteDoProduto, this keeps an unknown product apart from one whose tares are 0.
    if (!q.first())
        return std::nullopt;
    return TarasGancheira{q.num(QStringLiteral("TARA_GANCHEIRA")), q.num(QStringLiteral("TARA_BALANCIM"))};
}

} // namespace tara
