/*
 * Finds weighings that are to be undone and reverses them through one database function. A record
 * is filled from a query, either the last weighing of an order at a location or the one matching a
 * scanned label, and is then passed to the reversal with the values it was read with. Single
 * records go through estornarEtiquetas, which demands a confirmed record and has its own
 * transaction. A hook rack is reversed box by box inside one transaction, so it is undone whole or
 * not at all. lerEtiquetaEstorno only interprets a scan and looks it up; it changes nothing in the
 * database.
 */
#include "traceability/estornopesagem.h"

#include "traceability/codigobarras.h"
#include "traceability/validacaoetiqueta.h"

namespace rastreabilidade {

namespace {

// A weighing with the stock lot it consumed, as the reversal record needs it; the statements
// below add their own condition.
const char *const kSqlPesagemEstorno = R"(/*PRG #5107*/
SELECT PD.ID_PESAGEM_DESOSSA::float8 AS ID_PESAGEM_DESOSSA, PD.ETIQUETA_RASTREABILIDADE,
       L.NUMERO_CAIXA, CASE WHEN IRP.SEQUENCIAL_PRODUTO_ORIGEM IS NOT NULL THEN 1 ELSE 0 END AS PRODUTO_COMPOSTO,
       L.ID_LOTE_ENTRADA::float8 AS ID_LOTE_ENTRADA, L.ESPECIE_MOVIMENTO, L.TIPO_MOVIMENTO,
       L.PESO::float8 AS PESO, L.ID_PARAMETRO_LOTE::float8 AS ID_PARAMETRO_LOTE,
       L.QUANTIDADE::float8 AS QUANTIDADE, L.ID_LINHA_PRODUCAO::float8 AS ID_LINHA_PRODUCAO,
       L.CODIGO_ALMOXARIFADO::float8 AS CODIGO_ALMOXARIFADO,
       coalesce(L.SEQUENCIAL_PRODUTO, PD.SEQUENCIAL_PRODUTO)::float8 AS SEQUENCIAL_PRODUTO,
       coalesce(L.DESOSSA, 0) AS DESOSSA, Q.ID_QUARTEIO::float8 AS ID_QUARTEIO,
       P.CODIGO_PRODUTO::text AS CODIGO_PRODUTO, P.DESCRICAO AS DESCRICAO_PRODUTO, PL.NUMERO_LOTE::text AS NUMERO_LOTE,
       L.DATA_PRODUCAO, (coalesce(L.PESO, 0) + coalesce(L.TARA_TOTAL, 0))::float8 AS PESO_BRUTO,
       coalesce(L.TARA_TOTAL, 0)::float8 AS TARA_TOTAL
  FROM VORDO_PEC.PESAGEM_DESOSSA PD
  LEFT JOIN VORDO_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA
  JOIN VORDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = coalesce(L.SEQUENCIAL_PRODUTO, PD.SEQUENCIAL_PRODUTO)
  LEFT JOIN VORDO_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO
  LEFT JOIN VORDO_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE
  LEFT JOIN LATERAL (SELECT max(ID_QUARTEIO) AS ID_QUARTEIO FROM VORDO_PCP.QUARTEIO
                      WHERE ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA) Q ON true
)";

// The order's weighing with the highest number at the location.
const char *const kSqlUltimoPeso = R"(
 WHERE PD.ID_ORDEM_PRODUCAO = :id_ordem_producao
   AND coalesce(PD.ID_LOCAL_PRODUCAO, 0) = :id_local_producao
 ORDER BY PD.NUMERO DESC, PD.ID_PESAGEM_DESOSSA DESC
 LIMIT 1)";

// The order's weighing of a label, by the weighing's label ('R') or the lot's box number.
const char *const kSqlEtiqueta = R"(
 WHERE PD.ID_ORDEM_PRODUCAO = :id_ordem_producao
   AND coalesce(L.EXPEDIDO, 0) = 0
   AND L.ID_ITEM_PEDIDO_LOTE IS NULL
   AND CASE WHEN :tipo_etiqueta = 'R' THEN PD.ETIQUETA_RASTREABILIDADE = :etiqueta
            ELSE L.NUMERO_CAIXA = :etiqueta END
 ORDER BY PD.ID_PESAGEM_DESOSSA DESC
 LIMIT 1)";

// Sums only the boxes with EXPEDIDO at 0 or null and no ID_ITEM_PEDIDO_LOTE; a rack with no such
// box gives no row and counts as not found. The gross weight is net plus tare: boxes of 20 and 30
// with tares of 1 and 2 give 50 net, 3 tare and 53 gross.
const char *const kSqlEtiquetaGancheira = R"(/*PRG #5107*/
SELECT G.ID_GANCHEIRA::float8 AS ID_GANCHEIRA, P.CODIGO_PRODUTO::text AS CODIGO_PRODUTO, P.DESCRICAO,
       G.DATA_MONTAGEM AS DATA_CRIACAO, sum(L.QUANTIDADE)::float8 AS QUANTIDADE,
       (coalesce(sum(L.PESO), 0) + coalesce(sum(L.TARA_TOTAL), 0))::float8 AS PESO_BRUTO,
       coalesce(sum(L.TARA_TOTAL), 0)::float8 AS TARA_TOTAL, coalesce(sum(L.PESO), 0)::float8 AS PESO_LIQUIDO,
       G.USUARIO_MONTAGEM AS USUARIO_CRIACAO
  FROM VORDO_PCP.GANCHEIRA G
  JOIN VORDO_PCP.LOTE_ENTRADA L ON L.ID_GANCHEIRA = G.ID_GANCHEIRA
  JOIN VORDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
 WHERE G.ID_GANCHEIRA = :etiqueta_gancheira
   AND coalesce(L.EXPEDIDO, 0) = 0
   AND L.ID_ITEM_PEDIDO_LOTE IS NULL
 GROUP BY G.ID_GANCHEIRA, P.CODIGO_PRODUTO, P.DESCRICAO, G.DATA_MONTAGEM, G.USUARIO_MONTAGEM
 LIMIT 1)";

// Lists the boxes without the EXPEDIDO and ID_ITEM_PEDIDO_LOTE conditions of the summary above. A
// box that fails them is therefore still listed, is then not found by localizarEtiqueta, and stops
// the reversal of the whole rack.
const char *const kSqlEtiquetasGancheira = R"(/*PRG #5107*/
SELECT NUMERO_CAIXA FROM VORDO_PCP.LOTE_ENTRADA WHERE ID_GANCHEIRA = :id_gancheira ORDER BY ID_LOTE_ENTRADA)";

// Parameters are passed by name, so their order here is free, but the names must match those of
// the database function. Each placeholder is bound in executarEstorno.
const char *const kSqlEstornar = R"(SELECT pkg_pesagem_desossa.estornar_pesagem(
    p_id_pesagem_desossa => :id_pesagem_desossa, p_id_lote_entrada => :id_lote_entrada_composicao,
    p_devolver_composicao => :devolver_composicao, p_especie_movimento => :especie_movimento_composicao,
    p_peso => :peso_composicao, p_sequencial_produto => :sequencial_produto,
    p_tipo_movimento => :tipo_movimento_composicao, p_numero_caixa => :numero_caixa_composicao,
    p_id_parametro_lote => :id_parametro_lote_composicao, p_quantidade => :quantidade_composicao,
    p_id_linha_producao => :id_linha_producao_composicao,
    p_codigo_almoxarifado => :codigo_almoxarifado_composicao, p_id_quarteio => :id_quarteio,
    p_etiqueta => :etiqueta, p_produto_composto => :produto_composto, p_desossa => :desossa))";

// Copies a row of kSqlPesagemEstorno, so the names read here must stay in step with its column
// aliases. It does not touch ConfimadoEstorno or tipoEstorno; whoever fills the record decides
// about them. The lot is joined with a LEFT JOIN, so a weighing without one brings null lot
// columns, while the product still comes from the weighing itself.
void preencher(TEtiqueta &e, const Query &q)
{
    e.CodigoBarras = q.text(QStringLiteral("ETIQUETA_RASTREABILIDADE"));
    e.flagProdutoComposto = q.integer(QStringLiteral("PRODUTO_COMPOSTO"));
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
    e.idQuarteio = q.num(QStringLiteral("ID_QUARTEIO"));
    e.idPesagemDesossa = q.num(QStringLiteral("ID_PESAGEM_DESOSSA"));
    e.codigoProduto = q.text(QStringLiteral("CODIGO_PRODUTO"));
    e.descricaoProduto = q.text(QStringLiteral("DESCRICAO_PRODUTO"));
    e.numeroLote = q.text(QStringLiteral("NUMERO_LOTE"));
    e.dataProducao = q.value(QStringLiteral("DATA_PRODUCAO")).toDate();
    e.pesoBruto = q.num(QStringLiteral("PESO_BRUTO"));
    e.taraTotal = q.num(QStringLiteral("TARA_TOTAL"));
}

// The shared SELECT ends after its joins, so the condition must bring its own WHERE, order and
// limit.
QString consulta(const char *condicao)
{
    return QString::fromLatin1(kSqlPesagemEstorno) + QString::fromLatin1(condicao);
}

// Runs the reversal statement of a confirmed record, without a bracket of its own.
void executarEstorno(const TEtiqueta &e, Database &db)
{
    // A composed product read by its box returned its lot to stock with an exit movement.
    const bool devolverComposicao = !e.CodigoBarras.startsWith(QLatin1Char('R')) && e.flagProdutoComposto == 1;
    Query q(db, QString::fromLatin1(kSqlEstornar));
    q.bind(QStringLiteral("id_pesagem_desossa"), e.idPesagemDesossa);
    q.bind(QStringLiteral("id_lote_entrada_composicao"), e.idLoteEntrada);
    q.bind(QStringLiteral("devolver_composicao"), devolverComposicao ? 1 : 0);
    q.bind(QStringLiteral("especie_movimento_composicao"), e.especieMovimento);
    q.bind(QStringLiteral("peso_composicao"), e.peso);
    q.bind(QStringLiteral("sequencial_produto"), e.sequencialProduto);
    // An empty type is bound as null, since converting it would send 0, a value the function could
    // not tell from a real type 0.
    q.bind(QStringLiteral("tipo_movimento_composicao"),
           e.tipoMovimento.isEmpty() ? QVariant() : e.tipoMovimento.toDouble());
    q.bind(QStringLiteral("numero_caixa_composicao"), e.numeroCaixa);
    q.bind(QStringLiteral("id_parametro_lote_composicao"), e.idParametroLote);
    q.bind(QStringLiteral("quantidade_composicao"), e.quantidade);
    q.bind(QStringLiteral("id_linha_producao_composicao"), e.idLinhaProducao);
    q.bind(QStringLiteral("codigo_almoxarifado_composicao"), e.codigoAlmoxarifado);
    q.bind(QStringLiteral("id_quarteio"), e.idQuarteio);
    q.bind(QStringLiteral("etiqueta"), e.CodigoBarras);
    q.bind(QStringLiteral("produto_composto"), e.flagProdutoComposto);
    q.bind(QStringLiteral("desossa"), e.flagDesossa);
    q.exec();
}

// The rack number is passed only when the box hangs on a rack; the other refusals leave it at 0.
LeituraEstorno recusa(LeituraEstorno::Recusa motivo, double idGancheira = 0)
{
    LeituraEstorno r;
    r.tipo = LeituraEstorno::Recusada;
    r.recusa = motivo;
    r.idGancheira = idGancheira;
    return r;
}

} // namespace

// Assigning a fresh record resets each field to its default, including fields that preencher does
// not fill, such as the confirmation.
void LimparEtiqueta(TEtiqueta &etiqueta)
{
    etiqueta = TEtiqueta{};
}

bool preencherUltimaPesagem(TEtiqueta &e, double idOrdemProducao, double idLocalProducao, Database &db)
{
    // Cleared before the search, so a failed search cannot leave the previous weighing in the
    // record, ready to be reversed by mistake.
    LimparEtiqueta(e);
    Query ultimo(db, consulta(kSqlUltimoPeso));
    ultimo.bind(QStringLiteral("id_ordem_producao"), idOrdemProducao);
    // The query turns a null location into 0, so passing 0 finds the weighings that have no
    // location.
    ultimo.bind(QStringLiteral("id_local_producao"), idLocalProducao);
    if (!ultimo.first())
        return false;
    preencher(e, ultimo);
    e.tipoEstorno.Estono = TTipoEstorno::ULTIMA_PESAGEM;
    // The record leaves here already confirmed, so estornarEtiquetas accepts it at once; any
    // question to the operator has to be asked between the two calls.
    e.ConfimadoEstorno = true;
    return true;
}

// Returns false and leaves both the record and the database alone when the record is not
// confirmed.
bool estornarEtiquetas(TEtiqueta &e, Database &db)
{
    if (!e.ConfimadoEstorno)
        return false;
    {
        // The inner block ends the transaction before the record is cleared. If the statement
        // throws, control leaves before both the commit and the clearing, and the caller still
        // holds the record.
        Transaction tx(db);
        executarEstorno(e, db);
        tx.commit();
    }
    LimparEtiqueta(e);
    return true;
}

// Searches within the given order only, and of several matches takes the highest
// ID_PESAGEM_DESOSSA. "R" compares the weighing's own label; the other kind compares the box
// number of the lot. A weighing without a lot passes both lot conditions, because its joined
// columns are null, so it can be found by its label but not by a box number.
std::optional<TEtiqueta> localizarEtiqueta(TipoEtiquetaEstorno tipo, const QString &etiqueta, double idOrdemProducao,
                                           Database &db)
{
    Query q(db, consulta(kSqlEtiqueta));
    q.bind(QStringLiteral("tipo_etiqueta"),
           tipo == TipoEtiquetaEstorno::Quarteio ? QStringLiteral("R") : QStringLiteral("C"));
    q.bind(QStringLiteral("etiqueta"), etiqueta.trimmed());
    q.bind(QStringLiteral("id_ordem_producao"), idOrdemProducao);
    if (!q.first())
        return std::nullopt;
    // The record is returned without being confirmed here; the caller must set ConfimadoEstorno
    // before handing it to estornarEtiquetas.
    TEtiqueta e;
    preencher(e, q);
    return e;
}

std::optional<GancheiraEstorno> localizarGancheira(const QString &id, Database &db)
{
    bool numero = false;
    // Converting to a number drops leading zeros, so "000123" finds rack 123. Text that is not a
    // number ends the search without a query.
    const qlonglong chave = id.trimmed().toLongLong(&numero);
    if (!numero)
        return std::nullopt;
    Query q(db, QString::fromLatin1(kSqlEtiquetaGancheira));
    q.bind(QStringLiteral("etiqueta_gancheira"), chave);
    if (!q.first())
        return std::nullopt;
    GancheiraEstorno g;
    g.idGancheira = q.num(QStringLiteral("ID_GANCHEIRA"));
    g.codigoProduto = q.text(QStringLiteral("CODIGO_PRODUTO"));
    g.descricao = q.text(QStringLiteral("DESCRICAO"));
    g.dataCriacao = q.dateTime(QStringLiteral("DATA_CRIACAO"));
    g.quantidade = q.num(QStringLiteral("QUANTIDADE"));
    g.pesoBruto = q.num(QStringLiteral("PESO_BRUTO"));
    g.taraTotal = q.num(QStringLiteral("TARA_TOTAL"));
    g.pesoLiquido = q.num(QStringLiteral("PESO_LIQUIDO"));
    g.usuarioCriacao = q.text(QStringLiteral("USUARIO_CRIACAO"));
    return g;
}

QStringList caixasDaGancheira(double idGancheira, Database &db)
{
    Query q(db, QString::fromLatin1(kSqlEtiquetasGancheira));
    q.bind(QStringLiteral("id_gancheira"), idGancheira);
    q.exec();
    QStringList caixas;
    while (q.next())
        caixas.append(q.text(QStringLiteral("NUMERO_CAIXA")));
    return caixas;
}

// Tells three outcomes apart: a default result for a read that does not fit a known label, a
// refusal with its reason, and a rack or label that was found. The caller does the reversal
// afterwards.
LeituraEstorno lerEtiquetaEstorno(const QString &leitura, double idOrdemProducao, int codigoEmpresa, Database &db)
{
    using rastreio::FormatoEtiqueta;
    const QString lida = leitura.trimmed();
    const FormatoEtiqueta formato = rastreio::classificarLeitura(lida);
    const bool quarteio = formato == FormatoEtiqueta::Quarteio;
    // The layout is chosen by the length of the trimmed read. Rack and quartering reads go on
    // without one.
    const rastreio::LayoutCaixa layout = rastreio::localizaParametros(db, int(lida.size()));
    // A quartering label is known by its form; other reads only by a layout for their length.
    if (formato != FormatoEtiqueta::Gancheira && !quarteio && !layout.encontrado)
        return {};

    if (formato == FormatoEtiqueta::Gancheira) {
        const std::optional<GancheiraEstorno> g = localizarGancheira(rastreio::idGancheira(lida), db);
        if (!g)
            return recusa(LeituraEstorno::NaoEncontrada);
        LeituraEstorno r;
        r.tipo = LeituraEstorno::Gancheira;
        r.gancheira = *g;
        return r;
    }

    QString etiqueta = lida;
    // A quartering label is searched whole, while other reads are first cut down to the box
    // number. Pallet and lot-group reads have no branch of their own, so they are cut like a box
    // when a layout fits their length.
    if (!quarteio) {
        const bool fabrica = rastreio::imprimeEmpresa(db, codigoEmpresa);
        etiqueta = rastreio::cortarNumeroCaixa(lida, layout, fabrica);
        // The cut is empty when the layout starts beyond the read or has no digits. This must be
        // tested before the length, which would otherwise turn the refusal into a default result.
        if (etiqueta.trimmed().isEmpty())
            return recusa(LeituraEstorno::CodigoInvalido);
        // The cut comes out short when the read ends too early: 8 digits from position 10 of a
        // 14-character read give only 5 characters.
        if (etiqueta.size() != rastreio::tamanhoEsperadoNumeroCaixa(layout, fabrica))
            return {};
        // Any number other than 0 means the box hangs on that rack. It is refused here, before the
        // search, and the rack number goes along so that the caller can name the rack.
        if (const double gancheira = rastreio::idGancheiraDaCaixa(db, etiqueta))
            return recusa(LeituraEstorno::NaGancheira, gancheira);
    }
    const std::optional<TEtiqueta> e = localizarEtiqueta(
        quarteio ? TipoEtiquetaEstorno::Quarteio : TipoEtiquetaEstorno::Caixa, etiqueta, idOrdemProducao, db);
    if (!e)
        return recusa(LeituraEstorno::NaoEncontrada);
    LeituraEstorno r;
    r.tipo = LeituraEstorno::Etiqueta;
    r.etiqueta = *e;
    return r;
}

// An empty result means success; otherwise the text is the box that could not be found in the
// order. A rack without boxes runs no reversal and also counts as success.
std::optional<QString> estornarGancheira(double idGancheira, double idOrdemProducao, Database &db)
{
    Transaction tx(db);
    // The list is read to its end before the first reversal, so changes made by the reversals
    // cannot alter which boxes are visited.
    for (const QString &caixa : caixasDaGancheira(idGancheira, db)) {
        const std::optional<TEtiqueta> e = localizarEtiqueta(TipoEtiquetaEstorno::Caixa, caixa, idOrdemProducao, db);
        if (!e)
            return caixa; // the bracket rolls back the boxes reversed before it
        // Calls the statement directly because estornarEtiquetas would commit each box by itself
        // and would demand a confirmation; here the caller must have obtained it for the rack
        // beforehand.
        executarEstorno(*e, db);
    }
    // Reached only when each box was found and reversed. With three boxes and the third one
    // missing, the first two are undone again.
    tx.commit();
    return std::nullopt;
}

} // namespace rastreabilidade
