/*
 * Holds the SQL behind the choice of a production line and the list of its orders, and the
 * functions that read or change the state of those orders. The line and date chosen drive the
 * order query, whose situation columns have the form that the filter and colour functions work on.
 * Some statements are run here and others are only defined here, so their placeholder names and
 * column aliases are a contract with whoever binds and reads them. No state is kept between calls:
 * each function that touches the database builds its own queries, and the two that write open a
 * transaction and commit it as their last database step.
 */
#include "station/ordemproducao.h"

#include "plugin/database.h"
#include "plugin/utilities.h"

namespace ordemproducao {

// Lists the active lines the session user may work on: the company permission must hold and the
// user needs a row of their own for the line. That row is compared with the upper-cased session
// name, so a name stored in lower case does not match. With VERSAO_CONTROLE_ESTOQUE = 2 the lines
// whose FORMA_ENTRADA_PADRAO is 'M' drop out; the COALESCE to a blank keeps lines where that
// column is null. The movement type and the label layout are left joins, so a line without them
// still appears, with nulls in their columns.
const char *const kSqlLinha = R"SQL(SELECT /*PRG #5107*/ L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO,
       L.CODIGO_ALMOXARIFADO_PRODUCAO, L.ID_ENDERECO_ALMOXARIFADO, L.FORMA_ENTRADA_PADRAO, L.CODIGO_FABRICA,
       L.UTILIZA_RETORNO_MATERIA_PRIMA, L.TP_MOV_ENTRADA_RETORNO_DES, TM.ESPECIE_RELACIONADA,
       L.POSSUI_ETAPAS_PRODUCAO, L.LOCALIZA_OP_SAID_PROD_CODBARRA, L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA,
       LE.DESCRICAO AS DESCRICAO_ETIQUETA, LE.ATIVO AS ETIQUETA_ATIVA, L.GERA_MATERIA_PRIMA_PRODUTO,
       L.EXIBIR_QNTD_PROG_ENT_PROD, L.PERMITIR_SUBST_MP_ENT_PROD, L.TIPO_PROCESSO,
       L.BLOQUEIA_MATERIA_PRIMA_VENCIDA
  FROM VORDO_PCP.LINHA_PRODUCAO L
  JOIN VORDO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = L.CODIGO_EMPRESA
  JOIN VORDO_PCP.USUARIO_LINHA_PRODUCAO U ON U.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO
  LEFT JOIN VORDO_MAT.TIPO_MOVIMENTACAO TM ON TM.CODIGO_TIPO_MOVIMENTACAO = L.TP_MOV_ENTRADA_RETORNO_DES
  LEFT JOIN VORDO_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA
 WHERE VORDO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1
   AND U.USUARIO = TRIM(UPPER(SESSION_USER))
   AND L.TIPO_PROCESSO IN ('D', 'T', 'I', 'M')
   AND L.ATIVA = 1
   AND (CAST(:VERSAO_CONTROLE_ESTOQUE AS integer) <> 2 OR COALESCE(L.FORMA_ENTRADA_PADRAO, ' ') <> 'M')
 ORDER BY L.DESCRICAO)SQL";

// Returns each 'D' line of the company in ascending key order, so a reader that takes just the
// first row gets the lowest ID_LINHA_PRODUCAO. The conditions are wider than those of kSqlLinha,
// which also asks for an active line and a row for the user, so a key found here need not be in
// that list.
const char *const kSqlLinhaPadrao = R"SQL(SELECT /*PRG #5107*/ L.ID_LINHA_PRODUCAO
  FROM VORDO_PCP.LINHA_PRODUCAO L
 WHERE L.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND L.TIPO_PROCESSO = 'D'
   AND VORDO.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) = 1
 ORDER BY L.ID_LINHA_PRODUCAO)SQL";

// A company with no row in PARAMETROS yields no row at all rather than zeros, and the columns are
// passed on as stored, nulls included.
const char *const kSqlParametros =
    R"SQL(SELECT /*PRG #5107*/ P.CONTROLA_PRODUCAO_TERMINAL, P.RECLAS_PRODUTOS_ENTR_DESOSSA,
       P.LOCALIZA_MATERIA_PRIMA_DESOSSA, P.UTILIZA_CONTROLE_PARADAS
  FROM VORDO_PCP.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

// The steps of a line in working order. In the two descriptive columns whatever is not 'A', null
// included, reads as 'Manual'.
const char *const kSqlProcesso =
    R"SQL(SELECT /*PRG #5107*/ LPP.ID_LINHA_PRODUCAO_PROCESSO, LPP.ID_LINHA_PRODUCAO, P.ID_PROCESSO,
       P.DESCRICAO AS DESCRICAO_PROCESSO, LPP.SEQUENCIA,
       LPP.PESAGEM_ENTRADA, CASE WHEN LPP.PESAGEM_ENTRADA = 'A' THEN 'Automática' ELSE 'Manual' END AS DESCRICAO_ENTRADA,
       LPP.PESAGEM_SAIDA, CASE WHEN LPP.PESAGEM_SAIDA = 'A' THEN 'Automática' ELSE 'Manual' END AS DESCRICAO_SAIDA,
       LPP.AGRUPAR, LPP.IMPRIMIR_ETIQUETA
  FROM VORDO_PCP.PROCESSO P
  JOIN VORDO_PCP.LINHA_PRODUCAO_PROCESSO LPP ON LPP.ID_PROCESSO = P.ID_PROCESSO
 WHERE LPP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
 ORDER BY LPP.SEQUENCIA)SQL";

// Finds the settings of one station and its default scale. The left joins keep a station that has
// no scale item: it comes back with ID_PARAMETRO_BALANCA_ITEM 0 and ROTINA 'F'. An item whose
// PADRAO is null counts as default. That test sits in the join condition on purpose, since in the
// WHERE clause it would remove stations that only have items with another PADRAO.
const char *const kSqlParametroBalanca = R"SQL(SELECT /*PRG #5107*/ P.*,
       COALESCE(PBI.ID_PARAMETRO_BALANCA_ITEM, 0) AS ID_PARAMETRO_BALANCA_ITEM,
       B.NOME_MODELO_BALANCA, COALESCE(B.ROTINA, 'F') AS ROTINA
  FROM VORDO_PCP.PARAMETRO_BALANCA P
  LEFT JOIN VORDO_PCP.PARAMETRO_BALANCA_ITEM PBI
         ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA AND COALESCE(PBI.PADRAO, 1) = 1
  LEFT JOIN VORDO_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND P.ESTACAO = :ESTACAO)SQL";

// Rows of the order list: the orders of a line and date with what has been weighed of them.
const char *const kSqlPesagemDesossa = R"SQL(SELECT /*PRG #5107*/ Y.*
  FROM (SELECT X.*,
               CASE WHEN X.D_SITUACAO_TABELA_PCP = 'Iniciada' AND X.SITUACAO_HISTORICO NOT IN ('A', 'E')
                    THEN 'Programada' ELSE X.D_SITUACAO_TABELA_PCP END AS SITUACAO_TABELA_PCP,
               CASE WHEN X.D_SITUACAO_TABELA_PCP = 'Programada' AND X.SITUACAO_HISTORICO NOT IN ('A', 'E', 'S')
                    THEN 'Programada'
                    WHEN X.SITUACAO_HISTORICO IN ('A', 'E') THEN 'Ativa'
                    WHEN X.SITUACAO_HISTORICO NOT IN ('A', 'E') THEN 'Desativada'
                    ELSE X.D_SITUACAO_TABELA_PCP END AS SITUACAO_OP
          FROM (SELECT CASE WHEN COALESCE(ORDP.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG'
                            THEN PESD.PESO ELSE PESD.QUANTIDADE END AS PESADAS,
                       CAST(:ID_LOCAL_PRODUCAO AS numeric) AS ID_LOCAL_PRODUCAO,
                       CASE WHEN COALESCE(PAR.PRODUCAO_POR_LOCAL, 0) = 1
                            THEN (SELECT LP.ID_LOCAL_PRODUCAO || ' - ' || LP.DESCRICAO
                                    FROM VORDO_PCP.LOCAL_PRODUCAO LP
                                   WHERE LP.ID_LOCAL_PRODUCAO = CAST(:ID_LOCAL_PRODUCAO AS numeric))
                            ELSE PROC.DESCRICAO END AS DESCRICAO_LOCAL,
                       ORDP.ID_ORDEM_PRODUCAO, ORDP.ID_PROCEDENCIA, ORDP.CODIGO_EMPRESA, ORDP.DATA, ORDP.DATA_ABATE,
                       ORDP.QUANTIDADE, ORDP.SITUACAO, ORDP.PLACA, ORDP.CODIGO_UNIDADE_MEDIDA,
                       ORDP.OBSERVACAO_ORDEM_PRODUCAO, PROC.DESCRICAO AS DESCRICAO_PROCEDENCIA, T.ID_TABELA_PCP,
                       PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) AS D_SITUACAO_TABELA_PCP,
                       PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP) AS SITUACAO_HISTORICO,
                       T.ID_FAMILIA, F.DESCRICAO AS DESC_FAMILIA, T.DESCRICAO AS DESCRICAO_TABELA_PCP, T.OPERACAO,
                       (SELECT COUNT(*) FROM VORDO_PCP.ITEM_TABELA_PCP ITP
                         WHERE ITP.ID_TABELA_PCP = T.ID_TABELA_PCP AND ITP.ID_ORDEM_VENDA IS NOT NULL) AS OP_EXPORTACAO,
                       PR.CODIGO_PRODUTO, PR.DESCRICAO AS DESCRICAO_PRODUTO, PR.FORMA_MOVIMENTACAO,
                       PL.NUMERO_LOTE, PL.DESCRICAO AS DESCRICAO_LOTE, ORDP.ID_PARAMETRO_LOTE, T.ORIGEM,
                       CAST(NULL AS numeric) AS LOTE_ABATE, LA.LOTE_ETIQUETA AS LOTE_ABATE_ETIQUETA,
                       T.ID_TABELA_PCP || ' - ' || T.DESCRICAO AS DESC_QUEBRA, T.PRIORIDADE
                  FROM VORDO_PCP.ORDEM_PRODUCAO ORDP
                  JOIN VORDO_PCP.PROCEDENCIA PROC ON PROC.ID_PROCEDENCIA = ORDP.ID_PROCEDENCIA
                  JOIN VORDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = ORDP.ID_TABELA_PCP
                  JOIN VORDO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
                  -- What the order weighed at the location of the list (or without one), summed per
                  -- order from its running totals; TODAS counts its weighings at every location.
                  CROSS JOIN LATERAL (
                        SELECT COALESCE(SUM(W.QUANTIDADE) FILTER (WHERE W.ID_LOCAL_PRODUCAO IN (0, CAST(:ID_LOCAL_PRODUCAO AS numeric))), 0) AS QUANTIDADE,
                               COALESCE(SUM(W.PESO) FILTER (WHERE W.ID_LOCAL_PRODUCAO IN (0, CAST(:ID_LOCAL_PRODUCAO AS numeric))), 0) AS PESO,
                               COALESCE(SUM(W.QUANTIDADE), 0) AS TODAS
                          FROM VORDO_PEC.PESAGEM_DESOSSA_TOTAL W
                         WHERE W.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO) PESD
                  LEFT JOIN VORDO_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA
                  LEFT JOIN VORDO_PCP.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = ORDP.CODIGO_EMPRESA
                  LEFT JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO
                  LEFT JOIN VORDO_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = ORDP.ID_PARAMETRO_LOTE
                  LEFT JOIN VORDO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = ORDP.ID_LOTE_ABATE
                 WHERE T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
                   AND T.DATA_PROGRAMACAO = CAST(:DATA_DESOSSA AS date)
                   AND (L.TIPO_PROCESSO NOT IN ('T', 'M') OR (L.TIPO_PROCESSO = 'T' AND T.OPERACAO = 'R')
                        OR (L.TIPO_PROCESSO = 'M' AND T.OPERACAO IN ('R', 'C')))
                   -- An order weighed only at other locations belongs to those locations only.
                   AND (PESD.TODAS = 0 OR PESD.QUANTIDADE > 0)
                   AND (CAST(:ID_PROCESSO AS numeric) = 0 OR COALESCE(ORDP.ID_PROCESSO, 0) = CAST(:ID_PROCESSO AS numeric))
                   AND COALESCE(PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO(T.ID_TABELA_PCP, L.ID_LINHA_PRODUCAO, 'M'), 1) = 1
                   AND (CAST(:CONTROLA_PRODUCAO_TERMINAL AS integer) <> 1
                        OR EXISTS (SELECT 1 FROM VORDO_PCP.ORDEM_PRODUCAO_TERMINAL OPT
                                     JOIN VORDO_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA
                                    WHERE OPT.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO AND PB.ESTACAO = :TERMINAL))
                ) X) Y
 WHERE CAST(:FILTRA_SITUACAO AS integer) = 0 OR Y.SITUACAO_OP IN (:PROGRAMADA, :ATIVA, :DESATIVADA)
 ORDER BY Y.PRIORIDADE, Y.ID_TABELA_PCP,
          Y.CODIGO_PRODUTO)SQL";

// Applies to a single table the rule the order list uses for SITUACAO_TABELA_PCP, so the two must
// change together. 'Iniciada' with history 'S' reads as 'Programada', while with 'A' or 'E' it
// stays 'Iniciada'. A null history also leaves it unchanged, because NOT IN over null is not true.
const char *const kSqlSituacaoTabela = R"SQL(SELECT /*PRG #5107*/
       CASE WHEN S.SITUACAO = 'Iniciada' AND S.HISTORICO NOT IN ('A', 'E') THEN 'Programada'
            ELSE S.SITUACAO END AS SITUACAO_TABELA_PCP
  FROM (SELECT PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(CAST(:ID_TABELA_PCP AS numeric)) AS SITUACAO,
               PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(CAST(:ID_TABELA_PCP AS numeric)) AS HISTORICO) S)SQL";

// The log key comes from the sequence inside the statement, so the caller binds the other columns
// only.
const char *const kSqlGravaLogEncerramento = R"SQL(INSERT /*PRG #5107*/ INTO VORDO_PEC.PESAGEM_DESOSSA_LOG
       (ID_PESAGEM_DESOSSA_LOG, ID_PESAGEM_DESOSSA, DATA, USERNAME, DESCRICAO, LIBERACAO, ID_ORDEM_PRODUCAO)
VALUES (NEXTVAL('VORDO_PEC.SQ_PESAGEM_DESOSSA_LOG'), :ID_PESAGEM_DESOSSA, :DATA, :USERNAME, :DESCRICAO, :LIBERACAO,
        :ID_ORDEM_PRODUCAO))SQL";

// Sets the situation whatever the order had before; the test of the earlier value is in
// encerrarOrdemManual.
const char *const kSqlEncerramento = R"SQL(UPDATE /*PRG #5107*/ VORDO_PCP.ORDEM_PRODUCAO
   SET SITUACAO = :SITUACAO
 WHERE ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO)SQL";

// True only when the company's parameter row exists and holds exactly 1; a missing row, a null or
// another number all mean false.
bool usaProducaoPorLocal(double codigoEmpresa)
{
    Query q(QStringLiteral("SELECT COALESCE(p.producao_por_local, 0) AS producao_por_local "
                           "FROM vordo_pcp.parametros p WHERE p.codigo_empresa = :codigo_empresa"));
    q.bind(QStringLiteral("codigo_empresa"), codigoEmpresa);
    return q.first() && q.integer(QStringLiteral("producao_por_local")) == 1;
}

// Returns the session user's production location in the company, or -1 when there is none, so
// callers must test for -1 before using the result as a key. Both names are upper-cased, which
// makes the match independent of case. One location per user and company is expected: only the
// first row is read and the query sets no order.
int buscaLocalProducaoUsuario(double codigoEmpresa)
{
    Query q(QStringLiteral("SELECT t.id_local_producao FROM vordo_pcp.parametros p "
                           "JOIN vordo_pcp.local_producao_usuario t ON t.id_parametros = p.id_parametros "
                           "WHERE p.codigo_empresa = :codigo_empresa AND UPPER(t.usuario) = UPPER(SESSION_USER)"));
    q.bind(QStringLiteral("codigo_empresa"), codigoEmpresa);
    if (!q.first())
        return -1;
    return q.integer(QStringLiteral("id_local_producao"));
}

// Gives the situation after the 'Iniciada' to 'Programada' correction, in the form corDaLinha
// compares with; a null QString stands for no row.
QString situacaoTabelaPcp(double idTabelaPcp)
{
    Query q(QString::fromUtf8(kSqlSituacaoTabela));
    q.bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    return q.first() ? q.text(QStringLiteral("SITUACAO_TABELA_PCP")) : QString();
}

// Fills one slot of an IN list with a fixed number of placeholders, such as the three situations
// of the order list. An unticked option still has to bind something, and "X" is none of the
// situation labels that query spells out. With just the active orders ticked the list becomes
// ('X', 'Ativa', 'X').
QString valorFiltro(bool marcado, const QString &texto)
{
    return marcado ? texto : QStringLiteral("X");
}

// The tests run from the strongest to the weakest, so their order matters. Situation 'A' is grey
// whatever the other arguments say, and only 'P' gets past the second test. For 'P' without yield
// control the result is black even when the table is 'Iniciada'; with it, 'Programada' gives black
// and 'Iniciada' green.
CorLinha corDaLinha(const QVariant &utilizaRendimento, const QString &situacao, const QString &situacaoTabela)
{
    if (situacao == QLatin1String("A"))
        return CorLinha::Cinza;
    if (situacao != QLatin1String("P"))
        return CorLinha::Padrao;
    // A null QVariant converts to 0, so an unset value counts as no yield control.
    if (utilizaRendimento.toInt() == 0)
        return CorLinha::Preto;
    if (situacaoTabela == QLatin1String("Programada"))
        return CorLinha::Preto;
    if (situacaoTabela == QLatin1String("Iniciada"))
        return CorLinha::Verde;
    // Reached by a 'P' order under yield control whose table has some other situation, an empty
    // text included.
    return CorLinha::Padrao;
}

// The result is stored in the log as it is, with the closing blank: 'P' gives "ENCERRAMENTO MANUAL
// - SITUACAO ANTERIOR: P ".
QString descricaoEncerramento(const QString &situacaoAnterior)
{
    return QStringLiteral("ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: ") + situacaoAnterior + u' ';
}

// Closes an order by hand and tells whether it did. The earlier situation is the caller's: it is
// not read again here, so it should be fresh, as it decides whether anything is written and is
// what the log records.
bool encerrarOrdemManual(double idOrdemProducao, const QString &situacaoAnterior)
{
    // 'A' is the value written below, so an order already closed gets no second log row and no
    // transaction is opened.
    if (situacaoAnterior == QLatin1String("A"))
        return false;
    // The log row and the new situation belong together.
    Transaction tx;
    Query log(QString::fromUtf8(kSqlGravaLogEncerramento));
    // The entry concerns the order as a whole, so the weighing number is 0 and ID_ORDEM_PRODUCAO
    // carries the link. The time comes from the clock of the machine running the program, not from
    // the database server.
    log.bind(QStringLiteral("ID_PESAGEM_DESOSSA"), 0.0)
        .bind(QStringLiteral("DATA"), QDateTime::currentDateTime())
        .bind(QStringLiteral("USERNAME"), usuarioAtual())
        .bind(QStringLiteral("DESCRICAO"), descricaoEncerramento(situacaoAnterior))
        .bind(QStringLiteral("LIBERACAO"), 0)
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao)
        .exec();
    Query upd(QString::fromUtf8(kSqlEncerramento));
    upd.bind(QStringLiteral("SITUACAO"), QStringLiteral("A"))
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao)
        .exec();
    tx.commit();
    return true;
}

// Runs a database function through a SELECT for its effect: the returned value is not read, and
// the commit is needed although the statement looks like a plain query. The stop reason is a fixed
// text stored in Portuguese, so it is data and not a message to translate freely.
void desativaEntradaProducao(double idTabelaPcp)
{
    Transaction tx;
    Query q(QStringLiteral(
        "SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(:p_id_tabela_pcp, :p_motivo_parada, 'E')"));
    q.bind(QStringLiteral("p_id_tabela_pcp"), idTabelaPcp)
        .bind(QStringLiteral("p_motivo_parada"), QStringLiteral("Produção Finalizada"))
        .exec();
    tx.commit();
}

} // namespace ordemproducao
