/*
 * Builds and runs the queries that decide which products, lots and orders the weighing station may
 * use. For products, selecoes turns the configuration into a list of selections, condicao turns
 * each into an SQL condition on the alias P, and sqlBuscaProduto joins them into one statement.
 * That statement exists in two forms: one reads values kept beforehand by guardarParametro, the
 * other has named parameters filled by ligarParametrosProduto. The functions at the end bind fixed
 * statements and report a missing row as an empty result, a zero or false.
 */
#include "station/selecao.h"

#include "plugin/database.h"
#include "plugin/utilities.h"

#include <utility>

namespace selecao {

namespace {

// Where a statement takes the order's table, product and family: the values kept for a search
// dialog, read back inside the statement, or the statement's own parameters.
struct Fontes
{
    // These are SQL expressions pasted into the statement text, not values, so nothing typed by a
    // user belongs here.
    const char *tabela;
    const char *sequencial;
    const char *familia;
};
// MAX makes each subquery return exactly one value, and NULL when nothing is kept under the key. A
// NULL table or product matches no row, while a NULL family lifts the family restriction.
const Fontes kGuardados = {"(SELECT MAX(CI.NUMERO) FROM VORDO.CLAUSULA_IN CI WHERE CI.CHAVE = 61)",
                           "(SELECT MAX(CI.NUMERO) FROM VORDO.CLAUSULA_IN CI WHERE CI.CHAVE = 62)",
                           "(SELECT MAX(CI.NUMERO) FROM VORDO.CLAUSULA_IN CI WHERE CI.CHAVE = 63)"};
// The cast gives each parameter a numeric type even when it is bound to null.
const Fontes kParametros = {"CAST(:ID_TABELA_PCP AS numeric)", "CAST(:SEQUENCIAL_PRODUTO AS numeric)",
                            "CAST(:ID_FAMILIA AS numeric)"};

// Every branch of the union selects this same list, which keeps the branches compatible. The outer
// list in sqlBuscaProduto repeats the names, so a new column has to be added in both places.
const char *const kColunasProduto =
    "P.FORMA_MOVIMENTACAO, P.SEQUENCIAL_PRODUTO, P.DESCRICAO, P.CODIGO_PRODUTO, P.TARA_CARRETILHA, "
    "P.TARA_GANCHEIRA, P.APURACAO_QUANTIDADE_EXPEDIDA, P.TARA_BALANCIM, P.TIPO_CLASSIFICACAO";

QString s(const char *texto)
{
    return QString::fromUtf8(texto);
}

// Accepts a product that has an order of its own in the production table.
QString materiaPrimaDaTabela(const Fontes &f)
{
    return s("EXISTS (SELECT 1 FROM VORDO_PCP.ORDEM_PRODUCAO OP"
             " WHERE OP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND OP.ID_TABELA_PCP = %1)")
        .arg(s(f.tabela));
}

// Narrower than materiaPrimaDaTabela: the product must also be the order's own, so at most that
// one product passes. A NULL product expression lets none through.
QString materiaPrimaDaOrdem(const Fontes &f)
{
    return s("EXISTS (SELECT 1 FROM VORDO_PCP.ORDEM_PRODUCAO OP"
             " WHERE OP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND OP.ID_TABELA_PCP = %1"
             " AND OP.SEQUENCIAL_PRODUTO = %2)")
        .arg(s(f.tabela), s(f.sequencial));
}

// Accepts a product made of exactly one component, when that component is ordered in the table. A
// product with two composition rows gives a count of 2 and is left out, even if both components
// are ordered.
QString composicaoUnica(const Fontes &f)
{
    return s("P.ROMANEIO_COMPOSICAO = 0"
             " AND (SELECT COUNT(*) FROM VORDO_VEN.COMPOSICAO C1 WHERE C1.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO) = "
             "1"
             " AND EXISTS (SELECT 1 FROM VORDO_VEN.COMPOSICAO CP"
             " JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = CP.SEQUENCIAL_PRODUTO_FILHO"
             " JOIN VORDO_PCP.ORDEM_PRODUCAO OP ON OP.SEQUENCIAL_PRODUTO = CP.SEQUENCIAL_PRODUTO_FILHO"
             " WHERE CP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND OP.ID_TABELA_PCP = %1)")
        .arg(s(f.tabela));
}

// A product of the family; an order without family restricts nothing.
QString daFamilia(const QString &familia)
{
    // The argument fills both places marked %1, the NULL test and the comparison. The outer
    // parentheses matter because the text contains an OR and callers join it to other conditions
    // with AND.
    return s("(CAST(%1 AS numeric) IS NULL OR EXISTS (SELECT 1 FROM VORDO_PCP.FAMILIA_MATERIA_PRIMA F"
             " WHERE F.ID_FAMILIA = CAST(%1 AS numeric) AND F.CODIGO_MATERIAL = P.CODIGO_MATERIAL))")
        .arg(familia);
}

// Accepts a product whose material is registered as a substitute. The path runs from the
// substitute to the item it replaces, to the technical sheet, to a product planned in the table.
// The replaced material must belong to the order's own product, and the item must have
// ALTERACAO_PRODUCAO = 1.
QString substituto(const Fontes &f)
{
    return s("EXISTS (SELECT 1 FROM VORDO_PCP.FICHA_TECNICA_ITEM_SUB FTIS"
             " JOIN VORDO_PCP.FICHA_TECNICA_ITEM FTI ON FTI.ID_FICHA_TECNICA_ITEM = FTIS.ID_FICHA_TECNICA_ITEM"
             " JOIN VORDO_VEN.PRODUTO PP ON PP.ID_FICHA_TECNICA = FTI.ID_FICHA_TECNICA"
             " JOIN VORDO_PCP.ITEM_TABELA_PCP ITP ON ITP.SEQUENCIAL_PRODUTO = PP.SEQUENCIAL_PRODUTO"
             " JOIN VORDO_VEN.PRODUTO MP ON MP.CODIGO_MATERIAL = FTI.CODIGO_MATERIAL"
             " JOIN VORDO_PCP.ORDEM_PRODUCAO OP ON OP.SEQUENCIAL_PRODUTO = MP.SEQUENCIAL_PRODUTO"
             " WHERE FTIS.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND FTI.ALTERACAO_PRODUCAO = 1"
             " AND ITP.ID_TABELA_PCP = %1 AND OP.SEQUENCIAL_PRODUTO = %2 AND OP.ID_TABELA_PCP = %1)")
        .arg(s(f.tabela), s(f.sequencial));
}

// Returns text for use after WHERE in a statement that names the product table P; the fragments
// refer to that alias without declaring it.
QString condicao(Selecao selecao, const Fontes &f)
{
    switch (selecao) {
    case Selecao::A:
        return materiaPrimaDaTabela(f);
    case Selecao::A1:
        return materiaPrimaDaOrdem(f);
    case Selecao::B:
        return composicaoUnica(f);
    case Selecao::C:
        return daFamilia(s(f.familia));
    case Selecao::CA1:
        // CA1 and D1 demand both conditions on the same product, unlike the entries of selecoes,
        // whose results are added together.
        return daFamilia(s(f.familia)) + s(" AND ") + materiaPrimaDaOrdem(f);
    case Selecao::D:
        return substituto(f);
    case Selecao::D1:
        return substituto(f) + s(" AND ") + daFamilia(s(f.familia));
    case Selecao::Todos:
        return s("P.ATIVO = 1");
    }
    // Reached only by a value without a case above. A new selection needs its own case, since an
    // empty text would leave the WHERE without a condition.
    return {};
}

} // namespace

namespace {

// Blank text counts as missing, just like null. The number 0 is a value and is kept.
bool semValor(const QVariant &valor)
{
    return valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty());
}

} // namespace

// Clears the key before writing, so a missing value leaves no row and an earlier search cannot
// leak into this one. The statements depend on that absence: kSqlPesquisaLote, for instance, drops
// its family test when key 63 has no row.
void guardarParametro(int chave, const QVariant &valor)
{
    limparClausulaIn(chave);
    if (!semValor(valor))
        incluirClausulaIn(chave, valor.toDouble());
}

void ligarParametrosProduto(Query &q, const QVariant &tabela, const QVariant &sequencialProduto,
                            const QVariant &familia)
{
    const std::pair<const char *, const QVariant *> valores[] = {
        {"ID_TABELA_PCP", &tabela}, {"SEQUENCIAL_PRODUTO", &sequencialProduto}, {"ID_FAMILIA", &familia}};
    for (const auto &[nome, valor] : valores) {
        // A missing value has to arrive as NULL, not 0: daFamilia lifts its restriction on NULL,
        // whereas 0 would search for a family numbered 0.
        if (semValor(*valor))
            q.bindNull(QString::fromLatin1(nome));
        else
            q.bind(QString::fromLatin1(nome), valor->toDouble());
    }
}

// Chooses which groups of products are offered; a product needs to fit only one of them. With
// versaoControleEstoque 1 and all the flags set, the list is CA1, B, D. If only temFamilia is then
// turned off, it becomes A1, B, D1.
QList<Selecao> selecoes(const ConfigProdutos &c)
{
    // The raw material requirement counts only under version 1; with another version the flag has
    // no effect.
    const bool x = c.versaoControleEstoque == 1 && c.exigeMateriaPrimaOP;
    QList<Selecao> lista;
    // Version 2 is tested first, so yield control, family and substitutes play no part in it.
    if (c.versaoControleEstoque == 2) {
        lista << Selecao::A;
        if (c.reclassifica)
            lista << Selecao::B;
    } else if (c.rendimento && c.temFamilia) {
        // With yield control and a family, the family always restricts the main group, and the
        // order's product is demanded on top only when x holds.
        lista << (x ? Selecao::CA1 : Selecao::C);
        if (c.reclassifica)
            lista << Selecao::B;
        if (x && c.substitutos)
            lista << Selecao::D;
    } else if (x) {
        lista << Selecao::A1;
        if (c.reclassifica)
            lista << Selecao::B;
        if (c.substitutos)
            lista << Selecao::D1;
    } else {
        // No rule applies, so every active product is offered.
        lista << Selecao::Todos;
    }
    return lista;
}

// Builds one SELECT per selection and joins them. A product that fits several selections comes out
// of UNION ALL more than once, and the outer DISTINCT removes the repeats.
QString sqlBuscaProduto(const ConfigProdutos &config, bool filtroPesquisa)
{
    // The search dialog runs the statement without parameters.
    const Fontes &fontes = filtroPesquisa ? kGuardados : kParametros;
    QStringList internas;
    for (Selecao selecao : selecoes(config))
        internas << s("SELECT %1 FROM VORDO_VEN.PRODUTO P WHERE %2").arg(s(kColunasProduto), condicao(selecao, fontes));
    // The dialog gets two columns with headings for display. The other form keeps the plain names,
    // by which produtoDaOrdem reads the description, movement, classification and tares.
    const QString colunas =
        filtroPesquisa ? s("CODIGO_PRODUTO AS \"Código\", DESCRICAO AS \"Descrição\"")
                       : s("FORMA_MOVIMENTACAO, SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_PRODUTO, TARA_CARRETILHA, "
                           "TARA_GANCHEIRA, APURACAO_QUANTIDADE_EXPEDIDA, TARA_BALANCIM, TIPO_CLASSIFICACAO");
    return s("SELECT DISTINCT ") + colunas + s(" FROM( ") + internas.join(s(" UNION ALL ")) + s(" ) TMP");
}

// The statement names :ID_FAMILIA only when comFamilia is true, so the caller binds that parameter
// in just that case.
QString sqlProdutoPorCodigo(bool comFamilia)
{
    QString sql = s("SELECT /*PRG #5107*/ P.SEQUENCIAL_PRODUTO, P.DESCRICAO, P.CODIGO_PRODUTO, "
                    "P.APURACAO_QUANTIDADE_EXPEDIDA FROM VORDO_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO");
    if (comFamilia)
        sql += s(" AND ") + daFamilia(s(":ID_FAMILIA"));
    return sql;
}

namespace {
const char *const kSqlPesoBruto =
    "SELECT /*PRG #5107*/ PESO_BRUTO FROM VORDO_VEN.PRODUTO WHERE CODIGO_PRODUTO = :PRODUTO";
} // namespace

// Lots offered to the user: of the line's company, listing the user and the chosen species;
// under yield control also of the order's family. The family key is kept only under yield
// control; an order without family restricts nothing.
const char *const kSqlPesquisaLote =
    R"SQL(SELECT /*PRG #5107*/ L.NUMERO_LOTE AS "Número Lote", L.DESCRICAO AS "Descrição",
       L.CODIGO_EMPRESA AS "Empresa", L.ORIGEM AS "Origem", L.OPERACAO AS "Operação"
  FROM VORDO_PCP.PARAMETRO_LOTE L
 WHERE L.CODIGO_EMPRESA = (SELECT MAX(CI.NUMERO) FROM VORDO.CLAUSULA_IN CI WHERE CI.CHAVE = 64)
   AND EXISTS (SELECT 1 FROM VORDO_PCP.PARAMETRO_LOTE_USUARIO U
                WHERE U.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE AND UPPER(SESSION_USER) LIKE U.USUARIO)
   AND EXISTS (SELECT 1 FROM VORDO_PCP.PARAMETRO_LOTE_ESPECIE E
                WHERE E.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE
                  AND E.ID_ESPECIE_GADO = (SELECT MAX(CI.NUMERO) FROM VORDO.CLAUSULA_IN CI WHERE CI.CHAVE = 65))
   AND (NOT EXISTS (SELECT 1 FROM VORDO.CLAUSULA_IN CI WHERE CI.CHAVE = 63)
        OR EXISTS (SELECT 1 FROM VORDO_PCP.FAMILIA_LOTE FL
                    WHERE FL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE
                      AND FL.ID_FAMILIA = (SELECT MAX(CI.NUMERO) FROM VORDO.CLAUSULA_IN CI WHERE CI.CHAVE = 63))))SQL";

// A NULL family accepts any lot of the company with this number; otherwise the lot must be linked
// to the family.
const char *const kSqlLoteDaFamilia = R"SQL(SELECT /*PRG #5107*/ P.ID_PARAMETRO_LOTE, P.DESCRICAO
  FROM VORDO_PCP.PARAMETRO_LOTE P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND P.NUMERO_LOTE = :NUMERO_LOTE
   AND (CAST(:ID_FAMILIA AS numeric) IS NULL
        OR EXISTS (SELECT 1 FROM VORDO_PCP.FAMILIA_LOTE FL
                    WHERE FL.ID_PARAMETRO_LOTE = P.ID_PARAMETRO_LOTE AND FL.ID_FAMILIA = CAST(:ID_FAMILIA AS numeric))))SQL";

// Returns the same two columns as kSqlLoteDaFamilia, which lets loteLido read either result.
const char *const kSqlLoteDaEmpresa = R"SQL(SELECT /*PRG #5107*/ P.ID_PARAMETRO_LOTE, P.DESCRICAO
  FROM VORDO_PCP.PARAMETRO_LOTE P
 WHERE P.NUMERO_LOTE = :NUMERO_LOTE AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

// Unweighed grouped stock of the product: per production table, then per reception.
const char *const kSqlEstoqueAgrupado = R"SQL(SELECT /*PRG #5107*/ X.* FROM (
SELECT LE.ID_TABELA_PCP AS "OP/RP", LE.DATA_PRODUCAO AS "Data Produção",
       TO_CHAR(SUM(LE.PESO), 'FM999G999D000') AS "Peso",
       'OP' || LPAD(LE.ID_TABELA_PCP::text, 9, '0') || LPAD(PR.CODIGO_PRODUTO::text, 8, '0') AS "Etiqueta"
  FROM VORDO_PCP.LOTE_ENTRADA LE
  JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
 WHERE PR.CODIGO_PRODUTO = (SELECT MAX(CI.NUMERO) FROM VORDO.CLAUSULA_IN CI WHERE CI.CHAVE = 66)
   AND LE.ID_ITEM_PEDIDO_LOTE IS NULL AND LE.CANCELADO = 0 AND LE.EXPEDIDO = 0
   AND LE.ID_TABELA_PCP IS NOT NULL AND PR.FORMA_MOVIMENTACAO = 'L'
   AND NOT EXISTS (SELECT 1 FROM VORDO_PEC.PESAGEM_DESOSSA PD WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)
 GROUP BY LE.ID_TABELA_PCP, LE.DATA_PRODUCAO, PR.CODIGO_PRODUTO
UNION ALL
SELECT IRP.ID_RECEPCAO_PRODUTO, LE.DATA_PRODUCAO, TO_CHAR(SUM(LE.PESO), 'FM999G999D000'),
       'RP' || LPAD(IRP.ID_RECEPCAO_PRODUTO::text, 9, '0') || LPAD(PR.CODIGO_PRODUTO::text, 8, '0')
  FROM VORDO_PCP.LOTE_ENTRADA LE
  JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
  JOIN VORDO_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO
 WHERE PR.CODIGO_PRODUTO = (SELECT MAX(CI.NUMERO) FROM VORDO.CLAUSULA_IN CI WHERE CI.CHAVE = 66)
   AND LE.ID_ITEM_PEDIDO_LOTE IS NULL AND LE.CANCELADO = 0 AND LE.EXPEDIDO = 0
   AND PR.FORMA_MOVIMENTACAO = 'L'
   AND NOT EXISTS (SELECT 1 FROM VORDO_PEC.PESAGEM_DESOSSA PD WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)
 GROUP BY IRP.ID_RECEPCAO_PRODUTO, LE.DATA_PRODUCAO, PR.CODIGO_PRODUTO) X
 ORDER BY 1, 2)SQL";

// The started orders of the line and date that have the read lot's product as raw material.
const char *const kSqlOPMateriaPrima = R"SQL(SELECT /*PRG #5107*/ Y.*
  FROM (SELECT X.*,
               CASE WHEN X.D_SITUACAO_TABELA_PCP = 'Iniciada' AND X.SITUACAO_HISTORICO NOT IN ('A', 'E')
                    THEN 'Programada' ELSE X.D_SITUACAO_TABELA_PCP END AS SITUACAO_TABELA_PCP
          FROM (SELECT 'O.P: ' || T.ID_TABELA_PCP || ' - ' || T.DESCRICAO || ', Matéria-Prima: ' || PR.DESCRICAO
                           AS DESCRICAO,
                       T.ID_TABELA_PCP, ORDP.SEQUENCIAL_PRODUTO, ORDP.ID_ORDEM_PRODUCAO,
                       PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) AS D_SITUACAO_TABELA_PCP,
                       PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP) AS SITUACAO_HISTORICO,
                       PR.CODIGO_PRODUTO
                  FROM VORDO_PCP.ORDEM_PRODUCAO ORDP
                  JOIN VORDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = ORDP.ID_TABELA_PCP
                  JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO
                  JOIN VORDO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
                  JOIN VORDO_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = L.CODIGO_EMPRESA
                 WHERE (L.TIPO_PROCESSO <> 'T' OR T.OPERACAO = 'R')
                   AND L.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
                   AND ORDP.DATA = CAST(:DATA_DESOSSA AS date)
                   AND ORDP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO) X) Y
 WHERE Y.SITUACAO_TABELA_PCP = 'Iniciada'
 ORDER BY Y.ID_ORDEM_PRODUCAO)SQL";

// Looks for tables of origin T whose history has an entry in situation A without an end date. The
// descending order puts the highest id first, and that is the one tabelaTendalAtiva returns.
const char *const kSqlTabelaTendal = R"SQL(SELECT /*PRG #5107*/ DISTINCT H.ID_TABELA_PCP
  FROM VORDO_PCP.HISTORICO_HORAS_TABELA_PCP H, VORDO_PCP.TABELA_PCP T, VORDO_PCP.LINHA_PRODUCAO L
 WHERE T.ID_TABELA_PCP = H.ID_TABELA_PCP
   AND L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
   AND T.ORIGEM = 'T'
   AND H.SITUACAO = 'A'
   AND H.DATA_FIM IS NULL
   AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA
 ORDER BY H.ID_TABELA_PCP DESC)SQL";

// Flags that were never filled in read as 0, that is, not ignored. If the table has several orders
// for the product, the sort makes the one with the lowest id decide.
const char *const kSqlFormaEntradaOP =
    R"SQL(SELECT /*PRG #5107*/ COALESCE(OP.IGNORA_PESAGEM_CONFERENCIA, 0) AS IGNORA_PESAGEM_CONFERENCIA,
       COALESCE(OP.IGNORA_LEITURA_ETIQUETA, 0) AS IGNORA_LEITURA_ETIQUETA
  FROM VORDO_PCP.ORDEM_PRODUCAO OP
  JOIN VORDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO
 WHERE OP.ID_TABELA_PCP = :ID_TABELA_PCP AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO
 ORDER BY OP.ID_ORDEM_PRODUCAO)SQL";

// Uses the same joins, filter and sort as kSqlFormaEntradaOP, so for a given table and product
// both answers come from the same order.
const char *const kSqlSobraOP = R"SQL(SELECT /*PRG #5107*/ OP.SOBRA
  FROM VORDO_PCP.ORDEM_PRODUCAO OP
  JOIN VORDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO
 WHERE OP.ID_TABELA_PCP = :ID_TABELA_PCP AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO
 ORDER BY OP.ID_ORDEM_PRODUCAO)SQL";

// Only existence matters, hence the constant and LIMIT 1. The table must be in situation A in
// every case. A company that uses production control also needs the table started, with its
// history at A or E. The LEFT JOIN and COALESCE treat a company without a parameter row as one
// without that control.
const char *const kSqlMateriaPrimaOPAtiva = R"SQL(SELECT /*PRG #5107*/ 1
  FROM VORDO_PCP.TABELA_PCP T
  JOIN VORDO_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP
  JOIN VORDO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
  JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO
  LEFT JOIN VORDO_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = LP.CODIGO_EMPRESA
 WHERE T.SITUACAO = 'A'
   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
   AND OP.DATA = CAST(:DATA AS date)
   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND (COALESCE(P.UTILIZA_CONTROLE_PRODUCAO, 0) = 0
        OR (P.UTILIZA_CONTROLE_PRODUCAO = 1
            AND PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'
            AND PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP) IN ('A', 'E')))
 LIMIT 1)SQL";

// Only formats the text: the descriptions follow the sentence, separated by a comma and a line
// break. Whether there is more than one order is for the caller to establish.
QString mensagemVariasOPs(const QStringList &descricoes)
{
    return QStringLiteral("Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima ") +
           descricoes.join(QStringLiteral(",\n"));
}

namespace {

// A product code as the statements compare it: a number, or -1 for text that is none.
QVariant codigo(const QString &texto)
{
    bool ok = false;
    // Spaces around the text are ignored and leading zeros vanish, so " 007 " becomes 7. Empty
    // text, "12A" or a number too large for 64 bits gives -1.
    const qlonglong numero = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(numero) : QVariant(qlonglong(-1));
}

// Expects a query already bound, whose columns include ID_PARAMETRO_LOTE and DESCRICAO. No row
// means no such lot, which the callers pass on as an empty optional.
std::optional<LoteEscolhido> loteLido(Query &q)
{
    if (!q.first())
        return std::nullopt;
    return LoteEscolhido{q.num(QStringLiteral("ID_PARAMETRO_LOTE")), q.text(QStringLiteral("DESCRICAO"))};
}

} // namespace

// Looks for the typed product among the order's candidates. The result tells two failures apart:
// temCandidatos false means the order offers no product at all, while temCandidatos true without a
// produto means that this code is not among those offered.
ProdutosDaOrdem produtoDaOrdem(const QString &sqlCandidatos, const QVariant &tabela, const QVariant &sequencialProduto,
                               const QVariant &familia, const QString &codigoProduto)
{
    Query q(sqlCandidatos);
    ligarParametrosProduto(q, tabela, sequencialProduto, familia);
    q.exec();
    ProdutosDaOrdem r;
    const QString procurado = codigoProduto.trimmed();
    while (q.next()) {
        r.temCandidatos = true;
        // The first match is kept and later rows are skipped. The codes are compared as text, so
        // "007" does not find product 7 here, although the lookups that go through codigo() would.
        if (r.produto || q.text(QStringLiteral("CODIGO_PRODUTO")) != procurado)
            continue;
        r.produto =
            ProdutoCandidato{q.text(QStringLiteral("descricao")),          q.text(QStringLiteral("forma_movimentacao")),
                             q.text(QStringLiteral("tipo_classificacao")), q.num(QStringLiteral("tara_carretilha")),
                             q.num(QStringLiteral("tara_balancim")),       q.num(QStringLiteral("tara_gancheira"))};
    }
    return r;
}

// Gives an empty text when the code is unknown or, with comFamilia, outside the family. Without
// comFamilia the familia argument is ignored.
QString descricaoProduto(const QString &codigoProduto, bool comFamilia, const QVariant &familia)
{
    Query q(sqlProdutoPorCodigo(comFamilia));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo(codigoProduto));
    if (comFamilia)
        q.bind(QStringLiteral("ID_FAMILIA"), familia);
    return q.first() ? q.text(QStringLiteral("DESCRICAO")) : QString();
}

// The statement lets every family through when the value is NULL, so for an order without family
// this only tells whether the code exists.
bool produtoDaFamilia(const QString &codigoProduto, const QVariant &familia)
{
    Query q(sqlProdutoPorCodigo(true));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo(codigoProduto));
    q.bind(QStringLiteral("ID_FAMILIA"), familia);
    return q.first();
}

// An unknown product gives 0, which the caller cannot tell from a product registered with weight
// 0.
double pesoBrutoDoProduto(const QString &codigoProduto)
{
    Query q(QString::fromUtf8(kSqlPesoBruto));
    q.bind(QStringLiteral("PRODUTO"), codigo(codigoProduto));
    return q.first() ? q.num(QStringLiteral("PESO_BRUTO")) : 0;
}

std::optional<LoteEscolhido> loteDaEmpresa(const QVariant &codigoEmpresa, const QString &numeroLote)
{
    Query q(QString::fromUtf8(kSqlLoteDaEmpresa));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.bind(QStringLiteral("NUMERO_LOTE"), codigo(numeroLote));
    return loteLido(q);
}

// Stricter than loteDaEmpresa: besides company and number, the lot must suit the family if there
// is one.
std::optional<LoteEscolhido> loteDaFamilia(const QVariant &codigoEmpresa, const QString &numeroLote,
                                           const QVariant &familia)
{
    Query q(QString::fromUtf8(kSqlLoteDaFamilia));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.bind(QStringLiteral("NUMERO_LOTE"), codigo(numeroLote));
    q.bind(QStringLiteral("ID_FAMILIA"), familia);
    return loteLido(q);
}

// Returns all started orders that match, sorted by order id, and leaves the choice to the caller.
// An empty list means none; with several, their descriptions can feed mensagemVariasOPs.
QList<OrdemMateriaPrima> ordensDaMateriaPrima(const QVariant &idLinhaProducao, const QDate &dataDesossa,
                                              double sequencialProduto)
{
    Query q(QString::fromUtf8(kSqlOPMateriaPrima));
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao);
    q.bind(QStringLiteral("DATA_DESOSSA"), dataDesossa);
    q.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProduto);
    q.exec();
    QList<OrdemMateriaPrima> ordens;
    while (q.next())
        ordens << OrdemMateriaPrima{q.num(QStringLiteral("ID_ORDEM_PRODUCAO")), q.num(QStringLiteral("ID_TABELA_PCP")),
                                    q.text(QStringLiteral("DESCRICAO"))};
    return ordens;
}

// An empty optional means that no table is open, which keeps that case apart from any id.
std::optional<double> tabelaTendalAtiva(const QVariant &codigoEmpresa)
{
    Query q(QString::fromUtf8(kSqlTabelaTendal));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    if (!q.first())
        return std::nullopt;
    return q.num(QStringLiteral("ID_TABELA_PCP"));
}

// Without an order for the product the result is a default-built FormaEntradaOP. Otherwise a flag
// is set only by the value 1.
FormaEntradaOP formaEntradaDaOP(const QVariant &tabela, const QString &codigoProduto)
{
    Query q(QString::fromUtf8(kSqlFormaEntradaOP));
    q.bind(QStringLiteral("ID_TABELA_PCP"), tabela);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo(codigoProduto));
    if (!q.first())
        return {};
    return FormaEntradaOP{q.integer(QStringLiteral("IGNORA_PESAGEM_CONFERENCIA")) == 1,
                          q.integer(QStringLiteral("IGNORA_LEITURA_ETIQUETA")) == 1};
}

// A product without an order in the table counts as no leftover, because the test for a row comes
// before the flag is read.
bool produtoSobraDaOP(const QVariant &tabela, const QString &codigoProduto)
{
    Query q(QString::fromUtf8(kSqlSobraOP));
    q.bind(QStringLiteral("ID_TABELA_PCP"), tabela);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo(codigoProduto));
    return q.first() && q.integer(QStringLiteral("SOBRA")) == 1;
}

// True as soon as one order qualifies for the line, date and product. A code that is no number is
// searched as -1.
bool materiaPrimaAtiva(const QVariant &idLinhaProducao, const QDate &data, const QString &codigoProduto)
{
    Query q(QString::fromUtf8(kSqlMateriaPrimaOPAtiva));
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao);
    q.bind(QStringLiteral("DATA"), data);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo(codigoProduto));
    return q.first();
}

} // namespace selecao
