/*
 * Supplies the statements behind the station's totals and list of weighings, runs the small ones
 * about a single order, and turns the resulting numbers into display text. The larger statements
 * are assembled at compile time from macros that expand to adjacent string literals, so a shared
 * column or condition is changed in one place, and the macros are undefined once used. Bind names
 * must match the placeholders in the text. Values from the server may be NaN or too large, so the
 * formatting functions check them with temFigura first and give an empty string for those.
 */
#include "station/totais.h"

#include "plugin/database.h"

#include <QLocale>

#include <cmath>

namespace totais {

// Per order: its weighings counted and summed (from the order's running totals, one row per
// location), what it must produce in weight and in pieces. An order in KG produces its quantity
// in weight and quantity / average in pieces; any other unit (none counts as 'UN') the other
// way round.
#define VORDO_TOTAL_POR_ORDEM(COLUNAS, JUNCOES, CONDICAO, GRUPO)                                                       \
    "SELECT " COLUNAS " CAST(COALESCE(SUM(P.QUANTIDADE), 0) AS numeric) AS QTDE_REGISTRADA,"                           \
    " COALESCE(SUM(P.PESO), 0) AS PESO_REGISTRADO,"                                                                    \
    " CASE WHEN COALESCE(O.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG' THEN ROUND(COALESCE(O.QUANTIDADE, 0), 3)"               \
    " ELSE ROUND(COALESCE(O.QUANTIDADE, 0) * B.PESO, 3) END AS PESO_A_PRODUZIR,"                                       \
    " CASE WHEN COALESCE(O.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG' THEN ROUND(COALESCE(O.QUANTIDADE, 0) / B.PESO, 3)"      \
    " ELSE ROUND(COALESCE(O.QUANTIDADE, 0), 3) END AS QTDE_A_PRODUZIR"                                                 \
    " FROM VORDO_PCP.ORDEM_PRODUCAO O"                                                                                 \
    " JOIN VORDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = O.ID_TABELA_PCP"                                                \
    " LEFT JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO"                                  \
    " LEFT JOIN VORDO_PEC.PESAGEM_DESOSSA_TOTAL P ON P.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO " JUNCOES               \
    " CROSS JOIN B WHERE " CONDICAO                                                                                    \
    " GROUP BY O.ID_ORDEM_PRODUCAO, O.CODIGO_UNIDADE_MEDIDA, O.QUANTIDADE, B.PESO" GRUPO

// B is one row holding the average piece weight, with null or 0 turned into 1 so the division
// cannot fail. At 25 a piece, an order of 1000 KG gives 40 pieces, and an order of 40 UN gives a
// weight of 1000. The three UNION ALL branches match by position: each fills its own columns and
// leaves the others null, which SUM skips. The outer SELECT has no GROUP BY, so one row comes back
// even without orders. Remainders go negative once more is registered than planned. In the day
// branch 12.001 pieces become 12.5 and round to 13, while 12 stays 12.
const char *const kSqlTotal =
    "WITH B AS (SELECT COALESCE(NULLIF(CAST(:PESO_BRUTO AS numeric), 0), 1) AS PESO)"
    " SELECT /*PRG #5107*/ MAX(UNIDADE_OP) AS UNIDADE_REGISTRADA_OP,"
    " MAX(UNIDADE_PRODUTO) AS UNIDADE_REGISTRADA_PRODUTO, MAX(UNIDADE_DIA) AS UNIDADE_REGISTRADA_DIA,"
    " COALESCE(SUM(QTDE_OP), 0) AS QTDE_REGISTRADA_OP, COALESCE(SUM(PESO_OP), 0) AS PESO_REGISTRADO_OP,"
    " COALESCE(SUM(PESO_PROD_OP), 0) AS PESO_A_PRODUZIR_OP, COALESCE(SUM(QTDE_PROD_OP), 0) AS QTDE_A_PRODUZIR_OP,"
    " COALESCE(SUM(QTDE_PROD_OP), 0) - COALESCE(SUM(QTDE_OP), 0) AS QTDE_RESTANTE_OP,"
    " COALESCE(SUM(PESO_PROD_OP), 0) - COALESCE(SUM(PESO_OP), 0) AS PESO_RESTANTE_OP,"
    " COALESCE(SUM(QTDE_PRODUTO), 0) AS QTDE_REGISTRADA_PRODUTO,"
    " COALESCE(SUM(PESO_PRODUTO), 0) AS PESO_REGISTRADO_PRODUTO,"
    " COALESCE(SUM(PESO_PROD_PRODUTO), 0) AS PESO_A_PRODUZIR_PRODUTO,"
    " COALESCE(SUM(QTDE_PROD_PRODUTO), 0) AS QTDE_A_PRODUZIR_PRODUTO,"
    " COALESCE(SUM(QTDE_PROD_PRODUTO), 0) - COALESCE(SUM(QTDE_PRODUTO), 0) AS QTDE_RESTANTE_PRODUTO,"
    " COALESCE(SUM(PESO_PROD_PRODUTO), 0) - COALESCE(SUM(PESO_PRODUTO), 0) AS PESO_RESTANTE_PRODUTO,"
    " COALESCE(SUM(QTDE_DIA), 0) AS QTDE_REGISTRADA_DIA, COALESCE(SUM(PESO_DIA), 0) AS PESO_REGISTRADO_DIA,"
    " COALESCE(SUM(PESO_PROD_DIA), 0) AS PESO_A_PRODUZIR_DIA, COALESCE(SUM(QTDE_PROD_DIA), 0) AS QTDE_A_PRODUZIR_DIA,"
    " COALESCE(SUM(QTDE_PROD_DIA), 0) - COALESCE(SUM(QTDE_DIA), 0) AS QTDE_RESTANTE_DIA,"
    " COALESCE(SUM(PESO_PROD_DIA), 0) - COALESCE(SUM(PESO_DIA), 0) AS PESO_RESTANTE_DIA,"
    " COALESCE(SUM(PESO_PROD_PRODUTO), 0) - COALESCE(SUM(PESO_PRODUTO), 0) AS RESTANTES"
    " FROM ("
    // Per table: the orders of the table, unless it is industrialised.
    " SELECT CAST('PC' AS text) AS UNIDADE_OP, CAST(NULL AS text) AS UNIDADE_PRODUTO, CAST(NULL AS text) AS "
    "UNIDADE_DIA,"
    " QTDE_REGISTRADA AS QTDE_OP, PESO_REGISTRADO AS PESO_OP, PESO_A_PRODUZIR AS PESO_PROD_OP,"
    " QTDE_A_PRODUZIR AS QTDE_PROD_OP, CAST(NULL AS numeric) AS QTDE_PRODUTO, CAST(NULL AS numeric) AS PESO_PRODUTO,"
    " CAST(NULL AS numeric) AS PESO_PROD_PRODUTO, CAST(NULL AS numeric) AS QTDE_PROD_PRODUTO,"
    " CAST(NULL AS numeric) AS QTDE_DIA, CAST(NULL AS numeric) AS PESO_DIA, CAST(NULL AS numeric) AS PESO_PROD_DIA,"
    " CAST(NULL AS numeric) AS QTDE_PROD_DIA"
    " FROM (" VORDO_TOTAL_POR_ORDEM(
        "", "", "O.ID_TABELA_PCP = :ID_TABELA_PCP AND COALESCE(T.ORIGEM, ' ') <> 'I'",
        "") ") S1"
            " WHERE QTDE_A_PRODUZIR > 0"
            // Per product: the product on lines without substitutes, the order's main product (any
            // when 0) on lines that accept substitutes. Industrialised tables count weight only.
            " UNION ALL"
            " SELECT NULL, UNIDADE, NULL, NULL, NULL, NULL, NULL,"
            " QTDE_REGISTRADA, PESO_REGISTRADO,"
            " CASE WHEN ORIGEM = 'I' THEN QUANTIDADE ELSE PESO_A_PRODUZIR END,"
            " CASE WHEN ORIGEM = 'I' THEN 0 ELSE QTDE_A_PRODUZIR END,"
            " NULL, NULL, NULL, NULL"
            " FROM (" VORDO_TOTAL_POR_ORDEM(
                "UPPER(COALESCE(O.CODIGO_UNIDADE_MEDIDA, 'UN')) AS UNIDADE, T.ORIGEM, COALESCE(O.QUANTIDADE, 0) AS "
                "QUANTIDADE,",
                "JOIN VORDO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO",
                "O.ID_TABELA_PCP = :ID_TABELA_PCP"
                " AND ((COALESCE(L.PERMITIR_SUBST_MP_ENT_PROD, 0) = 0 AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO)"
                " OR (L.PERMITIR_SUBST_MP_ENT_PROD = 1 AND (CAST(:CODIGO_PRODUTO_PRINCIPAL AS numeric) = 0"
                " OR PR.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO_PRINCIPAL AS numeric))))",
                ", T.ORIGEM") ") S2"
                              " WHERE CASE WHEN ORIGEM = 'I' THEN QUANTIDADE ELSE PESO_A_PRODUZIR END > 0"
                              // Per day: every programmed table of the day; a fraction of a piece counts as a piece.
                              " UNION ALL"
                              " SELECT NULL, NULL, 'PC', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                              " QTDE_REGISTRADA, PESO_REGISTRADO, PESO_A_PRODUZIR, ROUND(QTDE_A_PRODUZIR + 0.499, 0)"
                              " FROM (" VORDO_TOTAL_POR_ORDEM(
                                  "", "",
                                  "T.ORIGEM = 'P' AND T.DATA_PROGRAMACAO = CAST(:DATA_PRODUCAO AS date)"
                                  " AND COALESCE(CAST(:TIPO_LINHA AS text), ' ') <> 'I'",
                                  "") ") S3"
                                      " WHERE PESO_A_PRODUZIR > 0"
                                      ") TOTAL";

#undef VORDO_TOTAL_POR_ORDEM

// The weighings' columns, and the order's weighings at the station's production place.
#define VORDO_PESAGENS_SELECAO                                                                                         \
    "SELECT /*PRG #5107*/ EG.DESCRICAO AS \"Espécie\", P.NUMERO, P.PESO AS \"Peso\","                                 \
    " TG.SIGLA, TG.DESCRICAO AS \"Tipificação\", QC.DESCRICAO AS \"Qualidade\", P.ID_LOCAL_PRODUCAO,"                \
    " P.ID_PESAGEM_DESOSSA, P.ID_ORDEM_PRODUCAO, P.ID_ESPECIE_GADO, P.ID_TIPIFICACAO_GADO,"                            \
    " P.ID_QUALIDADE_CARCACA, P.USUARIO, P.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO,"                                     \
    " PR.DESCRICAO AS DESCRICAO_PRODUTO, PL.ID_PARAMETRO_LOTE, PL.NUMERO_LOTE,"                                        \
    " PL.DESCRICAO AS DESCRICAO_LOTE, P.DATA_MOVIMENTO,"                                                               \
    " CASE COALESCE(P.FORMA_ENTRADA, 'B') WHEN 'B' THEN 'Balança' WHEN 'M' THEN 'Manual'"                             \
    "      WHEN 'L' THEN 'Leitor' WHEN 'A' THEN 'Leitor/Bal' END AS FORMA_ENTRADA,"                                    \
    " P.ETIQUETA_RASTREABILIDADE, P.ID_RECIPIENTE_INDUSTRIAL, P.PESO_RECIPIENTE, P.QTDE_VARA,"                         \
    " P.TARA_TOTAL_VARA, P.TARA_BALANCIM"                                                                              \
    " FROM VORDO_PEC.PESAGEM_DESOSSA P"                                                                                \
    " JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"                                       \
    " LEFT JOIN VORDO_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO"                                   \
    " LEFT JOIN VORDO_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = P.ID_PARAMETRO_LOTE"                             \
    " LEFT JOIN VORDO_PEC.TIPIFICACAO_GADO TG ON TG.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO"                       \
    " LEFT JOIN VORDO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA"
// Opens the WHERE clause, so whatever follows it must continue with AND, and it relies on the
// alias P for the weighings. A production place of 0 means all places. With place 7 only that
// place's rows match: a weighing without a place is read as 0 and shows up only when no place is
// asked for. A null place matches nothing, since neither comparison is then true.
#define VORDO_PESAGENS_DA_ORDEM                                                                                        \
    " WHERE P.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"                                                                  \
    "   AND (CAST(:ID_LOCAL_PRODUCAO AS numeric) = 0"                                                                  \
    "        OR COALESCE(P.ID_LOCAL_PRODUCAO, 0) = CAST(:ID_LOCAL_PRODUCAO AS numeric))"
// The # operator quotes its argument as written, without expanding it, so used directly on the
// page-size macro this would put the macro's name into the SQL.
#define VORDO_TEXTO(x) #x
// The extra level expands the argument before it is quoted. A page size defined as 50 would thus
// give "LIMIT 50" in kSqlPrincipal and "LIMIT 50 + 1" in kSqlPrincipalNovas.
#define VORDO_NUMERO_TEXTO(x) VORDO_TEXTO(x)

// The page size is written into the text rather than bound: with a bound limit the server plans
// the statement again at every run (it cannot cost a generic plan without the limit).
const char *const kSqlPrincipal =
    VORDO_PESAGENS_SELECAO VORDO_PESAGENS_DA_ORDEM " AND P.NUMERO < :NUMERO_ANTES"
                                                   " ORDER BY P.NUMERO DESC"
                                                   " LIMIT " VORDO_NUMERO_TEXTO(VORDO_PAGINA_PRINCIPAL);

// Refreshes a list that already shows numbers CHAVE_DE to CHAVE_ATE. FAIXA counts the weighings in
// that range and sums their ids, so a caller can notice a change: ids 10, 11 and 12 give 3 and 33,
// and without 11 they give 2 and 22. NOVAS brings the rows above the range, up to one more than a
// page, which shows when the new rows do not fit in one page. The LEFT JOIN returns FAIXA's
// figures even when nothing is new, in a single row whose N columns are null; otherwise the
// figures repeat on each row. The join promises no order, hence the second ORDER BY.
const char *const kSqlPrincipalNovas =
    "WITH FAIXA AS (SELECT /*PRG #5107*/ COUNT(*) AS QTDE_FAIXA, COALESCE(SUM(P.ID_PESAGEM_DESOSSA), 0) AS SOMA_FAIXA"
    "                 FROM VORDO_PEC.PESAGEM_DESOSSA P" VORDO_PESAGENS_DA_ORDEM
    "                  AND P.NUMERO BETWEEN :CHAVE_DE AND :CHAVE_ATE),"
    "     NOVAS AS (" VORDO_PESAGENS_SELECAO VORDO_PESAGENS_DA_ORDEM "                  AND P.NUMERO > :CHAVE_ATE"
    "                ORDER BY P.NUMERO DESC"
    "                LIMIT " VORDO_NUMERO_TEXTO(VORDO_PAGINA_PRINCIPAL) " + 1)"
                                                                        " SELECT F.QTDE_FAIXA, F.SOMA_FAIXA, N.*"
                                                                        "   FROM FAIXA F LEFT JOIN NOVAS N ON TRUE"
                                                                        "  ORDER BY N.NUMERO DESC";

#undef VORDO_PESAGENS_SELECAO
#undef VORDO_PESAGENS_DA_ORDEM
#undef VORDO_NUMERO_TEXTO
#undef VORDO_TEXTO

// A traced order weighs like the stock lots of its product traced to the same reception item;
// any other like its product's gross weight.
const char *const kSqlPesoMedioOP = R"SQL(SELECT /*PRG #5107*/ COALESCE(NULLIF(
         CASE WHEN O.ID_RECEPCAO_ITEM_RASTREADO IS NOT NULL
              THEN (SELECT AVG(L.PESO) FROM VORDO_PCP.LOTE_ENTRADA L
                     WHERE L.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO
                       AND L.ID_RASTREIO_ORIGEM = O.ID_RECEPCAO_ITEM_RASTREADO)
              ELSE PR.PESO_BRUTO END, 0), 1) AS PESO_MEDIO
  FROM VORDO_PCP.ORDEM_PRODUCAO O
  LEFT JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO
 WHERE O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO)SQL";

// The number the order's next weighing gets: after its last number given, which a reversal does
// not give back (the reversed weighing's labels carry it).
const char *const kSqlNumeroCarcaca =
    R"SQL(SELECT /*PRG #5107*/ PKG_PESAGEM_DESOSSA.NUMERO_SEGUINTE(:ID_ORDEM_PRODUCAO) AS NUMERO)SQL";

namespace {
// Sets the state whatever it was before; an id that matches no order changes nothing.
const char *const kSqlMarcaPendente = R"SQL(UPDATE /*PRG #5107*/ VORDO_PCP.ORDEM_PRODUCAO
   SET SITUACAO = 'P'
 WHERE ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO)SQL";
} // namespace

// The statement already turns a null or zero average into 1, which covers an order without a
// product, a product without gross weight and a traced order without matching lots. A DbError is
// not caught here and reaches the caller.
double pesoMedioOP(double idOrdemProducao)
{
    Query q(QString::fromUtf8(kSqlPesoMedioOP));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    // An unknown order gives no row and falls back to the same 1, so the result can serve as a
    // divisor and as kSqlTotal's piece weight.
    return q.first() ? q.num(QStringLiteral("PESO_MEDIO")) : 1;
}

double proximoNumero(double idOrdemProducao)
{
    Query q(QString::fromUtf8(kSqlNumeroCarcaca));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    // Without a row the numbering starts at 1.
    return q.first() ? q.num(QStringLiteral("NUMERO")) : 1;
}

// Runs one UPDATE and reports nothing back: the caller is not told whether an order was found.
void marcarPendente(double idOrdemProducao)
{
    Query q(QString::fromUtf8(kSqlMarcaPendente));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    q.exec();
}

namespace {
// A numeric NaN from the server, an infinity or a number past 64 bits has no picture.
bool temFigura(double valor)
{
    // The limit lies just below 2^63, about 9.223e18, so the rounding in formatarQuantidade stays
    // within a qlonglong. NaN has to be refused by isfinite, as it has no meaningful size to
    // compare.
    return std::isfinite(valor) && std::fabs(valor) < 9.2e18;
}
} // namespace

// Shows a whole number with at least four digits: 7.4 gives "0007", -12.6 gives "-0013" and 12345
// keeps its five digits.
QString formatarQuantidade(double valor)
{
    if (!temFigura(valor))
        return QString();
    // Rounding comes before the sign is looked at, so -0.3 becomes 0 and shows as "0000", without
    // a minus.
    const qlonglong inteiro = qRound64(valor);
    // The absolute value is padded and the minus put in front afterwards; padding a negative
    // number would count the sign in the width and could leave zeros before it.
    const QString numero = QStringLiteral("%1").arg(qAbs(inteiro), 4, 10, QLatin1Char('0'));
    return inteiro < 0 ? QStringLiteral("-") + numero : numero;
}

namespace {
// Shared by the two weight formats, which differ only in their decimals. The C locale is used
// instead of the system's, so the text looks the same on every station.
QString agrupado(double valor, int decimais)
{
    if (!temFigura(valor))
        return QString();
    QLocale c(QLocale::C);
    // Qt's C locale omits group separators unless told otherwise. Resetting the options brings
    // them back, so 1234567.891 with two decimals gives "1,234,567.89".
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(valor, 'f', decimais);
}
} // namespace

// Totals show two decimals: 1234.5 gives "1,234.50".
QString formatarPesoTotal(double valor)
{
    return agrupado(valor, 2);
}

// A single weighing keeps three decimals, the precision to which kSqlTotal rounds planned weights:
// 12.3456 gives "12.346".
QString formatarPesoPesagem(double valor)
{
    return agrupado(valor, 3);
}

} // namespace totais
