/*
 * Decides whether a scanned box label may be used by a production order, and gathers the lot,
 * carcass and slaughter data that go with it. `validarEtiquetaCaixa` runs the numbered steps in
 * order and stops at the first refusal, which carries the letter of its rule, the text and how to
 * present it. Its database reads go mostly through a `ConsultasEtiqueta`, which asks box by box
 * and remembers the configuration answers. `ConsultasPallet` derives from it and loads the data of
 * a whole pallet on construction, so both must pick the same rows for the same box.
 */
#include "traceability/validacaoetiqueta.h"

#include "traceability/textosleitura.h"

#include <QCoreApplication>

namespace rastreio {

namespace {

// The lot of a box number: its columns, where they come from, and which lots are in stock.
const char *const kColunasLote = R"SQL(L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.SEQUENCIAL_PRODUTO,
       L.PESO, L.ESPECIE_MOVIMENTO, L.TIPO_MOVIMENTO, L.DATA_VALIDADE,
       CASE WHEN PR.APURACAO_QUANTIDADE_EXPEDIDA = 1 THEN L.QUANTIDADE ELSE 1 END AS QUANTIDADE,
       PR.APURACAO_QUANTIDADE_EXPEDIDA, L.LIBERADO, L.CODIGO_ALMOXARIFADO, L.ID_ENDERECO_ALMOXARIFADO, L.ID_PALLET,
       L.ID_ITEM_RECEPCAO_PRODUTO, IRP.ID_RECEPCAO_PRODUTO, L.ID_ITEM_TABELA_PCP, L.CANCELADO,
       COALESCE(L.BLOQUEADO, 0) AS BLOQUEADO, L.DATA_ABATE, L.CODIGO_SIF, L.EXPEDIDO, PR.TIPO_CLASSIFICACAO,
       PR.CODIGO_PRODUTO, PR.DESCRICAO AS DESC_PRODUTO,
       CASE WHEN IRP.SEQUENCIAL_PRODUTO_ORIGEM IS NOT NULL THEN 1 ELSE 0 END AS PRODUTO_COMPOSTO,
       (SELECT MAX(Q.ID_QUARTEIO) FROM VORDO_PCP.QUARTEIO Q WHERE Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA) AS ID_QUARTEIO,
       COALESCE(PA.DESMONTAR_AUTOMATICO, 0) AS DESMONTAR_AUTOMATICO, L.ID_RASTREIO_ORIGEM, PR.FORMA_MOVIMENTACAO,
       PR.MOVIMENTACAO_PRODUCAO, L.ID_PARAMETRO_LOTE, L.ID_LINHA_PRODUCAO, CURRENT_DATE AS DATA_SERVIDOR
)SQL";
// The inner join to ALMOXARIFADO also filters by company: a lot kept in another company's store is
// not found at all. Reception and pallet are left joins, since a lot may have neither. The text
// holds no WHERE, so that the single and the pallet query can each add their own.
const char *const kOrigemLote = R"SQL(  FROM VORDO_PCP.LOTE_ENTRADA L
  JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN VORDO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA
  LEFT JOIN VORDO_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO
  LEFT JOIN VORDO_PCP.PALLET PA ON PA.ID_PALLET = L.ID_PALLET
)SQL";
// Starts with AND, so it can only follow an existing WHERE condition. A lot already tied to an
// order item through ID_ITEM_PEDIDO_LOTE is out of stock here even though it has not been shipped.
const char *const kEmEstoque = " AND L.CANCELADO = 0 AND L.EXPEDIDO = 0 AND L.ID_ITEM_PEDIDO_LOTE IS NULL";

// Builds the single-box query. When a box number was printed more than once, the highest lot
// number wins: of lots 10 and 12 in stock under the same number, 12 is returned. EXPEDIDO is
// already held at 0 by `kEmEstoque`, so the lot number decides the order.
QString sqlLoteEntrada()
{
    return QStringLiteral("SELECT /*PRG #5107*/ ") + QLatin1String(kColunasLote) + QLatin1String(kOrigemLote) +
           QStringLiteral(" WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA") + QLatin1String(kEmEstoque) +
           QStringLiteral(" ORDER BY L.EXPEDIDO, L.ID_LOTE_ENTRADA DESC LIMIT 1");
}

// The stock lot of a quarter named by its label (Q_BuscaProdutoQuarteio): the lot of that carcass
// side and piece, not reversed; or, by box number, a lot that belongs to no quarter. Only lots in
// the company's stores that are neither cancelled nor shipped.
const char *const kSqlBuscaProdutoQuarteio = R"SQL(SELECT * FROM (
SELECT /*PRG #5107*/ PR.CODIGO_PRODUTO, L.ID_LOTE_ENTRADA, 0 AS PELA_CAIXA
  FROM VORDO_PCP.QUARTEIO Q
  JOIN VORDO_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA
  JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN VORDO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA
 WHERE Q.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE
   AND Q.BANDA = :BANDA
   AND Q.TIPO_PECA = :TIPO_PECA
   AND Q.DATA_ESTORNO IS NULL
   AND COALESCE(L.CANCELADO, 0) = 0
   AND COALESCE(L.EXPEDIDO, 0) = 0
UNION ALL
SELECT PR.CODIGO_PRODUTO, L.ID_LOTE_ENTRADA, 1
  FROM VORDO_PCP.LOTE_ENTRADA L
  JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN VORDO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA
 WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA
   AND COALESCE(L.CANCELADO, 0) = 0
   AND COALESCE(L.EXPEDIDO, 0) = 0
   AND NOT EXISTS (SELECT 1 FROM VORDO_PCP.QUARTEIO Q WHERE Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)) X
 ORDER BY X.PELA_CAIXA, X.ID_LOTE_ENTRADA DESC
 LIMIT 1)SQL";

// The same for every box of a pallet: the newest lot of each box number.
QString sqlLotesEntrada()
{
    // DISTINCT ON keeps the first row of each box number, so the ORDER BY has to start with that
    // column and then sort as `sqlLoteEntrada` does. A different sort would let a pallet read
    // choose another lot than a single read of the same box.
    return QStringLiteral("SELECT DISTINCT ON (L.NUMERO_CAIXA) ") + QLatin1String(kColunasLote) +
           QLatin1String(kOrigemLote) + QStringLiteral(" WHERE L.NUMERO_CAIXA = ANY (CAST(:CAIXAS AS varchar[]))") +
           QLatin1String(kEmEstoque) + QStringLiteral(" ORDER BY L.NUMERO_CAIXA, L.EXPEDIDO, L.ID_LOTE_ENTRADA DESC");
}

// CAMPO_CHAVE is matched with the number of characters in the label read, so each label length can
// have its own layout. `localizaParametros` relies on the IN list holding just these two columns.
const char *const kSqlParametroCodigoBarras = R"SQL(SELECT /*PRG #5107*/ I.COLUNA_RELACIONADA, I.POSICAO, I.QTD_DIGITOS
  FROM VORDO_PCP.ITEM_PARAMETRO_CODIGO_BARRAS I
  JOIN VORDO_PCP.PARAMETRO_CODIGO_BARRAS P ON P.ID_PARAMETRO_CODIGO_BARRAS = I.ID_PARAMETRO_CODIGO_BARRAS
 WHERE P.CAMPO_CHAVE = :CAMPO_CHAVE
   AND I.COLUNA_RELACIONADA IN ('NUMERO_CAIXA', 'CODIGO_FABRICA'))SQL";

const char *const kSqlImprimeEmpresa =
    "SELECT IMPRIME_EMPRESA FROM VORDO_PCP.PARAMETRO_NUMERO_ETIQUETA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// Looks at every lot that carries the box number, with no filter on company or stock. One lot with
// a hook number is enough to answer.
const char *const kSqlVerificaEtqGancheira = R"SQL(SELECT /*PRG #5107*/ ID_GANCHEIRA
  FROM VORDO_PCP.LOTE_ENTRADA
 WHERE NUMERO_CAIXA = :NUMERO_CAIXA
   AND ID_GANCHEIRA IS NOT NULL
 LIMIT 1)SQL";

// The join on the configuration row acts as a switch: without a row where GERAR_ESTOQUE_ABATE is
// 'X', no product is returned, even if the code exists.
const char *const kSqlVerificaQuarteioAutomatico = R"SQL(SELECT /*PRG #5107*/
       PKG_REGRA_QUARTEIO_AUTOMATICO.PRODUTO_QUARTEIO_AUTOMATICO(PR.SEQUENCIAL_PRODUTO) AS QUARTEIO_AUTOMATICO,
       PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO
  FROM VORDO_VEN.PRODUTO PR
  JOIN VORDO.CONFIG_VORDO C ON C.GERAR_ESTOQUE_ABATE = 'X'
 WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO)SQL";

// Both keys must agree: an order that does not belong to the given table yields no row, and
// `verificarSif` then has nothing to compare and lets the label pass.
const char *const kSqlSifOrdem = R"SQL(SELECT /*PRG #5107*/ LMP.SIF AS CODIGO_SIF
  FROM VORDO_PCP.ORDEM_PRODUCAO LMP
  JOIN VORDO_PCP.TABELA_PCP OP ON OP.ID_TABELA_PCP = LMP.ID_TABELA_PCP
 WHERE LMP.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO
   AND OP.ID_TABELA_PCP = :ID_TABELA_PCP)SQL";

// Asks by lot and not by box number, so an earlier weighing of another lot printed with the same
// number does not count.
const char *const kSqlVerificaPesagem =
    "SELECT /*PRG #5107*/ 1 FROM VORDO_PEC.PESAGEM_DESOSSA WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA LIMIT 1";

// The station that weighed a box: its latest weighing, whatever became of the lot since.
const char *const kSqlEstacaoQuePesou = R"SQL(SELECT P.NOME_TERMINAL
  FROM VORDO_PEC.PESAGEM_DESOSSA P
  JOIN VORDO_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = P.ID_LOTE_ENTRADA
 WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA
 ORDER BY P.ID_PESAGEM_DESOSSA DESC
 LIMIT 1)SQL";

// Only the latest blocking is read, so the operator sees the sector and reason of that one and not
// of earlier ones.
const char *const kSqlHistoricoBloqueio = R"SQL(SELECT /*PRG #5107*/ CODIGO_SETOR, DESCRICAO_SETOR_INDUSTRIA,
       CODIGO_MOTIVO_BLOQUEIO, DESCRICAO_MOTIVO_BLOQUEIO
  FROM VORDO_PCP.V_HIST_BLOQUEIO_LOTE_ENTRADA
 WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA
 ORDER BY DATA_BLOQUEIO DESC
 LIMIT 1)SQL";

// The store is a left join, so the parameter row comes back even when the configured return store
// does not exist. The caller therefore tests the store number and the DEVOLUCAO flag separately.
const char *const kSqlParametrosVendas = R"SQL(SELECT /*PRG #5107*/ PV.ALMOXARIFADO_DEVOLUCAO, A.NOME AS DESCRICAO,
       A.DEVOLUCAO
  FROM VORDO_VEN.PARAMETROS PV
  LEFT JOIN VORDO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = PV.ALMOXARIFADO_DEVOLUCAO
 WHERE PV.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

// The box's quartering row; a box without one still gives its lot parameter's surplus flag.
// The lot being validated comes first when the box number was printed more than once.
const char *const kSqlDadosQuarteio = R"SQL(SELECT * FROM (
SELECT /*PRG #5107*/ L.ID_LOTE_ENTRADA, COALESCE(Q.ID_CARCACA_PESAGEM, 0) AS ID_CARCACA_PESAGEM, Q.BANDA,
       COALESCE(P.SOBRA_PRODUCAO, 0) AS SOBRA_PRODUCAO
  FROM VORDO_PCP.LOTE_ENTRADA L
  JOIN VORDO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA
  LEFT JOIN VORDO_PCP.PARAMETRO_LOTE P ON P.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE
 WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA
UNION ALL
SELECT L.ID_LOTE_ENTRADA, NULL, NULL, COALESCE(P.SOBRA_PRODUCAO, 0)
  FROM VORDO_PCP.LOTE_ENTRADA L
  LEFT JOIN VORDO_PCP.PARAMETRO_LOTE P ON P.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE
 WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA
   AND NOT EXISTS (SELECT 1 FROM VORDO_PCP.QUARTEIO Q WHERE Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)) X
 ORDER BY CASE WHEN X.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA THEN 0 ELSE 1 END
 LIMIT 1)SQL";

// The quartering data of every box of a pallet; of a box number printed more than once, the
// row of the lot being validated (LOTES, in the order of CAIXAS) comes first.
const char *const kSqlDadosQuarteioPallet = R"SQL(SELECT DISTINCT ON (X.NUMERO_CAIXA) X.NUMERO_CAIXA,
       X.ID_CARCACA_PESAGEM, X.BANDA, X.SOBRA_PRODUCAO
  FROM (SELECT L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, COALESCE(Q.ID_CARCACA_PESAGEM, 0) AS ID_CARCACA_PESAGEM, Q.BANDA,
               COALESCE(P.SOBRA_PRODUCAO, 0) AS SOBRA_PRODUCAO, 0 AS SEM_QUARTEIO
          FROM VORDO_PCP.LOTE_ENTRADA L
          JOIN VORDO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA
          LEFT JOIN VORDO_PCP.PARAMETRO_LOTE P ON P.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE
         WHERE L.NUMERO_CAIXA = ANY (CAST(:CAIXAS AS varchar[]))
        UNION ALL
        SELECT L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, NULL, NULL, COALESCE(P.SOBRA_PRODUCAO, 0), 1
          FROM VORDO_PCP.LOTE_ENTRADA L
          LEFT JOIN VORDO_PCP.PARAMETRO_LOTE P ON P.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE
         WHERE L.NUMERO_CAIXA = ANY (CAST(:CAIXAS AS varchar[]))
           AND NOT EXISTS (SELECT 1 FROM VORDO_PCP.QUARTEIO Q WHERE Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)) X
  JOIN UNNEST(CAST(:CAIXAS AS varchar[]), CAST(:LOTES AS bigint[])) AS B (NUMERO_CAIXA, ID_LOTE)
    ON B.NUMERO_CAIXA = X.NUMERO_CAIXA
 ORDER BY X.NUMERO_CAIXA, CASE WHEN X.ID_LOTE_ENTRADA = B.ID_LOTE THEN 0 ELSE 1 END, X.SEM_QUARTEIO)SQL";

// Grouping gives one row per box, which suits a map keyed by box number. Where several lots of a
// box have a hook, the lowest hook number is taken.
const char *const kSqlGancheirasPallet = R"SQL(SELECT NUMERO_CAIXA, MIN(ID_GANCHEIRA) AS ID_GANCHEIRA
  FROM VORDO_PCP.LOTE_ENTRADA
 WHERE NUMERO_CAIXA = ANY (CAST(:CAIXAS AS varchar[]))
   AND ID_GANCHEIRA IS NOT NULL
 GROUP BY NUMERO_CAIXA)SQL";

// Returns only the lots that have a weighing, so a lot missing from the result has not been
// weighed.
const char *const kSqlPesadosPallet = R"SQL(SELECT DISTINCT ID_LOTE_ENTRADA
  FROM VORDO_PEC.PESAGEM_DESOSSA
 WHERE ID_LOTE_ENTRADA = ANY (CAST(:LOTES AS bigint[])))SQL";

// The pallet form of `kSqlTipoRecepcao`, with the same joins and one row per lot. Change the joins
// in both together, or a box would be treated differently alone and in a pallet.
const char *const kSqlTiposRecepcaoPallet =
    R"SQL(SELECT DISTINCT ON (E.ID_LOTE_ENTRADA) E.ID_LOTE_ENTRADA, RE.TIPO_RECEPCAO
  FROM VORDO_PCP.RECEPCAO_ITEM_RASTREADO R
  JOIN VORDO_VEN.ITEM_RECEPCAO_PRODUTO I ON I.ID_RECEPCAO_ITEM_RASTREADO = R.ID_RECEPCAO_ITEM_RASTREADO
  JOIN VORDO_VEN.RECEPCAO_PRODUTO RE ON RE.ID_RECEPCAO_PRODUTO = I.ID_RECEPCAO_PRODUTO
  JOIN VORDO_PCP.LOTE_ENTRADA E ON E.ID_ITEM_RECEPCAO_PRODUTO = I.ID_ITEM_RECEPCAO_PRODUTO
 WHERE E.ID_LOTE_ENTRADA = ANY (CAST(:LOTES AS bigint[]))
 ORDER BY E.ID_LOTE_ENTRADA)SQL";

// The slaughter records of the pallet's carcasses (CHAVE the carcass weighing) and of its
// received lots' quarters (CHAVE the lot).
const char *const kSqlAbatesPallet = R"SQL(SELECT DISTINCT ON (X.RECEBIDO, X.CHAVE) X.*
  FROM (SELECT 0 AS RECEBIDO, R.ID_CARCACA_PESAGEM AS CHAVE, R.ID_REGISTRO_ABATE, R.DATA_ABATE, R.ID_ESPECIE,
               R.ID_TIPIFICACAO, R.ID_QUALIDADE, COALESCE(I.MESES_INICIO, 0) AS IDADE_MINIMA,
               COALESCE(I.MESES_FIM, 0) AS IDADE_MAXIMA
          FROM VORDO_PEC.REGISTRO_ABATE R
          LEFT JOIN VORDO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE
         WHERE R.ID_CARCACA_PESAGEM = ANY (CAST(:CARCACAS AS bigint[]))
        UNION ALL
        SELECT 1, Q.ID_LOTE_ENTRADA, R.ID_REGISTRO_ABATE, R.DATA_ABATE, R.ID_ESPECIE, R.ID_TIPIFICACAO,
               R.ID_QUALIDADE, COALESCE(I.MESES_INICIO, 0), COALESCE(I.MESES_FIM, 0)
          FROM VORDO_PEC.REGISTRO_ABATE R
          JOIN VORDO_PCP.QUARTEIO Q ON Q.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE
          LEFT JOIN VORDO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE
         WHERE Q.ID_LOTE_ENTRADA = ANY (CAST(:LOTES AS bigint[]))) X
 ORDER BY X.RECEBIDO, X.CHAVE)SQL";

// Walks from the lot to its reception item and on to the reception header. The join to
// RECEPCAO_ITEM_RASTREADO means that items without a tracked record give no row, and the type is
// then read as empty.
const char *const kSqlTipoRecepcao = R"SQL(SELECT /*PRG #5107*/ RE.TIPO_RECEPCAO
  FROM VORDO_PCP.RECEPCAO_ITEM_RASTREADO R
  JOIN VORDO_VEN.ITEM_RECEPCAO_PRODUTO I ON I.ID_RECEPCAO_ITEM_RASTREADO = R.ID_RECEPCAO_ITEM_RASTREADO
  JOIN VORDO_VEN.RECEPCAO_PRODUTO RE ON RE.ID_RECEPCAO_PRODUTO = I.ID_RECEPCAO_PRODUTO
  JOIN VORDO_PCP.LOTE_ENTRADA E ON E.ID_ITEM_RECEPCAO_PRODUTO = I.ID_ITEM_RECEPCAO_PRODUTO
 WHERE E.ID_LOTE_ENTRADA = :P_ID_LOTE_ENTRADA
 LIMIT 1)SQL";

// The slaughter record of a carcass weighing, or of the quarter of a received lot.
const char *const kSqlRegistroAbate = R"SQL(SELECT * FROM (
SELECT /*PRG #5107*/ R.ID_REGISTRO_ABATE, R.DATA_ABATE, R.ID_ESPECIE, R.ID_TIPIFICACAO, R.ID_QUALIDADE,
       COALESCE(I.MESES_INICIO, 0) AS IDADE_MINIMA, COALESCE(I.MESES_FIM, 0) AS IDADE_MAXIMA
  FROM VORDO_PEC.REGISTRO_ABATE R
  LEFT JOIN VORDO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE
 WHERE R.ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM
UNION ALL
SELECT R.ID_REGISTRO_ABATE, R.DATA_ABATE, R.ID_ESPECIE, R.ID_TIPIFICACAO, R.ID_QUALIDADE,
       COALESCE(I.MESES_INICIO, 0), COALESCE(I.MESES_FIM, 0)
  FROM VORDO_PEC.REGISTRO_ABATE R
  JOIN VORDO_PCP.QUARTEIO Q ON Q.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE
  LEFT JOIN VORDO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE
 WHERE Q.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA) X
 LIMIT 1)SQL";

// Returns exactly one row, because each column is a subquery of its own. MAX makes one destination
// with DATA_ABATE 1 enough: values 0 and 1 give 1. DATA_ABATE_INTERNO is null when there is no
// internal destination, as COALESCE covers a null column but not a missing row, so INTERNOS has to
// be tested first.
const char *const kSqlExigenciaDataAbate = R"SQL(WITH exportacao AS (
    SELECT D.DATA_ABATE
      FROM VORDO_PCP.ORDEM_PRODUCAO O
      JOIN VORDO_PCP.ITEM_TABELA_PCP ITP ON ITP.ID_TABELA_PCP = O.ID_TABELA_PCP
      JOIN VORDO_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = ITP.ID_ORDEM_VENDA
      JOIN VORDO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE
     WHERE O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO)
SELECT (SELECT COUNT(*) FROM exportacao) AS EXPORTACAO,
       (SELECT COALESCE(MAX(DATA_ABATE), 0) FROM exportacao) AS DATA_ABATE_EXPORTACAO,
       (SELECT COUNT(*) FROM VORDO_PEC.DESTINO_ABATE D WHERE D.MERCADO_INTERNO = 1 AND D.TIPO_DESTINO = 'D')
           AS INTERNOS,
       (SELECT COALESCE(D.DATA_ABATE, 0) FROM VORDO_PEC.DESTINO_ABATE D
         WHERE D.MERCADO_INTERNO = 1 AND D.TIPO_DESTINO = 'D' ORDER BY D.ID_DESTINO_ABATE LIMIT 1)
           AS DATA_ABATE_INTERNO)SQL";

// Turns an empty text into a null that still has the string type. In SQL a null equals nothing, so
// a missing box number cannot match a row whose number is stored as empty text.
QVariant textoOuNulo(const QString &t)
{
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// A bound array parameter: the values are the database's own keys and box numbers, quoted.
QString listaTexto(const QStringList &valores)
{
    QStringList itens;
    // Each value is copied because `replace` changes it in place. Backslashes are doubled before
    // quotes are escaped; in the other order the backslash added for a quote would be doubled too
    // and the quote would end the element early. For example, the value A"1 becomes "A\"1" inside
    // the braces.
    for (QString v : valores)
        itens << QLatin1Char('"') + v.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")) +
                     QLatin1Char('"');
    return QLatin1Char('{') + itens.join(u',') + QLatin1Char('}');
}

// Writes the keys, held as doubles, as a PostgreSQL array literal. Going through qint64 keeps all
// digits: 1234567 stays 1234567, where the default format for a double would give 1.23457e+06. An
// empty list gives {}, which matches no row.
QString listaNumeros(const QList<double> &valores)
{
    QStringList itens;
    for (const double v : valores)
        itens << QString::number(qint64(v));
    return QLatin1Char('{') + itens.join(u',') + QLatin1Char('}');
}

// Formats a key without decimals or exponent, both for messages and for the cache keys of
// `sifOrdem` and `exigeMesmaDataAbate`. A shortened form could make two different orders share one
// cache entry.
QString numeroTexto(double valor)
{
    return QString::number(valor, 'f', 0);
}

// Adds the rule letter to what `novaRecusa` builds. The letter tells which check refused the
// label, whatever language the text is shown in, so a new check needs a letter of its own.
Recusa recusa(char regra, const QString &texto, int fonte, FormaMensagem forma, bool som, Cauda cauda,
              bool marcaErro = true)
{
    Recusa r = novaRecusa(texto, fonte, forma, som, cauda, marcaErro);
    r.regra = regra;
    return r;
}

// Reads the current row by column name, so it serves both the single and the pallet query as long
// as both select `kColunasLote`. CANCELADO and EXPEDIDO are not copied, since the stock filter has
// already fixed them at 0.
LoteEtiqueta loteDaConsulta(const Query &q)
{
    LoteEtiqueta l;
    l.idLoteEntrada = q.num(QStringLiteral("ID_LOTE_ENTRADA"));
    l.numeroCaixa = q.text(QStringLiteral("NUMERO_CAIXA"));
    l.sequencialProduto = q.num(QStringLiteral("SEQUENCIAL_PRODUTO"));
    l.peso = q.num(QStringLiteral("PESO"));
    // Trimmed because the movement kind is compared as a whole with "DEV"; padding from the
    // database would make an open return look like an ordinary lot.
    l.especieMovimento = q.text(QStringLiteral("ESPECIE_MOVIMENTO")).trimmed();
    l.tipoMovimento = q.num(QStringLiteral("TIPO_MOVIMENTO"));
    l.dataValidade = q.value(QStringLiteral("DATA_VALIDADE")).toDate();
    // The query gives the real quantity only for products whose APURACAO_QUANTIDADE_EXPEDIDA is 1,
    // and 1 for the others. The limit on pieces in step 13 works on this figure.
    l.quantidade = q.num(QStringLiteral("QUANTIDADE"));
    l.apuracaoQuantidadeExpedida = q.integer(QStringLiteral("APURACAO_QUANTIDADE_EXPEDIDA"));
    l.liberado = q.integer(QStringLiteral("LIBERADO"));
    l.codigoAlmoxarifado = q.num(QStringLiteral("CODIGO_ALMOXARIFADO"));
    l.idEnderecoAlmoxarifado = q.num(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    l.idPallet = q.num(QStringLiteral("ID_PALLET"));
    l.idItemRecepcaoProduto = q.num(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO"));
    l.idRecepcaoProduto = q.num(QStringLiteral("ID_RECEPCAO_PRODUTO"));
    l.idItemTabelaPcp = q.num(QStringLiteral("ID_ITEM_TABELA_PCP"));
    l.bloqueado = q.integer(QStringLiteral("BLOQUEADO"));
    l.dataAbate = q.value(QStringLiteral("DATA_ABATE")).toDate();
    l.codigoSif = q.num(QStringLiteral("CODIGO_SIF"));
    l.tipoClassificacao = q.text(QStringLiteral("TIPO_CLASSIFICACAO"));
    l.codigoProduto = q.text(QStringLiteral("CODIGO_PRODUTO"));
    l.descProduto = q.text(QStringLiteral("DESC_PRODUTO"));
    l.produtoComposto = q.integer(QStringLiteral("PRODUTO_COMPOSTO"));
    l.idQuarteio = q.num(QStringLiteral("ID_QUARTEIO"));
    l.desmontarAutomatico = q.integer(QStringLiteral("DESMONTAR_AUTOMATICO"));
    l.idRastreioOrigem = q.num(QStringLiteral("ID_RASTREIO_ORIGEM"));
    l.formaMovimentacao = q.text(QStringLiteral("FORMA_MOVIMENTACAO"));
    l.movimentacaoProducao = q.text(QStringLiteral("MOVIMENTACAO_PRODUCAO"));
    l.idParametroLote = q.num(QStringLiteral("ID_PARAMETRO_LOTE"));
    l.idLinhaProducao = q.num(QStringLiteral("ID_LINHA_PRODUCAO"));
    // The database's own date, so that expiry does not depend on the clock of the station.
    l.dataServidor = q.value(QStringLiteral("DATA_SERVIDOR")).toDate();
    return l;
}

// The product field after an accepted label: the lot's product, unless products may be
// reclassified at the entry and one is already chosen.
void mostrarProdutoDoLote(ResultadoEtiqueta &r, const EntradaEtiqueta &e, const LoteEtiqueta &l)
{
    // Both conditions are needed: with reclassification on but no product chosen yet, the lot's
    // product is shown. When the operator's choice is kept, only the code is set and the
    // description in the result is left untouched.
    if (e.reclasProdutos != 0 && !e.produtoAtual.trimmed().isEmpty()) {
        r.codigoProduto = e.produtoAtual.trimmed();
        return;
    }
    r.codigoProduto = l.codigoProduto;
    r.descricaoProduto = l.descProduto;
}

// Rule A. Any lot of this box number with a hook refuses the label, and the message names the
// hook: 57 gives "Gancheira 57".
std::optional<Recusa> verificarGancheira(ConsultasEtiqueta &c, const QString &numeroCaixa)
{
    const std::optional<double> gancheira = c.gancheira(numeroCaixa);
    if (!gancheira)
        return std::nullopt;
    return recusa('A', textoRecusa(textos::kGancheira, {numeroTexto(*gancheira)}), 24, FormaMensagem::Janela, true,
                  Cauda::Digitacao);
}

// Rule I. Refuses only when both SIF numbers are known and differ. With 10 on the lot and 20 on
// the order the label is refused; with 0 on either side, or no row for the order, it passes.
std::optional<Recusa> verificarSif(ConsultasEtiqueta &c, const LoteEtiqueta &l, const EntradaEtiqueta &e)
{
    const std::optional<double> sif = c.sifOrdem(e.idOrdemSelecionada, e.idTabelaPcp);
    if (!sif)
        return std::nullopt;
    const double sifOrdem = *sif;
    if (sifOrdem == 0 || l.codigoSif == 0 || sifOrdem == l.codigoSif)
        return std::nullopt;
    return recusa('I',
                  textoRecusa(textos::kSif, {numeroTexto(l.codigoSif), numeroTexto(e.idOrdemLista),
                                             numeroTexto(e.idTabelaPcp), numeroTexto(sifOrdem)}),
                  25, FormaMensagem::Dialogo, true, Cauda::SoErroUSB);
}

// Rule L. An order without a reception (0) accepts any lot. For an order on reception 500, a lot
// from 480 is refused with both numbers shown, and a lot with no reception is refused with 500
// alone.
std::optional<Recusa> verificarRecepcao(const LoteEtiqueta &l, const EntradaEtiqueta &e)
{
    if (e.idRecepcaoProdutoOrdem == 0 || e.idRecepcaoProdutoOrdem == l.idRecepcaoProduto)
        return std::nullopt;
    const QString texto = l.idRecepcaoProduto != 0
                              ? textoRecusa(textos::kRecepcaoDiferente,
                                            {numeroTexto(l.idRecepcaoProduto), numeroTexto(e.idRecepcaoProdutoOrdem)})
                              : textoRecusa(textos::kSemRecepcao, {numeroTexto(e.idRecepcaoProdutoOrdem)});
    return recusa('L', texto, 12, FormaMensagem::Janela, true, Cauda::Digitacao);
}

// Rule E. The validity day itself still counts as valid: a lot valid until the 10th passes on the
// 10th and is expired on the 11th.
std::optional<Recusa> verificarValidade(const LoteEtiqueta &l, const EntradaEtiqueta &e)
{
    // A lot without a validity date counts as expired long ago.
    const bool vencido = !l.dataValidade.isValid() || l.dataServidor > l.dataValidade;
    // Expiry blocks only when the parameter is 1. With another value an expired lot passes without
    // a message.
    if (!vencido || e.bloqueiaMateriaPrimaVencida != 1)
        return std::nullopt;
    const char *modelo = e.lendoPallet ? textos::kVencidaPallet : textos::kVencida;
    return recusa('E', textoRecusa(modelo, {dataCurta(l.dataValidade)}), 20, FormaMensagem::Dialogo, true,
                  Cauda::DigitacaoSemGancheira);
}

// Rule F. The history is queried only for a blocked lot, so an ordinary box costs no extra read.
// The lot's own flag decides; the history just supplies the wording, and a missing history does
// not lift the block.
std::optional<Recusa> verificarBloqueio(Database &db, const LoteEtiqueta &l, const EntradaEtiqueta &e)
{
    if (l.bloqueado != 1)
        return std::nullopt;
    Query q(db, QString::fromLatin1(kSqlHistoricoBloqueio));
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), l.idLoteEntrada);
    QString texto;
    if (q.first()) {
        texto = textoRecusa(
            e.lendoPallet ? textos::kBloqueadoPallet : textos::kBloqueado,
            {q.text(QStringLiteral("CODIGO_SETOR")), q.text(QStringLiteral("DESCRICAO_SETOR_INDUSTRIA")),
             q.text(QStringLiteral("CODIGO_MOTIVO_BLOQUEIO")), q.text(QStringLiteral("DESCRICAO_MOTIVO_BLOQUEIO"))});
    } else {
        texto = textoRecusa(textos::kBloqueadoSemHistorico);
    }
    return recusa('F', texto, 20, FormaMensagem::Dialogo, true, Cauda::DigitacaoSemGancheira);
}

// Rule G. Refuses when the lot lies in the company's return store and that store is flagged
// DEVOLUCAO. A 0 on either side means no store is set, and is tested so that two unset numbers do
// not count as a match. This refusal is raised with `marcaErro` false, unlike E and F.
std::optional<Recusa> verificarAlmoxarifadoDevolucao(Database &db, const LoteEtiqueta &l, const EntradaEtiqueta &e)
{
    Query q(db, QString::fromLatin1(kSqlParametrosVendas));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), e.codigoEmpresa);
    if (!q.first())
        return std::nullopt;
    const double devolucao = q.num(QStringLiteral("ALMOXARIFADO_DEVOLUCAO"));
    // The company's parameter alone is not enough: a store configured for returns but without the
    // DEVOLUCAO flag does not hold the label back.
    if (devolucao == 0 || l.codigoAlmoxarifado == 0 || devolucao != l.codigoAlmoxarifado ||
        q.integer(QStringLiteral("DEVOLUCAO")) != 1)
        return std::nullopt;
    return recusa('G', textoRecusa(textos::kAlmoxarifadoDevolucao, {q.text(QStringLiteral("DESCRICAO"))}), 18,
                  FormaMensagem::Dialogo, true, Cauda::LimparEtiqueta, false);
}

// Step 14: the reception type and, for a carcass, its slaughter record (and the date rule).
std::optional<Recusa> lerRegistroAbate(ConsultasEtiqueta &c, const EntradaEtiqueta &e, const LoteEtiqueta &l,
                                       ResultadoEtiqueta &r)
{
    // The type is stored in the result even if no slaughter record is found. Type "R" marks a
    // received lot, whose record is reached through the lot and its quarter instead of a carcass
    // weighed here.
    r.tipoRecepcao = c.tipoRecepcao(l.idLoteEntrada);
    const bool recebido = r.tipoRecepcao == QLatin1String("R");
    // Opens the block below for a received lot, which may have no carcass number of its own.
    // `ConsultasPallet` loads carcass 1 for the same reason, so this value and the one in its
    // constructor must stay equal.
    if (recebido)
        r.idCarcacaPesagem = 1;
    std::optional<Recusa> resultado;
    if (r.idCarcacaPesagem != 0) {
        // The lot is passed only for received boxes; 0 tells `abate` to search by carcass alone.
        // If nothing is found, the slaughter fields of the result keep their initial values and no
        // refusal is raised.
        if (const std::optional<ConsultasEtiqueta::Abate> a =
                c.abate(r.idCarcacaPesagem, recebido ? l.idLoteEntrada : 0)) {
            r.idEspecie = a->idEspecie;
            r.idTipificacao = a->idTipificacao;
            r.idQualidade = a->idQualidade;
            r.idRegistroAbate = a->idRegistroAbate;
            r.minimoMesesCronologia = a->idadeMinima;
            r.maximoMesesCronologia = a->idadeMaxima;
            const QDate abate = a->dataAbate;
            // Rule S needs a valid date on both sides and a difference between them.
            // `exigeMesmaDataAbate` stands last because it may query the database, which is
            // needless when the dates already agree. The fields above are filled before this test,
            // so a result refused here still carries the slaughter data.
            if (e.dataAbateOrdem.isValid() && abate.isValid() && abate != e.dataAbateOrdem &&
                c.exigeMesmaDataAbate(e.idOrdemSelecionada, e.dataAbateMercadoDestino))
                resultado = recusa('S', textoRecusa(textos::kDataAbate, {dataCurta(abate)}), 15, FormaMensagem::Janela,
                                   true, Cauda::Digitacao);
        }
    }
    // Takes back the 1 set above, so that the caller sees no carcass for a received lot instead of
    // a number that was only a search key.
    if (recebido)
        r.idCarcacaPesagem = 0;
    return resultado;
}

} // namespace

// Fills the presentation of a refusal but leaves `regra` at its initial value. Checks that belong
// to a lettered rule go through `recusa` instead.
Recusa novaRecusa(const QString &texto, int fonte, FormaMensagem forma, bool som, Cauda cauda, bool marcaErro)
{
    Recusa r;
    r.texto = texto;
    r.tamanhoFonte = fonte;
    r.forma = forma;
    r.som = som;
    r.cauda = cauda;
    r.marcaErro = marcaErro;
    return r;
}

// Gives an empty text for an invalid date, which lets the expiry message be built for a lot
// without a validity date.
QString dataCurta(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString tipoRecepcaoDoLote(Database &db, double idLoteEntrada)
{
    Query tipo(db, QString::fromLatin1(kSqlTipoRecepcao));
    tipo.bind(QStringLiteral("P_ID_LOTE_ENTRADA"), idLoteEntrada);
    return tipo.first() ? tipo.text(QStringLiteral("TIPO_RECEPCAO")) : QString();
}

// Translation comes first and the values are filled in afterwards, because the lookup needs the
// text exactly as listed, with its markers. The number of values selects the overload of `arg`.
QString textoRecusa(const char *modelo, const QStringList &valores)
{
    QString texto = QCoreApplication::translate(textos::kContexto, modelo);
    // One pass over the markers: a value holding "%1" stays as it is.
    switch (valores.size()) {
    case 0:
        return texto;
    case 1:
        return texto.arg(valores[0]);
    case 2:
        return texto.arg(valores[0], valores[1]);
    case 3:
        return texto.arg(valores[0], valores[1], valores[2]);
    // Serves four values. It reads indexes 0 to 3, so a text with five markers would need a case
    // of its own.
    default:
        return texto.arg(valores[0], valores[1], valores[2], valores[3]);
    }
}

std::optional<LoteEtiqueta> lerLoteEntrada(Database &db, const QString &numeroCaixa, int codigoEmpresa, bool bloquear)
{
    // No box number names no lot.
    if (numeroCaixa.isEmpty())
        return std::nullopt;
    QString sql = sqlLoteEntrada();
    // The lock names L because PostgreSQL refuses to lock the nullable side of an outer join, and
    // reception and pallet are joined that way. It lasts until the caller's transaction ends. At
    // the default isolation level, a lot changed while this waited is tested again against the
    // WHERE, so one shipped meanwhile comes back as no row.
    if (bloquear)
        sql += QStringLiteral(" FOR UPDATE OF L");
    Query q(db, sql);
    q.bind(QStringLiteral("NUMERO_CAIXA"), textoOuNulo(numeroCaixa));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    if (!q.first())
        return std::nullopt;
    return loteDaConsulta(q);
}

// Finds the lot of a quarter from its printed label. The label is split by `decomporQuarteio`, and
// one that is not valid ends the search without a query. The match by slaughter record, side and
// piece is tried together with a match by box number, and PELA_CAIXA sorts the first ahead of the
// second when both exist.
std::optional<LoteQuarteio> buscaProdutoQuarteio(Database &db, const QString &leitura, int codigoEmpresa)
{
    const EtiquetaQuarteio etiqueta = decomporQuarteio(leitura);
    if (!etiqueta.valida)
        return std::nullopt;
    Query q(db, QString::fromLatin1(kSqlBuscaProdutoQuarteio));
    q.bind(QStringLiteral("TIPO_PECA"), QString(etiqueta.tipoPeca).toInt());
    q.bind(QStringLiteral("BANDA"), QString(etiqueta.lado).toInt());
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), etiqueta.registroAbate.toLongLong());
    // The whole trimmed label is tried as a box number here, not a part cut out by a layout as in
    // `validarEtiquetaCaixa`.
    q.bind(QStringLiteral("NUMERO_CAIXA"), leitura.trimmed());
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    if (!q.first())
        return std::nullopt;
    return LoteQuarteio{q.text(QStringLiteral("CODIGO_PRODUTO")), q.num(QStringLiteral("ID_LOTE_ENTRADA"))};
}

// Collects up to two kinds of row into one layout. `encontrado` is set only by a NUMERO_CAIXA row;
// a label length that has just the factory code configured leaves it unset.
LayoutCaixa localizaParametros(Database &db, int campoChave)
{
    LayoutCaixa layout;
    Query q(db, QString::fromLatin1(kSqlParametroCodigoBarras));
    q.bind(QStringLiteral("CAMPO_CHAVE"), campoChave);
    q.exec();
    while (q.next()) {
        if (q.text(QStringLiteral("COLUNA_RELACIONADA")) == QLatin1String("NUMERO_CAIXA")) {
            layout.encontrado = true;
            layout.posicao = q.integer(QStringLiteral("POSICAO"));
            layout.qtdDigitos = q.integer(QStringLiteral("QTD_DIGITOS"));
        } else {
            // The query admits only two columns, so what is not NUMERO_CAIXA is the factory code.
            // A third column added to its IN list would end up here and overwrite these digits.
            layout.qtdDigitosFabrica = q.integer(QStringLiteral("QTD_DIGITOS"));
        }
    }
    return layout;
}

// Uses 0 for "no hook", which `ConsultasEtiqueta::gancheira` turns into an empty optional.
double idGancheiraDaCaixa(Database &db, const QString &numeroCaixa)
{
    Query q(db, QString::fromLatin1(kSqlVerificaEtqGancheira));
    q.bind(QStringLiteral("NUMERO_CAIXA"), textoOuNulo(numeroCaixa));
    return q.first() ? q.num(QStringLiteral("ID_GANCHEIRA")) : 0;
}

// Returns a default `ProdutoQuarteio` both for an unknown product and for an installation where
// the configuration switch is off; the caller cannot tell the two apart.
ProdutoQuarteio verificaQuarteioAutomatico(Database &db, const QVariant &codigoProduto)
{
    Query q(db, QString::fromLatin1(kSqlVerificaQuarteioAutomatico));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    ProdutoQuarteio p;
    if (!q.first())
        return p;
    p.quarteioAutomatico = q.num(QStringLiteral("QUARTEIO_AUTOMATICO"));
    p.sequencialProduto = q.num(QStringLiteral("SEQUENCIAL_PRODUTO"));
    p.codigoProduto = q.text(QStringLiteral("CODIGO_PRODUTO"));
    return p;
}

// A company without a row in the parameter table counts as not printing its number on the label.
bool imprimeEmpresa(Database &db, int codigoEmpresa)
{
    Query q(db, QString::fromLatin1(kSqlImprimeEmpresa));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    return q.first() && q.integer(QStringLiteral("IMPRIME_EMPRESA")) == 1;
}

// Answers whether the slaughter date must equal the order's, and defaults to yes: that is the
// result when the parameter is not 1 and when no destination is registered. Otherwise the
// destinations of the order's sales decide, and the internal market destination is consulted only
// if there are none. For example, sales destinations with 0 and 1 give 1, so the same date is
// required.
bool exigeMesmaDataAbate(Database &db, double idOrdemProducao, int dataAbateMercadoDestino)
{
    if (dataAbateMercadoDestino != 1)
        return true;
    Query q(db, QString::fromLatin1(kSqlExigenciaDataAbate));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    if (!q.first())
        return true;
    if (q.integer(QStringLiteral("EXPORTACAO")) != 0)
        return q.integer(QStringLiteral("DATA_ABATE_EXPORTACAO")) == 1;
    // Without an internal destination DATA_ABATE_INTERNO is null, so the strict answer is given
    // before that column is read.
    if (q.integer(QStringLiteral("INTERNOS")) == 0)
        return true;
    return q.integer(QStringLiteral("DATA_ABATE_INTERNO")) == 1;
}

// Rule D. An order without a trace (0) asks for nothing. For an order on trace 300, a lot with no
// trace gets one text, and a lot on trace 280 gets the other with 280 shown, so the operator sees
// what the label holds and not what was expected.
std::optional<Recusa> verificarRastreio(const LoteEtiqueta &lote, double idRecepcaoItemRastreado)
{
    if (idRecepcaoItemRastreado == 0)
        return std::nullopt;
    if (lote.idRastreioOrigem == 0)
        return recusa('D', textoRecusa(textos::kSemRastreio), 20, FormaMensagem::Dialogo, false, Cauda::Completa);
    if (lote.idRastreioOrigem != idRecepcaoItemRastreado)
        return recusa('D', textoRecusa(textos::kRastreioDivergente, {numeroTexto(lote.idRastreioOrigem)}), 20,
                      FormaMensagem::Dialogo, false, Cauda::Completa);
    return std::nullopt;
}

// For callers that have only a database. The query object lives for this call, so nothing it
// caches is reused; in a loop the other form saves reads.
std::optional<Recusa> verificarSif(Database &db, const LoteEtiqueta &l, const EntradaEtiqueta &e)
{
    ConsultasEtiqueta consultas(db);
    return verificarSif(consultas, l, e);
}

// Runs rules E, F and G in that order, and each runs only if the one before let the lot pass, so
// one message at most results. `validarEtiquetaCaixa` calls the first two itself but not the
// return store check, which is applied only through this function.
std::optional<Recusa> verificarValidadeBloqueioDevolucao(Database &db, const LoteEtiqueta &lote,
                                                         const EntradaEtiqueta &e)
{
    std::optional<Recusa> r = verificarValidade(lote, e);
    if (!r)
        r = verificarBloqueio(db, lote, e);
    if (!r)
        r = verificarAlmoxarifadoDevolucao(db, lote, e);
    return r;
}

// The single-box form: it asks the database for each answer. To validate many boxes, pass one
// shared query object to the other form so that layouts, SIF and date rules are read once.
ResultadoEtiqueta validarEtiquetaCaixa(Database &db, const EntradaEtiqueta &e, ModoValidacao modo)
{
    ConsultasEtiqueta consultas(db);
    return validarEtiquetaCaixa(consultas, e, modo);
}

// The order of the steps decides which message a box with several problems gets. On a refusal, the
// result comes back with the fields filled so far, so later ones keep their initial values. Modes
// other than Leitura skip the hook, trace, validity, blocking and reception checks, but repeat the
// rest and ask for the lot to be locked.
ResultadoEtiqueta validarEtiquetaCaixa(ConsultasEtiqueta &c, const EntradaEtiqueta &e, ModoValidacao modo)
{
    Database &db = c.db();
    const bool leitura = modo == ModoValidacao::Leitura;
    ResultadoEtiqueta r;
    // Stores the outcome of a check even when it is empty and tells whether to stop, which lets
    // checks be chained with || and end at the first refusal.
    auto recusou = [&r](std::optional<Recusa> recusa) {
        r.recusa = std::move(recusa);
        return r.recusa.has_value();
    };
    auto parar = [&r](Recusa recusa) {
        r.recusa = std::move(recusa);
        return r;
    };

    // 1-2. The box number and its form.
    const bool modoLeitor = e.formaEntrada == 2 || e.formaEntrada == 3;
    r.tipoPeca = tipoPecaDaLeitura(e.codBarra, modoLeitor);
    // The layout depends on the length of the label as read, so the label must not be trimmed or
    // padded before this point: 20 characters look up the layout with key 20.
    const LayoutCaixa layout = c.layout(int(e.codBarra.size()));
    const bool fabrica = c.imprimeEmpresa(e.codigoEmpresa);
    r.numeroCaixa = cortarNumeroCaixa(e.codBarra, layout, fabrica);
    // Comes before the length test, so a box that hangs on a hook gets the message naming the hook
    // even if its number would also fail rule B. It is skipped while a hook itself is being read,
    // when its boxes are expected to belong to one.
    if (leitura && !e.lendoGancheira && recusou(verificarGancheira(c, r.numeroCaixa)))
        return r;
    // The cut number must have exactly the length the layout calls for. A label too short for its
    // layout is stopped here, before any lot is searched.
    if (r.numeroCaixa.size() != tamanhoEsperadoNumeroCaixa(layout, fabrica))
        return parar(
            recusa('B', textoRecusa(textos::kCodigoInvalido), 24, FormaMensagem::Janela, true, Cauda::Digitacao));

    // 3-4. The lot; a return still open, the trace, cold-loss quarters and the inspection service.
    // Before writing, the lot is locked until the weighing commits: another station cannot
    // consume it in between.
    r.lote = c.lote(r.numeroCaixa, e.codigoEmpresa, !leitura);
    if (r.lote) {
        const LoteEtiqueta &l = *r.lote;
        // An open return is refused in all modes, and before the trace check, so the operator
        // first learns that the return must be concluded.
        if (l.especieMovimento == QLatin1String("DEV") && l.liberado == 0)
            return parar(
                recusa('C', textoRecusa(textos::kDevolucaoAberta), 20, FormaMensagem::Dialogo, false, Cauda::Completa));
        if (leitura && recusou(verificarRastreio(l, e.idRecepcaoItemRastreado)))
            return r;
        if (e.utilizaQuebraFrioDesossa == 1 && e.formaEntrada == 2 && l.idQuarteio != 0 && e.versaoControleEstoque == 1)
            return parar(
                recusa('H', textoRecusa(textos::kQuebraFrio), 18, FormaMensagem::Janela, true, Cauda::Digitacao));
        // Not limited to reading: the SIF of lot and order are compared again before the weighing
        // is written.
        if (recusou(verificarSif(c, l, e)))
            return r;
    }

    // 6. In stock and not weighed yet. A box accepted when it was read and gone when the weighing
    // is written was taken meanwhile by another station: the operator is told so, not that the
    // label does not exist.
    if (!r.lote) {
        // Only in revalidation does a missing lot suggest that someone else took the box. If no
        // weighing is found for the number either, the general message below is given.
        if (modo == ModoValidacao::Revalidacao)
            if (const std::optional<QString> estacao = c.estacaoQuePesou(r.numeroCaixa))
                return parar(recusa('J', textoRecusa(textos::kPesadaEmOutraEstacao, {r.numeroCaixa, *estacao}), 24,
                                    FormaMensagem::Janela, true, Cauda::Digitacao));
        return parar(recusa('J', textoRecusa(textos::kInexistente), 24, FormaMensagem::Janela, true, Cauda::Digitacao));
    }
    const LoteEtiqueta &l = *r.lote;
    // The lot can still be in stock and have a weighing already, so the stock filter alone does
    // not prevent a second reading.
    if (c.jaPesado(l.idLoteEntrada))
        return parar(recusa('K', textoRecusa(textos::kJaLida), 24, FormaMensagem::Janela, true, Cauda::Digitacao));

    // 7.
    if (leitura &&
        (recusou(verificarValidade(l, e)) || recusou(verificarBloqueio(db, l, e)) || recusou(verificarRecepcao(l, e))))
        return r;

    // 8. A lot produced for a table item and received, a reprocessing order or a product moved
    // by production is taken as it is.
    r.idLoteEntrada = l.idLoteEntrada;
    r.idEnderecoAlmoxarifado = l.idEnderecoAlmoxarifado;
    // Must run before the direct acceptance below and before steps 12 and 13, which use the
    // product code it sets.
    mostrarProdutoDoLote(r, e, l);
    if (e.operacaoOrdem == QLatin1String("R") || e.formaMovimentacao == QLatin1String("S") ||
        (l.idItemTabelaPcp != 0 && l.idItemRecepcaoProduto != 0)) {
        // Returning here skips steps 9 to 14: the carcass, surplus and slaughter fields stay
        // unset, and neither the weight nor the maximum of pieces is checked. A caller should test
        // this flag before relying on those fields.
        r.aceitacaoDireta = true;
        return r;
    }

    // 9-10. The box's carcass and side.
    const std::optional<ConsultasEtiqueta::Quarteio> dados = c.quarteio(l.numeroCaixa, l.idLoteEntrada);
    // A lot without a quarter still yields a row, so an empty answer means that not even the lot
    // was found by its box number, not that the box lacks a quarter.
    if (!dados)
        return parar(
            recusa('M', textoRecusa(textos::kNaoLocalizada), 24, FormaMensagem::Janela, true, Cauda::Digitacao));
    r.idCarcacaPesagem = dados->idCarcacaPesagem;
    r.banda = dados->banda;
    r.sobraProducao = dados->sobraProducao;

    // 11.
    if (l.peso <= 0)
        return parar(recusa('N', textoRecusa(textos::kPesoZero), 20, FormaMensagem::Dialogo, false, Cauda::Nenhuma));

    // 12. Stock-control version 2: the product must be raw material of an active order, of the
    // surplus kind the order asks for.
    if (e.versaoControleEstoque == 2) {
        // The test is a function supplied by the caller. When it is not supplied, the check is
        // skipped.
        if (e.materiaPrimaOPAtiva && !e.materiaPrimaOPAtiva())
            return parar(recusa('O', textoRecusa(textos::kOPAtiva), 20, FormaMensagem::Dialogo, true,
                                Cauda::FocoProduto, false));
        // Here a function that is not supplied means that the order does not ask for surplus, so a
        // surplus box is then refused.
        const bool pedeSobra = e.materiaPrimaSobraNaOP && e.materiaPrimaSobraNaOP();
        const bool ehSobra = r.sobraProducao == 1;
        // Refuses in both directions. An order asking for surplus refuses a normal box with
        // `kPrecisaSobra`, and a normal order refuses a surplus box with `kNaoPodeSobra`; the
        // label passes when both sides agree.
        if (pedeSobra != ehSobra) {
            const QStringList valores = {numeroTexto(e.idTabelaPcp), r.codigoProduto, r.descricaoProduto};
            return parar(recusa('P', textoRecusa(pedeSobra ? textos::kPrecisaSobra : textos::kNaoPodeSobra, valores),
                                20, FormaMensagem::Dialogo, true, Cauda::Digitacao, false));
        }
    }

    // 13. An unset maximum (0) limits nothing.
    if (e.pecasMaximaGancheira > 0 && l.quantidade > e.pecasMaximaGancheira)
        return parar(recusa('Q', textoRecusa(textos::kPecas), 20, FormaMensagem::Dialogo, true, Cauda::Digitacao));
    if (r.codigoProduto.trimmed().isEmpty())
        return parar(recusa('R', textoRecusa(textos::kProduto), 0, FormaMensagem::Informacao, false, Cauda::Nenhuma));

    // 14.
    recusou(lerRegistroAbate(c, e, l, r));
    // The result of `recusou` is not tested above because nothing follows: a refusal by date is
    // already stored in the result returned here.
    return r;
}

std::optional<double> ConsultasEtiqueta::gancheira(const QString &numeroCaixa)
{
    const double gancheira = idGancheiraDaCaixa(m_db, numeroCaixa);
    return gancheira == 0 ? std::nullopt : std::optional<double>(gancheira);
}

std::optional<LoteEtiqueta> ConsultasEtiqueta::lote(const QString &numeroCaixa, int codigoEmpresa, bool bloquear)
{
    return lerLoteEntrada(m_db, numeroCaixa, codigoEmpresa, bloquear);
}

// One row is enough to count as weighed, so only its presence is tested and no column is read.
bool ConsultasEtiqueta::jaPesado(double idLoteEntrada)
{
    Query q(m_db, QString::fromLatin1(kSqlVerificaPesagem));
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada);
    return q.first();
}

// Searches by box number and without a stock filter, because the lot that was weighed has usually
// left the stock by the time this is asked.
std::optional<QString> ConsultasEtiqueta::estacaoQuePesou(const QString &numeroCaixa)
{
    Query q(m_db, QString::fromLatin1(kSqlEstacaoQuePesou));
    q.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa);
    if (!q.first())
        return std::nullopt;
    return q.text(QStringLiteral("NOME_TERMINAL"));
}

// The lot is given besides the box number because a number may have been printed more than once;
// the query then puts the row of that lot first.
std::optional<ConsultasEtiqueta::Quarteio> ConsultasEtiqueta::quarteio(const QString &numeroCaixa, double idLoteEntrada)
{
    Query q(m_db, QString::fromLatin1(kSqlDadosQuarteio));
    q.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa);
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada);
    if (!q.first())
        return std::nullopt;
    return Quarteio{q.num(QStringLiteral("ID_CARCACA_PESAGEM")), q.num(QStringLiteral("BANDA")),
                    q.num(QStringLiteral("SOBRA_PRODUCAO"))};
}

QString ConsultasEtiqueta::tipoRecepcao(double idLoteEntrada)
{
    return tipoRecepcaoDoLote(m_db, idLoteEntrada);
}

namespace {

// Serves both the single and the pallet query, so the two must keep the same column names.
// Species, classification and quality stay variants, so this step does not turn a null into a
// number.
ConsultasEtiqueta::Abate abateDaConsulta(const Query &q)
{
    ConsultasEtiqueta::Abate a;
    a.idRegistroAbate = q.num(QStringLiteral("ID_REGISTRO_ABATE"));
    a.dataAbate = q.value(QStringLiteral("DATA_ABATE")).toDate();
    a.idEspecie = q.value(QStringLiteral("ID_ESPECIE"));
    a.idTipificacao = q.value(QStringLiteral("ID_TIPIFICACAO"));
    a.idQualidade = q.value(QStringLiteral("ID_QUALIDADE"));
    a.idadeMinima = q.num(QStringLiteral("IDADE_MINIMA"));
    a.idadeMaxima = q.num(QStringLiteral("IDADE_MAXIMA"));
    return a;
}

} // namespace

std::optional<ConsultasEtiqueta::Abate> ConsultasEtiqueta::abate(double idCarcacaPesagem, double idLoteRecebido)
{
    Query q(m_db, QString::fromLatin1(kSqlRegistroAbate));
    q.bind(QStringLiteral("ID_CARCACA_PESAGEM"), idCarcacaPesagem);
    // A null lot makes the second half of the query match nothing, leaving just the search by
    // carcass. Sending 0 as a real key would be indistinguishable from asking for a lot numbered
    // 0.
    if (idLoteRecebido != 0)
        q.bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteRecebido);
    else
        q.bindNull(QStringLiteral("ID_LOTE_ENTRADA"));
    if (!q.first())
        return std::nullopt;
    return abateDaConsulta(q);
}

// Keeps one layout per label length for the life of the object, including the answer that none is
// configured. A change to the parameters is seen only by a new object.
LayoutCaixa ConsultasEtiqueta::layout(int campoChave)
{
    if (!m_layouts.contains(campoChave))
        m_layouts.insert(campoChave, localizaParametros(m_db, campoChave));
    return m_layouts.value(campoChave);
}

bool ConsultasEtiqueta::imprimeEmpresa(int codigoEmpresa)
{
    // The free function is named with its namespace because the member of the same name hides it
    // inside the class.
    if (!m_imprimeEmpresa.contains(codigoEmpresa))
        m_imprimeEmpresa.insert(codigoEmpresa, rastreio::imprimeEmpresa(m_db, codigoEmpresa));
    return m_imprimeEmpresa.value(codigoEmpresa);
}

// The SIF of an order is asked once and then reused for the other boxes. The slash in the key
// keeps pairs apart: 12/3 and 1/23 would otherwise both be 123.
std::optional<double> ConsultasEtiqueta::sifOrdem(double idOrdemProducao, double idTabelaPcp)
{
    const QString chave = numeroTexto(idOrdemProducao) + u'/' + numeroTexto(idTabelaPcp);
    if (!m_sif.contains(chave)) {
        Query q(m_db, QString::fromLatin1(kSqlSifOrdem));
        q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
        q.bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
        // An order without a row is stored as an empty optional, so that the missing answer is not
        // queried again for each box.
        m_sif.insert(chave, q.first() ? std::optional<double>(q.num(QStringLiteral("CODIGO_SIF"))) : std::nullopt);
    }
    return m_sif.value(chave);
}

// The parameter is part of the key, since the same order gives a different answer with the
// destination rule on or off.
bool ConsultasEtiqueta::exigeMesmaDataAbate(double idOrdemProducao, int dataAbateMercadoDestino)
{
    const QString chave = numeroTexto(idOrdemProducao) + u'/' + QString::number(dataAbateMercadoDestino);
    if (!m_mesmaData.contains(chave))
        m_mesmaData.insert(chave, rastreio::exigeMesmaDataAbate(m_db, idOrdemProducao, dataAbateMercadoDestino));
    return m_mesmaData.value(chave);
}

// Replaces several queries per box by six for the whole pallet. The order matters: the lots found
// feed the weighing, quartering and reception queries, and the carcasses from the quartering feed
// the slaughter query. The answers are a snapshot; changes made later by other stations are not
// seen in the maps.
ConsultasPallet::ConsultasPallet(Database &db, const QStringList &numerosCaixa, int codigoEmpresa)
    : ConsultasEtiqueta(db), m_codigoEmpresa(codigoEmpresa)
{
    const QString caixas = listaTexto(numerosCaixa);
    // Runs a command and counts it, so `m_comandos` holds the number executed while loading.
    // Commands sent later by the base class are not added here.
    auto executar = [this](Query &q) -> Query & {
        ++m_comandos;
        return q.exec();
    };
    {
        Query q(db, QString::fromLatin1(kSqlGancheirasPallet));
        q.bind(QStringLiteral("CAIXAS"), caixas);
        executar(q);
        while (q.next())
            m_gancheiras.insert(q.text(QStringLiteral("NUMERO_CAIXA")), q.num(QStringLiteral("ID_GANCHEIRA")));
    }
    // Filled together, one entry each per lot, because the quartering query pairs them by
    // position. Adding to one without the other would tie boxes to the wrong lots.
    QList<double> lotes;
    QStringList caixasDosLotes;
    {
        Query q(db, sqlLotesEntrada());
        q.bind(QStringLiteral("CAIXAS"), caixas);
        q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
        executar(q);
        while (q.next()) {
            const LoteEtiqueta l = loteDaConsulta(q);
            m_lotes.insert(l.numeroCaixa, l);
            lotes << l.idLoteEntrada;
            caixasDosLotes << l.numeroCaixa;
        }
    }
    const QString listaLotes = listaNumeros(lotes);
    {
        Query q(db, QString::fromLatin1(kSqlPesadosPallet));
        q.bind(QStringLiteral("LOTES"), listaLotes);
        executar(q);
        while (q.next())
            m_pesados.insert(q.num(QStringLiteral("ID_LOTE_ENTRADA")));
    }
    QList<double> carcacas;
    {
        Query q(db, QString::fromLatin1(kSqlDadosQuarteioPallet));
        // Sends the boxes that have a lot and not the full list received, so that the array is as
        // long as LOTES and each box stands beside its own lot.
        q.bind(QStringLiteral("CAIXAS"), listaTexto(caixasDosLotes));
        q.bind(QStringLiteral("LOTES"), listaLotes);
        executar(q);
        while (q.next()) {
            const Quarteio dados{q.num(QStringLiteral("ID_CARCACA_PESAGEM")), q.num(QStringLiteral("BANDA")),
                                 q.num(QStringLiteral("SOBRA_PRODUCAO"))};
            m_quarteios.insert(q.text(QStringLiteral("NUMERO_CAIXA")), dados);
            // A 0 means that the quarter has no carcass weighing, so there is no slaughter record
            // to search for by that key.
            if (dados.idCarcacaPesagem != 0)
                carcacas << dados.idCarcacaPesagem;
        }
    }
    {
        Query q(db, QString::fromLatin1(kSqlTiposRecepcaoPallet));
        q.bind(QStringLiteral("LOTES"), listaLotes);
        executar(q);
        while (q.next())
            m_tiposRecepcao.insert(q.num(QStringLiteral("ID_LOTE_ENTRADA")), q.text(QStringLiteral("TIPO_RECEPCAO")));
    }
    // A received lot counts as carcass 1 when its slaughter record is looked up.
    carcacas << 1;
    {
        Query q(db, QString::fromLatin1(kSqlAbatesPallet));
        q.bind(QStringLiteral("CARCACAS"), listaNumeros(carcacas));
        q.bind(QStringLiteral("LOTES"), listaLotes);
        executar(q);
        while (q.next()) {
            // Two maps are needed because the keys come from different tables: carcass weighing 7
            // and lot 7 may both exist, and in one map the second would replace the first.
            QHash<double, Abate> &destino =
                q.integer(QStringLiteral("RECEBIDO")) == 1 ? m_abatesRecebidos : m_abatesCarcaca;
            destino.insert(q.num(QStringLiteral("CHAVE")), abateDaConsulta(q));
        }
    }
}

// Answers only for boxes given to the constructor; a number that was not in that list looks the
// same as a box without a hook.
std::optional<double> ConsultasPallet::gancheira(const QString &numeroCaixa)
{
    const auto it = m_gancheiras.constFind(numeroCaixa);
    return it == m_gancheiras.cend() ? std::nullopt : std::optional<double>(*it);
}

std::optional<LoteEtiqueta> ConsultasPallet::lote(const QString &numeroCaixa, int codigoEmpresa, bool bloquear)
{
    // A lot to lock, or of another company, is read as a single box is.
    if (bloquear || codigoEmpresa != m_codigoEmpresa)
        return ConsultasEtiqueta::lote(numeroCaixa, codigoEmpresa, bloquear);
    // Finds a box only if it was in the list loaded. Another number is reported as having no lot,
    // without a query to confirm it.
    const auto it = m_lotes.constFind(numeroCaixa);
    return it == m_lotes.cend() ? std::nullopt : std::optional<LoteEtiqueta>(*it);
}

// A set lookup on the lots loaded with the pallet. The keys are whole numbers held as doubles,
// which compare exactly up to 2 to the 53rd power.
bool ConsultasPallet::jaPesado(double idLoteEntrada)
{
    return m_pesados.contains(idLoteEntrada);
}

std::optional<ConsultasEtiqueta::Quarteio> ConsultasPallet::quarteio(const QString &numeroCaixa, double idLoteEntrada)
{
    const auto lote = m_lotes.constFind(numeroCaixa);
    // The loaded row was chosen for the lot that this object holds for the box. For another lot,
    // such as one that `lote` read directly in order to lock it, the row may not apply, so the
    // base class queries it.
    if (lote == m_lotes.cend() || lote->idLoteEntrada != idLoteEntrada)
        return ConsultasEtiqueta::quarteio(numeroCaixa, idLoteEntrada);
    const auto it = m_quarteios.constFind(numeroCaixa);
    return it == m_quarteios.cend() ? std::nullopt : std::optional<Quarteio>(*it);
}

// A lot without a reception type gives an empty text, as `tipoRecepcaoDoLote` does, so the
// comparison with "R" works the same in both cases.
QString ConsultasPallet::tipoRecepcao(double idLoteEntrada)
{
    return m_tiposRecepcao.value(idLoteEntrada);
}

std::optional<ConsultasEtiqueta::Abate> ConsultasPallet::abate(double idCarcacaPesagem, double idLoteRecebido)
{
    // The single read takes the carcass's record first, then the received lot's.
    const auto carcaca = m_abatesCarcaca.constFind(idCarcacaPesagem);
    if (carcaca != m_abatesCarcaca.cend())
        return *carcaca;
    // A 0 means that the box was not received, so a missing carcass record ends the search without
    // trying the map of received lots.
    if (idLoteRecebido != 0) {
        const auto recebido = m_abatesRecebidos.constFind(idLoteRecebido);
        if (recebido != m_abatesRecebidos.cend())
            return *recebido;
    }
    return std::nullopt;
}

} // namespace rastreio
