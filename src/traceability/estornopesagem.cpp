#include "traceability/estornopesagem.h"

namespace rastreabilidade {

namespace {

// The order's weighing with the highest number at the location, with the stock lot it consumed.
const char *const kSqlUltimoPeso = R"(/*PRG #5107*/
SELECT PD.ID_PESAGEM_DESOSSA::float8 AS ID_PESAGEM_DESOSSA, PD.ETIQUETA_RASTREABILIDADE,
       PD.ID_LOTE_ENTRADA::float8 AS ID_LOTE_ENTRADA, Q.ID_QUARTEIO::float8 AS ID_QUARTEIO
  FROM VORDO_PEC.PESAGEM_DESOSSA PD
  LEFT JOIN VORDO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA
 WHERE PD.ID_ORDEM_PRODUCAO = :id_ordem_producao
   AND coalesce(PD.ID_LOCAL_PRODUCAO, 0) = :id_local_producao
 ORDER BY PD.NUMERO DESC, PD.ID_PESAGEM_DESOSSA DESC
 LIMIT 1)";

// The stock lot of a weighing, as the reversal record needs it.
const char *const kSqlLoteEntrada = R"(
SELECT L.ID_LOTE_ENTRADA::float8 AS ID_LOTE_ENTRADA, L.ESPECIE_MOVIMENTO, L.NUMERO_CAIXA,
       L.TIPO_MOVIMENTO, L.PESO::float8 AS PESO, L.ID_PARAMETRO_LOTE::float8 AS ID_PARAMETRO_LOTE,
       L.QUANTIDADE::float8 AS QUANTIDADE, L.ID_LINHA_PRODUCAO::float8 AS ID_LINHA_PRODUCAO,
       L.CODIGO_ALMOXARIFADO::float8 AS CODIGO_ALMOXARIFADO,
       L.SEQUENCIAL_PRODUTO::float8 AS SEQUENCIAL_PRODUTO, coalesce(L.DESOSSA, 0) AS DESOSSA,
       P.CODIGO_PRODUTO::text AS CODIGO_PRODUTO
  FROM VORDO_PCP.LOTE_ENTRADA L
  JOIN VORDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
 WHERE L.ID_LOTE_ENTRADA = :id_lote_entrada)";

const char *const kSqlEstornar = R"(SELECT pkg_pesagem_desossa.estornar_pesagem(
    p_id_pesagem_desossa => :id_pesagem_desossa, p_id_lote_entrada => :id_lote_entrada_composicao,
    p_devolver_composicao => :devolver_composicao, p_especie_movimento => :especie_movimento_composicao,
    p_peso => :peso_composicao, p_sequencial_produto => :sequencial_produto,
    p_tipo_movimento => :tipo_movimento_composicao, p_numero_caixa => :numero_caixa_composicao,
    p_id_parametro_lote => :id_parametro_lote_composicao, p_quantidade => :quantidade_composicao,
    p_id_linha_producao => :id_linha_producao_composicao,
    p_codigo_almoxarifado => :codigo_almoxarifado_composicao))";

void preencherLote(TEtiqueta &e, Query &q)
{
    // The reception item of this database carries no origin product, so no lot is composed.
    e.flagProdutoComposto = 0;
    e.idLoteEntrada = q.num(QStringLiteral("ID_LOTE_ENTRADA"));
    e.especieMovimento = q.text(QStringLiteral("ESPECIE_MOVIMENTO"));
    e.numeroCaixa = q.text(QStringLiteral("NUMERO_CAIXA"));
    e.tipoMovimento = q.text(QStringLiteral("TIPO_MOVIMENTO"));
    e.peso = q.num(QStringLiteral("PESO"));
    e.idParametroLote = q.num(QStringLiteral("ID_PARAMETRO_LOTE"));
    e.quantidade = q.num(QStringLiteral("QUANTIDADE"));
    e.idLinhaProducao = q.num(QStringLiteral("ID_LINHA_PRODUCAO"));
    e.codigoAlmoxarifado = q.num(QStringLiteral("CODIGO_ALMOXARIFADO"));
    e.sequencialProduto = q.num(QStringLiteral("SEQUENCIAL_PRODUTO"));
    e.flagDesossa = q.integer(QStringLiteral("DESOSSA"));
    e.codigoProduto = q.text(QStringLiteral("CODIGO_PRODUTO"));
}

} // namespace

void LimparEtiqueta(TEtiqueta &etiqueta)
{
    etiqueta = TEtiqueta{};
}

bool preencherUltimaPesagem(TEtiqueta &e, double idOrdemProducao, double idLocalProducao, Database &db)
{
    LimparEtiqueta(e);
    Query ultimo(db, QString::fromLatin1(kSqlUltimoPeso));
    ultimo.bind(QStringLiteral("id_ordem_producao"), idOrdemProducao);
    ultimo.bind(QStringLiteral("id_local_producao"), idLocalProducao);
    if (!ultimo.first())
        return false;
    const double lote = ultimo.num(QStringLiteral("ID_LOTE_ENTRADA"));
    if (lote != 0) {
        Query q(db, QString::fromLatin1(kSqlLoteEntrada));
        q.bind(QStringLiteral("id_lote_entrada"), lote);
        if (q.first())
            preencherLote(e, q);
    }
    e.CodigoBarras = ultimo.text(QStringLiteral("ETIQUETA_RASTREABILIDADE"));
    e.idQuarteio = ultimo.num(QStringLiteral("ID_QUARTEIO"));
    e.idPesagemDesossa = ultimo.num(QStringLiteral("ID_PESAGEM_DESOSSA"));
    e.tipoEstorno.Estono = TTipoEstorno::ULTIMA_PESAGEM;
    e.ConfimadoEstorno = true;
    return true;
}

bool estornarEtiquetas(TEtiqueta &e, Database &db)
{
    if (!e.ConfimadoEstorno)
        return false;
    // A composed product read by its box returned its lot to stock with an exit movement.
    const bool devolverComposicao = !e.CodigoBarras.startsWith(QLatin1Char('R')) && e.flagProdutoComposto == 1;
    Query q(db, QString::fromLatin1(kSqlEstornar));
    q.bind(QStringLiteral("id_pesagem_desossa"), e.idPesagemDesossa);
    q.bind(QStringLiteral("id_lote_entrada_composicao"), e.idLoteEntrada);
    q.bind(QStringLiteral("devolver_composicao"), devolverComposicao ? 1 : 0);
    q.bind(QStringLiteral("especie_movimento_composicao"), e.especieMovimento);
    q.bind(QStringLiteral("peso_composicao"), e.peso);
    q.bind(QStringLiteral("sequencial_produto"), e.sequencialProduto);
    q.bind(QStringLiteral("tipo_movimento_composicao"),
           e.tipoMovimento.isEmpty() ? QVariant() : e.tipoMovimento.toDouble());
    q.bind(QStringLiteral("numero_caixa_composicao"), e.numeroCaixa);
    q.bind(QStringLiteral("id_parametro_lote_composicao"), e.idParametroLote);
    q.bind(QStringLiteral("quantidade_composicao"), e.quantidade);
    q.bind(QStringLiteral("id_linha_producao_composicao"), e.idLinhaProducao);
    q.bind(QStringLiteral("codigo_almoxarifado_composicao"), e.codigoAlmoxarifado);
    {
        Transaction tx(db);
        q.exec();
        tx.commit();
    }
    LimparEtiqueta(e);
    return true;
}

} // namespace rastreabilidade
